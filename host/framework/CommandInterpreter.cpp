// CommandInterpreter: line grammar and dispatch.
#include "framework/CommandInterpreter.h"

#include <exception>
#include <iostream>
#include <typeinfo>

#include "framework/Nerin.h"
#include "tessik/Debug.h"
#include "tessik/stringUtil.h"

// Hands each line to runLine until getline fails. A line whose command throws a std::exception is
// reported by runLine, so the loop goes on to the next line.
void CommandInterpreter::run(std::istream& is) {
  std::string line;
  while (std::getline(is, line)) runLine(line);
}

void CommandInterpreter::runLine(std::string line) {
  // Drops a trailing carriage return so that CRLF lines parse the same as LF lines.
  if (!line.empty() && line.back() == '\r') line.pop_back();

  const std::string trimmed = stripSurroundingWhiteSpace(line);
  if (trimmed.empty() || trimmed[0] == '#') return;

  // A debug line must start at column 0 with '%' or '$' followed by a space. The untrimmed line is
  // checked, so an indented one goes on to dispatch.
  if (line.size() >= 2 && (line[0] == '%' || line[0] == '$') && line[1] == ' ') {
    Debug::parseDebugLine(line);
    return;
  }

  // The name is the trimmed text before the first colon. With no colon, the whole line is the name
  // and args is empty. Args keep their blanks.
  const std::size_t colon = line.find(':');
  const std::string name = stripSurroundingWhiteSpace(line.substr(0, colon));
  const std::string args = colon == std::string::npos ? std::string() : line.substr(colon + 1);
  try {
    dispatch(name, args);
  } catch (const std::exception& e) {
    std::cerr << "WARNING: CommandInterpreter::runLine(): " << typeid(e).name() << ": " << e.what() << "\n";
  }
}

// The factories are tried in this order, so a name in several of them runs as a plain command. A
// result ignores args: it is made, drawn on the source scenes and kept in products.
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
