// Fuzz target of the curve reader (Curve<2>).
//
// One input: the check (first byte), then points or a text.  The
// properties:
//   round trip  two curves drawn from the input (0 to 47 points each,
//               non-finite coordinates included), written with 17 digits one
//               after the other and followed by any bytes, read back the
//               same, each read ending just after its curve; a curve written
//               with six digits reads back to one that writes the same text;
//   any text    from any starting position, a read costs work linear in the
//               text (the labels' length times the text's, counted by
//               MeteredBuf), makes at most one point of every two bytes, and
//               either fails keeping the points the curve had, or succeeds
//               with points that write a text that reads back the same;
//   reads       reads that follow one another on one stream obey the same,
//               and each that succeeds leaves the stream after where it
//               began, so that reading curves until the stream fails ends.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include <tessik/Check.h>
#include "concept/Curve.h"
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/RoundTrip.h"

namespace {

using fuzz::ByteSource;
using Points = std::vector<VecMat::DVec<2>>;

// The work of one read: five labels of at most 14 characters searched twice
// over the text, then each point's characters once.
std::uint64_t budgetPerRead(std::size_t textSize) { return 100 * (textSize + 2) + 64; }

bool same(Points const& a, Points const& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!fuzz::sameReal(a[i][0], b[i][0]) || !fuzz::sameReal(a[i][1], b[i][1])) return false;
  return true;
}

// Points that no text is likely to hold, so that a read that stores
// nothing shows.
Points pointsBefore() { return {VecMat::DVec<2>(977.5, -977.5), VecMat::DVec<2>(978.5, -978.5)}; }

Points draw(ByteSource& in) {
  Points points(in.byte() % 48);
  for (VecMat::DVec<2>& p : points) p = VecMat::DVec<2>(in.real(), in.real());
  return points;
}

std::string text(Points const& points, bool exact) {
  Curve<2> curve;
  curve.points() = points;
  std::ostringstream os;
  if (exact) os << fuzz::exactText;
  os << curve;
  return os.str();
}

Points readBack(std::string const& written) {
  Curve<2> curve;
  curve.points() = pointsBefore();
  std::istringstream is(written);
  is >> curve;
  TESSIK_CHECK(!is.fail(), "a written curve reads back");
  return curve.points();
}

void roundTrip(ByteSource& in) {
  const Points first = draw(in);
  const Points second = draw(in);
  const std::string firstText = text(first, true);
  const std::string secondText = text(second, true);
  const std::string written = firstText + secondText + std::string(in.rest());

  fuzz::MeteredBuf buffer(written, 2 * budgetPerRead(written.size()));
  std::istream is(&buffer);
  Curve<2> curve;
  curve.points() = pointsBefore();
  is >> curve;
  TESSIK_CHECK(!is.fail() && same(curve.points(), first), "a curve written with 17 digits reads back the same");
  TESSIK_CHECK(buffer.position() == firstText.size(), "reading a curve stops just after it");
  is >> curve;
  TESSIK_CHECK(!is.fail() && same(curve.points(), second), "the next curve of the stream reads back the same");
  TESSIK_CHECK(buffer.position() == firstText.size() + secondText.size(), "the second read stops after its curve");
  TESSIK_CHECK(!buffer.exhausted(), "reading written curves costs linear work");

  const std::string rounded = text(first, false);
  TESSIK_CHECK(text(readBack(rounded), false) == rounded, "six digits read back write the same text");
}

void anyText(ByteSource& in, int reads) {
  const std::size_t offset = in.byte() | (std::size_t{in.byte()} << 8);
  const std::string_view input = in.rest();
  fuzz::MeteredBuf buffer(input, reads * budgetPerRead(input.size()));
  std::istream is(&buffer);
  is.seekg(static_cast<std::streamoff>(offset % (input.size() + 1)));

  Curve<2> curve;
  curve.points() = pointsBefore();
  for (int k = 0; k < reads; ++k) {
    const Points held = curve.points();
    const std::size_t start = buffer.position();
    const std::uint64_t workBefore = buffer.work();
    is >> curve;
    TESSIK_CHECK(!buffer.exhausted() && buffer.work() - workBefore <= budgetPerRead(input.size()),
                 "reading a curve costs linear work");
    if (is.fail()) {
      TESSIK_CHECK(same(curve.points(), held), "a failed read keeps the points the curve had");
      return;
    }
    TESSIK_CHECK(curve.points().size() <= input.size() / 2 + 1, "a curve has at most one point of two bytes");
    TESSIK_CHECK(same(readBack(text(curve.points(), true)), curve.points()),
                 "a curve that was read writes a text that reads back the same");
    if (reads > 1) TESSIK_CHECK(buffer.position() > start, "a curve read leaves the stream after where it began");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  ByteSource in(data, size);
  switch (in.byte() % 3) {
    case 0: roundTrip(in); break;
    case 1: anyText(in, 1); break;
    default: anyText(in, 4); break;
  }
  return 0;
}
