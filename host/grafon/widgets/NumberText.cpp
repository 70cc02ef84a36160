/*
 * Converts doubles to text and back for number entries. numberText gives the shortest text that
 * reads back exactly, and rounds it to a digit count only when that text has more significant
 * digits. numberValue accepts only a whole number text and yields NaN otherwise.
 */
#include "grafon/widgets/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace grafon {

namespace {

// The significant digits of a decimal text: from the first non-zero digit
// of the mantissa to its last non-zero digit.
int significantDigits(std::string const& text) {
  int first = -1;
  int last = -1;
  int position = 0;
  for (char const c : text) {
    // Only the mantissa counts, and position advances on digits only, so '-', '.' and '+' are
    // skipped: "0.0012345678901" gives 11.
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (c != '0') {
      if (first < 0) first = position;
      last = position;
    }
    ++position;
  }
  // A text with no non-zero digit, such as "0", counts as one digit.
  return first < 0 ? 1 : last - first + 1;
}

}  // namespace

std::string numberText(double value, int digits) {
  if (std::isnan(value)) return "nan";
  char buffer[64];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, r.ptr);
  // With 3 digits, 2/3 ("0.6666666666666666", 16 digits) becomes "0.667", while "100" has one
  // significant digit and stays.
  if (std::isfinite(value) && digits > 0 && significantDigits(text) > digits) {
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    text.assign(buffer, r.ptr);
  }
  return text;
}

double numberValue(char const* text) {
  char* end = nullptr;
  double const value = std::strtod(text, &end);
  if (end == text) return std::numeric_limits<double>::quiet_NaN();
  while (std::isspace(static_cast<unsigned char>(*end))) ++end;
  return *end == '\0' ? value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace grafon
