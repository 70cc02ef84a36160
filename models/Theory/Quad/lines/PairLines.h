// Helpers of the closed-form lines of state pairs (secondary-bifurcation
// and double-sonic lines): a point of a line is a ConsPoint<4> holding the
// first state in coordinates 0, 1 and the second in 2, 3.
//
// sampledPairLine(E1, E2, E1', E2', n): n pairs, pair i at
// lambda = i / (n - 1) holding (1 - lambda) E1 + lambda E2 and
// (1 - lambda) E1' + lambda E2' (for n = 1, the first ends).
//
// drawPairLines(curves, sense, projection, space): per line, the polyline of
// first states when the side rule shows the left side, then that of second
// states when it shows the right side (both for sense or projection 2; left
// alone for (0, 0), (1, 1); right alone for (0, 1), (1, 0); none otherwise),
// whatever the space's name, in default colours.
//
// makeClassifiedPairLines(locus): the make of a classified locus of pair
// lines: the unclassified lines, their classification, its change-point
// table and the markers at its change points.
//
// tableCopy(locus, label): a copy of the locus under label in the result
// table; the copy.
//
// storeLocusCopy(locus, label): tableCopy, and the copy's JSON form (its
// writeJSON) under label in the JSON table.
//
// reportClipFailure(where, e): the warning
//     WARNING: <where>(): <type name of e, one leading '*' dropped>: <what>
// and a newline on standard error.
#pragma once

#include <cstddef>
#include <exception>
#include <iostream>
#include <list>
#include <memory>
#include <string>
#include <typeinfo>

#include "concept/ConsPoint.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "grafon/Space.h"
#include "numerics/vecmat/FixedVector.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "scene/CurvePolyline.h"
#include "scene/Handles.h"

inline std::list<ConsPoint<4>> sampledPairLine(VecMat::DVec<2> const& E1, VecMat::DVec<2> const& E2,
                                               VecMat::DVec<2> const& E1p, VecMat::DVec<2> const& E2p,
                                               std::size_t n) {
  std::list<ConsPoint<4>> line(n);
  std::size_t i = 0;
  for (ConsPoint<4>& p : line) {
    double const lambda = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    ++i;
    for (std::size_t j = 0; j < 2; ++j) {
      p.coords_.data_[j] = (1 - lambda) * E1.data_[j] + lambda * E2.data_[j];
      p.coords_.data_[j + 2] = (1 - lambda) * E1p.data_[j] + lambda * E2p.data_[j];
    }
  }
  return line;
}

inline grafon::GeomObj drawPairLines(std::list<std::list<ConsPoint<4>>> const& curves, Sense sense,
                                     Projection projection, grafon::Space const& space) {
  grafon::Scene scene(space);
  int const s = static_cast<int>(sense);
  int const p = static_cast<int>(projection);
  bool const both = s == 2 || p == 2;
  bool const inRange = 0 <= s && s <= 1 && 0 <= p && p <= 1;
  bool const left = both || (inRange && s == p);
  bool const right = both || (inRange && s != p);
  for (auto const& line : curves)
    for (std::size_t first : {std::size_t{0}, std::size_t{2}}) {
      if (!(first == 0 ? left : right)) continue;
      scene.add(grafon::curvePolyline(space, line, [&](std::span<double> vertex, ConsPoint<4> const& q) {
        vertex[0] = q.coords_.data_[first];
        vertex[1] = q.coords_.data_[first + 1];
      }));
    }
  return scene;
}

inline void reportClipFailure(char const* where, std::exception const& e) {
  char const* type = typeid(e).name();
  if (*type == '*') ++type;
  std::cerr << "WARNING: " << where << "(): " << type << ": " << e.what() << "\n";
}

template <class Locus>
void makeClassifiedPairLines(Locus& locus) {
  locus.unclassified().make();
  locus.classification().makeClassification(locus.unclassified().plCurve());
  locus.classification().makeChangePointTable();
  locus.markers().points() = locus.classification().changePointList_;
  locus.markers().make();
}

template <class Locus>
std::shared_ptr<Locus> tableCopy(Locus const& locus, std::string const& label) {
  auto copy = std::make_shared<Locus>(locus);
  Table<GeomRepresentable>::insert(label, copy);
  return copy;
}

template <class Locus>
void storeLocusCopy(Locus const& locus, std::string const& label) {
  JSONTable::insert(label, tableCopy(locus, label));
}
