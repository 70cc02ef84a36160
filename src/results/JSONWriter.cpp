// JSONWriter's two writers: the text as nlohmann::json writes it, and the
// nlohmann::json value.
#include "results/JSONWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <emmintrin.h>

#include <tessik/Check.h>
#include "results/JSONNumber.h"

JSONWriter::~JSONWriter() = default;

namespace {

void checkHoles(JSONShape const& shape, std::span<double const> numbers, std::span<std::string_view const> strings) {
  TESSIK_CHECK(numbers.size() == shape.numberHoles() && strings.size() == shape.stringHoles(),
               "a shaped JSON value with other counts of numbers or strings than its shape's holes");
}

}  // namespace

void JSONWriter::shaped(JSONShape const& shape, std::span<double const> numbers,
                        std::span<std::string_view const> strings) {
  checkHoles(shape, numbers, strings);
  auto key = shape.keys().begin();
  auto number = numbers.begin();
  auto string = strings.begin();
  for (JSONShape::Token const token : shape.tokens()) {
    switch (token) {
      case JSONShape::Token::beginObject: beginObject(); break;
      case JSONShape::Token::endObject: endObject(); break;
      case JSONShape::Token::beginArray: beginArray(); break;
      case JSONShape::Token::endArray: endArray(); break;
      case JSONShape::Token::key: this->key(*key++); break;
      case JSONShape::Token::number: this->number(*number++); break;
      case JSONShape::Token::string: this->string(*string++); break;
    }
  }
}

namespace {

// Bytes that nlohmann writes as they are inside a string (plain): printable
// ASCII but the quote and the backslash.  They are tested 16 at a time, in
// the lanes of an SSE2 vector: as signed bytes a plain one is above 0x1f and
// below 0x7f (a byte from 0x80 up is negative) and neither of the two.
bool plainLanes(__m128i lanes) {
  __m128i const printable =
      _mm_and_si128(_mm_cmpgt_epi8(lanes, _mm_set1_epi8(0x1f)), _mm_cmplt_epi8(lanes, _mm_set1_epi8(0x7f)));
  __m128i const escaped =
      _mm_or_si128(_mm_cmpeq_epi8(lanes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(lanes, _mm_set1_epi8('\\')));
  return _mm_movemask_epi8(_mm_andnot_si128(escaped, printable)) == 0xFFFF;
}

// The eight bytes at from, copied to `to`.
std::uint64_t copiedWord(char const* from, char* to) {
  std::uint64_t word;
  std::memcpy(&word, from, sizeof word);
  std::memcpy(to, &word, sizeof word);
  return word;
}

// Copies text to `to` and tells whether all of it is plain (written as it
// is), in one pass: most strings are short and plain.  No byte outside text
// is read or outside its copy written: 16 bytes at a time, the last 16 (or,
// below 16, the first and last 8, or the first and last 4) overlapping the
// ones before; the first, middle and last byte of a text of 1 to 3 bytes.
// Lanes without a byte of text hold a plain one.
bool copiedPlain(std::string_view text, char* to) {
  char const* const from = text.data();
  std::size_t const n = text.size();
  constexpr std::uint64_t plainWord = 0x6161616161616161;  // "aaaaaaaa"
  if (n > 16) {
    bool plain = true;
    for (std::size_t i = 0;; i += 16) {
      std::size_t const at = std::min(i, n - 16);
      __m128i const lanes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(from + at));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), lanes);
      plain &= plainLanes(lanes);
      if (at == n - 16) return plain;
    }
  }
  std::uint64_t first = plainWord, second = plainWord;
  if (n >= 8) {
    first = copiedWord(from, to);
    second = copiedWord(from + n - 8, to + n - 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
    first = head | std::uint64_t{tail} << 32;
  } else if (n > 0) {
    auto const a = static_cast<unsigned char>(from[0]), b = static_cast<unsigned char>(from[n / 2]),
               c = static_cast<unsigned char>(from[n - 1]);
    to[0] = static_cast<char>(a);
    to[n / 2] = static_cast<char>(b);
    to[n - 1] = static_cast<char>(c);
    first = (plainWord << 24) | a | std::uint64_t{b} << 8 | std::uint64_t{c} << 16;
  }
  return plainLanes(_mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first)));
}

// a < b, byte by byte as unsigned chars (std::string_view's order), inline:
// object keys are short and mostly differ in their first bytes.
bool before(std::string_view a, std::string_view b) {
  std::size_t const n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  return a.size() < b.size();
}

// A line start: ",\n" (or "\n" from its second byte) and the blanks of up
// to deepestLineStart levels, copied lineStartCopy bytes at a time (the
// bytes after the line start are written over by what follows it).
constexpr std::size_t deepestLineStart = 30;
constexpr std::size_t lineStartCopy = deepestLineStart + 2;
constexpr char lineStart[] = ",\n                                 ";
static_assert(sizeof lineStart >= lineStartCopy + 2, "a line start is copied from its second byte too");

// A key of at most this many bytes, plain, at most deepestLineStart levels
// deep is written with its line start in one piece.
constexpr std::size_t shortName = 48;

}  // namespace

// ---- JSONText ----------------------------------------------------------------

JSONText::JSONText(std::string& out) : text_(out), at_(buffer_) {}

bool JSONText::complete() const { return values_ && open_ == 0; }

void JSONText::flush() {
  text_.append(buffer_, static_cast<std::size_t>(at_ - buffer_));
  at_ = buffer_;
}

void JSONText::put(std::string_view bytes) {
  if (bytes.size() > bufferSize) {
    flush();
    text_.append(bytes);
    return;
  }
  char* const at = room(bytes.size());
  std::memcpy(at, bytes.data(), bytes.size());
  advance(at + bytes.size());
}

void JSONText::indent(std::size_t levels) {
  static constexpr std::string_view blanks = "                                ";
  for (; levels > blanks.size(); levels -= blanks.size()) put(blanks);
  put(blanks.substr(0, levels));
}

// A new line at the indentation of open_ levels, after a "," unless it
// starts a container's first member or element.
inline void JSONText::newLine(bool first) {
  if (open_ > deepestLineStart) {
    put(first ? "\n" : ",\n");
    indent(open_);
    return;
  }
  char* const at = room(lineStartCopy);
  std::memcpy(at, lineStart + (first ? 1 : 0), lineStartCopy);
  advance(at + open_ + (first ? 1 : 2));
}

std::string_view JSONText::lastKey(Level const& level) const {
  if (!level.keyInText) return level.keyCopy;
  // A key is written whole into the buffer, so it is all in out or all in the buffer.
  if (level.keyAt >= text_.size()) return {buffer_ + (level.keyAt - text_.size()), level.keySize};
  return std::string_view(text_).substr(level.keyAt, level.keySize);
}

// Before a value: inside an array, the separator and the indentation of an
// element; inside an object, nothing, after the member's key.
inline void JSONText::beginValue() {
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

// After a value: a whole top value goes to out.
inline void JSONText::endValue() {
  if (open_ == 0) flush();
}

void JSONText::open(bool object, char bracket) {
  beginValue();
  put(bracket);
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
  put(bracket);
  endValue();
}

void JSONText::beginObject() { open(true, '{'); }
void JSONText::endObject() { close(true, '}'); }
void JSONText::beginArray() { open(false, '['); }
void JSONText::endArray() { close(false, ']'); }

void JSONText::key(std::string_view name) {
  TESSIK_CHECK(open_ > 0 && levels_[open_ - 1].object && !afterKey_, "a JSON key outside an object's members");
  Level& level = levels_[open_ - 1];
  TESSIK_CHECK(level.empty || before(lastKey(level), name),
               "JSON object members out of ascending order of their names");
  bool const first = level.empty;
  level.empty = false;
  afterKey_ = true;
  // Most keys are short plain names at a shallow depth: their whole line
  // start, quoted name and ": " in one piece, the name checked as it is
  // copied (the piece is kept only if it is plain).
  if (open_ <= deepestLineStart && name.size() <= shortName) {
    char* const at = room(lineStartCopy + shortName + 3);
    std::memcpy(at, lineStart + (first ? 1 : 0), lineStartCopy);
    char* end = at + open_ + (first ? 1 : 2);
    *end++ = '"';
    if (copiedPlain(name, end)) {
      level.keyAt = text_.size() + static_cast<std::size_t>(end - buffer_);
      level.keySize = name.size();
      level.keyInText = true;
      end += name.size();
      std::memcpy(end, "\": ", 3);
      advance(end + 3);
      return;
    }
  }
  level.keyCopy.assign(name);
  level.keyInText = false;
  newLine(first);
  quoted(name);
  put(": ");
}

void JSONText::number(double x) {
  beginValue();
  numberText(x);
  endValue();
}

inline void JSONText::numberText(double x) {
  if (std::isfinite(x)) {
    // The bytes of nlohmann's own conversion, the one its dump uses.
    advance(jsonNumberText(room(jsonNumberRoom), x));
  } else {
    put("null");
  }
}

void JSONText::integer(std::int64_t n) {
  beginValue();
  constexpr std::size_t most = std::numeric_limits<std::int64_t>::digits10 + 3;
  char* const at = room(most);
  advance(std::to_chars(at, at + most, n).ptr);
  endValue();
}

void JSONText::unsignedInteger(std::uint64_t n) {
  beginValue();
  constexpr std::size_t most = std::numeric_limits<std::uint64_t>::digits10 + 2;
  char* const at = room(most);
  advance(std::to_chars(at, at + most, n).ptr);
  endValue();
}

void JSONText::boolean(bool b) {
  beginValue();
  put(b ? "true" : "false");
  endValue();
}

void JSONText::string(std::string_view text) {
  beginValue();
  quoted(text);
  endValue();
}

void JSONText::quoted(std::string_view text) {
  // A plain string's bytes are kept as copied; another's are written over.
  if (text.size() + 2 <= bufferSize) {
    char* const at = room(text.size() + 2);
    at[0] = '"';
    if (copiedPlain(text, at + 1)) {
      at[text.size() + 1] = '"';
      advance(at + text.size() + 2);
      return;
    }
  }
  put(nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JSONText::value(nlohmann::json const& v) {
  beginValue();
  placed(v.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
  endValue();
}

void JSONText::shaped(JSONShape const& shape, std::span<double const> numbers,
                      std::span<std::string_view const> strings) {
  checkHoles(shape, numbers, strings);
  beginValue();
  Form const& f = form(shape);
  char const* const text = f.text.data();
  std::span<JSONShape::Token const> const holes = shape.holes();
  auto number = numbers.begin();
  auto string = strings.begin();
  std::size_t from = 0;
  for (std::size_t i = 0; i < holes.size(); ++i) {
    piece(text + from, f.holeAt[i] - from);
    from = f.holeAt[i];
    if (holes[i] == JSONShape::Token::number) {
      numberText(*number++);
    } else {
      quoted(*string++);
    }
  }
  piece(text + from, f.text.size() - formPadding - from);
  endValue();
}

// n bytes of a form's text, read and written 16 at a time: the text's
// padding and the buffer's room take the bytes past the piece, which what
// follows writes over.
inline void JSONText::piece(char const* from, std::size_t n) {
  constexpr std::size_t word = 16;
  static_assert(formPadding >= word);
  if (n + word > bufferSize) {
    put(std::string_view(from, n));
    return;
  }
  char* const to = room(n + word);
  for (std::size_t i = 0; i < n; i += word)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<__m128i const*>(from + i)));
  advance(to + n);
}

std::size_t JSONText::hole() {
  beginValue();
  flush();
  std::size_t const at = text_.size();
  endValue();
  return at;
}

// The shape's pieces at the depth of the value about to be written: its
// text at depth 0 with open_ more blanks after each newline.  A writer
// meets few shapes, and mostly the one of the value before.
JSONText::Form const& JSONText::newForm(JSONShape const& shape) {
  for (std::size_t i = 0; i < forms_.size(); ++i) {
    if (forms_[i].shape == shape.id() && forms_[i].depth == open_) {
      lastForm_ = i;
      return forms_[i];
    }
  }
  Form f{shape.id(), open_, {}, {}};
  std::string_view const text = shape.text();
  std::span<std::size_t const> const holeAt = shape.holeAt();
  std::size_t hole = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    for (; hole < holeAt.size() && holeAt[hole] == i; ++hole) f.holeAt.push_back(f.text.size());
    if (i == text.size()) break;
    f.text += text[i];
    if (text[i] == '\n') f.text.append(open_, ' ');
  }
  f.text.append(formPadding, ' ');
  forms_.push_back(std::move(f));
  lastForm_ = forms_.size() - 1;
  return forms_.back();
}

// nlohmann wrote the text of a value of its own: each line after the first
// is indented by the levels of nesting the value stands at here.  A newline
// stands only between lines: inside a string it is written as an escape.
void JSONText::placed(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t newline = text.find('\n'); newline != std::string_view::npos; newline = text.find('\n', start)) {
    put(text.substr(start, newline + 1 - start));
    indent(open_);
    start = newline + 1;
  }
  put(text.substr(start));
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
