// JSONWriter: a JSON value written token by token, so that one function per
// type, writeJSON(JSONWriter&, T const&), gives both the value's text and
// its nlohmann::json value.
//
// The tokens form one whole value: beginObject, then per member key(name)
// followed by the member's value, then endObject; beginArray, the elements'
// values, endArray; a scalar (number, integer, unsignedInteger, boolean,
// string) or a whole nlohmann value (value).  The members of an object come
// in ascending order of their names, byte by byte, with no name twice: the
// order in which nlohmann::json keeps (and writes) an object's members.
//
// JSONText writes the text that
//     nlohmann::json::dump(1, ' ', false, nlohmann::json::error_handler_t::replace)
// writes for the same value: an empty object or array as "{}" or "[]";
// otherwise the opening bracket, then per member or element a newline, one
// blank per level of nesting it stands at, the member's quoted name and
// ": ", the value, with a "," between two of them, and after the last a
// newline, the container's blanks and the closing bracket.  A number is
// written with the bytes of nlohmann's own conversion (jsonNumberText), so
// with the digits its dump writes (digits that read back to the same
// double, ".0" after an integral value), a NaN or an infinity as null; a
// string with its escapes, an ill-formed UTF-8 sequence replaced by
// U+FFFD.  A broken token order (a member without a key, a key out of
// order, a second value) stops the program.
//
// shaped(shape, numbers, strings) writes a value of a fixed form with its
// holes filled (results/JSONShape.h): by default its tokens one by one;
// JSONText writes the text between the holes in whole pieces.
//
// JSONBuilder builds the nlohmann::json value: a double stays a double (a
// NaN stays a NaN), integers keep their signedness.
//
// jsonValue(x) gives the nlohmann value of anything with a writeJSON; such
// a type of the global namespace also converts to nlohmann::json (to_json
// below), through jsonValue.  writeJSONValue writes one value: a bool, a
// floating-point number, an integer or a string by its token, a type with a
// writeJSON by it, any other range as an array (writeJSONArray, each item
// by writeJSONValue).  writeJSONObject(writer, name, value, ...) writes an
// object of the named members, each value by writeJSONValue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "results/JSONShape.h"

class JSONWriter {
 public:
  virtual ~JSONWriter();

  virtual void beginObject() = 0;
  virtual void endObject() = 0;
  virtual void beginArray() = 0;
  virtual void endArray() = 0;
  virtual void key(std::string_view name) = 0;
  virtual void number(double x) = 0;
  virtual void integer(std::int64_t n) = 0;
  virtual void unsignedInteger(std::uint64_t n) = 0;
  virtual void boolean(bool b) = 0;
  virtual void string(std::string_view text) = 0;
  virtual void value(nlohmann::json const& v) = 0;
  // The shape's tokens, numbers[i] in its i-th number hole and strings[j]
  // in its j-th string hole.
  virtual void shaped(JSONShape const& shape, std::span<double const> numbers,
                      std::span<std::string_view const> strings);
};

template <class T>
concept JSONWritable = requires(JSONWriter& writer, T const& x) {
  writeJSON(writer, x);
};

class JSONText final : public JSONWriter {
 public:
  // The bytes the writer's buffer holds; a token of at most this many
  // bytes is written into it whole.
  static constexpr std::size_t bufferSize = 8192;

  // Appends the text to out, which must outlive the writer.  The text is
  // gathered in a buffer of the writer's own and is all in out once the
  // value is whole.
  explicit JSONText(std::string& out);
  JSONText(JSONText const&) = delete;
  JSONText& operator=(JSONText const&) = delete;

  // One whole value is written.
  bool complete() const;

  void beginObject() override;
  void endObject() override;
  void beginArray() override;
  void endArray() override;
  void key(std::string_view name) override;
  void number(double x) override;
  void integer(std::int64_t n) override;
  void unsignedInteger(std::uint64_t n) override;
  void boolean(bool b) override;
  void string(std::string_view text) override;
  void value(nlohmann::json const& v) override;
  void shaped(JSONShape const& shape, std::span<double const> numbers,
              std::span<std::string_view const> strings) override;

 private:
  friend class JSONShape;  // records a form's text through hole()

  // A shape's text at one depth: its pieces between the holes, end to end,
  // followed by formPadding bytes that no piece holds (so that a piece is
  // copied in whole 16-byte words), and where each hole stands in it.
  struct Form {
    std::uint64_t shape = 0;
    std::size_t depth = 0;
    std::string text;
    std::vector<std::size_t> holeAt;
  };
  static constexpr std::size_t formPadding = 16;

  // An object or array being written.  Levels are kept when closed, so
  // that a level's key copy keeps its storage for the next container.
  struct Level {
    bool object = false;
    bool empty = true;
    // The object's last key: at keyAt of the whole text (out's bytes, then
    // the buffer's) as it is (a plain name), or a copy.
    bool keyInText = false;
    std::size_t keyAt = 0;
    std::size_t keySize = 0;
    std::string keyCopy;
  };

  std::string_view lastKey(Level const& level) const;
  // The buffer's next byte, with room for n <= bufferSize more after it.
  char* room(std::size_t n) {
    if (static_cast<std::size_t>(buffer_ + bufferSize - at_) < n) flush();
    return at_;
  }
  void advance(char* end) { at_ = end; }
  void put(char c) {
    *room(1) = c;
    ++at_;
  }
  void put(std::string_view bytes);
  void flush();

  void beginValue();
  void endValue();
  void open(bool object, char bracket);
  void close(bool object, char bracket);
  void indent(std::size_t levels);
  void newLine(bool first);
  void quoted(std::string_view text);
  void numberText(double x);
  // The text nlohmann wrote for a value of its own, placed here.
  void placed(std::string_view text);
  // A value left empty: its separator and line start in an array, then
  // nothing; where the value stands in the whole text.
  std::size_t hole();
  // The shape's form at the depth of the next value.
  Form const& form(JSONShape const& shape) {
    if (lastForm_ < forms_.size() && forms_[lastForm_].shape == shape.id() && forms_[lastForm_].depth == open_)
      return forms_[lastForm_];
    return newForm(shape);
  }
  Form const& newForm(JSONShape const& shape);
  void piece(char const* from, std::size_t n);

  std::string& text_;
  std::vector<Level> levels_;
  std::size_t open_ = 0;  // levels_[0, open_) are open
  bool afterKey_ = false;
  bool values_ = false;  // the top value has begun
  std::vector<Form> forms_;
  std::size_t lastForm_ = 0;  // the form of the last shaped value
  char* at_;                  // the buffer's next byte
  char buffer_[bufferSize];
};

class JSONBuilder final : public JSONWriter {
 public:
  // The complete value.
  nlohmann::json take() &&;

  void beginObject() override;
  void endObject() override;
  void beginArray() override;
  void endArray() override;
  void key(std::string_view name) override;
  void number(double x) override;
  void integer(std::int64_t n) override;
  void unsignedInteger(std::uint64_t n) override;
  void boolean(bool b) override;
  void string(std::string_view text) override;
  void value(nlohmann::json const& v) override;

 private:
  nlohmann::json& place(nlohmann::json v);
  void close(bool object);

  nlohmann::json root_;
  std::vector<nlohmann::json*> open_;  // the containers being written, outermost first
  std::string key_;
  bool afterKey_ = false;
  bool placed_ = false;
};

template <JSONWritable T>
nlohmann::json jsonValue(T const& x) {
  JSONBuilder builder;
  writeJSON(builder, x);
  return std::move(builder).take();
}

template <JSONWritable T>
void to_json(nlohmann::json& j, T const& x) {
  j = jsonValue(x);
}

template <std::ranges::range Range>
void writeJSONArray(JSONWriter& writer, Range const& items);

template <class T>
void writeJSONValue(JSONWriter& writer, T const& x) {
  if constexpr (std::is_same_v<T, bool>) {
    writer.boolean(x);
  } else if constexpr (std::is_floating_point_v<T>) {
    writer.number(x);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    writer.integer(x);
  } else if constexpr (std::is_integral_v<T>) {
    writer.unsignedInteger(x);
  } else if constexpr (std::is_convertible_v<T const&, std::string_view>) {
    writer.string(x);
  } else if constexpr (JSONWritable<T>) {
    writeJSON(writer, x);
  } else {
    writeJSONArray(writer, x);
  }
}

template <std::ranges::range Range>
void writeJSONArray(JSONWriter& writer, Range const& items) {
  writer.beginArray();
  for (auto const& item : items) writeJSONValue(writer, item);
  writer.endArray();
}

inline void writeJSONMembers(JSONWriter&) {}

template <class T, class... Rest>
void writeJSONMembers(JSONWriter& writer, std::string_view name, T const& value, Rest const&... rest) {
  writer.key(name);
  writeJSONValue(writer, value);
  writeJSONMembers(writer, rest...);
}

template <class... Members>
void writeJSONObject(JSONWriter& writer, Members const&... members) {
  static_assert(sizeof...(Members) % 2 == 0, "writeJSONObject takes names and values in pairs");
  writer.beginObject();
  writeJSONMembers(writer, members...);
  writer.endObject();
}
