// ContourCurvesExtension<SecBif>: the extension curves of the classified
// secondary-bifurcation locus.
//
// sourceCurves: one Curve<2> per classified curve of the locus, through its
// first states (coordinates 0, 1), or through its second states (2, 3) when
// useRightStates() is set and the projection is not 0.
//
// Text form: in the Matlab output styles (Makeable::outputStyle() 1 or 2)
// the Matlab form; otherwise "Extension Curves Size: <n>\n" and each
// extension curve's text.  Reading takes three words and the count n, then
// empties both lists and reads the curves one by one, each built on the
// source curve of its place (an empty one past the sources); a curve joins
// the lists only once it has been read, so a text that fails stops the
// reading with the stream failed and the curves read so far kept.  The
// count is never used to allocate.  A count that does not read leaves the
// stream failed and the lists untouched.
//
// defaultProjection is defined in
// host/framework/loci/ContourCurvesExtensionDefaults.cpp.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "framework/loci/CurvesExtension.h"
#include "framework/loci/SecBif.h"

template <class L>
class ContourCurvesExtension;

template <>
class ContourCurvesExtension<SecBif> : public CurvesExtension {
 public:
  ContourCurvesExtension(SecBif& secBif, ConsLaw<2> const& law, Scales<2> const& scales, Grid<2> const& grid,
                         Grid<1> const& grid1, Interval const& interval, Family const& family, Sense const& sense,
                         CharacteristicSide const& side, SignsChoice const& signs, CurveAttributes const& attributes,
                         ParallelMode const& mode, double const& number)
      : CurvesExtension(law, scales, grid, grid1, interval, family, sense, defaultProjection(), side, signs,
                        attributes, mode, number),
        secBif_(secBif),
        projection_(defaultProjection()) {}
  ContourCurvesExtension(ContourCurvesExtension const&) = default;
  ~ContourCurvesExtension() override = default;

  // The projection every such extension starts with (the host's).
  static Projection& defaultProjection();

  void insert(std::ostream& os) const override {
    if (outputStyle() == 1 || outputStyle() == 2) {
      insertMatlab(os);
      return;
    }
    os << "Extension Curves Size: " << extensionCurves().size() << "\n";
    for (ExtensionCurve const& e : extensionCurves()) e.insert(os);
  }

  void insertMatlab(std::ostream& os) const override {
    for (ExtensionCurve const& e : extensionCurves()) e.insertMatlab(os);
  }

  void extract(std::istream& is) override {
    std::string word;
    for (int k = 0; k < 3; ++k) is >> word;
    unsigned long n = 0;
    is >> n;
    if (!is) return;
    extensionCurves().clear();
    otherCurves().clear();
    std::vector<Curve<2>> const old = sources();
    std::vector<Curve<2>> read;
    for (unsigned long i = 0; i < n; ++i) {
      Curve<2> source = i < old.size() ? old[i] : Curve<2>();
      ExtensionCurve curve(source);
      curve.make();
      curve.extract(is);
      if (!is) break;
      read.push_back(std::move(source));
      extensionCurves().push_back(std::move(curve));
    }
    sources() = std::move(read);
  }

  void sourceCurves(std::vector<Curve<2>>& curves) override {
    auto const& classified = secBif_.plCurve();
    curves.resize(classified.size());
    bool const right = useRightStates_ && static_cast<int>(projection_) != 0;
    std::size_t const first = right ? 2 : 0;
    std::size_t i = 0;
    for (auto const& comp : classified) {
      auto& points = curves[i++].points();
      points.clear();
      for (auto const& p : comp) points.push_back(VecMat::DVec<2>{p.coords.data_[first], p.coords.data_[first + 1]});
    }
  }

  bool& useRightStates() { return useRightStates_; }

 private:
  SecBif& secBif_;
  bool useRightStates_ = false;
  Projection& projection_;
};
