// CommandInterpreter: line grammar and dispatch.
#include "framework/commands/CommandInterpreter.h"

#include <exception>
#include <iostream>
#include <optional>

#include <tessik/Debug.h>
#include <tessik/stringUtil.h>
#include "commands/EchoedSetting.h"
#include "commands/LineReport.h"
#include "framework/commands/ListenerCommand.h"
#include "framework/commands/LocatedWarnings.h"
#include "framework/commands/RedrawCommand.h"
#include "framework/commands/ResultCommand.h"
#include "framework/model/Nerin.h"
#include "framework/results/DrawingName.h"
#include "notifier/LineEcho.h"

namespace {

// The host's commands that read no argument text.
bool takesNoArguments(Command const &command) {
  // Decided by dynamic type: these three command classes read no argument text, so execute can
  // refuse text given to them before anything runs.
  return dynamic_cast<ResultCommand const *>(&command) != nullptr ||
         dynamic_cast<RedrawCommand const *>(&command) != nullptr ||
         dynamic_cast<ListenerCommand const *>(&command) != nullptr;
}

// Refuses a line that gives argument text to a name that takes none.
bool refuseArguments(std::string const &name, std::string const &args) {
  // Blank text counts as no arguments, so "name:   " runs while "name: x" is refused.
  if (stripSurroundingWhiteSpace(args).empty()) return false;
  LineReport::refuse(LineReport::shown(name) + ": takes no arguments");
  return true;
}

// The echo of a line that ran: its name, and its argument text when there
// is any, stripped of surrounding blanks.
void echoLine(std::string const &name, std::string const &args) {
  const std::string text = stripSurroundingWhiteSpace(args);
  // For example, name "Foo" with args "  1 2 " echoes "Foo: 1 2", and empty args echo just "Foo".
  std::cout << name << (text.empty() ? "" : ": " + text) << "\n";
}

}  // namespace

std::size_t CommandInterpreter::run(std::istream &is, std::string const &source) {
  std::size_t refused = 0;
  std::size_t number = 0;
  std::string line;
  while (std::getline(is, line)) {
    ++number;
    // The scope lasts one loop pass, so each line's refusals carry its own number; without a
    // source the location already in force stays.
    std::optional<LineReport::LocationScope> at;
    if (!source.empty()) at.emplace(source + ":" + std::to_string(number));
    if (!runLine(line)) ++refused;
  }
  return refused;
}

bool CommandInterpreter::runLine(std::string line) {
  const std::size_t before = LineReport::refusals();
  // Drops the carriage return of a CRLF line, so it never ends up in the argument text.
  if (!line.empty() && line.back() == '\r') line.pop_back();

  const std::string trimmed = stripSurroundingWhiteSpace(line);
  if (trimmed.empty() || trimmed[0] == '#') return true;

  // Tested on the untrimmed line, so a leading blank turns "% x" into an ordinary command line.
  if (line.size() >= 2 && (line[0] == '%' || line[0] == '$') && line[1] == ' ') {
    Debug::parseDebugLine(line);
    return LineReport::refusals() == before;
  }

  // Made before dispatch, so warnings written to std::cerr while the command runs carry this
  // line's location.
  LocatedWarnings located(LineReport::location());
  // Only the first colon splits the line; later colons stay in args, and a line without a colon is
  // all name with empty args.
  const std::size_t colon = line.find(':');
  const std::string name = stripSurroundingWhiteSpace(line.substr(0, colon));
  const std::string args = colon == std::string::npos ? std::string() : line.substr(colon + 1);
  try {
    const DrawingName::Scope drawing(name);
    dispatch(name, args);
  } catch (std::exception const &e) {
    // An exception becomes a refusal, so the run goes on with the next line.
    LineReport::refuse(LineReport::shown(name) + ": " + e.what());
  } catch (...) {
    LineReport::refuse(LineReport::shown(name) + ": failed with an exception of unknown type");
  }
  // Whatever path was taken, the line ran exactly when no refusal was added since entry.
  return LineReport::refusals() == before;
}

void CommandInterpreter::execute(Command &command, std::string const &name, std::string const &args) {
  if (takesNoArguments(command) && refuseArguments(name, args)) return;
  auto const *setting = dynamic_cast<EchoedSetting const *>(&command);
  const std::size_t before = LineReport::refusals();
  {
    // The braces end the echo scope before the line's own echo is written below.
    LineEcho::Scope echo(setting != nullptr ? std::optional<std::string>(setting->settingName()) : std::nullopt);
    command.execute(args);
  }
  // A setting echoes itself; any other command echoes only when it added no refusal.
  if (setting == nullptr && LineReport::refusals() == before) echoLine(name, args);
}

void CommandInterpreter::dispatch(std::string const &name, std::string const &args) {
  // The factories are searched in order and the first match wins, so a name known to two of them
  // runs from the earlier one.
  if (host_.commandFactory().contains(name)) {
    execute(*host_.commandFactory().make(name), name, args);
  } else if (host_.referencedCommandFactory().contains(name)) {
    execute(*host_.referencedCommandFactory().make(name), name, args);
  } else if (host_.resultFactory().contains(name)) {
    if (refuseArguments(name, args)) return;
    std::shared_ptr<Result> result = host_.resultFactory().make(name);
    const std::size_t before = LineReport::refusals();
    {
      LineEcho::Scope echo(std::nullopt);
      result->make();
      result->draw(host_.sourceSceneList(), true);
    }
    // The result is kept even when make or draw added a refusal; only an exception skips this.
    host_.products().push_back(std::move(result));
    if (LineReport::refusals() == before) echoLine(name, args);
  } else {
    // An unknown name runs whatever the command factory makes for it, with neither the argument
    // check nor the echo.
    host_.commandFactory().make(name)->execute(args);
  }
}
