#include "model/CompoundResult.h"

#include <memory>

#include "scene/Handles.h"
#include "tessik/Check.h"

CompoundResult::CompoundResult(std::initializer_list<Result*> members) : members_(members) {
  for (const Result* member : members_) TESSIK_CHECK(member != nullptr, "CompoundResult: a member is missing");
}

CompoundResult::~CompoundResult() = default;

const std::string& CompoundResult::name() const {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Compound Result");
  return *text;
}

void CompoundResult::make() {
  for (Result* member : members_) member->make();
}

void CompoundResult::store(bool flag) {
  for (Result* member : members_) member->store(flag);
}

grafon::GeomObj CompoundResult::geomObj(const grafon::Space& space) const {
  grafon::Scene scene(space);
  for (const Result* member : members_) {
    const grafon::GeomObj object = member->geomObj(space);
    if (object.has_actual()) scene.add(object);
  }
  return scene;
}
