// DrawingCommand: the scene list and the result of a drawing command.
#include "framework/commands/DrawingCommand.h"

DrawingCommand::DrawingCommand(grafon::SourceSceneRefList& scenes, Result& result)
    : scenes_(scenes), result_(result) {}

DrawingCommand::DrawingCommand(grafon::SourceScene& scene, Result& result)
    : ownScenes_(scene), scenes_(ownScenes_), result_(result) {}

DrawingCommand::~DrawingCommand() = default;
