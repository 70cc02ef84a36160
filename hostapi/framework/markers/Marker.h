// Marker<2>: one marker of a plot, a small shape at a classified point.
//
// The shape is a list of outlines around the point (PointForms<2>), sized
// from the plot's Scales<2>; speed is the shock speed of the marked point,
// the height at which a wave-manifold plot draws it.  isFilled asks for the
// first outline to be drawn as a filled polygon where the space allows it.
//
// filled() is the process-wide choice of filled markers for the marker
// types that follow it; it is read when a marker is made, so a change
// shows from the next make on.  It starts true.
//
// Defined in host/framework/markers/Marker.cpp.
#pragma once

#include <cstddef>
#include <list>

#include "framework/grid/Scales.h"
#include "grafon/Color.h"
#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
struct Marker;

template <>
struct Marker<2> {
  Scales<2> const& scales;
  std::list<std::list<VecMat::DVec<2>>> shape;
  double speed = 0.0;
  grafon::Color color = grafon::Color::FOREGROUND;
  bool isFilled = false;

  static bool& filled();
};
