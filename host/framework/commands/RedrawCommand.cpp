// RedrawCommand: draw again.
#include "framework/commands/RedrawCommand.h"

RedrawCommand::RedrawCommand(grafon::SourceSceneRefList& scenes, Result& result) : scenes_(scenes), result_(result) {}

RedrawCommand::RedrawCommand(grafon::SourceScene& scene, Result& result)
    : ownScenes_(scene), scenes_(ownScenes_), result_(result) {}

RedrawCommand::~RedrawCommand() = default;

void RedrawCommand::execute(std::string const&) { result_.draw(scenes_, true); }
