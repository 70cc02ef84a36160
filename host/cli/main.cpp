// nerin: the command-line host.  It loads a model plug-in, builds the host
// main object around the plug-in's model and runs command scripts.
//
//   nerin [options] [script ...]
//
// Scripts run in the order given; without any, commands come from standard
// input.  Echo lines go to standard output, warnings and traces to standard
// error.  Exit status: 0 after a normal run, 1 when the plug-in, a script
// or an output file cannot be used, 2 for a malformed command line.
#include <dlfcn.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/CommandInterpreter.h"
#include "framework/IOControl.h"
#include "framework/Model.h"
#include "framework/Nerin.h"
#include "framework/PlugInEntry.h"
#include "grafon/Space.h"
#include "grafon/SvgRenderer.h"
#include "results/JSONTable.h"
#include "tessik/Debug.h"
#include "tessik/DynLib.h"
#include "tessik/Notifier.h"

#ifndef NERIN_DEFAULT_PLUGIN
#error "NERIN_DEFAULT_PLUGIN must name the plug-in built with this program"
#endif

namespace {

struct Options {
  std::string plugin = NERIN_DEFAULT_PLUGIN;
  bool verbosityGiven = false;
  std::string jsonLog;
  std::string jsonTable;
  std::string svg;
  bool help = false;
  std::vector<std::string> scripts;
};

void usage(std::ostream& os) {
  os << "usage: nerin [options] [script ...]\n"
        "\n"
        "Loads a model plug-in and runs the command lines of the scripts, in order,\n"
        "or of standard input when no script is given.  A line is a command name,\n"
        "alone or followed by ':' and its arguments; '% name[: args]' and '$ name'\n"
        "switch a debug name on and off; blank lines and lines starting with '#'\n"
        "are skipped.\n"
        "\n"
        "options:\n"
        "  --plugin PATH      the model plug-in (default: " NERIN_DEFAULT_PLUGIN
        ")\n"
        "  -v LEVEL           log verbosity on standard error: OFF, FATAL, ERROR,\n"
        "                     WARNING, INFO or an integer (also -v=LEVEL, -vN); the\n"
        "                     log starts with the first debug name otherwise\n"
        "  --json-log FILE    write every setting change as one JSON line\n"
        "                     {\"name\": ..., \"value\": ...} (NaN as null)\n"
        "  --json-table FILE  write the JSON table of the stored results at the end\n"
        "  --svg FILE         write the state-space scene as an SVG picture at the end\n"
        "  --help             show this text\n";
}

// Reads the options; false (with a message) for a malformed command line.
bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        std::cerr << "nerin: option " << arg << " needs a value\n";
        return false;
      }
      into = argv[++i];
      return true;
    };
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--plugin") {
      if (!value(options.plugin)) return false;
    } else if (arg == "--json-log") {
      if (!value(options.jsonLog)) return false;
    } else if (arg == "--json-table") {
      if (!value(options.jsonTable)) return false;
    } else if (arg == "--svg") {
      if (!value(options.svg)) return false;
    } else if (arg.rfind("-v", 0) == 0 && (arg.size() == 2 || !std::isalpha(static_cast<unsigned char>(arg[2])))) {
      // The logging layer reads the level itself (Debug::init recorded the
      // arguments); here it is only stepped over.
      options.verbosityGiven = true;
      if (arg.size() == 2) {
        if (i + 1 >= argc) {
          std::cerr << "nerin: option -v needs a value\n";
          return false;
        }
        ++i;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::cerr << "nerin: unknown option " << arg << "\n";
      return false;
    } else {
      options.scripts.push_back(arg);
    }
  }
  return true;
}

bool openOutput(const std::string& path, std::ofstream& file) {
  file.open(path);
  if (!file) {
    std::cerr << "nerin: cannot write '" << path << "': " << std::strerror(errno) << "\n";
    return false;
  }
  return true;
}

// Opens the plug-in for good (it is never closed: its code stays in use
// until the process ends) and returns its model, or nullptr after a
// message.
Model* loadModel(const std::string& path) {
  static DynLib plugin;
  plugin.path = path;
  plugin.openDynLib();
  if (plugin.handle == nullptr) {
    const char* error = dlerror();
    std::cerr << "nerin: cannot load the plug-in '" << path << "': " << (error ? error : "unknown error") << "\n";
    return nullptr;
  }
  // Global binding, so that libraries loaded later resolve against the
  // plug-in too.
  if (dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL) == nullptr) {
    const char* error = dlerror();
    std::cerr << "nerin: cannot make the plug-in '" << path << "' global: " << (error ? error : "unknown error")
              << "\n";
    return nullptr;
  }
  dlerror();
  void* symbol = plugin.getSymbol(setupModelSymbol);
  if (symbol == nullptr) {
    const char* error = dlerror();
    std::cerr << "nerin: the plug-in '" << path << "' has no entry " << setupModelSymbol << ": "
              << (error ? error : "null symbol") << "\n";
    return nullptr;
  }
  auto entry = reinterpret_cast<Model& (*)()>(symbol);
  try {
    return &entry();
  } catch (const std::exception& e) {
    std::cerr << "nerin: the plug-in '" << path << "' could not make its model: " << typeid(e).name() << ": "
              << e.what() << "\n";
    return nullptr;
  }
}

bool writeJSONTable(const std::string& path) {
  std::ofstream file;
  if (!openOutput(path, file)) return false;
  nlohmann::json table = nlohmann::json::array();
  for (const JSONTable::Entry& entry : JSONTable::table())
    table.push_back(nlohmann::json{{"label", entry.first}, {"value", entry.second}});
  file << table.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  file.close();
  if (!file) {
    std::cerr << "nerin: cannot write '" << path << "'\n";
    return false;
  }
  return true;
}

int run(int argc, char** argv) {
  Debug::init(argc, argv, true);

  Options options;
  if (!parse(argc, argv, options)) {
    usage(std::cerr);
    return 2;
  }
  if (options.help) {
    usage(std::cout);
    return 0;
  }
  // With -v the log starts now, at the level asked for; otherwise it starts
  // with the first debug name.
  if (options.verbosityGiven) Debug::init(0, nullptr, false);

  std::vector<std::unique_ptr<std::ifstream>> scripts;
  for (const std::string& path : options.scripts) {
    // A first look tells an unreadable file (a directory, say) from an
    // empty one.
    auto script = std::make_unique<std::ifstream>(path);
    if (*script) script->peek();
    if (!*script && !script->eof()) {
      std::cerr << "nerin: cannot read the script '" << path << "': " << std::strerror(errno) << "\n";
      return 1;
    }
    script->clear();
    scripts.push_back(std::move(script));
  }

  std::ofstream jsonLog;
  if (!options.jsonLog.empty()) {
    if (!openOutput(options.jsonLog, jsonLog)) return 1;
    NotifierJSONHandler::handler_ = [&jsonLog](std::string name, nlohmann::json const& value) {
      const nlohmann::json line{{"name", std::move(name)}, {"value", value}};
      jsonLog << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n" << std::flush;
    };
  }

  int status = 0;
  if (Model* model = loadModel(options.plugin)) {
    IOControl io(false);
    Nerin host(*model, io);
    CommandInterpreter interpreter(host);
    if (scripts.empty()) {
      interpreter.run(std::cin);
    } else {
      for (std::size_t i = 0; i < scripts.size(); ++i) {
        interpreter.run(*scripts[i]);
        if (scripts[i]->bad()) {
          std::cerr << "nerin: reading the script '" << options.scripts[i] << "' failed\n";
          status = 1;
        }
      }
    }

    if (!options.jsonTable.empty() && !writeJSONTable(options.jsonTable)) status = 1;
    if (!options.svg.empty()) {
      // The picture shows the model's plotting domain.
      grafon::SvgOptions picture;
      const Domain<2>& domain = model->modelDomain();
      picture.view = {domain.lower().data_[0], domain.lower().data_[1], domain.upper().data_[0],
                      domain.upper().data_[1]};
      picture.title = host.sourceScene().space().name();
      if (!grafon::write_svg(host.sourceScene(), options.svg, nullptr, picture)) {
        std::cerr << "nerin: cannot write '" << options.svg << "'\n";
        status = 1;
      }
    }
  } else {
    status = 1;
  }

  // The log file closes with this function; later changes (at exit) go
  // nowhere.
  NotifierJSONHandler::handler_ = doNothing;
  if (jsonLog.is_open()) {
    jsonLog.close();
    if (!jsonLog) {
      std::cerr << "nerin: cannot write '" << options.jsonLog << "'\n";
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "nerin: " << typeid(e).name() << ": " << e.what() << "\n";
    return 1;
  }
}
