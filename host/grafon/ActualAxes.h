// grafon::ActualAxis and grafon::ActualAxes: the host's coordinate axes.
//
// An axis is a straight segment of its space from start to end along which
// a value runs linearly from `from` (at start) to `to` (at end); it is drawn
// as the segment with ticks at round values (perpendicular in the view,
// about 1.5% of the drawn axis long), the tick values and its label beyond
// the end.  ActualAxes holds one axis per coordinate (see grafon::Axes) and
// draws them as one figure.  Neither answers distance (none) or nearest
// (nothing found).  Mapped copies map the end points of every axis (exact
// for affine maps).
#pragma once

#include <string>
#include <vector>

#include "grafon/Color.h"
#include "scene/ActualGeomObj.h"

namespace grafon {

class ActualAxis : public ActualGeomObj {
 public:
  ActualAxis(Space space, std::vector<double> start, std::vector<double> end, double from, double to,
             std::string label);
  ActualAxis(const ActualAxis&) = default;
  ActualAxis(const ActualAxis& source, const Map& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(const Map& map) const override;
  void draw(Canvas& canvas) const override;
  std::optional<double> distance(std::span<const double> target, const Map& map) const override;
  void find_nearest(std::span<const double> target, const Map& map, Nearest& out) const override;
  void print(std::ostream& os) const override;
  std::string name() const override;

  // The segment, ticks and texts, into the current figure.
  void emit(const Canvas& canvas, const Color& color) const;

  // The round values between from and to where ticks go (at most 50).
  std::vector<double> tick_values() const;

  Color& color() { return color_; }
  const Color& color() const { return color_; }
  bool color_set() const { return color_set_; }
  void mark_color_set() { color_set_ = true; }
  const std::vector<double>& start() const { return start_; }
  const std::vector<double>& end() const { return end_; }
  double from() const { return from_; }
  double to() const { return to_; }
  const std::string& label() const { return label_; }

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
  ActualAxes(Space space, std::span<const double> lower, std::span<const double> upper,
             const std::vector<std::string>& labels);
  ActualAxes(const ActualAxes&) = default;
  ActualAxes(const ActualAxes& source, const Map& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(const Map& map) const override;
  void draw(Canvas& canvas) const override;
  std::optional<double> distance(std::span<const double> target, const Map& map) const override;
  void find_nearest(std::span<const double> target, const Map& map, Nearest& out) const override;
  void print(std::ostream& os) const override;
  std::string name() const override;

  const std::vector<ActualAxis>& axes() const { return axes_; }
  Color& color() { return color_; }
  const Color& color() const { return color_; }
  bool color_set() const { return color_set_; }
  void mark_color_set() { color_set_ = true; }

 private:
  Color color_ = Color::FOREGROUND;
  bool color_set_ = false;
  std::vector<ActualAxis> axes_;
};

}  // namespace grafon
