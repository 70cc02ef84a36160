// Case conversion and white-space trimming.
#include "tessik/stringUtil.h"

#include <cctype>

namespace {

const char* const whiteSpace = " \t\f\v\n\r";

template <class Map>
std::string mapBytes(const std::string& s, Map map) {
  std::string result = s;
  for (char& c : result) c = static_cast<char>(map(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

std::string toUpper(const std::string& s) {
  return mapBytes(s, [](unsigned char c) { return std::toupper(c); });
}

std::string toLower(const std::string& s) {
  return mapBytes(s, [](unsigned char c) { return std::tolower(c); });
}

std::string stripSurroundingWhiteSpace(const std::string& s) {
  const std::string::size_type first = s.find_first_not_of(whiteSpace);
  if (first == std::string::npos) return std::string();
  const std::string::size_type last = s.find_last_not_of(whiteSpace);
  return s.substr(first, last - first + 1);
}
