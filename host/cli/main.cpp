// nerin: the command-line host.  It loads a model plug-in, builds the host
// main object around the plug-in's model and runs command scripts.
//
//   nerin [options] [script ...]
//
// Before the scripts run, the model's results and extra objects are made
// and enrol the model's commands, and the host enrols its command groups for
// the model's loci (ModelSetup.h); `nerin --commands` lists every name a
// script may say, in enrolment order.  Info texts go to standard error as
// "INFO: <text>" with -v INFO (or a finer level).
//
// Scripts run in the order given, "-" being standard input; without any,
// commands come from standard input.  Echo lines go to standard output,
// warnings and traces to standard error.  A refused line's warning starts
// with "<script>:<line number>: ", the script as it was named ("-" for
// standard input).
//
// With --svg the state-space scene is drawn into that file and each window
// of the model into a file beside it, named after the window; --json-table,
// --text and --matlab write the stored results' JSON table, text forms and
// Matlab forms; --json-log every setting change as the run goes.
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
// Every output file is checked before the first line runs (OutputFiles.h):
// none may be a script, the plug-in or another output, name a folder, or
// lie in a folder that is missing or cannot be written.  The files written
// at the end replace earlier ones only once complete.
//
// Exit status:
//   0  every line ran;
//   1  a line was refused (the run goes on), the plug-in's set-up failed, an
//      input could not be read in full or an output (standard output and
//      standard error too) could not be written;
//   2  the command line is malformed, or the plug-in, a script or an output
//      file cannot be opened or is refused as above; no line has run.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Debug.h>
#include <tessik/Log.h>
#include <tessik/Notifier.h>
#include "cli/EndOutputs.h"
#include "cli/JSONLogFile.h"
#include "cli/Options.h"
#include "cli/OutputFiles.h"
#include "cli/PlugIn.h"
#include "commands/LineReport.h"
#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/Model.h"
#include "framework/model/ModelExtra.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "framework/windows/WaveManifoldPlotWindow.h"
#include "gui/GuiSession.h"
#include "notifier/InfoMessage.h"

#ifndef NERIN_DEFAULT_PLUGIN
#error "NERIN_DEFAULT_PLUGIN must name the plug-in built with this program"
#endif

namespace {

constexpr int kRefused = 1;   // exit status: a line refused, an output lost
constexpr int kUnusable = 2;  // exit status: nothing could run

// Input text as messages show it.
std::string shown(std::string const& text) { return LineReport::shown(text); }

// Writes each posted info text to standard error as "INFO: <text>" when
// the command line asks for the INFO level (or finer) with -v.  The texts
// posted are copies of setting changes that the echo already shows, so
// without -v they would show each change twice.
class InfoPrinter : public Subscriber {
 public:
  explicit InfoPrinter(bool shown) : shown_(shown) { subscribe(InfoMessage::infoNotifier()); }
  void receive(Publisher&) override {
    if (!shown_ || !tlog::enabled(tlog::Verbosity_INFO)) return;
    std::string const& text = InfoMessage::infoNotifier().values()[0];
    std::cerr << "INFO: " << text << (text.empty() || text.back() != '\n' ? "\n" : "");
  }
  std::string subscriberId() const override { return "nerin info printer"; }

 private:
  bool shown_;
};

// The host's objects and commands for the model; false after a message
// when the plug-in's set-up failed (what was enrolled before stays usable).
bool buildModelObjects(Model& model, Nerin& host, IOControl const& io) {
  try {
    setupModelObjects(model, host, io);
    return true;
  } catch (std::exception const& e) {
    std::cerr << "nerin: the plug-in's set-up failed: " << typeid(e).name() << ": " << e.what() << "\n";
  }
  return false;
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

// With --json-log, sends every setting change to the log as one line (kept
// until the log begins).
void startJSONLog(Options const& options, std::optional<JSONLogFile>& jsonLog) {
  if (options.jsonLog.empty()) return;
  jsonLog.emplace(options.jsonLog);
  NotifierJSONHandler::handler_ = [&jsonLog](std::string name, nlohmann::json const& value) {
    jsonLog->write(name, value);
  };
}

// Finds the model's 3-D window for --svg and checks its picture's name
// against the other outputs; false after a message when it is refused.
bool planWindowPicture(Options const& options, Model& model, Nerin& host, IOControl const& io,
                       WindowPictures& pictures) {
  if (options.svg.empty() || !host.hasResults()) return true;
  try {
    if (auto found = model.modelExtra(host, io).modelExtraView3dWindow()) pictures.window = &found->get();
  } catch (std::exception const&) {
    // Reported by the set-up already.
  }
  if (pictures.window != nullptr) pictures.windowPicture = windowPicturePath(options.svg, pictures.window->title());
  return checkOutputs(options, pictures.all());
}

// With --gui: the windows, shown, and their screenshots' names checked
// against the other outputs; false after a message when one is refused.
bool openGui(Options const& options, Nerin& host, IOControl const& io, CommandInterpreter& interpreter,
             std::unique_ptr<GuiSession>& gui, WindowPictures& pictures) {
  if (!options.gui || options.commands) return true;
  gui = std::make_unique<GuiSession>(host, io, interpreter);
  if (!options.screenshot.empty()) {
    for (ScreenWindow const* screen : gui->windows())
      pictures.screenshots.push_back(windowPicturePath(options.screenshot, screen->title()));
    if (!checkOutputs(options, pictures.all())) return false;
  }
  gui->show();
  return true;
}

// Loads the plug-in, builds the host around its model and runs the scripts
// (and the GUI), then writes the outputs of the end; the exit status.
int runModel(Options const& options, std::vector<Script>& scripts, std::optional<JSONLogFile>& jsonLog) {
  int failure = 0;
  Model* model = loadModel(options.plugin, kUnusable, kRefused, failure);
  if (model == nullptr) return failure;
  IOControl io(options.gui);
  InfoPrinter infoPrinter(options.verbosityGiven);
  Nerin host(*model, io);
  int status = buildModelObjects(*model, host, io) ? 0 : kRefused;
  WindowPictures pictures;
  if (!planWindowPicture(options, *model, host, io, pictures)) return kUnusable;
  CommandInterpreter interpreter(host);
  std::unique_ptr<GuiSession> gui;
  if (!openGui(options, host, io, interpreter, gui, pictures)) return kUnusable;
  // Every output is checked: the log begins.
  if (jsonLog && !jsonLog->begin()) return kUnusable;
  if (options.commands) {
    listCommands(host);
    scripts.clear();
  }
  if (!runScripts(interpreter, scripts)) status = kRefused;
  if (gui) {
    if (gui->run(interpreter, 0, options.exitWhenShown) != 0) status = kRefused;
    if (!writeGuiOutputs(options, *gui, pictures)) status = kRefused;
  }
  if (!writeEndOutputs(options, host, pictures)) status = kRefused;
  return status;
}

// Closes the JSON log (later changes, at exit, go nowhere) and flushes
// standard output; the exit status, made kRefused by a failed write when it
// was 0.
int closeRun(std::optional<JSONLogFile>& jsonLog, int status) {
  NotifierJSONHandler::handler_ = doNothing;
  if (jsonLog && !jsonLog->close() && status == 0) status = kRefused;
  if (!flushStandardOutput() && status == 0) status = kRefused;
  // A warning that could not be written is an output lost too; there is no
  // stream left to say so.
  if (!standardErrorWritten() && status == 0) status = kRefused;
  return status;
}

int run(int argc, char** argv) {
  Options options;
  options.plugin = NERIN_DEFAULT_PLUGIN;
  if (!parseOptions(argc, argv, options)) {
    std::cerr << "usage: nerin [options] [script ...]; nerin --help lists the options\n";
    return kUnusable;
  }
  if (options.help) {
    writeUsage(std::cout, NERIN_DEFAULT_PLUGIN);
    return flushStandardOutput() ? 0 : kRefused;
  }
  if (!displayReady(options) || !checkOutputs(options)) return kUnusable;
  startLogging(options);
  std::vector<Script> scripts;
  if (!openScripts(options, scripts)) return kUnusable;
  std::optional<JSONLogFile> jsonLog;
  startJSONLog(options, jsonLog);
  return closeRun(jsonLog, runModel(options, scripts, jsonLog));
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
