// ClosestPoint<P, N, R>: the point of a curve set nearest a target point in
// the image of the points (Interpolatable::project), and the point of type P
// interpolated there.
//
// Segment from A = project(current) to B = project(next), d = target - A,
// v = B - A, l = v . d, h = v . v: for l <= 0 the candidate is A (t = 0,
// distance |d|); for 0 < l < h the foot of the perpendicular (t = l/h,
// distance |t v - d|); otherwise (or l NaN) none, the next segment sees it.
// The last segment is clamped: t = (v . d)/h in [0, 1] when |v| > 1e-6,
// else 0.  A candidate replaces the best only when strictly nearer, so the
// first in walk order wins ties.
//
// make(): the initial candidate is the first point of the first non-empty
// component (distance |target - project(p0)|), then the walk.  Distances are
// computed in long double when a coordinate reaches 2^500 (none overflows),
// a candidate is nearer than the best when
// (X - best) . (2 target - best - X) > 0 (exact for far targets, whose
// distances all round alike), and a NaN distance is never taken: when no
// candidate is left, the warning
//     WARNING: [<name> ]closest point: no solution found
// one default point as solution and found() false.  With the best
// segment found, found() is true, actualSolutionPoint() is the nearest point
// (X0 at t = 0, X1 at t = 1, X0 + t (X1 - X0) between, project(p0) for a
// lone first point), the result point receives it and the solutions hold
// the one interpolated point.  Without any point: the warning
//     WARNING: [<name> ]closest point: the curve searched is empty
// on standard error, one default point as solution, t = 0, the largest
// double as distance, found() false and the target as result point.
// With the debug name "ClosestPoint", make() traces the segment, the
// nearest point and the interpolated one.
//
// store(flag): the current state := the result point and the current speed
// cleared; with flag true also a copy under
// "<name> Closest PLPoint at point: <x> <y>" with the JSON
// {"actual_solutionPoint_", "found_", "minDistance_", "name_"}.
//
// The positions of the best segment point into the searched curves: they
// are read only inside make().
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include <tessik/Debug.h>
#include "closest/Interpolatable.h"
#include "closest/Search.h"
#include "framework/grid/Scales.h"
#include "framework/state/CurrentStateSpeed.h"
#include "results/JSONTable.h"
#include "results/Table.h"

template <class P, std::size_t N, class R>
class ClosestPoint : public Search<P, R> {
 public:
  using Base = Search<P, R>;
  using typename Base::Component;
  using typename Base::Curves;
  using typename Base::Position;
  using Vec = VecMat::DVec<N>;

  static constexpr double noDistance = std::numeric_limits<double>::max();

  ClosestPoint(std::string name, Curves const* curves, Interpolatable<P, N> const* interpolatable,
               Scales<2> const* scales, Vec const& guess, Vec& result)
      : Base(curves),
        interpolatable_(interpolatable),
        scales_(scales),
        guess_(guess),
        result_(result),
        name_(std::move(name)) {}
  ClosestPoint(ClosestPoint const&) = default;
  ~ClosestPoint() override = default;

  std::string const& name() const override { return name_; }

  void make() override {
    Base::selectSource();
    Component const* first = nullptr;
    if (Base::curves() != nullptr)
      for (Component const& comp : *Base::curves())
        if (!comp.empty()) {
          first = &comp;
          break;
        }
    if (first == nullptr && Base::singleComponent() != nullptr && !Base::singleComponent()->empty())
      first = Base::singleComponent();
    if (first == nullptr) {
      std::cerr << "WARNING: " << shownName() << "closest point: the curve searched is empty\n";
      Base::solutions() = Curves{Component{P()}};
      parameter_ = 0;
      minDistance_ = noDistance;
      found_ = false;
      actual_solutionPoint_ = guess_;
      result_ = guess_;
      return;
    }
    wide_ = needsWideArithmetic();
    compEnd_ = first->end();
    solIterator_ = compEnd_;
    parameter_ = 0;
    minDistance_ = noDistance;
    Vec const p0 = interpolatable_->project(first->front());
    consider(0, wide_ ? distance<Wide>(guess_, p0) : distance<double>(guess_, p0), first->begin(), first->end(),
             footOf(p0, p0, 0));
    Base::make();
    if (solIterator_ == compEnd_) {
      std::cerr << "WARNING: " << shownName() << "closest point: no solution found\n";
      Base::solutions() = Curves{Component{P()}};
      found_ = false;
      return;
    }
    found_ = true;
    Position const next = std::next(solIterator_);
    bool const trace = Debug::debugging("ClosestPoint");
    if (next == compEnd_) {
      parameter_ = 0;
      actual_solutionPoint_ = interpolatable_->project(*solIterator_);
    } else {
      Vec const X0 = interpolatable_->project(*solIterator_), X1 = interpolatable_->project(*next);
      if (parameter_ == 0) {
        actual_solutionPoint_ = X0;
      } else if (parameter_ == 1) {
        actual_solutionPoint_ = X1;
      } else {
        for (std::size_t i = 0; i < N; ++i)
          actual_solutionPoint_.data_[i] = X0.data_[i] + parameter_ * (X1.data_[i] - X0.data_[i]);
      }
      if (trace)
        std::cerr << "ClosestPoint<P, N, R>::make():guess_ = " << guess_ << ", X0 = " << X0 << ", X1 = " << X1
                  << "\n";
    }
    result_ = actual_solutionPoint_;
    P const s = interpolatable_->interpolateAlong(solIterator_, compEnd_, parameter_);
    Base::solutions() = Curves{Component{s}};
    if (trace)
      std::cerr << "ClosestPoint<P, N, R>::make():actual_solutionPoint_ = " << actual_solutionPoint_ << "\n"
                << "plCompWithASinglePoint.front() = " << s << "\n"
                << "*solIterator = " << *solIterator_ << "\n";
  }

  bool searchSegment(Position, Position end, Position node, P const&, P const& current, P const& next, P&) override {
    Vec const A = interpolatable_->project(current), B = interpolatable_->project(next);
    if (wide_) {
      segmentCandidate<Wide>(A, B, node, end);
    } else {
      segmentCandidate<double>(A, B, node, end);
    }
    return false;
  }

  bool searchLastSegment(Position, Position end, Position node, P const& previous, P const& current, P&) override {
    Vec const A = interpolatable_->project(previous), B = interpolatable_->project(current);
    if (wide_) {
      lastSegmentCandidate<Wide>(A, B, node, end);
    } else {
      lastSegmentCandidate<double>(A, B, node, end);
    }
    return false;
  }

  void store(bool flag) override {
    CurrentStateSpeed<N>::setState(result_);
    CurrentStateSpeed<N>::clearSpeed();
    if (!flag) return;
    std::ostringstream label;
    label << name_ << " Closest PLPoint at point: " << result_;
    auto copy = std::make_shared<ClosestPoint>(*this);
    Table<GeomRepresentable>::insert(label.str(), copy);
    JSONTable::insert(label.str(), copy);
  }

  friend void writeJSON(JSONWriter& writer, ClosestPoint const& point) {
    writeJSONObject(writer, "actual_solutionPoint_", point.actual_solutionPoint_, "found_", point.found_,
                    "minDistance_", point.minDistance_, "name_", point.name_);
  }

  bool found() const { return found_; }
  double minDistance() const { return minDistance_; }
  double parameter() const { return parameter_; }
  Vec const& actualSolutionPoint() const { return actual_solutionPoint_; }
  Vec const& resultPoint() const { return result_; }

 protected:
  void rebindInterpolatable(Interpolatable<P, N> const* interpolatable) { interpolatable_ = interpolatable; }

 private:
  // The result's name followed by a blank, or nothing for a nameless one.
  std::string shownName() const { return name_.empty() ? std::string() : name_ + " "; }

  using Wide = long double;
  using WideVec = std::array<Wide, N>;

  // Coordinates of magnitude below this are computed in double; from it on
  // in long double, whose range holds the squares of any double (its
  // exponent reaches 16383), so that no distance overflows.
  static constexpr double wideLimit = 0x1p+500;

  bool needsWideArithmetic() const {
    double largest = 0;
    auto take = [&](Vec const& x) {
      for (std::size_t i = 0; i < N; ++i)
        if (std::isfinite(x.data_[i])) largest = std::fmax(largest, std::fabs(x.data_[i]));
    };
    take(guess_);
    auto takeAll = [&](Component const& comp) {
      for (P const& p : comp) take(interpolatable_->project(p));
    };
    if (Base::curves() != nullptr)
      for (Component const& comp : *Base::curves()) takeAll(comp);
    if (Base::singleComponent() != nullptr) takeAll(*Base::singleComponent());
    return largest >= wideLimit;
  }
  // The candidate of the segment from A to B (none beyond its end).
  template <class Real>
  void segmentCandidate(Vec const& A, Vec const& B, Position node, Position end) {
    Real l = 0, h = 0, dd = 0;
    for (std::size_t i = 0; i < N; ++i) {
      Real const d = Real(guess_.data_[i]) - A.data_[i], v = Real(B.data_[i]) - A.data_[i];
      l += v * d;
      h += v * v;
      dd += d * d;
    }
    if (l <= 0) {
      consider(0, static_cast<double>(std::sqrt(dd)), node, end, footOf(A, B, 0));
    } else if (l < h) {
      double const t = static_cast<double>(l / h);
      consider(t, footDistance<Real>(A, B, t), node, end, footOf(A, B, t));
    }
  }
  // The clamped candidate of the last segment, from A to B.
  template <class Real>
  void lastSegmentCandidate(Vec const& A, Vec const& B, Position node, Position end) {
    Real l = 0, h = 0;
    for (std::size_t i = 0; i < N; ++i) {
      Real const v = Real(B.data_[i]) - A.data_[i];
      l += v * (Real(guess_.data_[i]) - A.data_[i]);
      h += v * v;
    }
    double t = 0;
    if (std::sqrt(h) > 1e-6) t = static_cast<double>(std::fmin(Real(1), std::fmax(Real(0), l / h)));
    consider(t, footDistance<Real>(A, B, t), std::prev(node), end, footOf(A, B, t));
  }
  template <class Real>
  static double distance(Vec const& a, Vec const& b) {
    Real s = 0;
    for (std::size_t i = 0; i < N; ++i) {
      Real const e = Real(a.data_[i]) - b.data_[i];
      s += e * e;
    }
    return static_cast<double>(std::sqrt(s));
  }
  // |t v - d| for the segment from A to B.
  template <class Real>
  double footDistance(Vec const& A, Vec const& B, double t) const {
    Real s = 0;
    for (std::size_t i = 0; i < N; ++i) {
      Real const e = t * (Real(B.data_[i]) - A.data_[i]) - (Real(guess_.data_[i]) - A.data_[i]);
      s += e * e;
    }
    return static_cast<double>(std::sqrt(s));
  }
  // A + t (B - A).
  static WideVec footOf(Vec const& A, Vec const& B, double t) {
    WideVec X{};
    for (std::size_t i = 0; i < N; ++i) X[i] = A.data_[i] + t * (Wide(B.data_[i]) - A.data_[i]);
    return X;
  }
  // A candidate at foot X replaces the best when it is strictly nearer the
  // target T: |T - best|^2 - |T - X|^2 = (X - best) . (2T - best - X) > 0,
  // a form that keeps the difference of distances far beyond the rounding
  // of the distances themselves.  A candidate whose distance is NaN (or
  // beyond the largest double) is never taken.
  void consider(double t, double dist, Position node, Position end, WideVec const& X) {
    if (!(dist <= noDistance)) return;
    if (minDistance_ != noDistance) {
      Wide gain = 0;
      for (std::size_t i = 0; i < N; ++i)
        gain += (X[i] - bestFoot_[i]) * (2 * Wide(guess_.data_[i]) - bestFoot_[i] - X[i]);
      if (!(gain > 0)) return;
    }
    minDistance_ = dist;
    bestFoot_ = X;
    parameter_ = t;
    solIterator_ = node;
    compEnd_ = end;
  }

  Interpolatable<P, N> const* interpolatable_;
  Scales<2> const* scales_;
  Vec const& guess_;
  Vec& result_;
  std::string name_;
  bool found_ = false;
  Position compEnd_{};
  Position solIterator_{};
  double parameter_ = 0;
  double minDistance_ = noDistance;
  bool wide_ = false;
  WideVec bestFoot_{};
  Vec actual_solutionPoint_{};
};
