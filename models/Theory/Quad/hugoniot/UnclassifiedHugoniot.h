// UnclassifiedHugoniot<2>: the Hugoniot locus of a reference state U0, the
// states U with F(U) - F(U0) = s (G(U) - G(U0)) for some speed s, as curves
// of ConsPoint<2> that a construction fills (StarShapedHugoniot).
//
// refState_ refers to the state to use at the next make (someone else's);
// actual_refState_ is the state the curves now held were made for.
//   - make(): actual_refState_ = refState_, the curves and both drawing
//     lists emptied; the star-shaped classes then refill the curves.
//   - store(flag): always the host's current state = actual_refState_ and
//     its speed cleared; with flag true a copy (only this class's part) goes
//     into the result table under "Unclassified Hugoniot at point: x y" and
//     its JSON into the JSON table.
//   - state-space scene: nothing without curves; else a yellow point at
//     actual_refState_ and a salmon polyline per component (under the debug
//     name "short polylines" a warning for each of 2 points or fewer, under
//     "HugoniotPoints" a cyan point at every vertex).
//
// Text form:
//     Unclassified Hugoniot
//     # refState: x y                     (actual_refState_)
//     the component block, header
//     # coords: DVec2<TAB>soln: int<TAB>dir: int<TAB>cube: IVec2
// Reading expects the name line and "# refState: " ahead of the read
// position, reads actual_refState_ and the block (the curves are emptied
// even when the earlier lines fail); refState_ is left alone.
//
// JSON: {"actual_refState_": {"data_": [x, y]}, "cCurve_": [[ConsPoint JSON ...] ...]}.
#pragma once

#include <istream>
#include <list>
#include <ostream>
#include <string>

#include "concept/ConsPoint.h"
#include "hugoniot/UnclassifiedHugoniotBase.h"
#include "numerics/vecmat/FixedVector.h"
#include "results/JSONWriter.h"

template <std::size_t N>
class UnclassifiedHugoniot;

template <>
class UnclassifiedHugoniot<2> : public UnclassifiedHugoniotBase<2> {
 public:
  explicit UnclassifiedHugoniot(VecMat::DVec<2> const& refState) : refState_(refState) {}
  UnclassifiedHugoniot(UnclassifiedHugoniot const&) = default;
  UnclassifiedHugoniot& operator=(UnclassifiedHugoniot const&) = delete;
  ~UnclassifiedHugoniot() override;

  void insert(std::ostream& os) const override;
  void make() override;
  void store(bool flag) override;
  std::string const& name() const override;
  void extract(std::istream& is) override;
  grafon::GeomObj stateSpaceGeomObj(grafon::Space const& space) const override;

  VecMat::DVec<2> const& refState_;
  std::list<std::list<ConsPoint<2>>> cCurve_;
  VecMat::DVec<2> actual_refState_;
};

void writeJSON(JSONWriter& writer, UnclassifiedHugoniot<2> const& locus);
