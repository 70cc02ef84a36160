// Hugoniot<2>: the Hugoniot locus of the host's current point as the user
// sees it: the unclassified locus made for that point, classified point by
// point (HugoniotClassification<2>), coloured by type, marked at its change
// points and labelled "U-" (sense Forward) or "U+" at the reference state.
//
// make(): refState_ = the host point; the unclassified make (the trace);
// the classification and its change-point table; sense_ and the label from
// the classification's sense; the special-point markers (change points of
// type 1 or 2), the change-point markers (all), the reference-state markers
// (all, moved to refState_); then the unclassified locus's drawing lists
// are emptied.  Under the debug name "Table" it traces the unclassified
// locus and its element list on standard error.
//
// A locus draws and stores at refState_, the state its curves were made
// for, so a stored copy stays where it was made after the host's point has
// moved:
//   - store(flag): always the current state = refState_ and the speed
//     cleared; with flag true a copy into the result table under
//     "Hugoniot at point: x y" and its JSON into the JSON table;
//   - geometry: one polyline per classified component: (x, y) in state
//     spaces, (x, y, sigma) in wave manifolds, (refState_, sigma) in a
//     vertical one, through the space's shock-point map in a mapped one
//     (the shock (refState_, U) for sense Forward, (U, refState_)
//     otherwise; a space without a map raises the registry's logic_error);
//     with attribute 0x4 the special-point markers and the change-point
//     markers (the reference-state ones in a vertical wave manifold); with
//     0x8 the label: "  U-" at refState_ (alignment 0) in a state space, two
//     labels at the heights of the classification's label points in a wave
//     manifold (alignments 4 and 3).  Markers and labels are left out of
//     mapped spaces, whose coordinates are not states.
//   - plotSides: the classified-curve rule, with right always false.
//
// Text form: "Hugoniot", the unclassified locus's, the classification's,
// "# refStateLabel: U-|U+".  Reading reads the classification and label only
// when the unclassified part read well; no make follows.  With output style
// 1 insert writes the Matlab table instead (insertMatlab), with 2 only a
// warning on standard error.
//
// JSON: {"classification_": .., "refStateLabel_": .., "refState_": {"data_":
// [x, y]}, "sense_": name}.
//
// The references given to the constructor must outlive the locus and its
// copies; a copy shares the unclassified locus and owns its classification
// and markers.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "framework/grid/Scales.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Interval.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "hugoniot/HugoniotBase.h"
#include "hugoniot/UnclassifiedHugoniot.h"
#include "locus/MarkerSet.h"
#include "numerics/basics/Grid.h"
#include "results/JSONWriter.h"

template <std::size_t N>
class Hugoniot;

template <>
class Hugoniot<2> : public HugoniotBase<2> {
 public:
  Hugoniot(UnclassifiedHugoniot<2>& unclassified, Sense const& sense, ConsLaw<2> const& law, Scales<2> const& scales,
           Grid<2> const& grid, CurveAttributes const& attributes, Projection const& projection,
           Interval const& interval);
  Hugoniot(Hugoniot const&) = default;
  Hugoniot& operator=(Hugoniot const&) = delete;
  ~Hugoniot() override;

  void insert(std::ostream& os) const override;
  void make() override;
  void store(bool flag) override;
  std::string const& name() const override;
  void extract(std::istream& is) override;
  void insertMatlab(std::ostream& os) const override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  Curves const& plCurve() const override { return classification_.plCurve_; }
  Curves& plCurve() override { return classification_.plCurve_; }
  Projection const& projection() const override { return projection_; }
  Sense const& sense() const override { return classification_.sense(); }
  HugoniotClassification<2> const& classification() const override { return classification_; }
  HugoniotClassification<2>& classification() override { return classification_; }
  VecMat::DVec<2> const& refState() const override { return refState_; }
  CurveAttributes const& curveAttributes() const override { return attributes_; }
  void plotSides(std::string const& spaceName, bool& isWaveManifold, bool& left, bool& right,
                 bool& other) const override;

  UnclassifiedHugoniot<2>& unclassifiedHugoniot_;
  ConsLaw<2> const& law_;
  Scales<2> const& scales_;
  Grid<2> const& grid_;
  CurveAttributes const& attributes_;
  Projection const& projection_;
  Interval const& interval_;
  VecMat::DVec<2> refState_;
  Sense sense_ = Sense::Forward;
  std::string refStateLabel_ = "U-";
  HugoniotClassification<2> classification_;
  MarkerSet<2> specialPoints_;
  MarkerSet<2> changePoints_;
  MarkerSet<2> refStatePoints_;

 private:
  grafon::Scene curveGeometry(grafon::Space const& space) const;
};

void writeJSON(JSONWriter& writer, Hugoniot<2> const& locus);
