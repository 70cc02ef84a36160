// The host's geometry of InformativeFrame<N>: the wire frame of the box by
// its display shape (see results/InformativeFrame.h).
#include "results/InformativeFrame.h"

#include <array>
#include <cstddef>
#include <vector>

#include "framework/settings/Shape.h"
#include "grafon/Space.h"
#include "scene/Handles.h"

template <std::size_t N>
grafon::GeomObj InformativeFrame<N>::geomObj(grafon::Space const& space) const {
  Vec const& lo = *lower_;
  Vec const& hi = *upper_;
  if (space.dimension() != static_cast<int>(N)) return grafon::GeomObj();  // no box of that space
  switch (static_cast<Shape>(*shape_)) {
    case Shape::Point: return grafon::Point(space, std::span<double const>(lo.data_, N));
    case Shape::Segment:
    case Shape::Rectangle:
    case Shape::Box: break;
    default:  // Empty, or no shape at all
      return grafon::GeomObj();
  }

  std::vector<std::size_t> axes;  // the axes along which the box extends
  for (std::size_t k = 0; k < N; ++k)
    if (lo.data_[k] < hi.data_[k]) axes.push_back(k);

  grafon::MultiPolyline frame(space);
  std::size_t const others = axes.empty() ? 0 : std::size_t{1} << (axes.size() - 1);
  for (std::size_t a = 0; a < axes.size(); ++a) {
    // Bit j of choice picks lower or upper on the j-th extended axis other
    // than axes[a].
    for (std::size_t choice = 0; choice < others; ++choice) {
      Vec start = lo;
      for (std::size_t j = 0, bit = 0; j < axes.size(); ++j) {
        if (j == a) continue;
        if ((choice >> bit++) & 1u) start.data_[axes[j]] = hi.data_[axes[j]];
      }
      Vec end = start;
      end.data_[axes[a]] = hi.data_[axes[a]];
      grafon::Polyline edge(space, 2);
      for (std::size_t i = 0; i < N; ++i) {
        edge.vertex(0)[i] = start.data_[i];
        edge.vertex(1)[i] = end.data_[i];
      }
      frame.add(edge);
    }
  }
  return frame;
}

template class InformativeFrame<3>;
