// grafon::ActualAxis and grafon::ActualAxes: the host's coordinate axes.
//
// An axis is a straight segment of its space from start to end along which
// a value runs linearly from `from` (at start) to `to` (at end); it is drawn
// as the segment with ticks at round values (perpendicular in the view,
// about 1.5% of the drawn axis long), the tick values and its label beyond
// the end.  ActualAxes holds one axis per coordinate (see grafon::Axes) and
// draws them as one figure, its texts apart: the axes' names first, then
// the tick values, each left out when a text placed before it stands
// nearer than the larger of their clearances, `clearance` tick lengths of
// their axes (so the values where the axes cross are written once).  Neither answers distance (none) or nearest
// (nothing found).  Mapped copies map the end points of every axis (exact
// for affine maps).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "grafon/Color.h"
#include "scene/ActualGeomObj.h"

namespace grafon {

// A text of an axis: its anchor in view coordinates, size, placement, and
// how near another text may stand (view units).
struct AxisLabel {
  double x, y;
  std::string text;
  int size;
  int alignment;
  double clearance;
};

class ActualAxis : public ActualGeomObj {
 public:
  // Tick lengths a text keeps from the others.
  static constexpr double clearance = 4.0;

  ActualAxis(Space space, std::vector<double> start, std::vector<double> end, double from, double to,
             std::string label);
  ActualAxis(ActualAxis const&) = default;
  ActualAxis(ActualAxis const& source, Map const& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const override;
  void draw(Canvas& canvas) const override;
  std::optional<double> distance(std::span<double const> target, Map const& map) const override;
  void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const override;
  void print(std::ostream& os) const override;
  std::string name() const override;

  // What the axis draws: the segment and ticks (pairs of points), the tick
  // values and its name, and its drawn length, in view coordinates.
  struct Figure {
    std::vector<double> lines;
    std::vector<AxisLabel> ticks;
    std::optional<AxisLabel> name;
    double length = 0.0;
  };
  Figure figure(Canvas const& canvas) const;

  // The segment, ticks and texts, into the current figure.
  void emit(Canvas const& canvas, Color const& color) const;

  // The round values between from and to where ticks go (at most 50).
  std::vector<double> tick_values() const;

  Color& color() { return color_; }
  Color const& color() const { return color_; }
  bool color_set() const { return color_set_; }
  void mark_color_set() { color_set_ = true; }
  std::vector<double> const& start() const { return start_; }
  std::vector<double> const& end() const { return end_; }
  double from() const { return from_; }
  double to() const { return to_; }
  std::string const& label() const { return label_; }

 private:
  Color color_ = Color::FOREGROUND;
  bool color_set_ = false;
  std::vector<double> start_;
  std::vector<double> end_;
  double from_;
  double to_;
  std::string label_;
};

class ActualAxes : public ActualGeomObj {
 public:
  // One axis per coordinate k from lower[k] to upper[k] through the point
  // of the box lower..upper nearest to the origin; labels[k] its label.
  ActualAxes(Space space, std::span<double const> lower, std::span<double const> upper,
             std::vector<std::string> const& labels);
  ActualAxes(ActualAxes const&) = default;
  ActualAxes(ActualAxes const& source, Map const& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const override;
  void draw(Canvas& canvas) const override;
  std::optional<double> distance(std::span<double const> target, Map const& map) const override;
  void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const override;
  void print(std::ostream& os) const override;
  std::string name() const override;

  std::vector<ActualAxis> const& axes() const { return axes_; }
  Color& color() { return color_; }
  Color const& color() const { return color_; }
  bool color_set() const { return color_set_; }
  void mark_color_set() { color_set_ = true; }

 private:
  Color color_ = Color::FOREGROUND;
  bool color_set_ = false;
  std::vector<ActualAxis> axes_;
};

}  // namespace grafon
