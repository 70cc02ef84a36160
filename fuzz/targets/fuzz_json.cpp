// Fuzz target of the JSON writers (JSONText, JSONBuilder).
//
// One input describes a JSON value: objects and arrays nested up to
// maxDepth, keys and strings of any bytes (ill-formed UTF-8, control bytes,
// quotes and backslashes among them), some of them a piece repeated so that
// a text runs over the writer's buffer, doubles of every kind (NaN and the
// infinities included), integers of both signs, booleans, and subtrees
// handed over whole as nlohmann values or, when their scalars are numbers
// and strings only, written through their JSONShape (shaped).  The value is built as an
// nlohmann::json first, the oracle; its tokens (keys in the object's own
// order) then go to both writers.  The properties:
//   - JSONText writes exactly what nlohmann's dump(1, ' ', false, replace)
//     writes for the value, and says it is complete;
//   - JSONBuilder builds a value that nlohmann dumps to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Check.h>
#include "results/JSONShape.h"
#include "results/JSONWriter.h"
#include "support/ByteSource.h"

namespace {

using nlohmann::json;

constexpr int maxDepth = 6;
constexpr std::size_t maxMembers = 12;

std::string dumped(json const& value) { return value.dump(1, ' ', false, json::error_handler_t::replace); }

// A text of the input, or, one time in four, a short piece of it repeated
// up to 2048 times (past the 8 kB buffer of JSONText).
std::string textOf(fuzz::ByteSource& in) {
  std::uint8_t const how = in.byte();
  std::string piece = in.text(64);
  if (how % 4 != 0 || piece.empty()) return piece;
  std::size_t const times = 1 + (std::size_t{in.byte()} << 3);
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t k = 0; k < times; ++k) text += piece;
  return text;
}

json valueOf(fuzz::ByteSource& in, int depth) {
  std::uint8_t const kind = in.byte();
  switch (depth < maxDepth ? kind % 8 : 2 + kind % 6) {
    case 0: {
      json object = json::object();
      std::size_t const members = in.byte() % (maxMembers + 1);
      for (std::size_t k = 0; k < members && !in.empty(); ++k) object[textOf(in)] = valueOf(in, depth + 1);
      return object;
    }
    case 1: {
      json array = json::array();
      std::size_t const elements = in.byte() % (maxMembers + 1);
      for (std::size_t k = 0; k < elements && !in.empty(); ++k) array.push_back(valueOf(in, depth + 1));
      return array;
    }
    case 2:
    case 3: return in.real();
    case 4: return textOf(in);
    case 5: return static_cast<std::int64_t>(in.u64());
    case 6: return in.u64();
    default: return (in.byte() & 1) != 0;
  }
}

// Whether every scalar of value is a double or a string: a shape's holes.
bool shapeable(json const& value) {
  if (value.is_structured()) {
    for (json const& element : value)
      if (!shapeable(element)) return false;
    return true;
  }
  return value.is_number_float() || value.is_string();
}

// The tokens of value one by one, and its scalars in their order.
void tokens(JSONWriter& writer, json const& value, std::vector<double>& numbers,
            std::vector<std::string_view>& strings) {
  if (value.is_object()) {
    writer.beginObject();
    for (auto const& [name, member] : value.items()) {
      writer.key(name);
      tokens(writer, member, numbers, strings);
    }
    writer.endObject();
  } else if (value.is_array()) {
    writer.beginArray();
    for (json const& element : value) tokens(writer, element, numbers, strings);
    writer.endArray();
  } else if (value.is_string()) {
    strings.push_back(value.get_ref<std::string const&>());
    writer.string(strings.back());
  } else {
    numbers.push_back(value.get<double>());
    writer.number(numbers.back());
  }
}

// The tokens of value, a subtree now and then handed over whole or
// written through its shape.
void write(JSONWriter& writer, json const& value, fuzz::ByteSource& whole) {
  std::uint8_t const how = (value.is_object() || value.is_array()) ? whole.byte() % 8 : 7;
  if (how == 0) {
    writer.value(value);
    return;
  }
  if (how == 1 && shapeable(value)) {
    std::vector<double> numbers;
    std::vector<std::string_view> strings;
    JSONShape const shape([&](JSONWriter& w) { tokens(w, value, numbers, strings); });
    writer.shaped(shape, numbers, strings);
    return;
  }
  switch (value.type()) {
    case json::value_t::object:
      writer.beginObject();
      for (auto const& [name, member] : value.items()) {
        writer.key(name);
        write(writer, member, whole);
      }
      writer.endObject();
      return;
    case json::value_t::array:
      writer.beginArray();
      for (json const& element : value) write(writer, element, whole);
      writer.endArray();
      return;
    case json::value_t::number_float: writer.number(value.get<double>()); return;
    case json::value_t::number_integer: writer.integer(value.get<std::int64_t>()); return;
    case json::value_t::number_unsigned: writer.unsignedInteger(value.get<std::uint64_t>()); return;
    case json::value_t::boolean: writer.boolean(value.get<bool>()); return;
    case json::value_t::string: writer.string(value.get_ref<std::string const&>()); return;
    default: writer.value(value); return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  fuzz::ByteSource in(data, size);
  json const value = valueOf(in, 0);
  std::string const expected = dumped(value);

  // The same choices of whole subtrees for both writers.
  std::string text;
  {
    fuzz::ByteSource whole(data, size);
    JSONText writer(text);
    write(writer, value, whole);
    TESSIK_CHECK(writer.complete(), "JSONText: the value is not complete after its last token");
  }
  TESSIK_CHECK(text == expected, "JSONText: the text differs from nlohmann's");

  fuzz::ByteSource whole(data, size);
  JSONBuilder builder;
  write(builder, value, whole);
  TESSIK_CHECK(dumped(std::move(builder).take()) == expected, "JSONBuilder: the value differs from nlohmann's");
  return 0;
}
