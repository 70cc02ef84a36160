// RedrawCommand: the host's command that draws a result again, as it is,
// into a scene list (replacing what it drew there before):
//     result.draw(scenes, true);
// It neither recomputes nor stores; the argument text is not read.
//
// Built on a source scene it draws into a one-scene list of its own; built
// on a scene list it draws into that list, which must outlive the command.
//
// Defined in host/framework/commands/RedrawCommand.cpp.
#pragma once

#include <string>

#include "commands/Command.h"
#include "grafon/SourceScene.h"
#include "results/Result.h"

class RedrawCommand : public Command {
 public:
  RedrawCommand(grafon::SourceSceneRefList& scenes, Result& result);
  RedrawCommand(grafon::SourceScene& scene, Result& result);
  ~RedrawCommand() override;

  void execute(std::string const& args) override;

  grafon::SourceSceneRefList const& scenes() const { return scenes_; }
  Result& result() const { return result_; }

 private:
  grafon::SourceSceneRefList ownScenes_;
  grafon::SourceSceneRefList& scenes_;
  Result& result_;
};
