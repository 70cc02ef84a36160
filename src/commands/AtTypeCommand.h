// AtTypeCommand<T>: reads a value that a result depends on (ChoiceCommand<T>),
// then recomputes the result, draws it into a scene list (replacing what it
// drew there before) and stores it:
//     read val_;  result.make();  result.draw(scenes, true);  result.store(true);
// A blank text keeps the value; a line that cannot be read is refused
// (ChoiceCommand's rules) and nothing is made.  Exceptions from the result
// pass to the caller unchanged.
//
// Built on a source scene it draws into a one-scene list of its own; built
// on a scene list it draws into that list, which belongs to the caller and
// must outlive the command.
#pragma once

#include <istream>

#include "commands/ChoiceCommand.h"
#include "grafon/SourceScene.h"
#include "results/Result.h"

template <class T>
class AtTypeCommand : public ChoiceCommand<T> {
 public:
  AtTypeCommand(grafon::SourceScene& scene, T& val, Result& result)
      : ChoiceCommand<T>(val), ownScenes_(scene), scenes_(ownScenes_), result_(result) {}
  AtTypeCommand(grafon::SourceSceneRefList& scenes, T& val, Result& result)
      : ChoiceCommand<T>(val), scenes_(scenes), result_(result) {}
  ~AtTypeCommand() override = default;

  void extract(std::istream& is) override {
    ChoiceCommand<T>::extract(is);
    result_.make();
    result_.draw(scenes_, true);
    result_.store(true);
  }

  // The list the command draws into.
  grafon::SourceSceneRefList const& scenes() const { return scenes_; }

 private:
  grafon::SourceSceneRefList ownScenes_;
  grafon::SourceSceneRefList& scenes_;
  Result& result_;
};
