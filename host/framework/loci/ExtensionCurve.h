// ExtensionCurve: one extension curve of a curves-extension result, the
// curve of states that the extension assigns to the points of its source
// curve, one point per source point, in the source's order.
//
// Text form: the curve's (Curve<2>: "Curve", "Curve Size: n", "Curve
// Points:", one "x y" line per point), read back as the curve reads it: a
// failed read leaves the stream failed and the points as they were.
// Matlab form: "[" then one "x y" row per point ending in ";" then "];".
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "concept/Curve.h"
#include "results/Makeable.h"

class ExtensionCurve : public Makeable {
 public:
  ExtensionCurve() = default;
  explicit ExtensionCurve(Curve<2> const& source) : source_(source) {}

  // The extension map itself is not built yet: make() copies the source's
  // points (the identity of the state space), so that the result's text and
  // Matlab forms and its plumbing work; its curves are not extensions.
  void make() override { curve_.points() = source_.points(); }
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
  Curve<2> curve_;
};
