// PLCurvePlotter<2, P>: what a locus made of piecewise-linear curves tells
// the code that draws it.
//
// The curves are a list of components, each a list of points of type P.
// A point of a two-state locus holds a left state (coordinates 0, 1) and a
// right state (coordinates 2, 3); the sense and the projection of the locus
// decide which of them a state-space plot shows.  Side rule (plotSides),
// for the space of the given name:
//   - isWaveManifold = SpaceType::isWaveManifold(name);
//   - in a wave-manifold space, left, right and other come from
//     SpaceType::waveManSide (exactly one of them ends true);
//   - in any other space, with s the sense and p the projection as
//     integers: both sides when s == 2 or p == 2; the left side alone for
//     (s, p) = (0, 0) or (1, 1); the right side alone for (0, 1) or (1, 0);
//     neither side otherwise.  other is left as the caller set it.
// The rule is symmetric in s and p.
//
// refState() is, unless a locus says otherwise, the origin: one zero vector
// per instance of the template, made on first use and never written.
// dressComp(comp, polyline) is called once for every polyline a geometry
// builder made from the component comp, after its vertices and before it
// goes into the scene; by default it does nothing.
//
// The law is the one the locus was built for; it outlives the locus.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>

#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "numerics/vecmat/FixedVector.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

template <std::size_t N>
class ConsLaw;
template <>
class ConsLaw<2>;

template <std::size_t N, class P>
class PLCurvePlotter;

template <class P>
class PLCurvePlotter<2, P> {
 public:
  using point_type = P;
  using Component = std::list<P>;
  using Curves = std::list<Component>;

  explicit PLCurvePlotter(ConsLaw<2> const* law) : law_(law) {}
  PLCurvePlotter(PLCurvePlotter const&) = default;
  PLCurvePlotter& operator=(PLCurvePlotter const&) = default;
  virtual ~PLCurvePlotter() = default;

  virtual Curves const& plCurve() const = 0;
  virtual Curves& plCurve() = 0;
  virtual Projection const& projection() const = 0;
  virtual Sense const& sense() const = 0;
  virtual VecMat::DVec<2> const& refState() const;
  virtual void plotSides(std::string const& spaceName, bool& isWaveManifold, bool& left, bool& right,
                         bool& other) const;
  virtual void dressComp(Component const& comp, grafon::Polyline& polyline) const;

  ConsLaw<2> const* law() const { return law_; }

 private:
  ConsLaw<2> const* law_;
};

template <class P>
VecMat::DVec<2> const& PLCurvePlotter<2, P>::refState() const {
  static std::unique_ptr<VecMat::DVec<2> const> const refStatePtr = std::make_unique<VecMat::DVec<2> const>();
  return *refStatePtr;
}

template <class P>
void PLCurvePlotter<2, P>::plotSides(std::string const& spaceName, bool& isWaveManifold, bool& left, bool& right,
                                     bool& other) const {
  isWaveManifold = SpaceType::isWaveManifold(spaceName);
  if (isWaveManifold) {
    SpaceType::waveManSide(spaceName, left, right, other);
    return;
  }
  int const s = static_cast<int>(sense());
  int const p = static_cast<int>(projection());
  bool const both = s == 2 || p == 2;
  bool const inRange = 0 <= s && s <= 1 && 0 <= p && p <= 1;
  left = both || (inRange && s == p);
  right = both || (inRange && s != p);
}

template <class P>
void PLCurvePlotter<2, P>::dressComp(Component const&, grafon::Polyline&) const {}
