// JSONWriter: a JSON value written token by token, so that one
// writeJSON(writer, x) per type gives its text and its nlohmann value.  The
// tokens make one whole value (objects, arrays, scalars, whole nlohmann
// values); members come in ascending byte order of their names, none twice
// (nlohmann's order).  A broken token order stops the program.
//
// JSONText streams the text to a std::ostream in the layout of nlohmann's
// dump with one blank per level.  A finite double has the fewest digits
// that read back to it (std::to_chars), ".0" after an integral one so that
// a typed reader reads a double; a NaN or an infinity is null.  Strings are
// escaped as nlohmann's dump with error_handler_t::replace escapes them.
// JSONBuilder builds the nlohmann value: a NaN stays a NaN, integers keep
// their signedness.  jsonValue(x) and to_json (for a type of the global
// namespace without its own) give the nlohmann value of a type with a
// writeJSON; writeJSONValue and writeJSONObject write values and objects.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <ranges>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class JSONWriter {
 public:
  virtual ~JSONWriter() = default;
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

  bool complete() const { return begun_ && open_ == 0; }  // one whole value is written

 protected:
  // The token order, checked by both writers.  Where a value goes: the top,
  // the member of the last key, an array's first or a later element.
  enum class Slot { top, member, firstElement, nextElement };
  Slot beginValue();
  void openLevel(bool object);
  bool closeLevel(bool object);          // whether it held nothing
  bool beginKey(std::string_view name);  // whether it is the first
  std::size_t depth() const { return open_; }
  std::string const& lastKey() const { return levels_[open_ - 1].lastKey; }

 private:
  struct Level {  // an open object or array, kept for the next at its depth
    bool object = false;
    bool empty = true;
    std::string lastKey;
  };
  std::vector<Level> levels_;
  std::size_t open_ = 0;  // levels_[0, open_) are open
  bool afterKey_ = false;
  bool begun_ = false;
};

template <class T>
concept JSONWritable = requires(JSONWriter& writer, T const& x) {
  writeJSON(writer, x);
};

class JSONText final : public JSONWriter {
 public:
  explicit JSONText(std::ostream& out);  // out outlives the writer
  void beginObject() override { open(true, '{'); }
  void endObject() override { close(true, '}'); }
  void beginArray() override { open(false, '['); }
  void endArray() override { close(false, ']'); }
  void key(std::string_view name) override;
  void number(double x) override;
  void integer(std::int64_t n) override { digits(n); }
  void unsignedInteger(std::uint64_t n) override { digits(n); }
  void boolean(bool b) override { scalar(b ? "true" : "false"); }
  void string(std::string_view text) override;
  void value(nlohmann::json const& v) override;

 private:
  // Into the stream's buffer; a short write makes the stream bad, and a
  // failed buffer gets nothing more (a file's may write past its end then).
  void put(std::string_view bytes) {
    if (!out_.bad() && buffer_->sputn(bytes.data(), std::ssize(bytes)) != std::ssize(bytes))
      out_.setstate(std::ios_base::badbit);
  }
  void put(char c) { put(std::string_view(&c, 1)); }
  template <class Integer>
  void digits(Integer n) {
    char text[24];
    scalar({text, std::to_chars(text, text + sizeof text, n).ptr});
  }
  void startValue();
  void scalar(std::string_view text);
  void open(bool object, char bracket);
  void close(bool object, char bracket);
  void newLine(bool first);
  void quoted(std::string_view text);

  std::ostream& out_;
  std::streambuf* buffer_;
};

class JSONBuilder final : public JSONWriter {
 public:
  nlohmann::json take() &&;  // the complete value
  void beginObject() override { open(nlohmann::json::object()); }
  void endObject() override { close(true); }
  void beginArray() override { open(nlohmann::json::array()); }
  void endArray() override { close(false); }
  void key(std::string_view name) override { beginKey(name); }
  void number(double x) override { place(x); }
  void integer(std::int64_t n) override { place(n); }
  void unsignedInteger(std::uint64_t n) override { place(n); }
  void boolean(bool b) override { place(b); }
  void string(std::string_view text) override { place(std::string(text)); }
  void value(nlohmann::json const& v) override { place(v); }

 private:
  nlohmann::json& place(nlohmann::json v);
  void open(nlohmann::json container);
  void close(bool object);

  nlohmann::json root_;
  std::vector<nlohmann::json*> open_;  // the containers being written, outermost first
};

template <JSONWritable T>
nlohmann::json jsonValue(T const& x) {
  JSONBuilder builder;
  writeJSON(builder, x);
  return std::move(builder).take();
}

template <JSONWritable T>
  requires std::is_class_v<T>
void to_json(nlohmann::json& j, T const& x) { j = jsonValue(x); }

// writeJSONValue is found for the items by their writer's namespace.
template <std::ranges::range Range>
void writeJSONArray(JSONWriter& writer, Range const& items) {
  writer.beginArray();
  for (auto const& item : items) writeJSONValue(writer, item);
  writer.endArray();
}

template <class T>
void writeJSONValue(JSONWriter& writer, T const& x) {
  if constexpr (std::is_same_v<T, bool>) {
    writer.boolean(x);
  } else if constexpr (std::is_floating_point_v<T>) {
    writer.number(x);
  } else if constexpr (std::is_integral_v<T>) {
    std::is_signed_v<T> ? writer.integer(x) : writer.unsignedInteger(x);
  } else if constexpr (std::is_convertible_v<T const&, std::string_view>) {
    writer.string(x);
  } else if constexpr (JSONWritable<T>) {
    writeJSON(writer, x);
  } else {
    writeJSONArray(writer, x);
  }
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
