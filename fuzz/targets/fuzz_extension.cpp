// Fuzz target of the extension curves' text form
// (ContourCurvesExtension<SecBif>, the results object's own), whose curves
// are read by the curve reader (Curve<2>).
//
// One input: the check (first byte), then curves or a text.  The
// properties:
//   round trip    0 to 5 curves of 0 to 15 points drawn from the input
//                 (non-finite coordinates included), written with 17 digits
//                 under "Extension Curves Size: n" and followed by any bytes,
//                 read back the same: the extension writes the same text
//                 again, the stream stands just after the last curve (just
//                 after the count when there is none);
//   forward only  a count beyond the curves that follow reads those curves,
//                 keeps them and fails: the reader never finds a curve it
//                 read already again;
//   any text      from any starting position, a read costs work linear in
//                 the text (counted by MeteredBuf), holds at most one curve
//                 for every twenty bytes, and when it succeeds the extension
//                 writes a text that reads back to the same text; a count
//                 that does not read leaves the curves as they were.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <tessik/Check.h>
#include "concept/Curve.h"
#include "locus/ContourCurvesExtension.h"
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/ModelSession.h"
#include "support/RoundTrip.h"

namespace {

using fuzz::ByteSource;
using Extension = ContourCurvesExtension<SecBif>;

// The curves' headings searched over the text, then each character of the
// points once.
std::uint64_t budgetPerRead(std::size_t textSize) { return 100 * (textSize + 2) + 64; }

std::string curveText(ByteSource& in) {
  Curve<2> curve;
  curve.points().resize(in.byte() % 16);
  for (VecMat::DVec<2>& p : curve.points()) p = VecMat::DVec<2>(in.real(), in.real());
  std::ostringstream os;
  os << fuzz::exactText << curve;
  return os.str();
}

std::vector<std::string> drawCurves(ByteSource& in) {
  std::vector<std::string> curves(in.byte() % 6);
  for (std::string& curve : curves) curve = curveText(in);
  return curves;
}

std::string sizeLine(std::size_t n) { return "Extension Curves Size: " + std::to_string(n) + "\n"; }

std::string joined(std::vector<std::string> const& curves) {
  std::string text;
  for (std::string const& curve : curves) text += curve;
  return text;
}

std::string text(Extension const& extension) {
  std::ostringstream os;
  os << fuzz::exactText;
  extension.insert(os);
  return os.str();
}

// An extension that holds one curve of two points, so that a read that
// stores nothing shows.
void mark(Extension& extension) {
  std::istringstream is(sizeLine(1) + "Curve\nCurve Size: 2\nCurve Points:\n977.5 -977.5\n978.5 -978.5\n");
  extension.extract(is);
  TESSIK_CHECK(!is.fail() && extension.extensionCurves().size() == 1, "the marked extension reads");
}

void roundTrip(Extension& extension, ByteSource& in) {
  const std::vector<std::string> curves = drawCurves(in);
  const std::string form = sizeLine(curves.size()) + joined(curves);
  const std::string written = form + std::string(in.rest());
  mark(extension);
  fuzz::MeteredBuf buffer(written, budgetPerRead(written.size()));
  std::istream is(&buffer);
  extension.extract(is);
  TESSIK_CHECK(!is.fail() && extension.extensionCurves().size() == curves.size(),
               "extension curves written with 17 digits read back");
  TESSIK_CHECK(text(extension) == form, "extension curves that were read write the same text again");
  const std::size_t end = curves.empty() ? form.size() - 1 : form.size();
  TESSIK_CHECK(buffer.position() == end, "reading extension curves stops just after the last one");
  TESSIK_CHECK(!buffer.exhausted(), "reading written extension curves costs linear work");
}

void forwardOnly(Extension& extension, ByteSource& in) {
  const std::vector<std::string> curves = drawCurves(in);
  const std::size_t more = 1 + in.byte() % 4;
  const std::string written = sizeLine(curves.size() + more) + joined(curves);
  mark(extension);
  fuzz::MeteredBuf buffer(written, budgetPerRead(written.size()));
  std::istream is(&buffer);
  extension.extract(is);
  TESSIK_CHECK(is.fail(), "a count beyond the curves fails");
  TESSIK_CHECK(text(extension) == sizeLine(curves.size()) + joined(curves), "the curves read before keep");
  TESSIK_CHECK(!buffer.exhausted(), "a count beyond the curves costs linear work");
}

void anyText(Extension& extension, ByteSource& in) {
  const std::size_t offset = in.byte() | (std::size_t{in.byte()} << 8);
  const std::string_view input = in.rest();
  mark(extension);
  const std::string marked = text(extension);

  fuzz::MeteredBuf buffer(input, budgetPerRead(input.size()));
  std::istream is(&buffer);
  is.seekg(static_cast<std::streamoff>(offset % (input.size() + 1)));
  const std::size_t start = buffer.position();
  extension.extract(is);
  TESSIK_CHECK(!buffer.exhausted(), "reading extension curves costs linear work");
  TESSIK_CHECK(extension.extensionCurves().size() <= input.size() / 20 + 1,
               "at most one extension curve of twenty bytes");
  if (is.fail()) {
    // Three words and a count come first; when they are not there, nothing
    // changes.
    std::istringstream head(std::string(input.substr(start)));
    std::string word;
    unsigned long count = 0;
    head >> word >> word >> word >> count;
    if (!head) TESSIK_CHECK(text(extension) == marked, "a count that does not read changes nothing");
    return;
  }
  const std::string exact = text(extension);
  std::istringstream back(exact);
  extension.extract(back);
  TESSIK_CHECK(!back.fail() && text(extension) == exact,
               "extension curves that were read write a text that reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static fuzz::ModelSession session;
  Extension& extension = session.results().modelSecBifExtension();
  ByteSource in(data, size);
  switch (in.byte() % 3) {
    case 0: roundTrip(extension, in); break;
    case 1: forwardOnly(extension, in); break;
    default: anyText(extension, in); break;
  }
  return 0;
}
