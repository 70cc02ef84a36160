// Shortening of long texts for traces.
#include <tessik/truncate.h>

#include <cstdint>
#include <sstream>

namespace {

constexpr std::uint64_t defaultLimit = 250;

// The unsigned number at the start of the text; "-1" reads as the largest
// value, which turns shortening off.
std::uint64_t readLimit(std::string const& limitText) {
  if (limitText.empty()) return defaultLimit;
  std::istringstream in(limitText);
  std::uint64_t limit = 0;
  if (!(in >> limit)) return defaultLimit;
  return limit;
}

}  // namespace

std::string truncate(std::string const& s, std::string limitText) {
  const std::uint64_t limit = readLimit(limitText);
  if (limit >= s.size()) return s;
  const std::string::size_type head = limit / 2;  // < s.size() / 2 here
  return s.substr(0, head) + " ... " + s.substr(s.size() - (head + 1));
}
