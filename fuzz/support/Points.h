// The point types of the loci drawn from a fuzz input, compared field by
// field, and as they come back from their text form: ConsPoint<N> and the
// classified points ClassPoint<2>, ClassInflPoint<2>, ClassShockPoint<2>.
//
//   draw<P>(in)          a point of any field values (non-finite numbers,
//                        any index and classification type, any signs text);
//   marked<P>()          a point that no text is likely to hold, so that a
//                        read that stores nothing shows;
//   same(a, b)           every field the same (RoundTrip.h's sameReal);
//   asRead(p, reading)   what p becomes when written and read into the point
//                        `reading`: the signs text as it is written, the
//                        imaginary parts of the speeds those of `reading`
//                        (only the real parts are written);
//   text(p, exact)       the point's text form, with 17 digits when exact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "concept/ClassInflPoint.h"
#include "concept/ClassPoint.h"
#include "concept/ClassShockPoint.h"
#include "concept/ConsPoint.h"
#include "support/ByteSource.h"
#include "support/RoundTrip.h"

namespace fuzz {

template <class T, std::size_t N>
bool same(VecMat::FixedVector<T, N> const& a, VecMat::FixedVector<T, N> const& b) {
  for (std::size_t i = 0; i < N; ++i)
    if (!sameValue(a.data_[i], b.data_[i])) return false;
  return true;
}

template <std::size_t N>
bool same(ConsPoint<N> const& a, ConsPoint<N> const& b) {
  return same(a.coords_, b.coords_) && a.soln() == b.soln() && a.dir() == b.dir() && a.cube() == b.cube();
}

template <std::size_t K>
bool same(ClassifiedPoint<K> const& a, ClassifiedPoint<K> const& b) {
  if (!same(a.coords, b.coords) || !sameReal(a.shockSpeed, b.shockSpeed)) return false;
  for (std::size_t i = 0; i < a.speeds.size(); ++i)
    if (!sameReal(a.speeds[i].re, b.speeds[i].re) || !sameReal(a.speeds[i].im, b.speeds[i].im)) return false;
  return a.viscSignsType == b.viscSignsType && a.viscSigns == b.viscSigns;
}

template <class List>
bool sameList(List const& a, List const& b) {
  if (a.size() != b.size()) return false;
  auto j = b.begin();
  for (auto i = a.begin(); i != a.end(); ++i, ++j)
    if (!same(*i, *j)) return false;
  return true;
}

template <std::size_t N>
VecMat::DVec<N> drawVector(ByteSource& in) {
  VecMat::DVec<N> v;
  for (double& x : v) x = in.real();
  return v;
}

template <class P>
struct PointTraits;

template <>
struct PointTraits<ConsPoint<2>> {
  static ConsPoint<2> draw(ByteSource& in) {
    const VecMat::DVec<2> coords = drawVector<2>(in);
    const std::uint64_t soln = in.u64();
    int const dir = static_cast<int>(static_cast<std::uint32_t>(in.u64()));
    const VecMat::UVec<2> cube(in.u64(), in.byte());
    return ConsPoint<2>(coords, soln, dir, cube);
  }
  static ConsPoint<2> marked() {
    return ConsPoint<2>(VecMat::DVec<2>(977.5, -977.5), 977, -977, VecMat::UVec<2>(977ul, 978ul));
  }
  static ConsPoint<2> asRead(ConsPoint<2> const& p, ConsPoint<2> const&) { return p; }
};

template <class P>
struct ClassifiedTraits {
  static P draw(ByteSource& in) {
    P p;
    p.coords = drawVector<decltype(P::coords)::size()>(in);
    p.shockSpeed = in.real();
    for (Eigenvalue& speed : p.speeds) speed = {in.real(), in.real()};
    p.viscSignsType = static_cast<ViscSignsType>(in.byte() % EnumIO<ViscSignsType>::enum_names().size());
    p.viscSigns = in.text(8);
    return p;
  }
  static P marked() {
    P p;
    for (double& x : p.coords) x = 977.5;
    p.shockSpeed = -977.5;
    for (Eigenvalue& speed : p.speeds) speed = {977.25, -977.25};
    p.viscSignsType = ViscSignsType::SaddleCenter;
    p.viscSigns = "+-+-";
    return p;
  }
  static P asRead(const P& p, const P& reading) {
    P q = p;
    q.viscSigns = writtenViscSigns(p.viscSigns);
    for (std::size_t i = 0; i < q.speeds.size(); ++i) q.speeds[i].im = reading.speeds[i].im;
    return q;
  }
};

template <>
struct PointTraits<ClassPoint<2>> : ClassifiedTraits<ClassPoint<2>> {};
template <>
struct PointTraits<ClassInflPoint<2>> : ClassifiedTraits<ClassInflPoint<2>> {};
template <>
struct PointTraits<ClassShockPoint<2>> : ClassifiedTraits<ClassShockPoint<2>> {};

template <class P>
P draw(ByteSource& in) {
  return PointTraits<P>::draw(in);
}

template <class P>
P marked() {
  return PointTraits<P>::marked();
}

template <class P>
P asRead(const P& p, const P& reading) {
  return PointTraits<P>::asRead(p, reading);
}

template <class P>
std::string text(const P& p, bool exact) {
  std::ostringstream os;
  if (exact) os << exactText;
  os << p;
  return os.str();
}

}  // namespace fuzz
