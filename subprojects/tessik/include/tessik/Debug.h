// The process-wide registry of debug names.
//
// Code asks Debug::debugging(name) before writing a trace.  Names are added by
// lines "% name" or "% name: args" and removed by "$ name"; the list keeps
// duplicates (a multiset in order of addition) and each addition sets the
// name's argument text.  The first addition starts the logging layer with the
// program arguments recorded by Debug::init (or an empty program name).
#pragma once

#include <istream>
#include <list>
#include <map>
#include <ostream>
#include <string>

class Debug {
 public:
  Debug() = delete;

  static std::list<std::string>& debug_names();
  static std::map<std::string, std::string>& debug_args();

  static bool debugging(std::string const& name);
  // The argument text of a name; inserts an empty entry when it has none.
  static std::string& debug_arg(std::string const& name);

  // Records a copy of the arguments (when argc > 0 and argv is not null) and,
  // unless recordOnly, starts logging once.  Returns whether logging started.
  static bool init(int argc, char** argv, bool recordOnly);

  static void add(std::string const& name, std::string const& args);
  static void remove(std::string const& name);
  static void clear();

  static void printAddLine(std::ostream& os, std::string const& name, std::string const& args);
  static void printRemoveLine(std::ostream& os, std::string const& name);
  static void printLineList(std::ostream& os);

  static std::string parseDebugLine(std::string const& line);
  static void readAllDebugNames(std::istream& is);

  static void pause();
};
