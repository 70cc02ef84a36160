// JSON forms of the classifications: keys are the members' names, in
// ascending order, enumerations by name.
#include <list>

#include "framework/classification/DoubleSonicClassification.h"
#include "framework/classification/HugoniotClassification.h"
#include "framework/classification/InflectionClassification.h"
#include "framework/classification/SecBifClassification.h"
#include "locus/Classification.h"

namespace {

// Writes only the two public lists, with the keys in ascending order ("changePointList_" before
// "plCurve_"); the private change-point tables are not part of the JSON form.
template <std::size_t N, std::size_t K, class P>
void baseJSON(JSONWriter& writer, Classification<N, K, P> const& classification) {
  writeJSONObject(writer, "changePointList_", classification.changePointList_, "plCurve_", classification.plCurve_);
}

}  // namespace

// Each base overload forwards to baseJSON; the three differ only in K and the point type.
void writeJSON(JSONWriter& writer, HugoniotClassificationBase const& classification) {
  baseJSON(writer, classification);
}
void writeJSON(JSONWriter& writer, InflectionClassificationBase const& classification) {
  baseJSON(writer, classification);
}
void writeJSON(JSONWriter& writer, ShockClassificationBase const& classification) {
  baseJSON(writer, classification);
}

// A classification type's own members come first: their names all sort
// before "classif_", its base.
void writeJSON(JSONWriter& writer, HugoniotClassification<2> const& classification) {
  // Casting to the base's static type makes the base overload write the nested object, instead of
  // this overload being chosen again.
  writeJSONObject(writer, "actual_refState_", classification.actual_refState_, "classif_",
                  static_cast<HugoniotClassificationBase const&>(classification));
}

void writeJSON(JSONWriter& writer, SecBifClassification const& classification) {
  // Secondary bifurcation uses the shock base, Classification<2, 4, ClassShockPoint<2>>.
  writeJSONObject(writer, "actual_sense_", classification.actual_sense_, "classif_",
                  static_cast<ShockClassificationBase const&>(classification));
}

void writeJSON(JSONWriter& writer, DoubleSonicClassification const& classification) {
  // The order holds character by character: after "actual_", 'l' < 'r' < 's', and every "actual_"
  // key sorts before "classif_" since 'a' < 'c'.
  writeJSONObject(writer, "actual_leftFamily_", classification.actual_leftFamily_, "actual_rightFamily_",
                  classification.actual_rightFamily_, "actual_sense_", classification.actual_sense_, "classif_",
                  static_cast<ShockClassificationBase const&>(classification));
}

void writeJSON(JSONWriter& writer, InflectionClassification const& classification) {
  // There are no members of its own, so the object holds the single key "classif_".
  writeJSONObject(writer, "classif_", static_cast<InflectionClassificationBase const&>(classification));
}
