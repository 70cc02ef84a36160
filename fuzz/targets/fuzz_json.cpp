// Fuzz target of the JSON writers (JSONText, JSONBuilder).
//
// One input describes a JSON value: objects and arrays nested up to
// maxDepth, keys and strings of any bytes (ill-formed UTF-8, control bytes,
// quotes and backslashes among them), some of them a piece repeated into a
// long text, doubles of every kind (NaN and the infinities included),
// integers of both signs, booleans, and subtrees handed over whole as
// nlohmann values.  The value is built as an nlohmann::json first, the
// oracle; its tokens (keys in the object's own order) then go to both
// writers.  The properties:
//   - JSONText's text parses to the value, number for number: to what
//     nlohmann's own text of the value parses to (a NaN or an infinity as
//     null, ill-formed UTF-8 replaced), and the writer says it is complete;
//   - JSONBuilder builds a value that nlohmann dumps to the same text as
//     the oracle.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Check.h>
#include "results/JSONWriter.h"
#include "support/ByteSource.h"

namespace {

using nlohmann::json;

constexpr int maxDepth = 6;
constexpr std::size_t maxMembers = 12;

std::string dumped(json const& value) { return value.dump(1, ' ', false, json::error_handler_t::replace); }

// A text of the input, or, one time in four, a short piece of it repeated
// up to 2048 times.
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

// The tokens of value, a subtree now and then handed over whole.
void write(JSONWriter& writer, json const& value, fuzz::ByteSource& whole) {
  std::uint8_t const how = (value.is_object() || value.is_array()) ? whole.byte() % 8 : 7;
  if (how == 0) {
    writer.value(value);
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
  std::ostringstream text;
  {
    fuzz::ByteSource whole(data, size);
    JSONText writer(text);
    write(writer, value, whole);
    TESSIK_CHECK(writer.complete(), "JSONText: the value is not complete after its last token");
  }
  TESSIK_CHECK(json::parse(text.str()) == json::parse(expected), "JSONText: the text parses to another value");

  fuzz::ByteSource whole(data, size);
  JSONBuilder builder;
  write(builder, value, whole);
  TESSIK_CHECK(dumped(std::move(builder).take()) == expected, "JSONBuilder: the value differs from nlohmann's");
  return 0;
}
