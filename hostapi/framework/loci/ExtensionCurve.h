// ExtensionCurve: one extension curve of a curves-extension result, the
// curve of states that the extension map (ExtensionMap) assigns to the points
// of its source curve, in the source's order.  A source point that has no
// extension point is left out, so the curve has at most one point per source
// point.  The source's direction at point i, for the map's sign choice, is
// p[i + 1] - p[i - 1] (one-sided at the ends, zero for a single point).  An
// extension curve without a map (one built to be read) makes no points.
//
// Text form: the curve's (Curve<2>: "Curve", "Curve Size: n", "Curve
// Points:", one "x y" line per point), read back as the curve reads it: a
// failed read leaves the stream failed and the points as they were.
// Matlab form: "[" then one "x y" row per point ending in ";" then "];".
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "concept/Curve.h"
#include "framework/loci/ExtensionMap.h"
#include "results/Makeable.h"

class ExtensionCurve : public Makeable {
 public:
  ExtensionCurve() = default;
  explicit ExtensionCurve(Curve<2> const& source) : source_(source) {}
  // The map's law and grid are referenced and must outlive the curve.
  ExtensionCurve(Curve<2> const& source, ExtensionMap const& map) : source_(source), map_(map) {}

  void make() override {
    auto& points = curve_.points();
    points.clear();
    if (!map_) return;
    auto const& p = source_.points();
    std::size_t const n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t const before = i == 0 ? 0 : i - 1;
      std::size_t const after = i + 1 == n ? i : i + 1;
      ExtensionMap::Vec const tangent{p[after].data_[0] - p[before].data_[0], p[after].data_[1] - p[before].data_[1]};
      if (auto const image = (*map_)(ExtensionMap::Vec{p[i].data_[0], p[i].data_[1]}, tangent))
        points.push_back(VecMat::DVec<2>{(*image)[0], (*image)[1]});
    }
  }
  void insert(std::ostream& os) const override { curve_.insert(os); }
  void extract(std::istream& is) override { curve_.extract(is); }
  void insertMatlab(std::ostream& os) const {
    os << "[\n";
    for (auto const& p : curve_.points()) os << p.data_[0] << " " << p.data_[1] << ";\n";
    os << "];\n";
  }
  std::string const& name() const override {
    static std::string const text = "Extension Curve";
    return text;
  }

  Curve<2> const& source() const { return source_; }
  Curve<2> const& curve() const { return curve_; }

 private:
  Curve<2> source_;
  std::optional<ExtensionMap> map_;
  Curve<2> curve_;
};
