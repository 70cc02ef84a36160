/*
 * Forwards make and store to each member in list order and gathers their geometry into one scene.
 * The constructor checks every member for null once, so the loops below dereference them without
 * further checks.
 */
#include "model/CompoundResult.h"

#include <memory>

#include <tessik/Check.h>
#include "scene/Handles.h"

CompoundResult::CompoundResult(std::initializer_list<Result*> members) : members_(members) {
  for (Result const* member : members_) TESSIK_CHECK(member != nullptr, "CompoundResult: a member is missing");
}

CompoundResult::~CompoundResult() = default;

std::string const& CompoundResult::name() const {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Compound Result");
  return *text;
}

void CompoundResult::make() {
  for (Result* member : members_) member->make();
}

void CompoundResult::store(bool flag) {
  for (Result* member : members_) member->store(flag);
}

grafon::GeomObj CompoundResult::geomObj(grafon::Space const& space) const {
  grafon::Scene scene(space);
  for (Result const* member : members_) {
    const grafon::GeomObj object = member->geomObj(space);
    // A member whose geometry has no actual object is skipped, so the returned scene can be empty.
    if (object.has_actual()) scene.add(object);
  }
  return scene;
}
