// JSON forms of the classifications: keys are the members' names, objects
// come out with sorted keys (nlohmann::json), enumerations by name.
#include <list>

#include "framework/classification/DoubleSonicClassification.h"
#include "framework/classification/HugoniotClassification.h"
#include "framework/classification/InflectionClassification.h"
#include "framework/classification/SecBifClassification.h"
#include "locus/Classification.h"

namespace {

template <class P>
nlohmann::json pointsJSON(std::list<P> const& points) {
  nlohmann::json array(nlohmann::json::value_t::array);
  auto& items = array.get_ref<nlohmann::json::array_t&>();
  items.reserve(points.size());
  for (P const& point : points) items.emplace_back(point);
  return array;
}

template <std::size_t N, std::size_t K, class P>
void baseJSON(nlohmann::json& j, Classification<N, K, P> const& classification) {
  nlohmann::json curves = nlohmann::json::array();
  for (std::list<P> const& comp : classification.plCurve_) curves.push_back(pointsJSON(comp));
  j = nlohmann::json{{"changePointList_", pointsJSON(classification.changePointList_)},
                     {"plCurve_", std::move(curves)}};
}

}  // namespace

void to_json(nlohmann::json& j, HugoniotClassificationBase const& classification) { baseJSON(j, classification); }
void to_json(nlohmann::json& j, InflectionClassificationBase const& classification) { baseJSON(j, classification); }
void to_json(nlohmann::json& j, ShockClassificationBase const& classification) { baseJSON(j, classification); }

void to_json(nlohmann::json& j, HugoniotClassification<2> const& classification) {
  j = nlohmann::json{{"actual_refState_", classification.actual_refState_},
                     {"classif_", static_cast<HugoniotClassificationBase const&>(classification)}};
}

void to_json(nlohmann::json& j, SecBifClassification const& classification) {
  j = nlohmann::json{{"actual_sense_", classification.actual_sense_},
                     {"classif_", static_cast<ShockClassificationBase const&>(classification)}};
}

void to_json(nlohmann::json& j, DoubleSonicClassification const& classification) {
  j = nlohmann::json{{"actual_leftFamily_", classification.actual_leftFamily_},
                     {"actual_rightFamily_", classification.actual_rightFamily_},
                     {"actual_sense_", classification.actual_sense_},
                     {"classif_", static_cast<ShockClassificationBase const&>(classification)}};
}

void to_json(nlohmann::json& j, InflectionClassification const& classification) {
  j = nlohmann::json{{"classif_", static_cast<InflectionClassificationBase const&>(classification)}};
}
