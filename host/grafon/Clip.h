// grafon clipping: figures cut to a rectangle before they are drawn.
//
// For a rectangle R = [x0, x1] x [y0, y1] (closed):
//   clipSegment(a, b, R)   the part of the segment from a to b inside R
//                          (Liang-Barsky: with d = b - a, the parameters t
//                          in [0, 1] where a + t d meets each side bound
//                          the part t0 <= t <= t1); false when nothing of
//                          it is inside; reports which ends moved;
//   clipPolyline(xy, R)    the open line x0 y0 x1 y1 ... as the runs of it
//                          that lie inside R, each a flat list of points,
//                          split where a vertex is not finite or the line
//                          leaves R;
//   clipPolygon(p, R)      the closed polygon cut to R (Sutherland-Hodgman,
//                          one side at a time); empty when nothing is
//                          inside.
// Every point of every result lies in R (up to the rounding of the
// intersection, which is snapped onto the side it meets).
#pragma once

#include <array>
#include <span>
#include <vector>

namespace grafon {

struct ClipRect {
  double x0, y0, x1, y1;
  bool inside(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

bool clipSegment(std::array<double, 2>& a, std::array<double, 2>& b, ClipRect const& rect, bool& startMoved,
                 bool& endMoved);

std::vector<std::vector<double>> clipPolyline(std::span<double const> xy, ClipRect const& rect);

std::vector<std::array<double, 2>> clipPolygon(std::vector<std::array<double, 2>> polygon, ClipRect const& rect);

}  // namespace grafon
