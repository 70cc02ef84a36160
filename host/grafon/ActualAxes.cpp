/*
 * Axes are built, drawn and copied here. ActualAxes is built from a box and makes one ActualAxis
 * per coordinate, running along that coordinate through the box point nearest the origin.
 * ActualAxis::figure projects the axis end points through the canvas, picks round tick values from
 * tick_values, and returns the segments and texts. A single axis emits them directly. ActualAxes
 * first draws every axis's segments, then places the names and then the tick values, dropping any
 * text that crowds one placed earlier. Mapped copies map only the end points and keep the value
 * range and labels.
 */
#include "grafon/ActualAxes.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "grafon/Map.h"
#include "grafon/Nearest.h"
#include "grafon/Renderer.h"
#include "grafon/TextLayout.h"
#include "scene/Handles.h"

namespace grafon {

namespace {

// The output is sized to the map's range dimension, which need not equal the input's dimension.
std::vector<double> mapped(Map const& map, std::vector<double> const& point) {
  std::vector<double> out(static_cast<std::size_t>(map.range().dimension()), 0.0);
  map.apply(point, out);
  return out;
}

void writeCoords(std::ostream& os, std::span<double const> values) {
  for (std::size_t k = 0; k < values.size(); ++k) os << (k ? " " : "") << values[k];
}

// Six significant digits, so values such as 0.5 or 1e+06 print briefly.
std::string tickText(double value) {
  std::ostringstream os;
  os << std::setprecision(6) << value;
  return os.str();
}

}  // namespace

// ---- ActualAxis

ActualAxis::ActualAxis(Space space, std::vector<double> start, std::vector<double> end, double from, double to,
                       std::string label)
    : ActualGeomObj(std::move(space)),
      start_(std::move(start)),
      end_(std::move(end)),
      from_(from),
      to_(to),
      label_(std::move(label)) {
  auto const d = static_cast<std::size_t>(dimension());
  // Start and end must each have one coordinate per dimension of the space.
  if (start_.size() != d || end_.size() != d) throw std::out_of_range("range violation");
}

// Only the end points are mapped; from, to, the label and the colour flag carry over unchanged.
ActualAxis::ActualAxis(ActualAxis const& source, Map const& map)
    : ActualGeomObj(mapped_space(source, map)),
      color_(source.color_),
      color_set_(source.color_set_),
      start_(mapped(map, source.start_)),
      end_(mapped(map, source.end_)),
      from_(source.from_),
      to_(source.to_),
      label_(source.label_) {}

std::shared_ptr<ActualGeomObj> ActualAxis::clone() const { return std::make_shared<ActualAxis>(*this); }
std::shared_ptr<ActualGeomObj> ActualAxis::mappedClone(Map const& map) const {
  return std::make_shared<ActualAxis>(*this, map);
}

// Axes are never picked: the query is validated, then no distance is returned.
std::optional<double> ActualAxis::distance(std::span<double const> target, Map const& map) const {
  check_query(target, map);
  return std::nullopt;
}

void ActualAxis::find_nearest(std::span<double const> target, Map const& map, Nearest& out) const {
  check_query(target, map);
  out.clear();
}

std::string ActualAxis::name() const { return "Axis"; }

// Example: from 0 to pi. raw = 0.628, magnitude = 0.1 and f = 6.28, so step = 0.5. first = 0, and
// the ticks are 0, 0.5, ..., 3.0; 3.5 > pi stops the loop. From -3 to 3 gives step 1 and ticks
// from -3 to 3.
std::vector<double> ActualAxis::tick_values() const {
  std::vector<double> ticks;
  double const lo = std::min(from_, to_);
  double const hi = std::max(from_, to_);
  double const range = hi - lo;
  // A zero, NaN or infinite range gives no ticks. This also keeps figure from dividing by to_ -
  // from_ = 0.
  if (!(range > 0.0) || !std::isfinite(range)) return ticks;
  double const raw = range / 5.0;
  double const magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double const f = raw / magnitude;
  double const step = (f < 1.5 ? 1.0 : f < 3.0 ? 2.0 : f < 7.0 ? 5.0 : 10.0) * magnitude;
  // The small slack keeps a bound that is exactly a multiple of step from being skipped through
  // rounding.
  double const first = std::ceil(lo / step - 1e-9);
  for (double k = first; ticks.size() < 50; k += 1.0) {
    double t = k * step;
    if (t > hi + step * 1e-9) break;
    // Snaps rounding residue near zero to exactly 0, so the tick text prints "0".
    if (std::abs(t) < step * 1e-9) t = 0.0;
    ticks.push_back(t);
  }
  return ticks;
}

ActualAxis::Figure ActualAxis::figure(Canvas const& canvas) const {
  ActualAxis::Figure out;
  auto const a = canvas.project(start_);
  auto const b = canvas.project(end_);
  double const dx = b[0] - a[0];
  double const dy = b[1] - a[1];
  double const length = std::hypot(dx, dy);
  out.lines = {a[0], a[1], b[0], b[1]};
  // A non-finite length is reported as 0 so callers can use it in arithmetic.
  out.length = std::isfinite(length) ? length : 0.0;
  // A degenerate or non-finite projection gets only its segment: no ticks and no name.
  if (!(length > 0.0) || !std::isfinite(length)) return out;
  // A 45-degree axis counts as horizontal.
  bool const horizontal = std::abs(dx) >= std::abs(dy);
  // A unit normal pointing up for a horizontal axis, left for a vertical one.
  double nx = -dy / length;
  double ny = dx / length;
  if ((horizontal && ny < 0.0) || (!horizontal && nx > 0.0)) {
    nx = -nx;
    ny = -ny;
  }
  double const tick = 0.015 * length;
  int const tickAlign = horizontal ? Align::TOP : Align::RIGHT;
  for (double t : tick_values()) {
    // s is the fraction of the way from start to end at which value t sits.
    double const s = (t - from_) / (to_ - from_);
    double const px = a[0] + s * dx;
    double const py = a[1] + s * dy;
    out.lines.insert(out.lines.end(), {px - nx * tick, py - ny * tick, px + nx * tick, py + ny * tick});
    // Tick values go opposite the normal, below a horizontal axis, and on its side for a vertical
    // axis, two tick lengths out, aligned so the text faces away from the axis.
    if (horizontal)
      out.ticks.push_back(
          {px - nx * 2.0 * tick, py - ny * 2.0 * tick, tickText(t), TextSize::SMALL, tickAlign, clearance * tick});
    else
      out.ticks.push_back(
          {px + nx * 2.0 * tick, py + ny * 2.0 * tick, tickText(t), TextSize::SMALL, tickAlign, clearance * tick});
  }
  // An empty label draws no name.
  if (!label_.empty()) {
    double const ux = dx / length;
    double const uy = dy / length;
    // The name sits two tick lengths past the end, along the axis direction.
    out.name = AxisLabel{b[0] + ux * 2.0 * tick,
                         b[1] + uy * 2.0 * tick,
                         label_,
                         GUI::default_textsize,
                         horizontal ? Align::LEFT : Align::BOTTOM,
                         clearance * tick};
  }
  return out;
}

void ActualAxis::emit(Canvas const& canvas, Color const& color) const {
  Renderer& r = canvas.renderer();
  ActualAxis::Figure const f = figure(canvas);
  r.segments(f.lines, color);
  for (AxisLabel const& l : f.ticks) r.text(l.x, l.y, l.text, l.size, l.alignment, color);
  if (f.name) r.text(f.name->x, f.name->y, f.name->text, f.name->size, f.name->alignment, color);
}

void ActualAxis::draw(Canvas& canvas) const {
  grafon::Figure figure(canvas, this, "Axis");
  // canvas.pick receives both the axis's colour and whether it was set.
  emit(canvas, canvas.pick(color_, color_set_));
}

void ActualAxis::print(std::ostream& os) const {
  os << "Axis in " << space() << " \"" << label_ << "\" from " << from_ << " to " << to_ << "\n  ";
  writeCoords(os, start_);
  os << "\n  ";
  writeCoords(os, end_);
  os << "\n";
}

// ---- ActualAxes

ActualAxes::ActualAxes(Space space, std::span<double const> lower, std::span<double const> upper,
                       std::vector<std::string> const& labels)
    : ActualGeomObj(std::move(space)) {
  // Both corners need one coordinate per dimension.
  auto const d = static_cast<std::size_t>(dimension());
  if (lower.size() != d || upper.size() != d) throw std::out_of_range("range violation");
  std::vector<double> origin(d);
  for (std::size_t k = 0; k < d; ++k)
    origin[k] = std::clamp(0.0, std::min(lower[k], upper[k]), std::max(lower[k], upper[k]));
  for (std::size_t k = 0; k < d; ++k) {
    std::vector<double> start = origin;
    std::vector<double> end = origin;
    start[k] = lower[k];
    end[k] = upper[k];
    // A missing label becomes an empty string, so that axis draws no name.
    axes_.emplace_back(this->space(), std::move(start), std::move(end), lower[k], upper[k],
                       k < labels.size() ? labels[k] : std::string());
  }
}

ActualAxes::ActualAxes(ActualAxes const& source, Map const& map)
    : ActualGeomObj(mapped_space(source, map)), color_(source.color_), color_set_(source.color_set_) {
  // Each axis is mapped separately through its own end points.
  for (ActualAxis const& axis : source.axes_) axes_.emplace_back(axis, map);
}

std::shared_ptr<ActualGeomObj> ActualAxes::clone() const { return std::make_shared<ActualAxes>(*this); }
std::shared_ptr<ActualGeomObj> ActualAxes::mappedClone(Map const& map) const {
  return std::make_shared<ActualAxes>(*this, map);
}

std::optional<double> ActualAxes::distance(std::span<double const> target, Map const& map) const {
  check_query(target, map);
  return std::nullopt;
}

void ActualAxes::find_nearest(std::span<double const> target, Map const& map, Nearest& out) const {
  check_query(target, map);
  out.clear();
}

std::string ActualAxes::name() const { return "Axes"; }

void ActualAxes::draw(Canvas& canvas) const {
  grafon::Figure figure(canvas, this, "Axes");
  Color const& color = canvas.pick(color_, color_set_);
  std::vector<ActualAxis::Figure> figures;
  // Every figure is computed before drawing, so all segments go out before any text and the
  // overlap test can see every axis's texts.
  for (ActualAxis const& axis : axes_) figures.push_back(axis.figure(canvas));
  Renderer& r = canvas.renderer();
  for (ActualAxis::Figure const& f : figures) r.segments(f.lines, color);
  // The names first, then the tick values, each only where no text placed
  // before it stands nearer than the larger of their clearances.
  std::vector<AxisLabel const*> placed;
  auto place = [&](AxisLabel const& l) {
    bool const free = std::none_of(placed.begin(), placed.end(), [&](AxisLabel const* p) {
      return std::hypot(p->x - l.x, p->y - l.y) < std::max(p->clearance, l.clearance);
    });
    if (!free) return;
    placed.push_back(&l);
    r.text(l.x, l.y, l.text, l.size, l.alignment, color);
  };
  // Names are placed first, so a name wins over a crowding tick value.
  for (ActualAxis::Figure const& f : figures)
    if (f.name) place(*f.name);
  // Where axes cross, their equal tick values share one point, so only the first is written.
  for (ActualAxis::Figure const& f : figures)
    for (AxisLabel const& l : f.ticks) place(l);
}

void ActualAxes::print(std::ostream& os) const {
  os << "Axes in " << space() << ", " << axes_.size() << " axes\n";
  for (ActualAxis const& axis : axes_) axis.print(os);
}

// ---- the Axes handle

Axes::Axes(Space const& space, std::span<double const> lower, std::span<double const> upper,
           std::vector<std::string> labels)
    : GeomObj(std::make_shared<ActualAxes>(space, lower, upper, labels)) {}
Axes::Axes(std::shared_ptr<ActualAxes> actual) : GeomObj(std::move(actual)) {}
Axes::Axes(Map const& map, Axes const& src) : GeomObj(map, src) {}

// Writing the colour marks it as set, so draw passes the flag to canvas.pick.
Color& Axes::color() {
  actual_as<ActualAxes>();
  detach();
  auto& a = actual_as<ActualAxes>();
  a.mark_color_set();
  return a.color();
}

// The const access neither detaches nor marks the colour as set.
Color const& Axes::color() const { return actual_as<const ActualAxes>().color(); }

}  // namespace grafon
