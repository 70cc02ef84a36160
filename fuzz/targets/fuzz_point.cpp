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
#include <sstream>
#include <string>

#include "concept/ClassInflPoint.h"
#include "concept/ClassPoint.h"
#include "concept/ClassShockPoint.h"
#include "concept/ConsPoint.h"
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/RoundTrip.h"
#include "tessik/Check.h"

namespace {

using fuzz::ByteSource;

template <class T, std::size_t N>
bool same(const VecMat::FixedVector<T, N>& a, const VecMat::FixedVector<T, N>& b) {
  for (std::size_t i = 0; i < N; ++i)
    if (!fuzz::sameValue(a.data_[i], b.data_[i])) return false;
  return true;
}

bool same(const ConsPoint<2>& a, const ConsPoint<2>& b) {
  return same(a.coords_, b.coords_) && a.soln() == b.soln() && a.dir() == b.dir() && a.cube() == b.cube();
}

template <std::size_t K>
bool same(const ClassifiedPoint<K>& a, const ClassifiedPoint<K>& b) {
  if (!same(a.coords, b.coords) || !fuzz::sameReal(a.shockSpeed, b.shockSpeed)) return false;
  for (std::size_t i = 0; i < a.speeds.size(); ++i)
    if (!fuzz::sameReal(a.speeds[i].re, b.speeds[i].re) || !fuzz::sameReal(a.speeds[i].im, b.speeds[i].im))
      return false;
  return a.viscSignsType == b.viscSignsType && a.viscSigns == b.viscSigns;
}

template <std::size_t N>
VecMat::DVec<N> drawVector(ByteSource& in) {
  VecMat::DVec<N> v;
  for (double& x : v) x = in.real();
  return v;
}

// Points drawn from the input, and points that no text is likely to hold
// (so that a read that stores nothing shows).
ConsPoint<2> draw(ByteSource& in, const ConsPoint<2>*) {
  const VecMat::DVec<2> coords = drawVector<2>(in);
  const std::uint64_t soln = in.u64();
  const int dir = static_cast<int>(static_cast<std::uint32_t>(in.u64()));
  const VecMat::UVec<2> cube(in.u64(), in.byte());
  return ConsPoint<2>(coords, soln, dir, cube);
}

ConsPoint<2> before(const ConsPoint<2>*) {
  return ConsPoint<2>(VecMat::DVec<2>(977.5, -977.5), 977, -977, VecMat::UVec<2>(977ul, 978ul));
}

template <class P>
P draw(ByteSource& in, const P*) {
  P p;
  p.coords = drawVector<decltype(P::coords)::size()>(in);
  p.shockSpeed = in.real();
  for (Eigenvalue& speed : p.speeds) speed = {in.real(), in.real()};
  p.viscSignsType = static_cast<ViscSignsType>(in.byte() % EnumIO<ViscSignsType>::enum_names().size());
  p.viscSigns = in.text(8);
  return p;
}

template <class P>
P before(const P*) {
  P p;
  for (double& x : p.coords) x = 977.5;
  p.shockSpeed = -977.5;
  for (Eigenvalue& speed : p.speeds) speed = {977.25, -977.25};
  p.viscSignsType = ViscSignsType::SaddleCenter;
  p.viscSigns = "+-+-";
  return p;
}

// What a point becomes after writing and reading: the signs text as it is
// written, the imaginary parts of the reading point's speeds.
ConsPoint<2> asRead(const ConsPoint<2>& p) { return p; }

template <class P>
P asRead(const P& p) {
  P q = p;
  q.viscSigns = writtenViscSigns(p.viscSigns);
  const P reading = before(static_cast<const P*>(nullptr));
  for (std::size_t i = 0; i < q.speeds.size(); ++i) q.speeds[i].im = reading.speeds[i].im;
  return q;
}

template <class P>
std::string text(const P& p, bool exact) {
  std::ostringstream os;
  if (exact) os << fuzz::exactText;
  os << p;
  return os.str();
}

template <class P>
P readBack(const std::string& written, bool& ok, std::size_t& end) {
  P p = before(static_cast<const P*>(nullptr));
  fuzz::MeteredBuf buffer(written, 4 * (written.size() + 2) + 16);
  std::istream is(&buffer);
  is >> p;
  ok = !is.fail();
  end = buffer.position();
  return p;
}

template <class P>
void roundTrip(ByteSource& in) {
  const P p = draw(in, static_cast<const P*>(nullptr));
  const std::string exact = text(p, true);
  bool ok = false;
  std::size_t end = 0;
  const P back = readBack<P>(exact + "\nnext line", ok, end);
  TESSIK_CHECK(ok && same(back, asRead(p)), "a point written with 17 digits reads back the same");
  TESSIK_CHECK(end == exact.size(), "reading a point stops just after it");

  const std::string rounded = text(p, false);
  const P once = readBack<P>(rounded, ok, end);
  TESSIK_CHECK(ok, "a point written with six digits reads back");
  TESSIK_CHECK(text(once, false) == rounded, "six digits read back write the same text");
}

template <class P>
void anyText(std::string_view input) {
  P p = before(static_cast<const P*>(nullptr));
  fuzz::MeteredBuf buffer(input, 4 * (input.size() + 2) + 16);
  std::istream is(&buffer);
  is >> p;
  TESSIK_CHECK(!buffer.exhausted(), "reading a point costs linear work");
  if (is.fail()) return;
  bool ok = false;
  std::size_t end = 0;
  const P back = readBack<P>(text(p, true), ok, end);
  TESSIK_CHECK(ok && same(back, asRead(p)), "a point that was read writes a text that reads back the same");
}

template <class P>
void check(std::uint8_t mode, ByteSource& in) {
  if (mode % 2 == 0)
    roundTrip<P>(in);
  else
    anyText<P>(in.rest());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
