// CommandInterpreter: line grammar and dispatch.
#include "framework/commands/CommandInterpreter.h"

#include <exception>
#include <optional>
#include <typeinfo>

#include "commands/LineReport.h"
#include "framework/model/Nerin.h"
#include "tessik/Debug.h"
#include "tessik/stringUtil.h"

std::size_t CommandInterpreter::run(std::istream& is, const std::string& source) {
  std::size_t refused = 0;
  std::size_t number = 0;
  std::string line;
  while (std::getline(is, line)) {
    ++number;
    std::optional<LineReport::LocationScope> at;
    if (!source.empty()) at.emplace(source + ":" + std::to_string(number));
    if (!runLine(line)) ++refused;
  }
  return refused;
}

bool CommandInterpreter::runLine(std::string line) {
  const std::size_t before = LineReport::refusals();
  if (!line.empty() && line.back() == '\r') line.pop_back();

  const std::string trimmed = stripSurroundingWhiteSpace(line);
  if (trimmed.empty() || trimmed[0] == '#') return true;

  if (line.size() >= 2 && (line[0] == '%' || line[0] == '$') && line[1] == ' ') {
    Debug::parseDebugLine(line);
    return LineReport::refusals() == before;
  }

  const std::size_t colon = line.find(':');
  const std::string name = stripSurroundingWhiteSpace(line.substr(0, colon));
  const std::string args = colon == std::string::npos ? std::string() : line.substr(colon + 1);
  try {
    dispatch(name, args);
  } catch (const std::exception& e) {
    LineReport::refuse(std::string("CommandInterpreter::runLine(): ") + typeid(e).name() + ": " + e.what());
  } catch (...) {
    LineReport::refuse("CommandInterpreter::runLine(): an exception of unknown type");
  }
  return LineReport::refusals() == before;
}

void CommandInterpreter::dispatch(const std::string& name, const std::string& args) {
  if (host_.commandFactory().contains(name)) {
    host_.commandFactory().make(name)->execute(args);
  } else if (host_.referencedCommandFactory().contains(name)) {
    host_.referencedCommandFactory().make(name)->execute(args);
  } else if (host_.resultFactory().contains(name)) {
    std::shared_ptr<Result> result = host_.resultFactory().make(name);
    result->make();
    result->draw(host_.sourceSceneList(), true);
    host_.products().push_back(std::move(result));
  } else {
    host_.commandFactory().make(name)->execute(args);
  }
}
