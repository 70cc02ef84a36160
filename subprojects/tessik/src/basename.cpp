// The last component of a path, with '/' and '\\' both as separators.
#include <tessik/basename.h>

namespace {
char const* const separators = "/\\";
}

std::string basename(std::string path) {
  if (path.empty()) return ".";
  const std::string::size_type end = path.find_last_not_of(separators);
  if (end == std::string::npos) return "/";
  path.erase(end + 1);
  const std::string::size_type separator = path.find_last_of(separators);
  if (separator == std::string::npos) return path;
  return path.substr(separator + 1);
}
