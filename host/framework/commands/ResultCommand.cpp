// ResultCommand: make, draw, store.
#include "framework/commands/ResultCommand.h"

ResultCommand::ResultCommand(grafon::SourceSceneRefList& scenes, Result& result) : scenes_(scenes), result_(result) {}

ResultCommand::ResultCommand(grafon::SourceScene& scene, Result& result)
    : ownScenes_(scene), scenes_(ownScenes_), result_(result) {}

ResultCommand::~ResultCommand() = default;

void ResultCommand::execute(std::string const&) {
  result_.make();
  result_.draw(scenes_, true);
  result_.store(true);
}
