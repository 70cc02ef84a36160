// Drawing, printing, hiding and showing of the actual scene objects: the
// toolkit's side of the scene handles.
//
// Figures: a point is a marker (fill = its colour, edge = its second
// colour), a multipoint one marker per vertex, a polyline an open line in
// its colour and the line style of its attribute list, a polygon a closed
// filled shape (edge = first colour, fill = third), a text a text at its
// anchor, a bounding box the edges of the box as segments; a multipolyline
// and a scene draw their members in order.  Colours that were never set
// draw in the canvas's foreground.
//
// obscure(canvas) erases the object's figure from the canvas's renderer
// (groups: every member's); reveal(canvas) erases and draws it again, so an
// object is shown once however often it is revealed.
//
// print(os): the object's name and space, its colours when set, its line
// style and then one line per vertex (two leading blanks); groups print
// their members after their own line.
#include <iostream>

#include "grafon/Attribute.h"
#include "grafon/Map.h"
#include "grafon/Renderer.h"
#include "scene/ActualObjects.h"

namespace grafon {

namespace {

void printVertices(std::ostream& os, std::vector<double> const& coords, int dimension) {
  auto const d = static_cast<std::size_t>(dimension);
  if (d == 0) return;
  for (std::size_t i = 0; i * d < coords.size(); ++i) {
    os << " ";
    for (std::size_t k = 0; k < d; ++k) os << " " << coords[i * d + k];
    os << "\n";
  }
}

void printHeader(std::ostream& os, ActualGeomObj const& obj) { os << obj.name() << " in " << obj.space(); }

}  // namespace

// ---- ActualGeomObj defaults

void ActualGeomObj::obscure(Canvas& canvas) const { canvas.renderer().erase(this); }

void ActualGeomObj::reveal(Canvas& canvas) const {
  canvas.renderer().erase(this);
  draw(canvas);
}

void ActualGeomObj::print(std::ostream& os) const {
  printHeader(os, *this);
  os << "\n";
}

// ---- point and text

void ActualPoint::draw(Canvas& canvas) const {
  Figure figure(canvas, this, "Point");
  auto const p = canvas.project(coords_);
  canvas.renderer().marker(p[0], p[1], canvas.pick(colors_[0], color_set_), canvas.pick(colors_[1], color_set_));
}

void ActualPoint::print(std::ostream& os) const {
  printHeader(os, *this);
  if (color_set_) os << " colour " << colors_[0];
  os << "\n";
  printVertices(os, coords_, dimension());
}

void ActualText::draw(Canvas& canvas) const {
  Figure figure(canvas, this, "Text");
  auto const p = canvas.project(coords_);
  canvas.renderer().text(p[0], p[1], text_, size_, alignment_, canvas.pick(colors_[0], color_set_));
}

void ActualText::print(std::ostream& os) const {
  printHeader(os, *this);
  os << " size " << size_ << " alignment " << alignment_;
  if (color_set_) os << " colour " << colors_[0];
  os << ": \"" << text_ << "\"\n";
  printVertices(os, coords_, dimension());
}

// ---- the multipoint family

void ActualMultiPoint::draw(Canvas& canvas) const {
  Figure figure(canvas, this, "MultiPoint");
  const std::vector<double> xy = canvas.project_all(coords_, static_cast<std::size_t>(dimension()));
  Color const& fill = canvas.pick(colors_[0], color_set_);
  Color const& edge = canvas.pick(colors_[1], color_set_);
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) canvas.renderer().marker(xy[i], xy[i + 1], fill, edge);
}

void ActualMultiPoint::print(std::ostream& os) const {
  printHeader(os, *this);
  os << ", " << n_vertices() << " vertices";
  if (color_set_) os << " colour " << colors_[0];
  if (!attributes().empty()) os << " style " << line_style(attributes());
  os << "\n";
  printVertices(os, coords_, dimension());
}

void ActualPolyline::draw(Canvas& canvas) const {
  Figure figure(canvas, this, "Polyline");
  if (n_vertices() == 0) return;
  const std::vector<double> xy = canvas.project_all(coords(), static_cast<std::size_t>(dimension()));
  canvas.renderer().polyline(xy, canvas.pick(color(0), color_set()), line_style(attributes()));
}

void ActualPolygon::draw(Canvas& canvas) const {
  Figure figure(canvas, this, "Polygon");
  if (n_vertices() == 0) return;
  const std::vector<double> xy = canvas.project_all(coords(), static_cast<std::size_t>(dimension()));
  canvas.renderer().polygon(xy, canvas.pick(color(0), color_set()), canvas.pick(color(2), color_set()));
}

// ---- bounding box

void ActualBoundingBox::draw(Canvas& canvas) const {
  Figure figure(canvas, this, "BoundingBox");
  auto const d = static_cast<std::size_t>(dimension());
  if (d == 0 || d > 8) return;
  // Every edge of the box: corners c and c + e_k for the corners c whose
  // bit k is clear.
  std::vector<double> xy;
  std::vector<double> a(d), b(d);
  const std::size_t corners = std::size_t{1} << d;
  for (std::size_t c = 0; c < corners; ++c) {
    for (std::size_t k = 0; k < d; ++k) {
      if (c & (std::size_t{1} << k)) continue;
      for (std::size_t j = 0; j < d; ++j) {
        bool const up = (c & (std::size_t{1} << j)) != 0;
        a[j] = up ? upper()[j] : lower()[j];
        b[j] = j == k ? upper()[j] : a[j];
      }
      auto const pa = canvas.project(a);
      auto const pb = canvas.project(b);
      xy.insert(xy.end(), {pa[0], pa[1], pb[0], pb[1]});
    }
  }
  canvas.renderer().segments(xy, canvas.pick(colors_[0], color_set_));
}

void ActualBoundingBox::print(std::ostream& os) const {
  printHeader(os, *this);
  if (color_set_) os << " colour " << colors_[0];
  os << "\n";
  printVertices(os, corners_, dimension());
}

// ---- groups

void ActualMultiPolyline::draw(Canvas& canvas) const {
  for (Polyline const& p : polylines_)
    if (p.actual()) p.actual()->draw(canvas);
}

void ActualMultiPolyline::obscure(Canvas& canvas) const {
  for (Polyline const& p : polylines_)
    if (p.actual()) p.actual()->obscure(canvas);
}

void ActualMultiPolyline::reveal(Canvas& canvas) const {
  for (Polyline const& p : polylines_)
    if (p.actual()) p.actual()->reveal(canvas);
}

void ActualMultiPolyline::print(std::ostream& os) const {
  printHeader(os, *this);
  os << ", " << polylines_.size() << " polylines\n";
  for (Polyline const& p : polylines_)
    if (p.actual()) p.actual()->print(os);
}

void ActualScene::draw(Canvas& canvas) const {
  for (GeomObj const& m : members_)
    if (m.actual()) m.actual()->draw(canvas);
}

void ActualScene::obscure(Canvas& canvas) const {
  for (GeomObj const& m : members_)
    if (m.actual()) m.actual()->obscure(canvas);
}

void ActualScene::reveal(Canvas& canvas) const {
  for (GeomObj const& m : members_)
    if (m.actual()) m.actual()->reveal(canvas);
}

void ActualScene::print(std::ostream& os) const {
  printHeader(os, *this);
  os << ", " << members_.size() << " members\n";
  for (GeomObj const& m : members_) {
    if (m.actual())
      m.actual()->print(os);
    else
      os << "(no actual object)\n";
  }
}

}  // namespace grafon
