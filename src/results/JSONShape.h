// JSONShape: the form of a JSON value whose numbers and strings are holes.
//
// The writeJSON of a point writes the same tokens for every point but for
// its numbers and strings: the keys, the brackets and the count of
// coordinates are fixed.  Such a value has one form, the sequence of its
// tokens with each number and each string a hole.  A JSONShape records
// that sequence once, from a function that writes the tokens of any value
// of the form, and
//     writer.shaped(shape, numbers, strings)
// writes a value of the form with numbers[i] in its i-th number hole and
// strings[j] in its j-th string hole, in the order of the tokens.  What it
// writes is what the tokens with those scalars write, one by one; that is
// what the default JSONWriter::shaped does (it replays them).  JSONText
// writes the text between two holes as one piece, made once for each depth
// at which the form stands (JSONText::shaped).
//
// The text.  Recording writes the tokens through a JSONText, each hole
// left empty, so the form is checked as any tokens are (key order, nesting,
// one whole value), and keeps that text of the form standing at depth 0
// and the place of each hole in it.  At depth d the text is the same with d
// more blanks after each newline: every line after the first stands d
// levels deeper, and a newline stands only between two lines (in a key it
// is written as an escape).
//
// Only containers, keys, numbers and strings may be recorded: an integer,
// a boolean or a whole nlohmann value stops the program, and so does a
// shaped write with other counts of numbers or strings than the form's
// holes.  Each shape has an identity of its own (id()), never reused in the
// process, by which a writer keeps the pieces it made for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class JSONWriter;

class JSONShape {
 public:
  enum class Token : std::uint8_t { beginObject, endObject, beginArray, endArray, key, number, string };

  // The form of what write writes, recorded now.
  explicit JSONShape(std::function<void(JSONWriter&)> const& write);

  std::uint64_t id() const { return id_; }
  std::span<Token const> tokens() const { return tokens_; }
  // The names of the key tokens, in their order.
  std::span<std::string const> keys() const { return keys_; }
  // The holes in order, each Token::number or Token::string.
  std::span<Token const> holes() const { return holes_; }
  std::size_t numberHoles() const { return numberHoles_; }
  std::size_t stringHoles() const { return holes_.size() - numberHoles_; }
  // The text of the form at depth 0 with its holes left empty, and where
  // each hole stands in it (ascending).
  std::string_view text() const { return text_; }
  std::span<std::size_t const> holeAt() const { return holeAt_; }

 private:
  std::uint64_t id_;
  std::vector<Token> tokens_;
  std::vector<std::string> keys_;
  std::vector<Token> holes_;
  std::size_t numberHoles_ = 0;
  std::string text_;
  std::vector<std::size_t> holeAt_;
};
