// nerin: the command-line host.  It loads a model plug-in, builds the host
// main object around the plug-in's model and runs command scripts.
//
//   nerin [options] [script ...]
//
// Before the scripts run, the model's results and extra objects are made
// and enrol the model's commands, and the host enrols its command groups for
// the model's loci (ModelSetup.h); `nerin --commands` lists every name a
// script may say, in enrolment order.  Info texts go to standard error as
// "INFO: <text>".
//
// Scripts run in the order given, "-" being standard input; without any,
// commands come from standard input.  Echo lines go to standard output,
// warnings and traces to standard error.  A refused line's warning starts
// with "<script>:<line number>: ", the script as it was named ("-" for
// standard input).
//
// With --svg the state-space scene is drawn into that file and each window
// of the model into a file beside it, named after the window.
//
// With --gui the same host is built with a GUI (GuiSession.h): the panel
// window, the 2-D view of the state-space scene and the model's 3-D window
// are shown, the scripts run, and then command lines are read from standard
// input while the GUI runs, until every window is closed (with --exit: until
// every window has been drawn and standard input has ended; --screenshot
// then writes each window as a PNG file beside its name, as --svg names
// them, and --dump-widgets the panel window's widget tree).  The other
// outputs are written after that.  It needs a display: without DISPLAY, or
// when the display cannot be opened, nothing runs.  The command-line use
// never touches the display.
//
// No output file (--json-log, --json-table, --svg, --dump-widgets, a
// window's picture or screenshot) may be a script, the plug-in or another
// output: two
// names are the same file when both exist with the same device and inode,
// or when neither exists and their normalised absolute paths agree.  Nor may
// an output name be empty or end in ".nerin".  All of this is checked before
// anything is opened for writing.
//
// Exit status:
//   0  every line ran;
//   1  a line was refused (the run goes on), the plug-in's set-up failed, an
//      input could not be read in full or an output (standard output and
//      standard error too) could not be written;
//   2  the command line is malformed, or the plug-in, a script or an output
//      file cannot be opened or is refused as above; nothing has run.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Debug.h>
#include <tessik/DynLib.h>
#include <tessik/Notifier.h>
#include "commands/LineReport.h"
#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/Model.h"
#include "framework/model/ModelExtra.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "framework/model/PlugInEntry.h"
#include "framework/windows/StateSpacePicture.h"
#include "framework/windows/WaveManifoldPlotWindow.h"
#include "grafon/Space.h"
#include "grafon/SvgRenderer.h"
#include "grafon/widgets/WidgetDump.h"
#include "gui/GuiSession.h"
#include "notifier/InfoMessage.h"
#include "results/JSONTable.h"

#ifndef NERIN_DEFAULT_PLUGIN
#error "NERIN_DEFAULT_PLUGIN must name the plug-in built with this program"
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kRefused = 1;   // exit status: a line refused, an output lost
constexpr int kUnusable = 2;  // exit status: nothing could run

// The name of standard input as a script, in arguments and locations.
const std::string kStandardInput = "-";

struct Options {
  std::string plugin = NERIN_DEFAULT_PLUGIN;
  bool verbosityGiven = false;
  // What the logging layer reads when it starts: the program name, each
  // verbosity as "-v=LEVEL", and the other arguments but those it would
  // take for a verbosity.
  std::vector<std::string> logArguments;
  std::string jsonLog;
  std::string jsonTable;
  std::string svg;
  bool help = false;
  bool commands = false;
  bool gui = false;
  bool exitWhenShown = false;
  std::string screenshot;
  std::string dumpWidgets;
  std::vector<std::string> scripts;
};

// Input text as messages show it.
std::string shown(std::string const& text) { return LineReport::shown(text); }

void usage(std::ostream& os) {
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
        "  --plugin PATH      the model plug-in (default: " NERIN_DEFAULT_PLUGIN
        ")\n"
        "  -v LEVEL           log verbosity on standard error: OFF, FATAL, ERROR,\n"
        "                     WARNING, INFO or an integer (also -v=LEVEL, -vN); the\n"
        "                     log starts with the first debug name otherwise.  After\n"
        "                     -v, an argument that is no level or names a file is\n"
        "                     not its level\n"
        "  --json-log FILE    write every setting change as one JSON line\n"
        "                     {\"name\": ..., \"value\": ...} (NaN as null)\n"
        "  --json-table FILE  write the JSON table of the stored results at the end\n"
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
        "An output FILE may not be empty, end in '.nerin', or be a script, the plug-in\n"
        "or another output.  Exit status: 0 when every line ran; 1 when a line was\n"
        "refused, the plug-in's set-up failed, or an input or output failed (standard\n"
        "error too); 2 when the options are wrong or the plug-in, a script or an\n"
        "output cannot be opened.\n";
}

bool exists(std::string const& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// The options of the command line.  A flag sets its field; a valued option
// takes the next argument, which may not be empty, as its field.
struct KnownOption {
  char const* name;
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
    {"--svg", nullptr, &Options::svg},
};

KnownOption const* findOption(std::string const& arg) {
  for (KnownOption const& option : kOptionTable)
    if (arg == option.name) return &option;
  return nullptr;
}

// What the logging layer reads besides the verbosity: every argument but
// those it would take for a verbosity.
void keepForLog(Options& options, std::string const& arg) {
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
  into = argv[++i];
  if (into.empty()) {
    std::cerr << "nerin: option " << arg << " needs a file name, not an empty one\n";
    return false;
  }
  keepForLog(options, arg);
  keepForLog(options, into);
  return true;
}

bool isVerbosityOption(std::string const& arg) {
  return arg.rfind("-v", 0) == 0 && (arg.size() == 2 || !std::isalpha(static_cast<unsigned char>(arg[2])));
}

// Whether a text names a log level as the logging layer reads it: OFF,
// FATAL, ERROR, WARNING or INFO (as written), or a whole decimal integer
// with an optional sign.
bool isLevel(std::string const& text) {
  for (char const* name : {"OFF", "FATAL", "ERROR", "WARNING", "INFO"})
    if (text == name) return true;
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int number = 0;
  char const* const end = digits.data() + digits.size();
  auto const [stop, error] = std::from_chars(digits.data(), end, number);
  return !digits.empty() && error == std::errc() && stop == end;
}

// The logging layer reads the level itself, from logArguments; both forms
// take a level by one rule (isLevel).  After a bare -v the next argument is
// the level when it names one and no file: otherwise the level is missing.
bool takeVerbosity(int argc, char** argv, int& i, Options& options) {
  const std::string arg = argv[i];
  std::string level;
  if (arg.size() == 2) {
    if (i + 1 >= argc || !isLevel(argv[i + 1]) || exists(argv[i + 1])) {
      std::cerr << "nerin: option -v needs a value (OFF, FATAL, ERROR, WARNING, INFO or an integer)\n";
      return false;
    }
    level = argv[++i];
  } else {
    level = arg.substr(arg[2] == '=' ? 3 : 2);
    if (!isLevel(level)) {
      std::cerr << "nerin: option -v: '" << shown(level)
                << "' is not a level (OFF, FATAL, ERROR, WARNING, INFO or an integer)\n";
      return false;
    }
  }
  options.verbosityGiven = true;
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
    if (given && !options.gui) {
      std::cerr << "nerin: option " << option << " needs --gui\n";
      return false;
    }
    if (given && !options.exitWhenShown) {
      std::cerr << "nerin: option " << option << " needs --exit\n";
      return false;
    }
  }
  if (options.gui)
    for (std::string const& script : options.scripts)
      if (script == kStandardInput) {
        std::cerr << "nerin: with --gui standard input is read while the GUI runs: '-' cannot be a script\n";
        return false;
      }
  return true;
}

// Reads the options; false (with a message) for a malformed command line.
bool parse(int argc, char** argv, Options& options) {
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
  return checkCombinations(options);
}

// What makes two names the same file: device and inode of an existing
// file, the normalised absolute path of one that does not exist.
struct FileId {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  fs::path path;

  bool operator==(FileId const& other) const {
    if (exists != other.exists) return false;
    return exists ? device == other.device && inode == other.inode : path == other.path;
  }
};

FileId identify(std::string const& path) {
  FileId id;
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    id.exists = true;
    id.device = status.st_dev;
    id.inode = status.st_ino;
    return id;
  }
  std::error_code error;
  id.path = fs::weakly_canonical(path, error);
  if (error) id.path = fs::absolute(path, error).lexically_normal();
  if (error) id.path = fs::path(path).lexically_normal();
  return id;
}

// False, after a message, when an output is refused: an output must be a
// file of its own (not a script, the plug-in or another output), and a name
// ending in ".nerin" is a script's.
bool checkOutputs(Options const& options, std::vector<std::string> const& windowPictures = {}) {
  struct Named {
    std::string what;
    FileId id;
  };
  std::vector<Named> taken;
  bool standardInput = options.scripts.empty();
  for (std::string const& script : options.scripts) {
    if (script == kStandardInput)
      standardInput = true;
    else
      taken.push_back({"the script '" + shown(script) + "'", identify(script)});
  }
  // The plug-in stays mapped while the program runs: writing it would
  // change the code in use.
  taken.push_back({"the plug-in '" + shown(options.plugin) + "'", identify(options.plugin)});
  struct stat input {};
  if (standardInput && ::fstat(0, &input) == 0 && S_ISREG(input.st_mode))
    taken.push_back({"the script '-' (standard input)", FileId{true, input.st_dev, input.st_ino, {}}});

  const std::pair<char const*, std::string const*> outputs[] = {{"--json-log", &options.jsonLog},
                                                                {"--json-table", &options.jsonTable},
                                                                {"--svg", &options.svg},
                                                                {"--dump-widgets", &options.dumpWidgets}};
  std::vector<std::pair<std::string, std::string const*>> named;
  for (auto const& [option, path] : outputs) named.emplace_back(option, path);
  for (std::string const& picture : windowPictures) named.emplace_back("the window picture", &picture);
  for (auto const& [option, path] : named) {
    if (path->empty()) continue;
    const std::string what = option + " '" + shown(*path) + "'";
    const FileId id = identify(*path);
    for (Named const& other : taken) {
      if (other.id == id) {
        std::cerr << "nerin: " << what << " is the same file as " << other.what
                  << ": an output must be a file of its own\n";
        return false;
      }
    }
    if (fs::path(*path).extension() == ".nerin") {
      std::cerr << "nerin: " << what << " names a script (.nerin): an output must be a file of its own\n";
      return false;
    }
    taken.push_back({what, id});
  }
  return true;
}

// The picture of a model window beside the --svg file: its stem, "-", the
// window's title up to its first ':' with each run of characters other than
// letters and digits made one '-', and the --svg file's extension
// ("run.svg" and "TORS Quad wave manifold: ..." give "run-TORS-Quad-wave-manifold.svg").
std::string windowPicturePath(std::string const& svg, std::string const& title) {
  std::string name;
  for (char c : title.substr(0, title.find(':'))) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '-')
      name += '-';
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  if (name.empty()) name = "window";
  const fs::path path(svg);
  return (path.parent_path() / (path.stem().string() + "-" + name + path.extension().string())).string();
}

// Says that a file could not be written, and why when the system said so.
void cannotWrite(std::string const& path, int error) {
  std::cerr << "nerin: cannot write '" << shown(path) << "'";
  if (error != 0) std::cerr << ": " << std::strerror(error);
  std::cerr << "\n";
}

bool openOutput(std::string const& path, std::ofstream& file) {
  file.open(path);
  if (!file) {
    std::cerr << "nerin: cannot write '" << shown(path) << "': " << std::strerror(errno) << "\n";
    return false;
  }
  return true;
}

// Opens the plug-in for good (it is never closed: its code stays in use
// until the process ends) and returns its model, or nullptr after a message
// with the exit status in `failure`: kUnusable when the plug-in cannot be
// opened or has no entry, kRefused when its set-up fails.
Model* loadModel(std::string const& path, int& failure) {
  static DynLib plugin;
  failure = kUnusable;
  plugin.path = path;
  plugin.openDynLib();
  if (plugin.handle == nullptr) {
    char const* error = dlerror();
    std::cerr << "nerin: cannot load the plug-in '" << shown(path) << "': " << (error ? error : "unknown error")
              << "\n";
    return nullptr;
  }
  // Global binding, so that libraries loaded later resolve against the
  // plug-in too.
  if (dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL) == nullptr) {
    char const* error = dlerror();
    std::cerr << "nerin: cannot make the plug-in '" << shown(path)
              << "' global: " << (error ? error : "unknown error") << "\n";
    return nullptr;
  }
  dlerror();
  void* symbol = plugin.getSymbol(setupModelSymbol);
  if (symbol == nullptr) {
    char const* error = dlerror();
    std::cerr << "nerin: the plug-in '" << shown(path) << "' has no entry " << setupModelSymbol << ": "
              << (error ? error : "null symbol") << "\n";
    return nullptr;
  }
  failure = kRefused;
  auto entry = reinterpret_cast<Model& (*)()>(symbol);
  try {
    return &entry();
  } catch (std::exception const& e) {
    std::cerr << "nerin: the plug-in '" << shown(path) << "' could not make its model: " << typeid(e).name() << ": "
              << e.what() << "\n";
  } catch (...) {
    std::cerr << "nerin: the plug-in '" << shown(path)
              << "' could not make its model: it threw an exception of unknown type\n";
  }
  return nullptr;
}

// Writes each posted info text to standard error as "INFO: <text>".
class InfoPrinter : public Subscriber {
 public:
  InfoPrinter() { subscribe(InfoMessage::infoNotifier()); }
  void receive(Publisher&) override {
    std::string const& text = InfoMessage::infoNotifier().values()[0];
    std::cerr << "INFO: " << text << (text.empty() || text.back() != '\n' ? "\n" : "");
  }
  std::string subscriberId() const override { return "nerin info printer"; }
};

// The model's objects and commands; false after a message when the
// plug-in's set-up failed (what was enrolled before stays usable).
bool setupModel(Model& model, Nerin& host, IOControl const& io) {
  try {
    setupModelObjects(model, host, io);
    return true;
  } catch (std::exception const& e) {
    std::cerr << "nerin: the plug-in's set-up failed: " << typeid(e).name() << ": " << e.what() << "\n";
  }
  return false;
}

bool writeJSONTable(std::string const& path) {
  std::ofstream file;
  if (!openOutput(path, file)) return false;
  file << JSONTable::text() << "\n";
  file.close();
  if (!file) {
    std::cerr << "nerin: cannot write '" << shown(path) << "'\n";
    return false;
  }
  return true;
}

// Everything written to standard error reached it: std::cerr writes
// through C stdio, unbuffered, so a failed write shows in either's state.
bool standardErrorWritten() {
  std::cerr.flush();
  return std::cerr.good() && std::fflush(stderr) == 0 && !std::ferror(stderr);
}

// Everything written to standard output reached it; false after a message.
bool flushStandardOutput() {
  // std::cout writes through C stdio: the first failed write tells why.
  errno = 0;
  std::cout.flush();
  int error = errno;
  bool const flushed = std::fflush(stdout) == 0;
  if (error == 0) error = errno;
  if (flushed && !std::ferror(stdout) && std::cout) return true;
  std::cerr << "nerin: cannot write standard output";
  if (error != 0) std::cerr << ": " << std::strerror(error);
  std::cerr << "\n";
  return false;
}

// With --gui a display must be there; false after a message.
bool displayReady(Options const& options) {
  if (!options.gui) return true;
  std::string why;
  if (GuiSession::openDisplay(why)) return true;
  std::cerr << "nerin: --gui needs a display: " << why << "\n";
  return false;
}

// The logging layer starts with the recorded arguments: now with -v, at the
// level asked for; otherwise with the first debug name.
void startLogging(Options& options) {
  std::vector<char*> pointers;
  for (std::string& argument : options.logArguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  Debug::init(static_cast<int>(options.logArguments.size()), pointers.data(), true);
  if (options.verbosityGiven) Debug::init(0, nullptr, false);
}

// A script to run: its name as given and its file (none for standard input).
struct Script {
  std::string name;
  std::unique_ptr<std::ifstream> file;
};

// Opens the scripts in order (with --gui, standard input is the GUI's);
// false after a message when one cannot be read.
bool openScripts(Options const& options, std::vector<Script>& scripts) {
  std::vector<std::string> names = options.scripts;
  if (names.empty() && !options.gui) names.push_back(kStandardInput);
  for (std::string const& path : names) {
    if (path == kStandardInput) {
      scripts.push_back({path, nullptr});
      continue;
    }
    // A first look tells an unreadable file (a directory, say) from an
    // empty one.
    auto file = std::make_unique<std::ifstream>(path);
    if (*file) file->peek();
    if (!*file && !file->eof()) {
      std::cerr << "nerin: cannot read the script '" << shown(path) << "': " << std::strerror(errno) << "\n";
      return false;
    }
    file->clear();
    scripts.push_back({path, std::move(file)});
  }
  return true;
}

// Opens the JSON log, if asked for, and sends every setting change to it as
// one line; false after a message when it cannot be opened.
bool openJSONLog(Options const& options, std::ofstream& jsonLog) {
  if (options.jsonLog.empty()) return true;
  if (!openOutput(options.jsonLog, jsonLog)) return false;
  NotifierJSONHandler::handler_ = [&jsonLog](std::string name, nlohmann::json const& value) {
    const nlohmann::json line{{"name", std::move(name)}, {"value", value}};
    jsonLog << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n" << std::flush;
  };
  return true;
}

// The model's windows as pictures: the 3-D window beside the --svg file,
// and with --screenshot each GUI window beside that name.
struct Pictures {
  WaveManifoldPlotWindow* window = nullptr;
  std::vector<std::string> paths;  // the 3-D window's first, then the screenshots
  std::vector<std::string> screenshots;
};

// Finds the model's 3-D window for --svg and checks its picture's name
// against the other outputs; false after a message when it is refused.
bool planWindowPicture(Options const& options, Model& model, Nerin& host, IOControl const& io, Pictures& pictures) {
  if (options.svg.empty() || !host.hasResults()) return true;
  try {
    if (auto found = model.modelExtra(host, io).modelExtraView3dWindow()) pictures.window = &found->get();
  } catch (std::exception const&) {
    // Reported by the set-up already.
  }
  if (pictures.window != nullptr) pictures.paths.push_back(windowPicturePath(options.svg, pictures.window->title()));
  return checkOutputs(options, pictures.paths);
}

// With --gui: the windows, shown, and their screenshots' names checked
// against the other outputs; false after a message when one is refused.
bool openGui(Options const& options, Nerin& host, IOControl const& io, CommandInterpreter& interpreter,
             std::unique_ptr<GuiSession>& gui, Pictures& pictures) {
  if (!options.gui || options.commands) return true;
  gui = std::make_unique<GuiSession>(host, io, interpreter);
  if (!options.screenshot.empty()) {
    for (ScreenWindow const* screen : gui->windows())
      pictures.screenshots.push_back(windowPicturePath(options.screenshot, screen->title()));
    pictures.paths.insert(pictures.paths.end(), pictures.screenshots.begin(), pictures.screenshots.end());
    if (!checkOutputs(options, pictures.paths)) return false;
  }
  gui->show();
  return true;
}

void listCommands(Nerin const& host) {
  for (std::string const& name : host.enrolledNames()) std::cout << name << "\n";
}

// Runs every script in order; false when a line was refused or a script
// could not be read in full (after a message).
bool runScripts(CommandInterpreter& interpreter, std::vector<Script>& scripts) {
  bool ran = true;
  for (Script& source : scripts) {
    std::istream& script = source.file ? *source.file : std::cin;
    if (interpreter.run(script, source.name) > 0) ran = false;
    // Standard input reads through C stdio, which keeps its own error flag.
    bool const failed = source.file ? script.bad() : script.bad() || std::ferror(stdin) != 0;
    if (failed) {
      int const error = errno;
      if (source.file)
        std::cerr << "nerin: reading the script '" << shown(source.name) << "' failed";
      else
        std::cerr << "nerin: reading standard input failed";
      if (error != 0) std::cerr << ": " << std::strerror(error);
      std::cerr << "\n";
      ran = false;
    }
  }
  return ran;
}

// Runs the GUI until it ends, then writes its screenshots and widget dump;
// false when the GUI failed or an output could not be written.
bool runGui(Options const& options, GuiSession& gui, CommandInterpreter& interpreter, Pictures const& pictures) {
  bool ran = gui.run(interpreter, 0, options.exitWhenShown) == 0;
  for (std::size_t i = 0; i < pictures.screenshots.size(); ++i) {
    if (!GuiSession::screenshot(*gui.windows()[i], pictures.screenshots[i])) {
      std::cerr << "nerin: cannot write '" << shown(pictures.screenshots[i]) << "'\n";
      ran = false;
    }
  }
  if (!options.dumpWidgets.empty()) {
    std::ofstream dump;
    if (openOutput(options.dumpWidgets, dump)) dump << grafon::widgetDump(gui.panelWindow());
    if (!dump.is_open() || !dump.flush()) {
      if (dump.is_open()) std::cerr << "nerin: cannot write '" << shown(options.dumpWidgets) << "'\n";
      ran = false;
    }
  }
  return ran;
}

// The state-space scene, framed over the box that holds the plotting domain
// and the loci's box, and the 3-D window beside it; false when a picture
// could not be written.
bool writePictures(Options const& options, Nerin& host, Pictures const& pictures) {
  bool written = true;
  errno = 0;
  if (!StateSpacePicture::write_svg(host, options.svg)) {
    cannotWrite(options.svg, errno);
    written = false;
  }
  errno = 0;
  if (pictures.window != nullptr && !pictures.window->write_svg(pictures.paths.front())) {
    cannotWrite(pictures.paths.front(), errno);
    written = false;
  }
  return written;
}

// The outputs written at the end: the JSON table and the pictures; false
// when one could not be written.
bool writeOutputs(Options const& options, Nerin& host, Pictures const& pictures) {
  bool written = true;
  if (!options.jsonTable.empty() && !writeJSONTable(options.jsonTable)) written = false;
  if (!options.svg.empty() && !writePictures(options, host, pictures)) written = false;
  return written;
}

// Loads the plug-in, builds the host around its model and runs the scripts
// (and the GUI); the exit status.
int runModel(Options const& options, std::vector<Script>& scripts) {
  int failure = 0;
  Model* model = loadModel(options.plugin, failure);
  if (model == nullptr) return failure;
  IOControl io(options.gui);
  InfoPrinter infoPrinter;
  Nerin host(*model, io);
  int status = setupModel(*model, host, io) ? 0 : kRefused;
  Pictures pictures;
  if (!planWindowPicture(options, *model, host, io, pictures)) return kUnusable;
  CommandInterpreter interpreter(host);
  std::unique_ptr<GuiSession> gui;
  if (!openGui(options, host, io, interpreter, gui, pictures)) return kUnusable;
  if (options.commands) {
    listCommands(host);
    scripts.clear();
  }
  if (!runScripts(interpreter, scripts)) status = kRefused;
  if (gui && !runGui(options, *gui, interpreter, pictures)) status = kRefused;
  if (!writeOutputs(options, host, pictures)) status = kRefused;
  return status;
}

// Closes the JSON log (later changes, at exit, go nowhere) and flushes
// standard output; the exit status, made kRefused by a failed write when it
// was 0.
int closeRun(Options const& options, std::ofstream& jsonLog, int status) {
  NotifierJSONHandler::handler_ = doNothing;
  if (jsonLog.is_open()) {
    jsonLog.close();
    if (!jsonLog) {
      std::cerr << "nerin: cannot write '" << shown(options.jsonLog) << "'\n";
      if (status == 0) status = kRefused;
    }
  }
  if (!flushStandardOutput() && status == 0) status = kRefused;
  // A warning that could not be written is an output lost too; there is no
  // stream left to say so.
  if (!standardErrorWritten() && status == 0) status = kRefused;
  return status;
}

int run(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: nerin [options] [script ...]; nerin --help lists the options\n";
    return kUnusable;
  }
  if (options.help) {
    usage(std::cout);
    return flushStandardOutput() ? 0 : kRefused;
  }
  if (!displayReady(options) || !checkOutputs(options)) return kUnusable;
  startLogging(options);
  std::vector<Script> scripts;
  if (!openScripts(options, scripts)) return kUnusable;
  std::ofstream jsonLog;
  if (!openJSONLog(options, jsonLog)) return kUnusable;
  return closeRun(options, jsonLog, runModel(options, scripts));
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe on standard output is a write error to report, not a
  // signal that ends the program.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return run(argc, argv);
  } catch (std::exception const& e) {
    std::cerr << "nerin: " << typeid(e).name() << ": " << e.what() << "\n";
  } catch (...) {
    std::cerr << "nerin: an exception of unknown type\n";
  }
  return kRefused;
}
