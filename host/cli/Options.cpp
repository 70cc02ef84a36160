/*
 * Parses nerin's command line into Options. Each argument is matched against kOptionTable first,
 * then tried as a verbosity. Failing both, it is refused as an unknown option when it starts with
 * '-' and is longer than one character, and is otherwise kept as a script. Alongside the fields,
 * parsing builds logArguments for the logging layer, writing every verbosity as "-v=LEVEL" and
 * dropping other arguments that start with "-v". Parsing stops at the first error, after a message
 * on standard error; writeUsage prints the help text with the default plug-in filled in.
 */
#include "cli/Options.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <utility>

#include "commands/LineReport.h"

namespace {

// Input text as messages show it.
std::string shown(std::string const& text) { return LineReport::shown(text); }

// The error_code overload keeps a path that cannot be examined from throwing; such a path counts
// as not existing.
bool exists(std::string const& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The options of the command line.  A flag sets its field; a valued option
// takes the next argument, which may not be empty, as its field.
struct KnownOption {
  char const* name;
  // Each row sets exactly one of flag and value; takeOption tests flag first.
  bool Options::*flag;
  std::string Options::*value;
};

const KnownOption kOptionTable[] = {
    {"--help", &Options::help, nullptr},
    {"--commands", &Options::commands, nullptr},
    {"--gui", &Options::gui, nullptr},
    {"--exit", &Options::exitWhenShown, nullptr},
    {"--screenshot", nullptr, &Options::screenshot},
    {"--dump-widgets", nullptr, &Options::dumpWidgets},
    {"--plugin", nullptr, &Options::plugin},
    {"--json-log", nullptr, &Options::jsonLog},
    {"--json-table", nullptr, &Options::jsonTable},
    {"--text", nullptr, &Options::text},
    {"--matlab", nullptr, &Options::matlab},
    {"--svg", nullptr, &Options::svg},
};

// The search matches whole names only, so a prefix or a "--name=value" form matches nothing here.
KnownOption const* findOption(std::string const& arg) {
  for (KnownOption const& option : kOptionTable)
    if (arg == option.name) return &option;
  return nullptr;
}

// What the logging layer reads besides the verbosity: every argument but
// those it would take for a verbosity.
void keepForLog(Options& options, std::string const& arg) {
  // rfind from position 0 tests for the prefix "-v". Such arguments are left out because
  // takeVerbosity adds its own "-v=LEVEL" form.
  if (arg.rfind("-v", 0) != 0) options.logArguments.push_back(arg);
}

// Takes a flag, or a valued option with the argument after it; false (with
// a message) when the value is missing or empty.
bool takeOption(KnownOption const& option, int argc, char** argv, int& i, Options& options) {
  const std::string arg = argv[i];
  if (option.flag != nullptr) {
    options.*option.flag = true;
    keepForLog(options, arg);
    return true;
  }
  if (i + 1 >= argc) {
    std::cerr << "nerin: option " << arg << " needs a value\n";
    return false;
  }
  std::string& into = options.*option.value;
  // The next argument is taken whatever it looks like, so "--text --gui" stores "--gui" as the
  // file name.
  into = argv[++i];
  if (into.empty()) {
    std::cerr << "nerin: option " << arg << " needs a file name, not an empty one\n";
    return false;
  }
  keepForLog(options, arg);
  // Both the option and its value are kept, except one that starts with "-v".
  keepForLog(options, into);
  return true;
}

bool isVerbosityOption(std::string const& arg) {
  // Matches "-v", "-v=..." and "-v" followed by a non-letter, such as "-v3" or "-v+1". A letter
  // after "-v", as in "-verbose" or "-vINFO", makes it no verbosity, so it ends up as an unknown
  // option.
  return arg.rfind("-v", 0) == 0 && (arg.size() == 2 || !std::isalpha(static_cast<unsigned char>(arg[2])));
}

// Whether a text names a log level as the logging layer reads it: OFF,
// FATAL, ERROR, WARNING or INFO (as written), or a whole decimal integer
// with an optional sign.
bool isLevel(std::string const& text) {
  for (char const* name : {"OFF", "FATAL", "ERROR", "WARNING", "INFO"})
    if (text == name) return true;
  std::string_view digits = text;
  // from_chars does not take a '+' sign, so a leading one is removed first; a '-' it takes itself.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int number = 0;
  char const* const end = digits.data() + digits.size();
  auto const [stop, error] = std::from_chars(digits.data(), end, number);
  // The whole text must be used: "3x" stops at 'x' and is refused, a number too large for int
  // gives an error, and a lone "+" leaves nothing to read.
  return !digits.empty() && error == std::errc() && stop == end;
}

// The logging layer reads the level itself, from logArguments; both forms
// take a level by one rule (isLevel).  After a bare -v the next argument is
// the level when it names one and no file: otherwise the level is missing.
bool takeVerbosity(int argc, char** argv, int& i, Options& options) {
  const std::string arg = argv[i];
  std::string level;
  if (arg.size() == 2) {
    // A bare -v takes the next argument only when it is a level and names no existing file. So in
    // "nerin -v 3 script", 3 is the level unless a file named 3 exists, and then the run stops
    // with this message.
    if (i + 1 >= argc || !isLevel(argv[i + 1]) || exists(argv[i + 1])) {
      std::cerr << "nerin: option -v needs a value (OFF, FATAL, ERROR, WARNING, INFO or an integer)\n";
      return false;
    }
    level = argv[++i];
  } else {
    // For "-v=2" the level starts after '=', and for "-v2" right after "-v"; "-v=" leaves an empty
    // level, which isLevel refuses.
    level = arg.substr(arg[2] == '=' ? 3 : 2);
    if (!isLevel(level)) {
      std::cerr << "nerin: option -v: '" << shown(level)
                << "' is not a level (OFF, FATAL, ERROR, WARNING, INFO or an integer)\n";
      return false;
    }
  }
  options.verbosityGiven = true;
  // Every form reaches the logging layer the same way: "-v INFO" and "-vINFO"-free forms such as
  // "-v3" become "-v=INFO" and "-v=3".
  options.logArguments.push_back("-v=" + level);
  return true;
}

// The options that only make sense together: false (with a message) when
// one is given without the others.
bool checkCombinations(Options const& options) {
  const std::pair<bool, char const*> guiOnly[] = {{options.exitWhenShown, "--exit"},
                                                  {!options.screenshot.empty(), "--screenshot"},
                                                  {!options.dumpWidgets.empty(), "--dump-widgets"}};
  for (auto const& [given, option] : guiOnly) {
    // Each GUI-only option is tested against --gui before --exit, so "--screenshot a.png" alone is
    // told it needs --gui. --exit passes the second test by its own flag.
    if (given && !options.gui) {
      std::cerr << "nerin: option " << option << " needs --gui\n";
      return false;
    }
    if (given && !options.exitWhenShown) {
      std::cerr << "nerin: option " << option << " needs --exit\n";
      return false;
    }
  }
  // With --gui, standard input is read while the GUI runs, so it cannot also be a script.
  if (options.gui)
    for (std::string const& script : options.scripts)
      if (script == kStandardInput) {
        std::cerr << "nerin: with --gui standard input is read while the GUI runs: '-' cannot be a script\n";
        return false;
      }
  return true;
}

}  // namespace

// defaultPlugin is the only part of the text that varies.
void writeUsage(std::ostream& os, std::string const& defaultPlugin) {
  os << "usage: nerin [options] [script ...]\n"
        "\n"
        "Loads a model plug-in and runs the command lines of the scripts, in order,\n"
        "or of standard input when no script is given ('-' names it as a script).\n"
        "A line is a command name, alone or followed by ':' and its arguments;\n"
        "'% name[: args]' and '$ name' switch a debug name on and off; blank lines\n"
        "and lines starting with '#' are skipped.  A line that cannot be carried\n"
        "out is refused with a warning that starts with 'script:line: ' and the run\n"
        "goes on.\n"
        "\n"
        "options:\n"
        "  --plugin PATH      the model plug-in (default: "
     << defaultPlugin
     << ")\n"
        "  -v LEVEL           log verbosity on standard error: OFF, FATAL, ERROR,\n"
        "                     WARNING, INFO or an integer (also -v=LEVEL, -vN); the\n"
        "                     log starts with the first debug name otherwise.  After\n"
        "                     -v, an argument that is no level or names a file is\n"
        "                     not its level\n"
        "  --json-log FILE    write every setting change as one JSON line\n"
        "                     {\"name\": ..., \"value\": ...} (NaN as null)\n"
        "  --json-table FILE  write the JSON table of the stored results at the end\n"
        "  --text FILE        write the text form of each stored result at the end,\n"
        "                     each after a line '# label: ' and its label\n"
        "  --matlab FILE      write the Matlab form of each stored result at the end,\n"
        "                     each after a line '%% label: ' and its label\n"
        "  --svg FILE         write the state-space scene as an SVG picture at the end,\n"
        "                     and each window of the model beside it (FILE's stem,\n"
        "                     '-' and the window's name, as in run-TORS-Quad-wave-manifold.svg)\n"
        "  --commands         list every command name a script may say, one a line,\n"
        "                     in the order they were enrolled, and run nothing\n"
        "  --gui              show the model's panels, the 2-D view and the model's\n"
        "                     windows, run the scripts, then read command lines from\n"
        "                     standard input while the GUI runs, until the windows\n"
        "                     are closed ('-' is no script then); needs DISPLAY\n"
        "  --exit             with --gui: end once every window has been drawn and\n"
        "                     standard input has ended\n"
        "  --screenshot FILE  with --gui --exit: write each window as a PNG picture\n"
        "                     beside FILE, named as the --svg pictures\n"
        "  --dump-widgets FILE\n"
        "                     with --gui --exit: write the panel window's widget tree\n"
        "  --help             show this text\n"
        "\n"
        "An output FILE may not be empty, end in '.nerin', be a folder, or be a script,\n"
        "the plug-in, another output or the file standard output goes to; its folder\n"
        "must exist and take a new file.  All this is checked before the first line\n"
        "runs.  A file written at the end replaces an earlier one only once it is\n"
        "complete.  Exit status: 0 when every line ran; 1 when a line was refused, the\n"
        "plug-in's set-up failed, or an input or output failed (standard error too);\n"
        "2 when the options are wrong or the plug-in, a script or an output cannot be\n"
        "opened or is refused.\n";
}

bool parseOptions(int argc, char** argv, Options& options) {
  // logArguments starts over with the program name, or "nerin" when argv is empty or its first
  // entry is null.
  options.logArguments.assign(1, argc > 0 && argv[0] != nullptr ? argv[0] : "nerin");
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (KnownOption const* option = findOption(arg)) {
      if (!takeOption(*option, argc, argv, i, options)) return false;
    } else if (isVerbosityOption(arg)) {
      if (!takeVerbosity(argc, argv, i, options)) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::cerr << "nerin: unknown option " << shown(arg) << "\n";
      return false;
    } else {
      options.scripts.push_back(arg);
      keepForLog(options, arg);
    }
  }
  // Combinations are checked only once every argument is read, so their order on the command line
  // does not matter.
  return checkCombinations(options);
}
