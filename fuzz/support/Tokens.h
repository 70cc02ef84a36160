// Independent readings of setting texts, the oracles of the fuzz targets:
// the words of a text, and which word forms a setting command must accept.
//
//   words(text)         the maximal runs of bytes that are not white space
//                       (" \t\n\v\f\r");
//   plainCount(w, n)    w is decimal digits only and names a count <= n;
//   plainReal(w, v)     w is [+-](digits[.digits] | .digits)[(e|E)[+-]digits]
//                       and its value (strtod) does not overflow; the value
//                       may still be an underflow's 0 or subnormal;
//   plainInt(w, v)      w is [+-]digits within the range of int;
//   enumIndex(names, w) the index that w names: a name in any ASCII letter
//                       case (the first in table order), else a signed
//                       32-bit integer at the start of w that is a valid
//                       index; nothing otherwise;
//   wholeEnumIndex(names, w)
//                       the index that w names as a setting command reads
//                       it: a name in any ASCII letter case, else w is
//                       decimal digits only and a valid index; nothing
//                       otherwise.
#pragma once

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) result.emplace_back(text.substr(start, i - start));
  }
  return result;
}

inline bool plainCount(std::string const& word, std::uint64_t size, std::uint64_t& count) {
  if (word.empty()) return false;
  std::uint64_t value = 0;
  for (char c : word) {
    if (!isDigit(c)) return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > size) return false;
  }
  count = value;
  return true;
}

// The number of digits at text[i...].
inline std::size_t digitRun(std::string const& text, std::size_t i) {
  std::size_t n = 0;
  while (i + n < text.size() && isDigit(text[i + n])) ++n;
  return n;
}

inline bool plainReal(std::string const& word, double& value) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  const std::size_t whole = digitRun(word, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < word.size() && word[i] == '.') {
    fraction = digitRun(word, i + 1);
    i += 1 + fraction;
  }
  if (whole == 0 && fraction == 0) return false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < word.size() && (word[j] == '+' || word[j] == '-')) ++j;
    const std::size_t exponent = digitRun(word, j);
    if (exponent == 0) return false;
    i = j + exponent;
  }
  if (i != word.size()) return false;
  value = std::strtod(word.c_str(), nullptr);
  return !std::isinf(value);
}

inline bool plainInt(std::string const& word, int& value) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  const std::size_t n = digitRun(word, i);
  if (n == 0 || i + n != word.size()) return false;
  errno = 0;
  long long const v = std::strtoll(word.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

inline std::optional<std::size_t> enumIndex(std::vector<std::string> const& names, std::string const& word) {
  auto const upper = [](std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
  };
  const std::string wanted = upper(word);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (upper(names[i]) == wanted) return i;

  std::size_t i = 0;
  bool const negative = i < word.size() && word[i] == '-';
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  const std::size_t n = digitRun(word, i);
  if (n == 0) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (std::size_t k = 0; k < n; ++k) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(word[i + k] - '0');
    if (magnitude > (std::uint64_t{1} << 31)) return std::nullopt;  // outside int32 either way
  }
  if (negative) return magnitude == 0 ? std::optional<std::size_t>(0) : std::nullopt;
  if (magnitude >= names.size()) return std::nullopt;
  return static_cast<std::size_t>(magnitude);
}

inline std::optional<std::size_t> wholeEnumIndex(std::vector<std::string> const& names, std::string const& word) {
  if (!word.empty() && digitRun(word, 0) == word.size()) return enumIndex(names, word);  // a whole index
  auto const sameIgnoringCase = [](std::string const& a, std::string const& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
      const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
      if (fold(a[k]) != fold(b[k])) return false;
    }
    return true;
  };
  for (std::size_t i = 0; i < names.size(); ++i)
    if (sameIgnoringCase(names[i], word)) return i;  // a whole name
  return std::nullopt;
}

}  // namespace fuzz
