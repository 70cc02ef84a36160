// Labelled stream input.
//
//     is >> label("Curve Points:\n") >> n;
//
// positions a seekable stream just after the first occurrence of the text at
// or after the current position, else after the first occurrence from the
// beginning of the stream.  When the text is absent the stream goes back to
// where it was and fail is set; expect() also sets bad, so that every later
// read of the chain does nothing.  The search compares the candidate at every
// position (cost: stream length times label length).
//
// A stream that cannot seek still finds a label whose first candidate matches;
// any later step needs a seek and ends the search with that seek's failure.
// A stream already failed is left as it is by label(); expect() adds bad.
//
// A manipulator keeps a pointer to its text: apply it in the same expression.
// Searches share nothing but the trace level (each reads its candidates into a
// string of its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

struct LabelManipulator {
  std::istream& (*fn)(std::istream&, std::string const&);
  std::string const* text;
};

inline constexpr std::size_t MAX_LENGTH = 1023;  // longest searchable label

LabelManipulator label(std::string const& text);
LabelManipulator expect(std::string const& text);
std::istream& operator>>(std::istream& is, LabelManipulator const& manipulator);

std::istream& searchLabel(std::istream& is, std::string const& text);
std::istream& expectLabel(std::istream& is, std::string const& text);
bool find_char(std::istream& is, char c);

// Trace level of the search on standard error: 0 silent, >0 main events,
// >1 intermediate states, >2 every character inspected.
std::uint64_t& label_debugging_level();
