/*
 * Keeps a process-wide registry of debug names, each with an argument string, and starts the
 * logging layer once. Debug::init records the program arguments and, unless asked only to record,
 * hands a private copy to tlog::init with the option "-v"; add starts logging itself when a name
 * goes into an empty registry. A line "% name: args" adds a name and "$ name" removes one, and
 * readAllDebugNames applies every such line of a seekable stream.
 */
#include <tessik/Debug.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <tessik/Log.h>
#include <tessik/stringUtil.h>

namespace {

// The program arguments recorded by Debug::init, as owned copies, and whether
// logging has been started.
struct LoggingStart {
  bool started = false;
  std::vector<std::string> arguments;
};

LoggingStart& loggingStart() {
  static LoggingStart state;
  return state;
}

}  // namespace

std::list<std::string>& Debug::debug_names() {
  static std::list<std::string> names;
  return names;
}

std::map<std::string, std::string>& Debug::debug_args() {
  static std::map<std::string, std::string> args;
  return args;
}

bool Debug::debugging(std::string const& name) {
  auto const& names = debug_names();
  // An empty registry answers false without a search; otherwise the search is linear and names
  // match exactly.
  if (names.empty()) return false;
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string& Debug::debug_arg(std::string const& name) { return debug_args()[name]; }

bool Debug::init(int argc, char** argv, bool recordOnly) {
  // Touching both registries first constructs them before the logging state, and function-local
  // statics are destroyed in reverse order of construction.
  debug_names();
  debug_args();
  LoggingStart& state = loggingStart();

  if (argc > 0 && argv != nullptr) {
    state.arguments.clear();
    // Copying stops at the first null entry, even when argc counts more.
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) state.arguments.emplace_back(argv[i]);
  }
  // With recordOnly the recorded arguments are replaced but logging is not started; the result
  // tells whether it already was.
  if (recordOnly) return state.started;
  if (state.started) return true;
  state.started = true;

  // With nothing recorded, as in add's call with argc 0, the logging layer still gets one
  // argument: an empty program name.
  if (state.arguments.empty()) state.arguments.assign(1, std::string());

  // The logging layer removes the options it consumes from the array it is
  // given: give it a private one, so neither the caller's array nor the
  // recorded copy changes.
  std::vector<std::string> strings = state.arguments;
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  // tlog::init writes argv[argc] after compacting the array, and argc never grows, so this
  // trailing null keeps that slot inside the vector.
  pointers.push_back(nullptr);
  int count = static_cast<int>(strings.size());
  tlog::init(count, pointers.data(), "-v");
  return true;
}

void Debug::add(std::string const& name, std::string const& args) {
  // A name already present is appended again, and remove takes out only one occurrence, so it
  // stays debugging.
  if (debug_names().empty()) init(0, nullptr, false);
  debug_names().push_back(name);
  debug_args()[name] = args;
}

void Debug::remove(std::string const& name) {
  auto& names = debug_names();
  auto found = std::find(names.begin(), names.end(), name);
  if (found != names.end()) names.erase(found);
}

void Debug::clear() {
  debug_names().clear();
  debug_args().clear();
}

void Debug::printAddLine(std::ostream& os, std::string const& name, std::string const& args) {
  if (args.empty())
    os << "% " << name << "\n";
  else
    os << "% " << name << ": " << args << "\n";
}

void Debug::printRemoveLine(std::ostream& os, std::string const& name) { os << "$ " << name << "\n"; }

void Debug::printLineList(std::ostream& os) {
  for (std::string const& name : debug_names()) printAddLine(os, name, debug_args()[name]);
}

std::string Debug::parseDebugLine(std::string const& line) {
  char const marker = line.empty() ? '\0' : line[0];
  bool const removing = marker == '$';
  // Example: "% foo: a b" adds foo with args "a b"; "$ foo" removes foo; "bar", with no marker, is
  // added as a name with empty args.
  const std::size_t bodyStart = (marker == '$' || marker == '%') ? 1 : 0;

  std::istringstream body(line.substr(bodyStart));
  std::string name, args;
  std::getline(body, name, ':');
  std::getline(body, args);
  name = stripSurroundingWhiteSpace(name);
  args = stripSurroundingWhiteSpace(args);

  if (removing)
    remove(name);
  else
    add(name, args);
  return name;
}

void Debug::readAllDebugNames(std::istream& is) {
  auto const currentPosition = is.tellg();
  is.seekg(0);
  if (is.fail()) {
    std::cerr << "ERROR: Debug::readAllDebugNames(): seekg(0) failed\n";
    return;
  }
  std::string line;
  for (;;) {
    std::getline(is, line);
    if (is.eof()) {
      // The text of this last read, a line without its newline, is not applied.
      is.clear();
      is.seekg(currentPosition);
      if (is.fail()) std::cerr << "ERROR: Debug::readAllDebugNames(): seekg(current_position) failed\n";
      return;
    }
    if (is.fail()) {
      std::cerr << "ERROR: Debug::readAllDebugNames(): getline() failed\n";
      return;
    }
    // Only a marker followed by a space is applied; "%foo" or a one-character line is skipped.
    if (line.size() >= 2 && (line[0] == '%' || line[0] == '$') && line[1] == ' ') parseDebugLine(line);
  }
}

void Debug::pause() {}
