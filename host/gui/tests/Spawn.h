// Test helper: runs a program in a folder of its own with a chosen
// environment and standard streams, and returns its exit status (-1 when
// it did not exit normally).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace gui_test {

struct Run {
  std::vector<std::string> args;
  std::filesystem::path dir;
  std::filesystem::path in = "/dev/null";
  // Variables to set (a value) or remove (none); the rest is inherited.
  std::map<std::string, std::optional<std::string>> env;
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string readText(std::filesystem::path const& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A fresh folder for one test.
inline std::filesystem::path workFolder(std::string const& name) {
  const std::filesystem::path work =
      std::filesystem::path(::testing::TempDir()) / ("nerin_gui_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  return work;
}

inline void run(Run& r) {
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (!r.env.count(entry.substr(0, entry.find('=')))) variables.push_back(entry);
  }
  for (auto const& [name, value] : r.env)
    if (value) variables.push_back(name + "=" + *value);
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (std::string& a : r.args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const std::filesystem::path out = r.dir / ".stdout", err = r.dir / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, r.in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, r.dir.c_str());
  pid_t pid = 0;
  int const spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  r.status = -1;
  int status = 0;
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.out = readText(out);
  r.err = readText(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
}

}  // namespace gui_test
