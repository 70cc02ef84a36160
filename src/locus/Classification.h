// Classification<N, K, P>: the curves of a locus after each point has been
// classified (points P with K coordinates, a shock speed, 2K speeds and a
// viscosity-sign type), with the change points where the type changes.
//
// makeClassification (each classification type's own) fills plCurve_ and
// changePointList_ from the unclassified curves; makeChangePointTable must
// follow it.  The change-point tables tie the ends of each component to a
// change point: component c's front entry is the first change point (in
// list order) whose coordinates 0 and 1 are exactly equal to those of c's
// first point, its back entry the same for c's last point; change points of
// type 1 or 2 (special points) never enter.  Only coordinates 0 and 1 are
// compared, whatever K.  The tables hold positions (component index ->
// change-point index), so a copy is valid as it stands and refers to its
// own lists; they describe the lists as makeChangePointTable found them, and
// a position that no longer exists looks up as no change point.
//
// Text form: "Classification\n", then the component block of plCurve_ with
// the header
//     # coords: DVec<K>\tshock speed: double\tviscSignsType: ViscSignsType\tviscSigns: string speeds: Spectrum<2K>
// (ComponentBlock.h).  The change points and the tables are not written,
// and extract leaves them as they were.  The base's text form always names
// the base ("Classification"), also in a classification type that names
// itself differently.
//
// JSON form: {"changePointList_": [points], "plCurve_": [[points], ...]}.
#pragma once

#include <cmath>
#include <cstddef>
#include <iostream>
#include <istream>
#include <iterator>
#include <list>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include <tessik/Debug.h>
#include <tessik/Extractable.h>
#include <tessik/Insertable.h>
#include <tessik/label.h>

#include "concept/ClassInflPoint.h"
#include "concept/ClassPoint.h"
#include "concept/ClassShockPoint.h"
#include "concept/ConsPoint.h"
#include "framework/settings/ViscSignsType.h"
#include "locus/ComponentBlock.h"
#include "locus/RepresentativeViscSignsType.h"
#include "results/JSONWriter.h"

template <std::size_t N, std::size_t K, class P>
class Classification : public Insertable, public Extractable {
 public:
  using point_type = P;
  using unclassified_point_type = ConsPoint<K>;
  // Component index -> change-point index.
  using ChangePointTable = std::map<std::size_t, std::size_t>;

  Classification() = default;
  Classification(Classification const&) = default;
  Classification& operator=(Classification const&) = default;
  ~Classification() override = default;

  void insert(std::ostream& os) const override {
    os << Classification::search_string() << "\n";
    writeComponentBlock(os, plCurve_, header());
  }

  virtual void makeClassification(std::list<std::list<ConsPoint<K>>> const& unclassified) = 0;

  std::string const& search_string() const override {
    static std::string const text = "Classification";
    return text;
  }

  void extract(std::istream& is) override {
    componentblock::expectAhead(is, Classification::search_string() + "\n");
    readComponentBlock(is, plCurve_);
  }

  void makeChangePointTable() {
    bool const tracing = Debug::debugging("Classification");
    if (tracing) std::cerr << "Classification<" << 2 << ">::makeChangePointTable():\n";
    frontTable_.clear();
    backTable_.clear();
    FirstAt const firstAt = firstChangePoints();
    std::size_t c = 0;
    for (std::list<P> const& comp : plCurve_) {
      if (!comp.empty()) {
        enter(firstAt, comp, c, comp.front(), "front", frontTable_, tracing);
        enter(firstAt, comp, c, comp.back(), "back", backTable_, tracing);
      }
      ++c;
    }
  }

  ChangePointTable const& frontChangePointTable() const { return frontTable_; }
  ChangePointTable const& backChangePointTable() const { return backTable_; }

  // The change point at the front (back) of component number comp, or null.
  P const* frontChangePoint(std::size_t comp) const { return lookUp(frontTable_, comp); }
  P const* backChangePoint(std::size_t comp) const { return lookUp(backTable_, comp); }

  // The header line of the component block.
  static std::string const& header() {
    static std::string const text = "# coords: DVec<" + std::to_string(K) +
                                    ">\tshock speed: double\tviscSignsType: ViscSignsType\tviscSigns: string"
                                    " speeds: Spectrum<" +
                                    std::to_string(2 * K) + ">\n";
    return text;
  }

  std::list<P> changePointList_;
  std::list<std::list<P>> plCurve_;

 private:
  // Coordinates 0 and 1 -> the first change point (in list order, types 1
  // and 2 left out) there.  The order of the pairs treats -0.0 and 0.0 as
  // one key, as == does; a NaN coordinate equals nothing, so such points
  // are left out and never looked up.
  using FirstAt = std::map<std::pair<double, double>, std::size_t>;

  FirstAt firstChangePoints() const {
    FirstAt firstAt;
    std::size_t k = 0;
    for (P const& point : changePointList_) {
      int const type = static_cast<int>(point.viscSignsType);
      if (type != 1 && type != 2 && !std::isnan(point.coords[0]) && !std::isnan(point.coords[1]))
        firstAt.emplace(std::make_pair(point.coords[0], point.coords[1]), k);
      ++k;
    }
    return firstAt;
  }

  void enter(FirstAt const& firstAt, std::list<P> const& comp, std::size_t c, P const& end, char const* label,
             ChangePointTable& table, bool tracing) const {
    if (std::isnan(end.coords[0]) || std::isnan(end.coords[1])) return;
    auto const found = firstAt.find(std::make_pair(end.coords[0], end.coords[1]));
    if (found == firstAt.end()) return;
    if (tracing)
      std::cerr << label << " of " << representativeViscSignsType(comp) << "(" << static_cast<void const*>(&comp)
                << ") with comp.size() = " << comp.size() << " has point.viscSignsType() = "
                << std::next(changePointList_.begin(), static_cast<std::ptrdiff_t>(found->second))->viscSignsType
                << "\n";
    table.emplace(c, found->second);
  }

  P const* lookUp(ChangePointTable const& table, std::size_t comp) const {
    auto const found = table.find(comp);
    if (found == table.end() || found->second >= changePointList_.size()) return nullptr;
    return &*std::next(changePointList_.begin(), static_cast<std::ptrdiff_t>(found->second));
  }

  ChangePointTable frontTable_;
  ChangePointTable backTable_;
};

using HugoniotClassificationBase = Classification<2, 2, ClassPoint<2>>;
using InflectionClassificationBase = Classification<2, 3, ClassInflPoint<2>>;
using ShockClassificationBase = Classification<2, 4, ClassShockPoint<2>>;

// JSON forms, written by writeJSON (ClassificationJSON.cpp); the
// classification types are the host's.
template <std::size_t N>
class HugoniotClassification;
template <>
class HugoniotClassification<2>;
class SecBifClassification;
class DoubleSonicClassification;
class InflectionClassification;

void writeJSON(JSONWriter& writer, HugoniotClassificationBase const& classification);
void writeJSON(JSONWriter& writer, InflectionClassificationBase const& classification);
void writeJSON(JSONWriter& writer, ShockClassificationBase const& classification);
// {"actual_refState_": {"data_": [x, y]}, "classif_": base}
void writeJSON(JSONWriter& writer, HugoniotClassification<2> const& classification);
// {"actual_sense_": name, "classif_": base}
void writeJSON(JSONWriter& writer, SecBifClassification const& classification);
// {"actual_leftFamily_": name, "actual_rightFamily_": name, "actual_sense_": name, "classif_": base}
void writeJSON(JSONWriter& writer, DoubleSonicClassification const& classification);
// {"classif_": base}
void writeJSON(JSONWriter& writer, InflectionClassification const& classification);
