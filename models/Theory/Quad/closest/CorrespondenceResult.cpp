/*
 * Finds the point of the piecewise linear shock curves nearest a target, on the left states
 * (coordinates 0, 1), the right states (2, 3) or whichever of the two is nearer. make() builds a
 * shock wave record from the nearer end of the best segment and hands it to the host result. It
 * then collects every segment within a small tolerance of the best distance and maps each one onto
 * the other side as a correspondent. Distances switch to long double for large coordinates, and
 * hits are ranked by a dot-product form on their feet. store() and the drawing read the record
 * that make() left.
 */
#include "closest/CorrespondenceResult.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include <tessik/Debug.h>
#include "grafon/Color.h"
#include "grafon/TextLayout.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

namespace {

// The squared distance from target to the segment from a to b on one side,
// computed in Real, with the parameter and the foot of the nearest point.
template <class Real>
Real segmentDistanceIn(ClassShockPoint<2> const& a, ClassShockPoint<2> const& b, VecMat::DVec<2> const& target,
                       std::size_t first, double& t, std::array<long double, 2>* foot) {
  Real const ax = a.coords.data_[first], ay = a.coords.data_[first + 1];
  Real const bx = b.coords.data_[first], by = b.coords.data_[first + 1];
  Real const dx = target.data_[0] - ax, dy = target.data_[1] - ay;
  Real const vx = bx - ax, vy = by - ay;
  Real const l = dx * vx + dy * vy, h = vx * vx + vy * vy;
  bool const trace = Debug::debugging("Correspondence");
  Real D;
  // Since h >= 0, this covers l <= 0 and also a zero-length segment (h == 0); both take endpoint
  // a. For h > 0, the next test means l >= h and takes endpoint b.
  if (l * h <= 0) {
    t = 0;
    D = dx * dx + dy * dy;
    if (trace)
      std::cerr << t << " " << ax << " " << ay << " " << dx << " " << dy << " " << vx << " " << vy << " " << D
                << "\n";
    if (foot) *foot = {ax, ay};
  } else if (l * h >= h * h) {
    t = 1;
    Real const ex = target.data_[0] - bx, ey = target.data_[1] - by;
    D = ex * ex + ey * ey;
    if (trace)
      std::cerr << t << " " << bx << " " << by << " " << dx << " " << dy << " " << vx << " " << vy << " " << D
                << "\n";
    if (foot) *foot = {bx, by};
  } else {
    // Example: a = (0, 0), b = (2, 0), target (1, 1) gives l = 2 and h = 4. Then l h = 8 lies
    // between 0 and h^2 = 16, so t = 0.5, the foot is (1, 0) and D = 1. A NaN l fails both tests
    // and ends here with a NaN t and D.
    t = static_cast<double>(l / h);
    Real const qx = t * bx + (1 - t) * ax, qy = t * by + (1 - t) * ay;
    Real const ex = target.data_[0] - qx, ey = target.data_[1] - qy;
    D = ex * ex + ey * ey;
    if (trace)
      std::cerr << t << " " << qx << " " << qy << " " << ex << " " << ey << " " << vx << " " << vy << " " << D
                << " in the middle\n";
    if (foot) *foot = {qx, qy};
  }
  return D;
}

long double segmentDistance(ClassShockPoint<2> const& a, ClassShockPoint<2> const& b, VecMat::DVec<2> const& target,
                            std::size_t first, double& t, bool wide, std::array<long double, 2>* foot) {
  if (wide) return segmentDistanceIn<long double>(a, b, target, first, t, foot);
  return segmentDistanceIn<double>(a, b, target, first, t, foot);
}

}  // namespace

double segmentSquaredDistance(ClassShockPoint<2> const& a, ClassShockPoint<2> const& b, VecMat::DVec<2> const& target,
                              std::size_t first, double& t) {
  // Double-only entry point without a foot, for callers outside this file.
  return segmentDistanceIn<double>(a, b, target, first, t, nullptr);
}

// Scans all four coordinates of every point whatever side is searched, plus the target, so both
// sides share one arithmetic. Non-finite values are skipped.
bool needsWideArithmetic(ShockCurves const& curves, VecMat::DVec<2> const& target) {
  double largest = 0;
  auto take = [&](double x) {
    if (std::isfinite(x)) largest = std::max(largest, std::abs(x));
  };
  take(target.data_[0]);
  take(target.data_[1]);
  for (auto const& comp : curves)
    for (ClassShockPoint<2> const& p : comp)
      for (std::size_t i = 0; i < 4; ++i) take(p.coords.data_[i]);
  return largest >= wideLimit;
}

// A hit that was not found never wins, and any found hit beats an unfound best. Otherwise the
// candidate wins only when strictly nearer, so ties keep best. Example: target (0, 0), best foot
// (2, 0), candidate foot (1, 0): gain = (1 - 2)(0 - 2 - 1) = 3 > 0, which equals 4 - 1.
bool nearer(PLCurveHit const& candidate, PLCurveHit const& best, VecMat::DVec<2> const& target) {
  if (!candidate.found) return false;
  if (!best.found) return true;
  long double gain = 0;
  for (std::size_t i = 0; i < 2; ++i)
    gain += (candidate.foot[i] - best.foot[i]) *
            (2 * static_cast<long double>(target.data_[i]) - best.foot[i] - candidate.foot[i]);
  return gain > 0;
}

PLCurveHit closestPointOnPLCurve(ShockCurves const& curves, VecMat::DVec<2> const& target, std::size_t first) {
  bool const wide = needsWideArithmetic(curves, target);
  PLCurveHit best;
  best.wide = wide;
  for (auto const& comp : curves) {
    // Components with fewer than two points have no segment. The best is chosen within each
    // component, then across components, and the first in order wins ties.
    if (comp.size() < 2) continue;
    PLCurveHit compBest;
    for (auto k = comp.begin(); std::next(k) != comp.end(); ++k) {
      PLCurveHit hit;
      hit.segment = k;
      hit.wide = wide;
      hit.squaredDistance = segmentDistance(*k, *std::next(k), target, first, hit.t, wide, &hit.foot);
      // A NaN squared distance marks the segment as unusable, so nearer() rejects it.
      hit.found = !std::isnan(hit.squaredDistance);
      if (nearer(hit, compBest, target)) compBest = hit;
    }
    if (nearer(compBest, best, target)) best = compBest;
  }
  return best;
}

PLCurveHit closestPointOnPLCurveLeft(ShockCurves const& curves, VecMat::DVec<2> const& target) {
  return closestPointOnPLCurve(curves, target, 0);
}

PLCurveHit closestPointOnPLCurveRight(ShockCurves const& curves, VecMat::DVec<2> const& target) {
  return closestPointOnPLCurve(curves, target, 2);
}

PLCurveHit closestPointOnPLCurveBoth(ShockCurves const& curves, VecMat::DVec<2> const& target, bool& left) {
  PLCurveHit const l = closestPointOnPLCurveLeft(curves, target);
  PLCurveHit const r = closestPointOnPLCurveRight(curves, target);
  // Ties go to the left side; the right wins only when strictly nearer.
  left = !nearer(r, l, target);
  return left ? l : r;
}

template <class C, class P>
void CorrespondenceResult<C, P>::make() {
  ShockCurves const& curves = correspondence_.curves();
  ok_ = false;
  // At least one component must hold a segment; otherwise the record is invalid and nothing is
  // searched.
  for (auto const& comp : curves) ok_ = ok_ || comp.size() > 1;
  if (!ok_) {
    shockWave_.valid = false;
    return;
  }
  // Projection 0 searches left, 1 searches right, and any other value compares both sides and sets
  // leftSide_.
  int const projection = static_cast<int>(projection_);
  PLCurveHit hit;
  if (projection == 0) {
    leftSide_ = true;
    hit = closestPointOnPLCurveLeft(curves, point_);
  } else if (projection == 1) {
    leftSide_ = false;
    hit = closestPointOnPLCurveRight(curves, point_);
  } else {
    hit = closestPointOnPLCurveBoth(curves, point_, leftSide_);
  }
  if (!hit.found) {
    std::cerr << "WARNING: CorrespondenceResult::make(): no closest point was found\n";
    ok_ = false;
    shockWave_.valid = false;
    return;
  }
  // The record uses the nearer endpoint, not an interpolated point: t = 0.5 still takes the
  // segment's start.
  ClassShockPoint<2> const& p = hit.t > 0.5 ? *std::next(hit.segment) : *hit.segment;
  int const sense = static_cast<int>(sense_);
  VecMat::DVec<2> const left{p.coords.data_[0], p.coords.data_[1]}, right{p.coords.data_[2], p.coords.data_[3]};
  // With sense 0 the first state is the left one; with any other sense the two states swap.
  shockWave_.firstState = sense == 0 ? left : right;
  shockWave_.secondState = sense == 0 ? right : left;
  shockWave_.shockSpeed = p.shockSpeed;
  shockWave_.viscSignsType = static_cast<int>(p.viscSignsType);
  shockWave_.sense = sense;
  shockWave_.leftEigenvalues = {p.speeds[0], p.speeds[1]};
  shockWave_.rightEigenvalues = {p.speeds[2], p.speeds[3]};
  shockWave_.viscSigns = signsOf(shockWave_.leftEigenvalues) + signsOf(shockWave_.rightEigenvalues);
  shockWave_.valid = true;
  // The host record receives the record before the host result is made from it.
  hostRecord_ = shockWave_;
  if (Debug::debugging("CorrespondenceResult"))
    std::cerr << "CorrespondenceResult::make(): shockWave_ = " << shockWave_ << "\n";
  hostResult_.make();

  correspondents_.clear();
  // The tolerance is the best squared distance times 1.000002, rounded in the same precision the
  // distances use. Example: best 4 gives T = 4.000008, so a segment at 4.000004 also yields a
  // correspondent.
  long double const T = hit.wide ? hit.squaredDistance * 1.000002L
                                 : static_cast<long double>(static_cast<double>(hit.squaredDistance) * 1.000002);
  std::size_t const chosen = leftSide_ ? 0 : 2, other = leftSide_ ? 2 : 0;
  for (auto const& comp : curves) {
    if (comp.size() < 2) continue;
    for (auto k = comp.begin(); std::next(k) != comp.end(); ++k) {
      double t = 0;
      // A NaN distance fails the <= test and the segment is skipped. The segment's parameter t is
      // applied to the other side's coordinates.
      if (!(segmentDistance(*k, *std::next(k), point_, chosen, t, hit.wide, nullptr) <= T)) continue;
      auto const& a = k->coords.data_;
      auto const& b = std::next(k)->coords.data_;
      correspondents_.push_back(
          VecMat::DVec<2>{(1 - t) * a[other] + t * b[other], (1 - t) * a[other + 1] + t * b[other + 1]});
    }
  }
  // Without correspondents, the record and the host record are both marked invalid.
  if (correspondents_.empty()) {
    ok_ = false;
    shockWave_.valid = false;
    hostRecord_.valid = false;
  }
}

template <class C, class P>
void CorrespondenceResult<C, P>::store(bool) {
  // The flag is ignored; only a valid record changes the current state and speed.
  if (!shockWave_.valid) return;
  CurrentStateSpeed<2>::setState(shockWave_.firstState);
  CurrentStateSpeed<2>::setSpeed(shockWave_.shockSpeed);
}

template <class C, class P>
grafon::GeomObj CorrespondenceResult<C, P>::generalGeomObj(grafon::Space const& space) const {
  if (!ok_) return grafon::GeomObj();
  grafon::Scene scene(space);
  std::string const& name = space.name();
  bool const waveManifold = SpaceType::isWaveManifold(name);
  bool showLeft = true, showRight = true, other = false;
  // In a wave manifold only the sides reported by waveManSide are drawn, and each point gets the
  // shock speed as a third coordinate. Elsewhere both sides are drawn in two coordinates.
  if (waveManifold) {
    showLeft = showRight = false;
    SpaceType::waveManSide(name, showLeft, showRight, other);
  }
  bool const labels = attributes_.test(CurveAttributes::labels);
  std::string const chosenLabel = leftSide_ ? "L" : "R", otherLabel = leftSide_ ? "R" : "L";
  bool const senseZero = shockWave_.sense == 0;
  VecMat::DVec<2> const& leftState = senseZero ? shockWave_.firstState : shockWave_.secondState;
  VecMat::DVec<2> const& rightState = senseZero ? shockWave_.secondState : shockWave_.firstState;
  auto add = [&](VecMat::DVec<2> const& x, grafon::Color const& colour, std::string const& label, int alignment) {
    double const c[3] = {x.data_[0], x.data_[1], shockWave_.shockSpeed};
    std::span<const double> coords(c, waveManifold ? 3 : 2);
    grafon::Point point(space, coords);
    point.color() = colour;
    scene.add(point);
    if (!labels) return;
    grafon::Text text(space, label, grafon::GUI::default_textsize, alignment);
    for (std::size_t i = 0; i < coords.size(); ++i) text.coord(i) = coords[i];
    scene.add(text);
  };
  // The chosen side's state is drawn in cyan; the correspondents on the other side are drawn in
  // magenta.
  if ((showLeft && leftSide_) || (showRight && !leftSide_))
    add(leftSide_ ? leftState : rightState, grafon::Color::CYAN, chosenLabel, 8);
  if ((showLeft && !leftSide_) || (showRight && leftSide_))
    for (VecMat::DVec<2> const& y : correspondents_) add(y, grafon::Color::MAGENTA, otherLabel, 7);
  return scene;
}

template class CorrespondenceResult<Correspondence<2, ClassShockPoint<2>>, ClassShockPoint<2>>;
