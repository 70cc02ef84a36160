/*
 * Escapes a text for FLTK: each character in doubled is written twice, and each one in quoted gets
 * a backslash before it. So fltkMenuText turns "a/b" into "a\/b" and "x&y" into "x&&y".
 */
#include "grafon/widgets/FltkText.h"

namespace grafon {

namespace {

std::string escaped(std::string_view text, std::string_view doubled, std::string_view quoted) {
  std::string out;
  out.reserve(text.size());
  for (char const c : text) {
    if (quoted.find(c) != std::string_view::npos) out += '\\';
    if (doubled.find(c) != std::string_view::npos) out += c;
    out += c;
  }
  return out;
}

}  // namespace

std::string fltkLabel(std::string_view text) { return escaped(text, "@", ""); }

std::string fltkButtonLabel(std::string_view text) { return escaped(text, "@&", ""); }

std::string fltkMenuText(std::string_view text) { return escaped(text, "@&", "/\\_"); }

}  // namespace grafon
