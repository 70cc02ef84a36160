// Consolidate<2>: segments of a solved cell into two-point polylines, and the
// in-cell joining pass on the soln numbers of their ends.
#include "contour/Consolidate.h"

#include <iostream>
#include <iterator>

#include <tessik/Debug.h>

void Consolidate<2>::edges_into_multiPolyline(HyperCube<2, 1> const& hcube, VecMat::UVec<2> const& cell) {
  // Builds the point at one end of a segment. segments()(end, segment) gives the solution index,
  // solutionEdge maps that index to the cell edge, and faceCode of the edge gives dir.
  auto const endPoint = [&](unsigned segment, unsigned end) {
    unsigned const soln = static_cast<unsigned>(hcube.segments()(end, segment));
    unsigned const edge = static_cast<unsigned>(hcube.solutionEdge().data_[soln]);
    return ConsPoint<2>(hcube.solution(soln), soln, hcube.faceCode(edge), cell);
  };

  for (unsigned i = 0; i < hcube.nSegments(); ++i) {
    ConsPoint<2> const point0 = endPoint(i, 0);
    ConsPoint<2> const point1 = endPoint(i, 1);
    if (Debug::debugging("Consolidate")) std::cerr << "edge:\n" << point0 << "\n" << point1 << "\n";

    // Only exact equality of both coordinates counts as zero length. Such a segment is never
    // stored, and it is reported only under the "short polylines" debug name.
    if (point0.coords_.data_[0] == point1.coords_.data_[0] && point0.coords_.data_[1] == point1.coords_.data_[1]) {
      if (Debug::debugging("short polylines")) {
        std::cerr << "\nWARNING: Consolidate<" << 2 << ">::"
                  << "edges_into_multiPolyline():\nConsolidate object has a zero-length polyline:\n"
                  << "polyline.front() = " << point0.coords_ << "; polyline.back() = " << point1.coords_ << "\n"
                  << "cube = " << cell << " e = " << i << " point0.soln() = " << point0.soln()
                  << " point1.soln() = " << point1.soln() << " face0 = " << hcube.solutionEdge().data_[point0.soln()]
                  << " face1 = " << hcube.solutionEdge().data_[point1.soln()] << "\n"
                  << "hcube.vertices():\n"
                  << hcube.vertices() << "\n";
      }
      continue;
    }
    polylines_->push_back(Polyline{point0, point1});
  }
}

bool Consolidate<2>::join_pass() {
  Polylines& list = *polylines_;
  for (auto s = list.begin(); s != list.end(); ++s) {
    for (auto p = list.begin(); p != list.end(); ++p) {
      if (p == s) continue;
      Polyline joined;
      if (s->front().soln() == p->front().soln()) {
        // For s = (a, b) and p = (a, c), the reverse of s without its last reversed point gives
        // (b). Appending p then gives (b, a, c), with a kept once.
        joined.assign(s->rbegin(), std::prev(s->rend()));
        joined.insert(joined.end(), p->begin(), p->end());
      } else if (s->back().soln() == p->front().soln()) {
        joined.assign(s->begin(), std::prev(s->end()));
        joined.insert(joined.end(), p->begin(), p->end());
      } else if (s->front().soln() == p->back().soln()) {
        joined.assign(p->begin(), std::prev(p->end()));
        joined.insert(joined.end(), s->begin(), s->end());
      } else if (s->back().soln() == p->back().soln()) {
        joined.assign(s->begin(), std::prev(s->end()));
        joined.insert(joined.end(), p->rbegin(), p->rend());
      } else {
        continue;
      }
      // Both erases invalidate s and p, so the pass has to return at once; the next pass starts
      // from the beginning.
      list.erase(s);
      list.erase(p);
      list.push_back(std::move(joined));
      return true;
    }
  }
  return false;
}

void Consolidate<2>::join() {
  // Each successful pass replaces two polylines with one, so the loop ends after at most one fewer
  // pass than there are polylines.
  while (join_pass()) {
  }
}
