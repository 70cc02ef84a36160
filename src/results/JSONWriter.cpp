// JSONWriter's token order; its writers of the text and of the nlohmann value.
#include "results/JSONWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <tessik/Check.h>

// The returned slot drives separators. At depth 0 only one value is allowed. Inside an object, the
// pending key is consumed. Inside an array, the level's empty flag is cleared, so the first
// element is told apart from later ones, which need a leading comma.
JSONWriter::Slot JSONWriter::beginValue() {
  if (open_ == 0) {
    TESSIK_CHECK(!begun_, "a second JSON value after a whole one");
    begun_ = true;
    return Slot::top;
  }
  Level& level = levels_[open_ - 1];
  if (level.object) {
    TESSIK_CHECK(afterKey_, "a member of a JSON object without its key");
    afterKey_ = false;
    return Slot::member;
  }
  return std::exchange(level.empty, false) ? Slot::firstElement : Slot::nextElement;
}

// levels_ only grows. A reused level may still hold a lastKey from an earlier container at the
// same depth. Resetting empty here makes beginKey skip comparing against that stale name.
void JSONWriter::openLevel(bool object) {
  if (open_ == levels_.size()) levels_.emplace_back();
  levels_[open_].object = object;
  levels_[open_++].empty = true;
}

// A key still waiting for its value blocks the close. The result tells the text writer whether to
// put the bracket on a new line.
bool JSONWriter::closeLevel(bool object) {
  TESSIK_CHECK(open_ > 0 && levels_[open_ - 1].object == object, "a JSON container closed that is not open");
  TESSIK_CHECK(!afterKey_, "a JSON object closed after a key without its value");
  return levels_[--open_].empty;
}

// Names must strictly ascend, so a repeated name fails too. For example, "b" after "a" passes, but
// "a" after "a" stops. The first key of an object skips the comparison.
bool JSONWriter::beginKey(std::string_view name) {
  TESSIK_CHECK(open_ > 0 && levels_[open_ - 1].object && !afterKey_, "a JSON key outside an object's members");
  Level& level = levels_[open_ - 1];
  TESSIK_CHECK(level.empty || std::string_view(level.lastKey) < name,
               "JSON object members out of ascending order of their names");
  level.lastKey.assign(name);
  afterKey_ = true;
  return std::exchange(level.empty, false);
}

JSONText::JSONText(std::ostream& out) : out_(out), buffer_(out.rdbuf()) {
  TESSIK_CHECK(buffer_ != nullptr, "a JSON text into a stream without a buffer");
}

// A new line at the depth of the open levels, after "," but for a first one.
void JSONText::newLine(bool first) {
  // start is ",\n" followed by blanks. A first line takes the substring from the newline, a later
  // one from the comma. At depth 2, first gives "\n  " and later gives ",\n  ". Depths beyond the
  // literal's blanks get the remaining blanks one at a time.
  static constexpr std::string_view start = ",\n                                                                ";
  std::size_t const blanks = std::min(depth(), start.size() - 2);
  put(start.substr(first ? 1 : 0, (first ? 1 : 2) + blanks));
  for (std::size_t more = depth() - blanks; more > 0; --more) put(' ');
}

void JSONText::startValue() {
  // A top value or a member needs no line of its own: a member follows its key's ": " on the same
  // line.
  if (Slot const slot = beginValue(); slot != Slot::top && slot != Slot::member) newLine(slot == Slot::firstElement);
}

void JSONText::scalar(std::string_view text) {
  startValue();
  put(text);
}
void JSONText::string(std::string_view text) {
  startValue();
  quoted(text);
}

void JSONText::open(bool object, char bracket) {
  startValue();
  put(bracket);
  openLevel(object);
}

void JSONText::close(bool object, char bracket) {
  // closeLevel has already lowered the depth, so a non-empty container closes on a new line at the
  // outer indentation. An empty one closes right after its opening bracket, giving {} or [].
  if (!closeLevel(object)) newLine(true);
  put(bracket);
}

void JSONText::key(std::string_view name) {
  newLine(beginKey(name));
  quoted(name);
  put(": ");
}

void JSONText::number(double x) {
  if (!std::isfinite(x)) return scalar("null");
  char text[std::numeric_limits<double>::max_digits10 + 10];  // sign, point, exponent, ".0"
  // Two bytes are held back for ".0". For example, 3.0 gives "3", which becomes "3.0", while
  // "1e+20" already has an 'e' and is left as it is.
  char* end = std::to_chars(text, text + sizeof text - 2, x).ptr;
  if (std::none_of(text, end, [](char c) { return c == '.' || c == 'e'; })) end = std::copy_n(".0", 2, end);
  scalar({text, end});
}

// Printable ASCII but '"' and '\\' as it is, any other string as nlohmann escapes it.
void JSONText::quoted(std::string_view text) {
  // Only plain printable ASCII takes the direct path. Anything else goes through nlohmann's dump
  // with replace, so ill-formed UTF-8 is substituted rather than thrown on.
  bool const plain = std::all_of(text.begin(), text.end(), [](char c) {
    auto const byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\';
  });
  if (!plain)
    return put(nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  put('"');
  put(text);
  put('"');
}

void JSONText::value(nlohmann::json const& v) {
  using Type = nlohmann::json::value_t;
  switch (v.type()) {
    case Type::object:
      beginObject();
      // nlohmann's default object is a std::map, so items come in ascending name order, as
      // beginKey requires.
      for (auto const& [name, member] : v.items()) {
        key(name);
        value(member);
      }
      return endObject();
    case Type::array:
      beginArray();
      for (nlohmann::json const& element : v) value(element);
      return endArray();
    case Type::string: return string(v.get_ref<std::string const&>());
    case Type::boolean: return boolean(v.get<bool>());
    case Type::number_integer: return integer(v.get<std::int64_t>());
    case Type::number_unsigned: return unsignedInteger(v.get<std::uint64_t>());
    case Type::number_float: return number(v.get<double>());
    case Type::binary: TESSIK_CHECK(false, "a JSON value of binary data has no text here"); return;
    case Type::null:
    case Type::discarded: return scalar("null");
  }
}

nlohmann::json JSONBuilder::take() && {
  TESSIK_CHECK(complete(), "a JSON value is taken before it is whole");
  return std::move(root_);
}

// Puts a value where the next one goes: the root, a member or an element.
nlohmann::json& JSONBuilder::place(nlohmann::json v) {
  switch (beginValue()) {
    case Slot::top: return root_ = std::move(v);
    case Slot::member:
      // Keys strictly ascend, so emplace always inserts a new member. The reference returned
      // points at the stored member.
      return open_.back()->get_ref<nlohmann::json::object_t&>().emplace(lastKey(), std::move(v)).first->second;
    default: return open_.back()->get_ref<nlohmann::json::array_t&>().emplace_back(std::move(v));
  }
}

void JSONBuilder::open(nlohmann::json container) {
  bool const object = container.is_object();
  // Only the innermost open container gains members, and its parents are left alone until it
  // closes. So the pointers kept in open_ stay valid while in use.
  open_.push_back(&place(std::move(container)));
  openLevel(object);
}

void JSONBuilder::close(bool object) {
  closeLevel(object);
  open_.pop_back();
}
