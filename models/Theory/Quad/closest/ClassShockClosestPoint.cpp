/*
 * Runs a closest-point search over classified shock points and keeps a CORAL marker set at the
 * solution for drawing. make() first copies the current sense and projection into this object's
 * own interpolatable, then runs the search. On success it places the marker; otherwise it writes a
 * warning to standard error. store(true) copies a found point into the current state and speed, or
 * empties the markers after a failed search. generalGeomObj decides which sides the markers plot,
 * then lets markers_ draw.
 */
#include "closest/ClassShockClosestPoint.h"

#include <iostream>

#include "framework/classification/SecBifClassification.h"
#include "space/SpaceType.h"

template <class C>
ClassShockClosestPoint<C>::ClassShockClosestPoint(std::string name, Curves const* curves, Scales<2> const& scales,
                                                  Vec const& guess, Vec& result, Sense const& sense,
                                                  Projection const& projection)
    : Base(std::move(name), curves, &interpolatable(), &scales, guess, result),
      sense_(sense),
      projection_(projection),
      scales_(scales),
      markers_(scales, 3, grafon::Color::CORAL) {}

template <class C>
ClassShockClosestPoint<C>::ClassShockClosestPoint(ClassShockClosestPoint const& other)
    : ClassShockInterpolatableOwner(other),
      Base(other),
      sense_(other.sense_),
      projection_(other.projection_),
      scales_(other.scales_),
      markers_(other.markers_) {
  // The copied Base still points at other's interpolatable; without this rebind, the copy's
  // searches would follow other's sense and projection and its lifetime.
  rebindInterpolatable(&interpolatable());
}

template <class C>
ClassShockClosestPoint<C>::~ClassShockClosestPoint() = default;

template <class C>
ClassShockPoint<2> ClassShockClosestPoint<C>::solution() const {
  if (solutions().empty() || solutions().front().empty()) return ClassShockPoint<2>();
  return solutions().front().front();
}

template <class C>
void ClassShockClosestPoint<C>::make() {
  // These must be set before Base::make(), because project() reads them to choose between the left
  // coordinates (0, 1) and the right coordinates (2, 3).
  interpolatable().sense() = static_cast<int>(sense_);
  interpolatable().projection() = static_cast<int>(projection_);
  Base::make();
  if (found()) {
    markers_.points() = {solution()};
    markers_.make();
    return;
  }
  bool empty = true;
  // empty stays true when curves() is null or every component is empty, which adds the extra note
  // to the warning.
  if (curves() != nullptr)
    for (auto const& comp : *curves()) empty = empty && comp.empty();
  std::string text = "WARNING: no closest point was found";
  if (empty) text += "; target curve is empty";
  std::cerr << text << "\n";
}

template <class C>
void ClassShockClosestPoint<C>::store(bool flag) {
  if (!flag) return;
  if (!found()) {
    markers_.points().clear();
    markers_.make();
    return;
  }
  // The state is the projected nearest point, and the speed is the shock speed interpolated at it.
  CurrentStateSpeed<2>::setState(resultPoint());
  CurrentStateSpeed<2>::setSpeed(solution().shockSpeed);
}

template <class C>
grafon::GeomObj ClassShockClosestPoint<C>::generalGeomObj(grafon::Space const& space) const {
  std::string const& name = space.name();
  bool left = false, right = false, other = false;
  if (SpaceType::isWaveManifold(name)) {
    SpaceType::waveManSide(name, left, right, other);
  } else {
    int const s = static_cast<int>(sense_);
    int const p = static_cast<int>(projection_);
    // Example: sense 0 with projection 1 is in range with s != p, so only right is plotted. A 2 in
    // either gives both sides. Any other value, such as 3, gives neither.
    bool const both = s == 2 || p == 2;
    bool const inRange = 0 <= s && s <= 1 && 0 <= p && p <= 1;
    left = both || (inRange && s == p);
    right = both || (inRange && s != p);
  }
  // These flags are set through the class rather than through markers_, just before it draws.
  ShockPointMarkerSet<2>::doPlotLeft() = left;
  ShockPointMarkerSet<2>::doPlotRight() = right;
  return markers_.generalGeomObj(space);
}

template class ClassShockClosestPoint<SecBifClassification>;
