// CurvesExtension: the extension curves of a family of source curves, one
// extension curve per source curve.  make() asks the subclass for its source
// curves (sourceCurves), empties both lists and adds one made extension curve
// per source (addExtensionClassified), each through the extension map
// (ExtensionMap) of the law, the grid's box, the family, the characteristic
// side and the signs choice as they are at that time.  The second list holds the curves an
// extension classifies apart; this layer leaves it empty.
//
// A law under which every state is a shock of every other (the map's
// everyStateIsAShock) has no extension to search: make() says so once on
// standard error, "WARNING: CurvesExtension::make(): every state is a shock
// of every other; the extension curves are empty", and adds one extension
// curve without points per source.
//
// Geometry: one polyline per non-empty extension curve in the state space,
// nothing elsewhere.
//
// The law, scales, grids, interval, family, sense, projection, side, signs
// choice, attributes, mode and number are referenced and must outlive the
// result.
//
// Defined in host/framework/loci/CurvesExtension.cpp.
#pragma once

#include <list>
#include <vector>

#include "concept/Curve.h"
#include "framework/grid/Scales.h"
#include "framework/law/ConsLaw.h"
#include "framework/loci/ExtensionCurve.h"
#include "framework/loci/ExtensionMap.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Family.h"
#include "framework/settings/Interval.h"
#include "framework/settings/ParallelMode.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "numerics/basics/Grid.h"
#include "results/Result.h"

class CurvesExtension : public Result {
 public:
  CurvesExtension(ConsLaw<2> const& law, Scales<2> const& scales, Grid<2> const& grid, Grid<1> const& grid1,
                  Interval const& interval, Family const& family, Sense const& sense, Projection const& projection,
                  CharacteristicSide const& side, SignsChoice const& signs, CurveAttributes const& attributes,
                  ParallelMode const& mode, double const& number);
  CurvesExtension(CurvesExtension const&) = default;
  ~CurvesExtension() override;

  void make() override;
  grafon::GeomObj geomObj(grafon::Space const& space) const override;

  virtual void sourceCurves(std::vector<Curve<2>>& curves) = 0;
  // Appends the made extension curve of source.
  void addExtensionClassified(Curve<2>& source);

  std::list<ExtensionCurve>& extensionCurves() { return extensionCurves_; }
  std::list<ExtensionCurve> const& extensionCurves() const { return extensionCurves_; }
  std::list<ExtensionCurve>& otherCurves() { return otherCurves_; }
  std::vector<Curve<2>>& sources() { return sources_; }

 private:
  // The extension map of the settings as they are now.
  ExtensionMap currentMap() const;
  void addExtension(Curve<2> const& source, ExtensionMap const& map);

  ConsLaw<2> const* law_;
  Scales<2> const* scales_;
  Grid<2> const* grid_;
  Grid<1> const* grid1_;
  Interval const* interval_;
  Family const* family_;
  Sense const* sense_;
  Projection const* projection_;
  CharacteristicSide const* side_;
  SignsChoice const* signs_;
  CurveAttributes const* attributes_;
  ParallelMode const* mode_;
  double const* number_;
  std::list<ExtensionCurve> extensionCurves_;
  std::list<ExtensionCurve> otherCurves_;
  std::vector<Curve<2>> sources_;
};
