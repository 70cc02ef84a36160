// LineReport: one location and one refusal count per process (function-local
// statics, shared by the host and the plug-in).
#include "commands/LineReport.h"

#include <cstdio>
#include <iostream>
#include <utility>

namespace LineReport {
namespace {

std::string& currentLocation() {
  static std::string location;
  return location;
}

std::size_t& refusalCount() {
  static std::size_t count = 0;
  return count;
}

// The length of the valid UTF-8 sequence that starts text[i], or 0.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  auto const byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char const c = byte(i);
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;
  // Lead bytes C0, C1 and F5 to FF give 0, so overlong two-byte forms and code points above
  // U+10FFFF are refused; the narrowed second-byte ranges below also refuse overlong three- and
  // four-byte forms, surrogates (ED A0 to BF) and F4 90 and above.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is not valid, so its bytes are escaped one by one.
  if (i + n > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return n;
}

}  // namespace

void setLocation(std::string location) { currentLocation() = std::move(location); }

std::string const& location() { return currentLocation(); }

void refuse(std::string_view text) {
  ++refusalCount();
  std::string line;
  if (!currentLocation().empty()) line = currentLocation() + ": ";
  line += "WARNING: ";
  line += text;
  line += '\n';
  // The whole line is built first and written with one insertion, then flushed.
  std::cerr << line << std::flush;
}

std::size_t refusals() { return refusalCount(); }

std::string shown(std::string_view text) {
  constexpr std::size_t limit = 200;
  bool const cut = text.size() > limit;
  // The limit counts bytes: a multi-byte sequence split at byte 200 fails utf8Length and shows as
  // \xNN escapes.
  std::string_view kept = text.substr(0, limit);
  std::string out;
  out.reserve(kept.size() + 8);
  for (std::size_t i = 0; i < kept.size();) {
    unsigned char const c = static_cast<unsigned char>(kept[i]);
    if (c == '\\') {
      out += "\\\\";
      ++i;
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = c >= 0x80 ? utf8Length(kept, i) : 0; n > 0) {
      out.append(kept.substr(i, n));
      i += n;
    } else {
      // Room for a backslash, "x", two hex digits and the terminating NUL.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      ++i;
    }
  }
  if (cut) out += "...";
  return out;
}

// Scopes that nest restore in reverse order, each putting back the location that was current when
// it began.
LocationScope::LocationScope(std::string location) : saved_(currentLocation()) {
  currentLocation() = std::move(location);
}

LocationScope::~LocationScope() { currentLocation() = std::move(saved_); }

}  // namespace LineReport
