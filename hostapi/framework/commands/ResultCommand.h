// ResultCommand: the host's command that recomputes a result, draws it into
// a scene list (replacing what it drew there before) and stores it:
//     result.make();  result.draw(scenes, true);  result.store(true);
// The argument text is not read.  Exceptions from the result pass to the
// caller.
//
// Built on a source scene it draws into a one-scene list of its own; built
// on a scene list it draws into that list, which must outlive the command.
//
// Defined in host/framework/commands/ResultCommand.cpp.
#pragma once

#include <string>

#include "commands/Command.h"
#include "grafon/SourceScene.h"
#include "results/Result.h"

class ResultCommand : public Command {
 public:
  ResultCommand(grafon::SourceSceneRefList& scenes, Result& result);
  ResultCommand(grafon::SourceScene& scene, Result& result);
  ~ResultCommand() override;

  void execute(std::string const& args) override;

  grafon::SourceSceneRefList const& scenes() const { return scenes_; }
  Result& result() const { return result_; }

 private:
  grafon::SourceSceneRefList ownScenes_;
  grafon::SourceSceneRefList& scenes_;
  Result& result_;
};
