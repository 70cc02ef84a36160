// DrawingCommand: the base of the host's commands that draw a result into a
// scene list (RedrawCommand, ResultCommand).  Built on a source scene it
// draws into a one-scene list of its own; built on a scene list it draws
// into that list, which must outlive the command.
//
// Defined in host/framework/commands/DrawingCommand.cpp.
#pragma once

#include "commands/Command.h"
#include "grafon/SourceScene.h"
#include "results/Result.h"

class DrawingCommand : public Command {
 public:
  DrawingCommand(grafon::SourceSceneRefList& scenes, Result& result);
  DrawingCommand(grafon::SourceScene& scene, Result& result);
  DrawingCommand(DrawingCommand const&) = delete;
  DrawingCommand& operator=(DrawingCommand const&) = delete;
  ~DrawingCommand() override;

  grafon::SourceSceneRefList const& scenes() const { return scenes_; }
  Result& result() const { return result_; }

 private:
  grafon::SourceSceneRefList ownScenes_;
  grafon::SourceSceneRefList& scenes_;
  Result& result_;
};
