// readList: the element part of a list's text form, count elements read one
// after the other by readOne(is, element), into a list of its own.
//
// The list replaces out only when all count elements were read; otherwise
// the fail state is set and out keeps what it held.  Nothing is reserved
// from count: the list grows with the elements actually read, so a count
// that the text does not back costs nothing.
//
// The read position must move forward with every element.  The labelled
// search wraps to the start of the stream when a label lies only behind the
// position, so an element reader that searches a label would, at the end of
// the data, find an earlier element again and again; an element after which
// the stream stands at or before where the element began fails the list.
// (On a stream that cannot tell its position the search cannot wrap either.)
//
// expectAhead(is, text) is expect(text) for the headings of a text form:
// the label must begin at or after the read position, so a heading that
// stands only behind it (the search wrapped) fails the stream instead of
// reading an earlier form again.
//
// readLine reads an element that fills one line: the element, then the rest
// of its line up to and including the newline, which the last line may lack.
#pragma once

#include <cstddef>
#include <ios>
#include <istream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <tessik/label.h>

namespace listtext {

// Where the next character is read, or -1 when the stream cannot tell;
// unlike tellg it never changes the stream state.
inline std::streampos position(std::istream& is) {
  return is.rdbuf() ? is.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in) : std::streampos(-1);
}

}  // namespace listtext

inline std::istream& expectAhead(std::istream& is, std::string const& text) {
  std::streampos const before = listtext::position(is);
  is >> expect(text);
  if (!is || before == std::streampos(-1)) return is;
  std::streampos const after = listtext::position(is);
  if (after != std::streampos(-1) && after - std::streamoff(text.size()) < before)
    is.setstate(std::ios_base::failbit | std::ios_base::badbit);
  return is;
}

template <class T, class ReadOne>
std::istream& readList(std::istream& is, std::size_t count, std::vector<T>& out, ReadOne readOne) {
  std::vector<T> read;
  while (read.size() < count && is) {
    std::streampos const before = listtext::position(is);
    T element{};
    readOne(is, element);
    if (!is) break;
    std::streampos const after = listtext::position(is);
    if (before != std::streampos(-1) && after != std::streampos(-1) && !(after > before)) {
      is.setstate(std::ios_base::failbit);
      break;
    }
    read.push_back(std::move(element));
  }
  if (is && read.size() == count) {
    out = std::move(read);
  } else {
    is.setstate(std::ios_base::failbit);
  }
  return is;
}

template <class T>
void readLine(std::istream& is, T& element) {
  // At the end of the input the line is over (and ignore would fail).
  if ((is >> element) && !is.eof()) is.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}
