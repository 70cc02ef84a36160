// Fuzz target of the marker set's text form (MarkerSet<2>), over the
// model's plot scales.
//
// One input: the marker type and the check (first byte), then points or a
// text.  The properties:
//   round trip  points drawn from the input (0 to 23 ClassPoint<2>,
//               non-finite numbers included), written with 17 digits and
//               followed by any bytes, read back the same (as they come back
//               from their text form), the stream standing just after the
//               last point line, and the markers made again: one per point,
//               each with its point's shock speed; written with six digits
//               the set reads back to one that writes the same text;
//   any text    from any starting position, a read costs work linear in the
//               text (counted by MeteredBuf); a read that fails leaves no
//               points and the markers as they were; one that succeeds has
//               one marker per point and writes a text that reads back the
//               same.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <list>
#include <sstream>
#include <string>
#include <string_view>

#include <tessik/Check.h>
#include "grafon/Color.h"
#include "locus/MarkerSet.h"
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/ModelSession.h"
#include "support/Points.h"
#include "support/RoundTrip.h"

namespace {

using fuzz::ByteSource;
using Points = std::list<ClassPoint<2>>;

// The name and size lines searched over the text, then each character of
// the points once.
std::uint64_t budgetPerRead(std::size_t textSize) { return 100 * (textSize + 2) + 64; }

std::string text(MarkerSet<2> const& set, bool exact) {
  std::ostringstream os;
  if (exact) os << fuzz::exactText;
  set.insert(os);
  return os.str();
}

// A set that holds two marked points and their markers, so that a read that
// stores nothing, or that makes no markers, shows.
void mark(MarkerSet<2>& set) {
  set.points() = {fuzz::marked<ClassPoint<2>>(), fuzz::marked<ClassPoint<2>>()};
  set.make();
}

bool markersMade(MarkerSet<2> const& set) {
  if (set.markers().size() != set.points().size()) return false;
  auto marker = set.markers().begin();
  for (ClassPoint<2> const& p : set.points())
    if (!fuzz::sameReal((marker++)->speed, p.shockSpeed)) return false;
  return true;
}

void roundTrip(MarkerSet<2>& set, ByteSource& in) {
  Points drawn(in.byte() % 24);
  for (ClassPoint<2>& p : drawn) p = fuzz::draw<ClassPoint<2>>(in);
  set.points() = drawn;
  const std::string exact = text(set, true);
  const std::string rounded = text(set, false);
  const std::string written = exact + std::string(in.rest());

  mark(set);
  fuzz::MeteredBuf buffer(written, budgetPerRead(written.size()));
  std::istream is(&buffer);
  set.extract(is);
  Points expected = drawn;
  for (ClassPoint<2>& p : expected) p = fuzz::asRead(p, ClassPoint<2>{});
  TESSIK_CHECK(!is.fail() && fuzz::sameList(set.points(), expected),
               "a marker set written with 17 digits reads back");
  TESSIK_CHECK(markersMade(set), "reading a marker set makes one marker per point");
  TESSIK_CHECK(buffer.position() == exact.size(), "reading a marker set stops just after its last point");
  TESSIK_CHECK(!buffer.exhausted(), "reading a written marker set costs linear work");

  std::istringstream again(rounded);
  set.extract(again);
  TESSIK_CHECK(!again.fail() && text(set, false) == rounded, "six digits read back write the same text");
}

void anyText(MarkerSet<2>& set, ByteSource& in) {
  const std::size_t offset = in.byte() | (std::size_t{in.byte()} << 8);
  const std::string_view input = in.rest();
  mark(set);
  const std::size_t markersBefore = set.markers().size();
  const Points pointsBefore = set.points();

  fuzz::MeteredBuf buffer(input, budgetPerRead(input.size()));
  std::istream is(&buffer);
  is.seekg(static_cast<std::streamoff>(offset % (input.size() + 1)));
  set.extract(is);
  TESSIK_CHECK(!buffer.exhausted(), "reading a marker set costs linear work");
  if (is.fail()) {
    TESSIK_CHECK(fuzz::sameList(set.points(), pointsBefore) && set.markers().size() == markersBefore,
                 "a failed read leaves the points and the markers as they were");
    return;
  }
  TESSIK_CHECK(markersMade(set), "a marker set that was read has one marker per point");
  TESSIK_CHECK(set.points().size() <= input.size() / 2 + 1, "a marker set has at most one point of two bytes");
  const Points read = set.points();
  std::istringstream back(text(set, true));
  set.extract(back);
  Points expected = read;
  for (ClassPoint<2>& p : expected) p = fuzz::asRead(p, ClassPoint<2>{});
  TESSIK_CHECK(!back.fail() && fuzz::sameList(set.points(), expected),
               "a marker set that was read writes a text that reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static fuzz::ModelSession session;
  ByteSource in(data, size);
  const std::uint8_t kind = in.byte();
  // Marker types 0 to 5 and one outside the table.
  MarkerSet<2> set(session.host.scales(), kind % 7, grafon::Color::FOREGROUND);
  if ((kind >> 3) % 2 == 0)
    roundTrip(set, in);
  else
    anyText(set, in);
  return 0;
}
