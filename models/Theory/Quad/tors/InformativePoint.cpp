/*
 * Stores a labelled point as the host's current state and draws it as a text anchored at the point
 * plus a point marker; the coordinates are read through the stored pointer on every call, so later
 * changes to the point show up.
 */
#include "tors/InformativePoint.h"

#include <span>
#include <sstream>

#include "framework/state/CurrentStateSpeed.h"
#include "grafon/Space.h"
#include "grafon/TextLayout.h"
#include "scene/Handles.h"

template <std::size_t N>
void InformativePoint<N>::store(bool) {
  CurrentStateSpeed<N>::setState(*point_);
  CurrentStateSpeed<N>::clearSpeed();
}

template <std::size_t N>
grafon::GeomObj InformativePoint<N>::geomObj(grafon::Space const& space) const {
  std::ostringstream text;
  text << label_ << *point_;
  std::span<double const> const coordinates(point_->data_, N);

  grafon::Text label(space, text.str(), grafon::GUI::default_textsize, 7);
  for (std::size_t i = 0; i < N; ++i) label.coord(i) = coordinates[i];

  grafon::Scene scene(space);
  scene.add(label);
  scene.add(grafon::Point(space, coordinates));
  return scene;
}

// Only N = 3 is built here, matching the extern declaration.
template class InformativePoint<3>;
