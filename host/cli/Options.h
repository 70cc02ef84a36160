// The command line of nerin: the options it takes, read by parseOptions(),
// and the text of --help (writeUsage()).
//
//   nerin [options] [script ...]
//
// A flag sets its field; a valued option takes the next argument, which may
// not be empty.  -v takes a log level (OFF, FATAL, ERROR, WARNING, INFO or an
// integer) as -v LEVEL, -v=LEVEL or -vLEVEL; the logging layer reads it
// itself from logArguments.  --exit, --screenshot and --dump-widgets need
// --gui (and the last two --exit); with --gui, '-' is no script.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// The name of standard input as a script, in arguments and locations.
inline const std::string kStandardInput = "-";

struct Options {
  std::string plugin;
  bool verbosityGiven = false;
  // What the logging layer reads when it starts: the program name, each
  // verbosity as "-v=LEVEL", and the other arguments but those it would
  // take for a verbosity.
  std::vector<std::string> logArguments;
  std::string jsonLog;
  std::string jsonTable;
  std::string text;
  std::string matlab;
  std::string svg;
  bool help = false;
  bool commands = false;
  bool gui = false;
  bool exitWhenShown = false;
  std::string screenshot;
  std::string dumpWidgets;
  std::vector<std::string> scripts;
};

// Reads the options into `options` (whose plugin field holds the default);
// false, after a message on standard error, for a malformed command line.
bool parseOptions(int argc, char** argv, Options& options);

void writeUsage(std::ostream& os, std::string const& defaultPlugin);
