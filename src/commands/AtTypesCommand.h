// AtTypesCommand<T1, T2>: reads two values that a result depends on from one
// argument text (the lower and the upper corner of a box, say), then
// recomputes, draws and stores the result once.
//
// It owns two sub-commands, run in order on one stream over the argument
// text: a ChoiceCommand<T1> over the first value and an AtTypeCommand<T2>
// over the second, which draws into this command's own one-scene list and
// does the make/draw/store.  Only the sub-commands' extract() is used, so
// this command writes no "Command" execute trace (their constructors do
// write theirs).  Destruction removes the sub-commands in list order, then
// the scene list.
#pragma once

#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include "commands/AtTypeCommand.h"
#include "commands/ChoiceCommand.h"
#include "commands/Command.h"
#include "commands/LineReport.h"
#include "commands/SettingCheck.h"
#include "grafon/SourceScene.h"
#include "results/Result.h"

template <class T1, class T2>
class AtTypesCommand : public Command {
 public:
  AtTypesCommand(grafon::SourceScene& scene, Result& result, T1& first, T2& second)
      : ownScenes_(scene), scenes_(ownScenes_), result_(result), first_(first), second_(second) {
    commands_.push_back(std::make_unique<ChoiceCommand<T1>>(first));
    commands_.push_back(std::make_unique<AtTypeCommand<T2>>(scenes_, second, result_));
  }
  ~AtTypesCommand() override {
    while (!commands_.empty()) commands_.pop_front();
  }

  // The two values are checked first (ChoiceCommand's rules: the second may
  // be absent, and then keeps its contents); a line that cannot be read is
  // refused before either value changes.  With two values of one type, the
  // pair that would be set is then offered to the check registered for the
  // first value (SettingCheck.h), and a pair it refuses is not set:
  //     WARNING: cannot set "<text>": <the check's reason>
  void execute(std::string const& args) override {
    std::istringstream check(args);
    std::string reason = ChoiceCommand<T1>::refusal(check, false);
    if (reason.empty()) reason = ChoiceCommand<T2>::refusal(check, true);
    if (!reason.empty()) {
      choicecommand::refuse(args, reason);
      return;
    }
    if (const std::string refusal = settingRefusal(args); !refusal.empty()) {
      LineReport::refuse("cannot set \"" + LineReport::shown(stripSurroundingWhiteSpace(args)) + "\": " + refusal);
      return;
    }
    std::istringstream is(args);
    for (std::unique_ptr<ExtractableCommand> const& command : commands_) command->extract(is);
  }

  grafon::SourceSceneRefList const& scenes() const { return scenes_; }

 private:
  // What the check of the first value says of the pair the text gives (read
  // as the sub-commands read it); empty when there is none to ask.
  std::string settingRefusal(std::string const& args) const {
    if constexpr (std::is_same_v<T1, T2>) {
      T1 pair[2] = {first_, second_};
      std::istringstream is(args);
      for (T1& value : pair)
        if (!(is >> std::ws).eof()) is >> value;
      return SettingCheck<T1>::refusal(&first_, pair);
    }
    return {};
  }

  grafon::SourceSceneRefList ownScenes_;
  grafon::SourceSceneRefList& scenes_;
  Result& result_;
  T1& first_;
  T2& second_;
  std::list<std::unique_ptr<ExtractableCommand>> commands_;
};
