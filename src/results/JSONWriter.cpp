// JSONWriter's two writers: the text as nlohmann::json writes it, and the
// nlohmann::json value.
#include "results/JSONWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include <tessik/Check.h>
#include "results/JSONNumber.h"

JSONWriter::~JSONWriter() = default;

namespace {

// Bytes that nlohmann writes as they are inside a string: printable ASCII
// but the quote and the backslash.
constexpr std::array<bool, 256> plainBytes = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c <= 0x7e; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

bool plain(std::string_view text) {
  bool all = true;
  for (char c : text) all &= plainBytes[static_cast<unsigned char>(c)];
  return all;
}

// a < b, byte by byte as unsigned chars (std::string_view's order), inline:
// object keys are short and mostly differ in their first bytes.
bool before(std::string_view a, std::string_view b) {
  std::size_t const n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  return a.size() < b.size();
}

// ",\n" and the blanks of the deepest line start written in one piece.
constexpr std::string_view lineStart = ",\n                              ";

}  // namespace

// ---- JSONText ----------------------------------------------------------------

JSONText::JSONText(std::string& out) : text_(out) {}

bool JSONText::complete() const { return values_ && open_ == 0; }

void JSONText::indent(std::size_t levels) {
  static constexpr std::string_view blanks = "                                ";
  for (; levels > blanks.size(); levels -= blanks.size()) text_.append(blanks);
  text_.append(blanks.substr(0, levels));
}

// A new line at the indentation of open_ levels, after a "," unless it
// starts a container's first member or element.
void JSONText::newLine(bool first) {
  if (open_ > lineStart.size() - 2) {
    text_.append(first ? "\n" : ",\n");
    indent(open_);
    return;
  }
  text_.append(lineStart.substr(first ? 1 : 0, open_ + (first ? 1 : 2)));
}

std::string_view JSONText::Level::lastKey(std::string const& text) const {
  return keyInText ? std::string_view(text).substr(keyAt, keySize) : std::string_view(keyCopy);
}

// Before a value: inside an array, the separator and the indentation of an
// element; inside an object, nothing, after the member's key.
void JSONText::beginValue() {
  if (open_ == 0) {
    TESSIK_CHECK(!values_, "a second JSON value after a whole one");
    values_ = true;
    return;
  }
  Level& level = levels_[open_ - 1];
  if (level.object) {
    TESSIK_CHECK(afterKey_, "a member of a JSON object without its key");
    afterKey_ = false;
    return;
  }
  newLine(level.empty);
  level.empty = false;
}

void JSONText::open(bool object, char bracket) {
  beginValue();
  text_.push_back(bracket);
  if (open_ == levels_.size()) levels_.emplace_back();
  Level& level = levels_[open_++];
  level.object = object;
  level.empty = true;
}

void JSONText::close(bool object, char bracket) {
  TESSIK_CHECK(open_ > 0 && levels_[open_ - 1].object == object, "a JSON container closed that is not open");
  TESSIK_CHECK(!afterKey_, "a JSON object closed after a key without its value");
  bool const empty = levels_[open_ - 1].empty;
  --open_;
  if (!empty) newLine(true);
  text_.push_back(bracket);
}

void JSONText::beginObject() { open(true, '{'); }
void JSONText::endObject() { close(true, '}'); }
void JSONText::beginArray() { open(false, '['); }
void JSONText::endArray() { close(false, ']'); }

void JSONText::key(std::string_view name) {
  TESSIK_CHECK(open_ > 0 && levels_[open_ - 1].object && !afterKey_, "a JSON key outside an object's members");
  Level& level = levels_[open_ - 1];
  TESSIK_CHECK(level.empty || before(level.lastKey(text_), name),
               "JSON object members out of ascending order of their names");
  bool const first = level.empty;
  level.empty = false;
  afterKey_ = true;
  // Most keys are short plain names at a shallow depth: their whole line
  // start, quoted name and ": " in one piece.
  static constexpr std::size_t shortName = 48;
  if (open_ <= lineStart.size() - 2 && name.size() <= shortName && plain(name)) {
    std::array<char, lineStart.size() + shortName + 4> line;
    std::string_view const start = lineStart.substr(first ? 1 : 0, open_ + (first ? 1 : 2));
    char* end = std::copy(start.begin(), start.end(), line.data());
    *end++ = '"';
    end = std::copy(name.begin(), name.end(), end);
    end = std::copy_n("\": ", 3, end);
    level.keyAt = text_.size() + start.size() + 1;
    level.keySize = name.size();
    level.keyInText = true;
    text_.append(line.data(), static_cast<std::size_t>(end - line.data()));
    return;
  }
  level.keyCopy.assign(name);
  level.keyInText = false;
  newLine(first);
  quoted(name);
  text_.append(": ");
}

void JSONText::number(double x) {
  beginValue();
  if (!std::isfinite(x)) {
    text_.append("null");
    return;
  }
  // The bytes of nlohmann's own conversion, the one its dump uses.
  std::array<char, jsonNumberRoom> digits;
  char const* const end = jsonNumberText(digits.data(), x);
  text_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void JSONText::integer(std::int64_t n) {
  beginValue();
  std::array<char, std::numeric_limits<std::int64_t>::digits10 + 3> digits;
  char const* const end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  text_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void JSONText::unsignedInteger(std::uint64_t n) {
  beginValue();
  std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 2> digits;
  char const* const end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  text_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void JSONText::boolean(bool b) {
  beginValue();
  text_.append(b ? "true" : "false");
}

void JSONText::string(std::string_view text) {
  beginValue();
  quoted(text);
}

void JSONText::quoted(std::string_view text) {
  if (plain(text)) {
    text_.push_back('"');
    text_.append(text);
    text_.push_back('"');
    return;
  }
  text_.append(nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JSONText::value(nlohmann::json const& v) {
  beginValue();
  placed(v.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// nlohmann wrote the text of a value of its own: each line after the first
// is indented by the levels of nesting the value stands at here.  A newline
// stands only between lines: inside a string it is written as an escape.
void JSONText::placed(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t newline = text.find('\n'); newline != std::string_view::npos; newline = text.find('\n', start)) {
    text_.append(text.substr(start, newline + 1 - start));
    indent(open_);
    start = newline + 1;
  }
  text_.append(text.substr(start));
}

// ---- JSONBuilder -------------------------------------------------------------

nlohmann::json JSONBuilder::take() && {
  TESSIK_CHECK(placed_ && open_.empty(), "a JSON value is taken before it is whole");
  return std::move(root_);
}

// Puts a value where the next one goes: the root, the next element of the
// array being written, or the member of the key just given.
nlohmann::json& JSONBuilder::place(nlohmann::json v) {
  if (open_.empty()) {
    TESSIK_CHECK(!placed_, "a second JSON value after a whole one");
    placed_ = true;
    root_ = std::move(v);
    return root_;
  }
  nlohmann::json& container = *open_.back();
  if (container.is_object()) {
    TESSIK_CHECK(afterKey_, "a member of a JSON object without its key");
    afterKey_ = false;
    return container.get_ref<nlohmann::json::object_t&>().emplace(std::move(key_), std::move(v)).first->second;
  }
  auto& elements = container.get_ref<nlohmann::json::array_t&>();
  elements.push_back(std::move(v));
  return elements.back();
}

void JSONBuilder::close(bool object) {
  TESSIK_CHECK(!open_.empty() && open_.back()->is_object() == object, "a JSON container closed that is not open");
  TESSIK_CHECK(!afterKey_, "a JSON object closed after a key without its value");
  open_.pop_back();
}

void JSONBuilder::beginObject() { open_.push_back(&place(nlohmann::json::object())); }
void JSONBuilder::endObject() { close(true); }
void JSONBuilder::beginArray() { open_.push_back(&place(nlohmann::json::array())); }
void JSONBuilder::endArray() { close(false); }

void JSONBuilder::key(std::string_view name) {
  TESSIK_CHECK(!open_.empty() && open_.back()->is_object() && !afterKey_, "a JSON key outside an object's members");
  auto const& members = open_.back()->get_ref<nlohmann::json::object_t const&>();
  TESSIK_CHECK(members.empty() || members.rbegin()->first < name,
               "JSON object members out of ascending order of their names");
  key_.assign(name);
  afterKey_ = true;
}

void JSONBuilder::number(double x) { place(x); }
void JSONBuilder::integer(std::int64_t n) { place(n); }
void JSONBuilder::unsignedInteger(std::uint64_t n) { place(n); }
void JSONBuilder::boolean(bool b) { place(b); }
void JSONBuilder::string(std::string_view text) { place(std::string(text)); }
void JSONBuilder::value(nlohmann::json const& v) { place(v); }
