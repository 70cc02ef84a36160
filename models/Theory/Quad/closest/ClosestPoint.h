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
// component (distance |target - project(p0)|), then the walk.  With the best
// segment found, found() is true, actualSolutionPoint() is the nearest point
// (X0 at t = 0, X1 at t = 1, X0 + t (X1 - X0) between, project(p0) for a
// lone first point), the result point receives it and the solutions hold
// the one interpolated point.  Without any point: the warning
//     WARNING: ClosestPoint<typeid(P).name(), N>: curve is empty
// on standard error, one default point as solution, t = 0, the largest
// double as distance, found() false and the target as result point.
// With the debug name "ClosestPoint", make() traces the segment, the
// nearest point and the interpolated one.
//
// store(flag): the current state := the result point and the current speed
// cleared; with flag true also a copy under
// "<name> Closest PLPoint at point: <x> <y>" with the JSON
// {"name_", "found_", "minDistance_", "actual_solutionPoint_"}.
//
// The positions of the best segment point into the searched curves: they
// are read only inside make().
#pragma once

#include <cmath>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "closest/Interpolatable.h"
#include "closest/Search.h"
#include "framework/grid/Scales.h"
#include "framework/state/CurrentStateSpeed.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "tessik/Debug.h"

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
      : Base(curves), interpolatable_(interpolatable), scales_(scales), guess_(guess), result_(result),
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
      std::cerr << "WARNING: ClosestPoint<" << typeid(P).name() << ", " << N << ">: curve is empty\n";
      Base::solutions() = Curves{Component{P()}};
      parameter_ = 0;
      minDistance_ = noDistance;
      found_ = false;
      actual_solutionPoint_ = guess_;
      result_ = guess_;
      return;
    }
    compEnd_ = first->end();
    solIterator_ = first->begin();
    parameter_ = 0;
    minDistance_ = distance(guess_, interpolatable_->project(first->front()));
    Base::make();
    if (solIterator_ == compEnd_) {
      std::cerr << "WARNING: ClosestPoint<" << typeid(P).name() << ", " << N << ">: no solution found\n";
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

  bool searchSegment(Position, Position end, Position node, P const&, P const& current, P const& next,
                     P&) override {
    Vec const A = interpolatable_->project(current), B = interpolatable_->project(next);
    double l = 0, h = 0, dd = 0;
    for (std::size_t i = 0; i < N; ++i) {
      double const d = guess_.data_[i] - A.data_[i], v = B.data_[i] - A.data_[i];
      l += v * d;
      h += v * v;
      dd += d * d;
    }
    if (l <= 0) {
      consider(0, std::sqrt(dd), node, end);
    } else if (l < h) {
      double const t = l / h;
      consider(t, footDistance(A, B, t), node, end);
    }
    return false;
  }

  bool searchLastSegment(Position, Position end, Position node, P const& previous, P const& current,
                         P&) override {
    Vec const A = interpolatable_->project(previous), B = interpolatable_->project(current);
    double l = 0, h = 0;
    for (std::size_t i = 0; i < N; ++i) {
      double const v = B.data_[i] - A.data_[i];
      l += v * (guess_.data_[i] - A.data_[i]);
      h += v * v;
    }
    double t = 0;
    if (std::sqrt(h) > 1e-6) t = std::fmin(1.0, std::fmax(0.0, l / h));
    consider(t, footDistance(A, B, t), std::prev(node), end);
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
    JSONTable::insert(label.str(), json());
  }

  nlohmann::json json() const {
    nlohmann::json j;
    j["name_"] = name_;
    j["found_"] = found_;
    j["minDistance_"] = minDistance_;
    j["actual_solutionPoint_"] = actual_solutionPoint_;
    return j;
  }

  bool found() const { return found_; }
  double minDistance() const { return minDistance_; }
  double parameter() const { return parameter_; }
  Vec const& actualSolutionPoint() const { return actual_solutionPoint_; }
  Vec const& resultPoint() const { return result_; }

 protected:
  void rebindInterpolatable(Interpolatable<P, N> const* interpolatable) { interpolatable_ = interpolatable; }

 private:
  static double distance(Vec const& a, Vec const& b) {
    double s = 0;
    for (std::size_t i = 0; i < N; ++i) s += (a.data_[i] - b.data_[i]) * (a.data_[i] - b.data_[i]);
    return std::sqrt(s);
  }
  // |t v - d| for the segment from A to B.
  double footDistance(Vec const& A, Vec const& B, double t) const {
    double s = 0;
    for (std::size_t i = 0; i < N; ++i) {
      double const e = t * (B.data_[i] - A.data_[i]) - (guess_.data_[i] - A.data_[i]);
      s += e * e;
    }
    return std::sqrt(s);
  }
  void consider(double t, double dist, Position node, Position end) {
    if (!(dist < minDistance_)) return;
    minDistance_ = dist;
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
  Vec actual_solutionPoint_{};
};
