// Case conversion and white-space trimming.
#include <tessik/stringUtil.h>

#include <cctype>

namespace {

// The six characters treated as white space; every other byte, including any non-ASCII byte, is
// kept by the trimming.
char const* const whiteSpace = " \t\f\v\n\r";

template <class Map>
std::string mapBytes(std::string const& s, Map map) {
  std::string result = s;
  // Each byte goes through unsigned char first, because std::toupper and std::tolower accept only
  // unsigned-char values or EOF, and a negative char would be out of that range.
  for (char& c : result) c = static_cast<char>(map(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

std::string toUpper(std::string const& s) {
  return mapBytes(s, [](unsigned char c) { return std::toupper(c); });
}

std::string toLower(std::string const& s) {
  return mapBytes(s, [](unsigned char c) { return std::tolower(c); });
}

std::string stripSurroundingWhiteSpace(std::string const& s) {
  const std::string::size_type first = s.find_first_not_of(whiteSpace);
  if (first == std::string::npos) return std::string();
  const std::string::size_type last = s.find_last_not_of(whiteSpace);
  // For "  ab \n", first is 2 and last is 3, giving substr(2, 2) = "ab".
  return s.substr(first, last - first + 1);
}
