#include "cli/OutputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

#include "cli/Options.h"
#include "commands/LineReport.h"

namespace {

namespace fs = std::filesystem;

std::string shown(std::string const& text) { return LineReport::shown(text); }

// What a name denotes: an existing file by its device and inode; a file
// not there yet by its folder's device and inode and its name in it; a name
// whose folder is not there either by its normalised absolute path.
struct FileId {
  enum class Kind { file, inFolder, path } kind = Kind::path;
  dev_t device = 0;
  ino_t inode = 0;
  fs::path name;

  bool operator==(FileId const& other) const {
    return kind == other.kind && device == other.device && inode == other.inode && name == other.name;
  }
};

// An existing file, or one not there yet in an existing folder.
std::optional<FileId> identifyInFolder(fs::path const& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) return FileId{FileId::Kind::file, status.st_dev, status.st_ino, {}};
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  if (::stat(folder.c_str(), &status) == 0)
    return FileId{FileId::Kind::inFolder, status.st_dev, status.st_ino, path.filename()};
  return std::nullopt;
}

// A name through a folder that is not there ("sub/../x") means what it
// reads as.
FileId identify(std::string const& path) {
  if (std::optional<FileId> const id = identifyInFolder(path)) return *id;
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  fs::path const normal = (error ? fs::path(path) : absolute).lexically_normal();
  if (std::optional<FileId> const id = identifyInFolder(normal)) return *id;
  return {FileId::Kind::path, 0, 0, normal};
}

// The folder a file of that name is made in.
fs::path folderOf(fs::path const& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// Whether a file can be made in the folder: 0, or the errno of the try.
int probeFolder(fs::path const& folder) {
  std::string name = (folder / ".nerin-probe-XXXXXX").string();
  int const fd = ::mkstemp(name.data());
  if (fd < 0) return errno;
  ::close(fd);
  ::unlink(name.c_str());
  return 0;
}

// Why an output cannot be written, or nothing when it can (as far as can be
// told before writing).
std::optional<std::string> unwritable(std::string const& path) {
  fs::path const given(path);
  std::string const last = given.filename().string();
  if (last.empty() || last == "." || last == "..") return "it names a folder, not a file";
  std::error_code error;
  fs::file_status const status = fs::status(given, error);
  if (fs::is_directory(status)) return "it is a folder";
  bool const exists = fs::exists(status);
  if (exists && ::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
  // A device or a pipe is written in place; any other file is made anew in
  // the folder of the file it names.
  if (exists && !fs::is_regular_file(status)) return std::nullopt;
  fs::path const target = exists ? fs::canonical(given, error) : given;
  fs::path const folder = folderOf(error ? given : target);
  if (!fs::is_directory(folder, error)) return "its folder '" + shown(folder.string()) + "' does not exist";
  if (int const failure = probeFolder(folder)) return std::strerror(failure);
  return std::nullopt;
}

mode_t newFileMode() {
  mode_t const mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

int failureOr(int error) { return error != 0 ? error : EIO; }

}  // namespace

bool checkOutputs(Options const& options, std::vector<std::string> const& furtherOutputs) {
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
  // A standard stream that is a regular file is written (or read) in
  // place; an output replacing it would lose what it holds.  A pipe or a
  // terminal stays an output's to write into.
  auto const takeStream = [&taken](int fd, std::string what) {
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
      taken.push_back({std::move(what), FileId{FileId::Kind::file, status.st_dev, status.st_ino, {}}});
  };
  if (standardInput) takeStream(0, "the script '-' (standard input)");
  takeStream(1, "standard output");
  takeStream(2, "standard error");

  const std::pair<char const*, std::string const*> outputs[] = {
      {"--json-log", &options.jsonLog}, {"--json-table", &options.jsonTable},
      {"--text", &options.text},        {"--matlab", &options.matlab},
      {"--svg", &options.svg},          {"--dump-widgets", &options.dumpWidgets}};
  std::vector<std::pair<std::string, std::string const*>> named;
  for (auto const& [option, path] : outputs) named.emplace_back(option, path);
  for (std::string const& further : furtherOutputs) named.emplace_back("the window picture", &further);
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
    if (std::optional<std::string> const why = unwritable(*path)) {
      std::cerr << "nerin: " << what << " cannot be written: " << *why << "\n";
      return false;
    }
    taken.push_back({what, id});
  }
  return true;
}

std::string windowPicturePath(std::string const& beside, std::string const& title) {
  std::string name;
  for (char c : title.substr(0, title.find(':'))) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '-')
      name += '-';
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  if (name.empty()) name = "window";
  const fs::path path(beside);
  return (path.parent_path() / (path.stem().string() + "-" + name + path.extension().string())).string();
}

void cannotWrite(std::string const& path, int error) {
  std::cerr << "nerin: cannot write '" << shown(path) << "'";
  if (error != 0) std::cerr << ": " << std::strerror(error);
  std::cerr << "\n";
}

int replaceFile(std::string const& path, std::function<int(std::string const& file)> const& write) {
  struct stat status {};
  bool const exists = ::stat(path.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) return write(path);

  std::error_code error;
  fs::path const target = exists ? fs::canonical(path, error) : fs::path(path);
  if (error) return error.value();
  std::string temporary = (folderOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
  int const fd = ::mkstemp(temporary.data());
  if (fd < 0) return errno;
  int failure = ::fchmod(fd, exists ? status.st_mode & 07777 : newFileMode()) == 0 ? 0 : errno;
  ::close(fd);
  if (failure == 0) failure = write(temporary);
  if (failure == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) ::unlink(temporary.c_str());
  return failure;
}

int replaceFileWithStream(std::string const& path, std::function<void(std::ostream&)> const& write) {
  return replaceFile(path, [&write](std::string const& file) {
    std::ofstream os(file, std::ios::binary | std::ios::trunc);
    if (!os) return failureOr(errno);
    errno = 0;
    write(os);
    os.flush();
    int const error = errno;
    if (!os) return failureOr(error);
    os.close();
    return os ? 0 : failureOr(errno);
  });
}

bool writeOutput(std::string const& path, std::function<void(std::ostream&)> const& write) {
  int const error = replaceFileWithStream(path, write);
  if (error != 0) cannotWrite(path, error);
  return error == 0;
}
