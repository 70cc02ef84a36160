// JSON forms of the classifications: keys are the members' names, in
// ascending order, enumerations by name.
#include <list>

#include "framework/classification/DoubleSonicClassification.h"
#include "framework/classification/HugoniotClassification.h"
#include "framework/classification/InflectionClassification.h"
#include "framework/classification/SecBifClassification.h"
#include "locus/Classification.h"

namespace {

template <std::size_t N, std::size_t K, class P>
void baseJSON(JSONWriter& writer, Classification<N, K, P> const& classification) {
  writer.beginObject();
  writer.key("changePointList_");
  writeJSONArray(writer, classification.changePointList_);
  writer.key("plCurve_");
  writeJSONArray(writer, classification.plCurve_);
  writer.endObject();
}

// {own members, "classif_": base}: the members a classification type adds
// (written by members(), all named before "classif_"), then its base.
template <class Members, class Base>
void withBase(JSONWriter& writer, Members const& members, Base const& base) {
  writer.beginObject();
  members();
  writer.key("classif_");
  writeJSON(writer, base);
  writer.endObject();
}

}  // namespace

void writeJSON(JSONWriter& writer, HugoniotClassificationBase const& classification) {
  baseJSON(writer, classification);
}
void writeJSON(JSONWriter& writer, InflectionClassificationBase const& classification) {
  baseJSON(writer, classification);
}
void writeJSON(JSONWriter& writer, ShockClassificationBase const& classification) {
  baseJSON(writer, classification);
}

void writeJSON(JSONWriter& writer, HugoniotClassification<2> const& classification) {
  auto const members = [&] {
    writer.key("actual_refState_");
    writeJSON(writer, classification.actual_refState_);
  };
  withBase(writer, members, static_cast<HugoniotClassificationBase const&>(classification));
}

void writeJSON(JSONWriter& writer, SecBifClassification const& classification) {
  auto const members = [&] {
    writer.key("actual_sense_");
    writeJSON(writer, classification.actual_sense_);
  };
  withBase(writer, members, static_cast<ShockClassificationBase const&>(classification));
}

void writeJSON(JSONWriter& writer, DoubleSonicClassification const& classification) {
  auto const members = [&] {
    writer.key("actual_leftFamily_");
    writeJSON(writer, classification.actual_leftFamily_);
    writer.key("actual_rightFamily_");
    writeJSON(writer, classification.actual_rightFamily_);
    writer.key("actual_sense_");
    writeJSON(writer, classification.actual_sense_);
  };
  withBase(writer, members, static_cast<ShockClassificationBase const&>(classification));
}

void writeJSON(JSONWriter& writer, InflectionClassification const& classification) {
  auto const none = [] {};
  withBase(writer, none, static_cast<InflectionClassificationBase const&>(classification));
}
