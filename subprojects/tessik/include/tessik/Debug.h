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

  static bool debugging(const std::string& name);
  // The argument text of a name; inserts an empty entry when it has none.
  static std::string& debug_arg(const std::string& name);

  // Records a copy of the arguments (when argc > 0 and argv is not null) and,
  // unless recordOnly, starts logging once.  Returns whether logging started.
  static bool init(int argc, char** argv, bool recordOnly);

  static void add(const std::string& name, const std::string& args);
  static void remove(const std::string& name);
  static void clear();

  static void printAddLine(std::ostream& os, const std::string& name, const std::string& args);
  static void printRemoveLine(std::ostream& os, const std::string& name);
  static void printLineList(std::ostream& os);

  static std::string parseDebugLine(const std::string& line);
  static void readAllDebugNames(std::istream& is);

  static void pause();
};
