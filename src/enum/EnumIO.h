// EnumIO<E>: the display names of an enumeration (the entry at index i names
// the enumerator of value i) and a description of the enumeration as a whole,
// plus the text and JSON conversions shared by every enumeration with a table.
//
// A table is declared next to its enumeration:
//
//     enum class Colour : std::int32_t { Red, Green };
//     template <> inline constexpr bool hasEnumNames<Colour> = true;
//     template <> const std::vector<std::string>& EnumIO<Colour>::enum_names();
//     template <> const std::string& EnumIO<Colour>::description();
//
// and defined in one source file, each list a function-local static made on
// first use (the description uniquely owned), by
//
//     ENUM_IO_TABLE(Colour, "Colour", "Red", "Green")
//
// The conversions apply only to enumerations that set
// hasEnumNames, so they never catch other enumerations or collide with other
// stream operators.
//
//   os << e   writes the display name; a value outside the table raises
//             std::out_of_range and writes nothing.
//   is >> e   reads one word; a name in any letter case (the first match in
//             index order wins), else a signed integer read from the start of
//             the word (the rest of the word is ignored) that must be a valid
//             index.  Anything else adds failbit to is and keeps e.
//   writeJSON the JSON string of the display name, to any writer of JSON
//             tokens; to_json the same nlohmann value.
//
// readWholeEnum(is, e) is the strict form that settings and point types are
// read with: one word that is a whole display name (any letter case) or a
// whole index in range (decimal digits only).  A word with anything after
// the name or the digits ("1x", "1e400", "0.9", "7SaddleSaddle") adds
// failbit to is and keeps e.
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include <tessik/stringUtil.h>

template <class E>
class EnumIO {
 public:
  EnumIO() = delete;
  static std::vector<std::string> const& enum_names();
  static std::string const& description();
};

template <class E>
inline constexpr bool hasEnumNames = false;

// The definitions of EnumIO<E>'s two lists: the description, then the
// display names in index order.
#define ENUM_IO_TABLE(E, DESCRIPTION, ...)                                                                   \
  template <>                                                                                                \
  std::vector<std::string> const& EnumIO<E>::enum_names() {                                                  \
    static const std::vector<std::string> names{__VA_ARGS__};                                                \
    return names;                                                                                            \
  }                                                                                                          \
  template <>                                                                                                \
  std::string const& EnumIO<E>::description() {                                                              \
    static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>(DESCRIPTION); \
    return *text;                                                                                            \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && hasEnumNames<E>;

// The index of a value: its bits taken as unsigned, so that a negative value
// lands far outside every table.
template <NamedEnum E>
std::size_t enumIndex(E value) {
  using Unsigned = std::make_unsigned_t<std::underlying_type_t<E>>;
  return static_cast<std::size_t>(static_cast<Unsigned>(value));
}

template <NamedEnum E>
std::string const& enumName(E value) {
  return EnumIO<E>::enum_names().at(enumIndex(value));
}

template <NamedEnum E>
std::ostream& operator<<(std::ostream& os, const E& value) {
  return os << enumName(value);
}

template <NamedEnum E>
std::istream& operator>>(std::istream& is, E& value) {
  std::string word;
  is >> word;
  if (is.fail() || is.bad()) return is;
  word = toUpper(word);

  std::vector<std::string> const& names = EnumIO<E>::enum_names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (toUpper(names[i]) == word) {
      value = static_cast<E>(i);
      return is;
    }
  }

  std::istringstream indexStream(word);
  std::int32_t index = 0;
  indexStream >> index;
  if (indexStream.fail() || index < 0 || static_cast<std::size_t>(index) >= names.size()) {
    is.setstate(std::ios::failbit);
    return is;
  }
  value = static_cast<E>(index);
  return is;
}

template <NamedEnum E>
std::istream& readWholeEnum(std::istream& is, E& value) {
  std::string word;
  is >> word;
  if (is.fail() || is.bad()) return is;
  const std::string upper = toUpper(word);
  std::vector<std::string> const& names = EnumIO<E>::enum_names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (toUpper(names[i]) == upper) {
      value = static_cast<E>(i);
      return is;
    }
  }
  bool const digits =
      std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
  std::size_t index = 0;
  char const* const end = word.data() + word.size();
  const std::from_chars_result read = std::from_chars(word.data(), end, index);
  if (!digits || read.ec != std::errc() || read.ptr != end || index >= names.size()) {
    is.setstate(std::ios::failbit);
    return is;
  }
  value = static_cast<E>(index);
  return is;
}

// The JSON string of the display name.  Json is complete where the
// conversion is used.
template <class Writer, NamedEnum E>
void writeJSON(Writer& writer, const E& value) {
  writer.string(enumName(value));
}

template <NamedEnum E, class Json = nlohmann::json>
void to_json(nlohmann::json& j, const E& value) {
  Json& out = j;
  out = enumName(value);
}
