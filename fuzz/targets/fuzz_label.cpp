// Fuzz target of the labelled search (label(), expect()).
//
// One input: a flag byte (expect or label; a stream that cannot seek; a
// stream already failed; the label cut out of the text itself), the label's
// length, where the search starts, then the label and the text.  The
// properties, against std::string::find as the oracle:
//   - found: the stream stands just after the first occurrence at or after
//     the start, else after the first one from the beginning, and has not
//     failed;
//   - absent: fail is set (and bad for expect() only), and the stream stands
//     where the search began;
//   - a stream that cannot seek finds the label only at the first candidate;
//   - an empty label changes nothing, a label longer than MAX_LENGTH fails,
//     a failed stream is left alone (expect() adds bad);
//   - the cost is at most stream length times label length, twice (counted
//     characters and seeks, MeteredBuf).
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include <tessik/Check.h>
#include <tessik/label.h>
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"

namespace {

struct Case {
  bool expecting;
  bool seekable;
  bool failedBefore;
  std::string label;
  std::string text;
  std::size_t start;
};

Case makeCase(fuzz::ByteSource& in) {
  Case c;
  const std::uint8_t flags = in.byte();
  c.expecting = flags & 1;
  c.seekable = !(flags & 2);
  c.failedBefore = (flags & 0x1c) == 0x1c;  // one input in eight
  bool const fromText = flags & 0x20;
  std::size_t length = in.byte();
  if (length == 255) length = MAX_LENGTH + 1 + in.byte();
  const std::size_t start = in.byte() | (std::size_t{in.byte()} << 8);
  if (fromText) {
    const std::size_t offset = in.byte();
    c.text = std::string(in.rest());
    const std::size_t from = c.text.empty() ? 0 : offset % c.text.size();
    c.label = c.text.substr(from, length);
  } else {
    c.label = in.text(length);
    if (c.label.size() < length && length > MAX_LENGTH) c.label.resize(length, 'x');
    c.text = std::string(in.rest());
  }
  c.start = start % (c.text.size() + 1);
  return c;
}

// Where the label is expected to end, or npos when the search must fail.
std::size_t expectedEnd(Case const& c) {
  const std::size_t n = c.label.size();
  if (c.seekable) {
    std::size_t at = c.text.find(c.label, c.start);
    if (at == std::string::npos) at = c.text.find(c.label);
    return at == std::string::npos ? at : at + n;
  }
  // Without seeking only the first candidate can be compared.
  const std::size_t first = c.text.find(c.label[0], c.start);
  if (first == std::string::npos || c.text.compare(first, n, c.label) != 0) return std::string::npos;
  return first + n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  fuzz::ByteSource in(data, size);
  const Case c = makeCase(in);
  const std::size_t n = c.label.size();

  // The text an unseekable stream shows starts where the search starts.
  const std::string_view shown = c.seekable ? std::string_view(c.text) : std::string_view(c.text).substr(c.start);
  const std::uint64_t budget = 2 * (c.text.size() + 2) * (n + 2) + 16;
  fuzz::MeteredBuf buffer(shown, budget, c.seekable);
  std::istream is(&buffer);
  if (c.seekable) is.seekg(static_cast<std::streamoff>(c.start));
  TESSIK_CHECK(is.good(), "the stream is ready before the search");
  const std::size_t before = buffer.position();
  if (c.failedBefore) is.setstate(std::ios_base::failbit);
  const std::ios_base::iostate stateBefore = is.rdstate();

  if (c.expecting)
    is >> expect(c.label);
  else
    is >> label(c.label);

  TESSIK_CHECK(!buffer.exhausted(), "the search costs at most twice the text length times the label length");

  if (c.failedBefore) {
    const std::ios_base::iostate state = c.expecting ? stateBefore | std::ios_base::badbit : stateBefore;
    TESSIK_CHECK(is.rdstate() == state, "a failed stream is left as it is (expect() adds bad)");
    TESSIK_CHECK(buffer.position() == before, "a failed stream is not moved");
    return 0;
  }
  if (n == 0) {
    TESSIK_CHECK(is.good() && buffer.position() == before, "an empty label changes nothing");
    return 0;
  }
  if (n > MAX_LENGTH) {
    TESSIK_CHECK(is.fail(), "a label longer than MAX_LENGTH fails");
    return 0;
  }

  const std::size_t end = expectedEnd(c);
  if (end != std::string::npos) {
    TESSIK_CHECK(!is.fail(), "a label that is there is found");
    TESSIK_CHECK(buffer.position() == (c.seekable ? end : end - c.start),
                 "the stream stands just after the first occurrence");
  } else {
    TESSIK_CHECK(is.fail(), "a label that is not there fails the stream");
    TESSIK_CHECK(is.bad() == c.expecting, "expect() sets bad, label() does not");
    if (c.seekable) TESSIK_CHECK(buffer.position() == before, "a failed search goes back to where it began");
  }
  return 0;
}
