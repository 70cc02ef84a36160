// Fuzz target of the point readers: ConsPoint<2> and the classified points
// ClassPoint<2>, ClassInflPoint<2> and ClassShockPoint<2>.
//
// One input: the point type (first byte), the check (second byte), then
// the fields or a text.  The properties:
//   round trip  a point drawn from the input (non-finite numbers, any index,
//               any classification type, any signs text) written with 17
//               digits reads back the same, the stream standing just after
//               it: the signs text as it is written (one word, "????" for an
//               empty or blank one), the imaginary parts of the speeds as
//               they were; one written with six digits reads back to a point
//               that writes the same text again;
//   any text    reading costs linear work; a point read in full writes a
//               text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include <tessik/Check.h>
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/Points.h"

namespace {

using fuzz::asRead;
using fuzz::ByteSource;
using fuzz::same;
using fuzz::text;

template <class P>
P readBack(std::string const& written, bool& ok, std::size_t& end) {
  P p = fuzz::marked<P>();
  fuzz::MeteredBuf buffer(written, 4 * (written.size() + 2) + 16);
  std::istream is(&buffer);
  is >> p;
  ok = !is.fail();
  end = buffer.position();
  return p;
}

template <class P>
void roundTrip(ByteSource& in) {
  const P p = fuzz::draw<P>(in);
  const std::string exact = text(p, true);
  bool ok = false;
  std::size_t end = 0;
  const P back = readBack<P>(exact + "\nnext line", ok, end);
  TESSIK_CHECK(ok && same(back, asRead(p, fuzz::marked<P>())), "a point written with 17 digits reads back the same");
  TESSIK_CHECK(end == exact.size(), "reading a point stops just after it");

  const std::string rounded = text(p, false);
  const P once = readBack<P>(rounded, ok, end);
  TESSIK_CHECK(ok, "a point written with six digits reads back");
  TESSIK_CHECK(text(once, false) == rounded, "six digits read back write the same text");
}

template <class P>
void anyText(std::string_view input) {
  P p = fuzz::marked<P>();
  fuzz::MeteredBuf buffer(input, 4 * (input.size() + 2) + 16);
  std::istream is(&buffer);
  is >> p;
  TESSIK_CHECK(!buffer.exhausted(), "reading a point costs linear work");
  if (is.fail()) return;
  bool ok = false;
  std::size_t end = 0;
  const P back = readBack<P>(text(p, true), ok, end);
  TESSIK_CHECK(ok && same(back, asRead(p, fuzz::marked<P>())),
               "a point that was read writes a text that reads back the same");
}

template <class P>
void check(std::uint8_t mode, ByteSource& in) {
  if (mode % 2 == 0)
    roundTrip<P>(in);
  else
    anyText<P>(in.rest());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  ByteSource in(data, size);
  const std::uint8_t kind = in.byte();
  const std::uint8_t mode = in.byte();
  switch (kind % 4) {
    case 0: check<ConsPoint<2>>(mode, in); break;
    case 1: check<ClassPoint<2>>(mode, in); break;
    case 2: check<ClassInflPoint<2>>(mode, in); break;
    default: check<ClassShockPoint<2>>(mode, in); break;
  }
  return 0;
}
