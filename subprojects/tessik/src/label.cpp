// Labelled stream input: label() and expect() position a stream just after a
// text, searching from the current position to the end and then once more
// from the beginning.
//
// Every mismatch seeks back to the character after the candidate's first one,
// so overlapping occurrences are found.  Each candidate is read into a local
// string: the only state shared between searches is the trace level.
#include <tessik/label.h>

#include <iostream>

namespace {

using std::ios_base;

// The state part of the traces: the flags as a number (bad 1, eof 2, fail 4).
void traceState(std::istream const& is) { std::cerr << "is.rdstate() = " << static_cast<int>(is.rdstate()) << "\n"; }

void clearEofAndFail(std::istream& is) { is.clear(is.rdstate() & ~(ios_base::eofbit | ios_base::failbit)); }

// One pass from the current position to the end of the stream.  Returns true
// when the search is over (found, or a seek failed); false when the pass ran
// out of stream.
bool scan(std::istream& is, std::string const& text, bool firstPass, std::uint64_t level) {
  const std::size_t n = text.size();
  std::string candidate(n, '\0');
  for (;;) {
    if (!find_char(is, text[0])) return false;
    is.read(candidate.data(), static_cast<std::streamsize>(n));
    if (is.fail()) return false;
    if (level > 1)
      std::cerr << (firstPass ? "label(): first read: '" : "label(): second read: '") << candidate << "'\n";
    if (candidate == text) {
      if (level > 0) std::cerr << "label(): found it\n";
      return true;
    }
    if (firstPass && level > 1) std::cerr << "label(): not a match\n";
    is.seekg(static_cast<std::streamoff>(1) - static_cast<std::streamoff>(n), ios_base::cur);
    if (is.fail()) return true;
  }
}

}  // namespace

std::uint64_t& label_debugging_level() {
  static std::uint64_t level = 0;
  return level;
}

bool find_char(std::istream& is, char c) {
  const std::uint64_t level = label_debugging_level();
  if (level > 2) std::cerr << "label(): find_char('" << c << "'):\n";
  if (is.fail()) return false;
  char ch = 0;
  for (;;) {
    is.get(ch);
    if (is.fail() || is.eof()) break;
    if (level > 2) std::cerr << "c = " << std::char_traits<char>::to_int_type(ch) << " = '" << ch << "'\n";
    if (ch == c) {
      is.putback(ch);
      if (level > 2) std::cerr << "found '" << ch << "'\n";
      return true;
    }
  }
  if (level > 2) std::cerr << "failed to find '" << c << "'\n";
  return false;
}

std::istream& searchLabel(std::istream& is, std::string const& text) {
  if (is.fail()) return is;
  const std::uint64_t level = label_debugging_level();
  if (level > 0) std::cerr << "label(): searching for '" << text << "'\n";
  const std::size_t n = text.size();
  if (n == 0) return is;
  if (n > MAX_LENGTH) {
    if (level > 0) std::cerr << "label(): label.length() = " << n << " > MAX_LENGTH = " << MAX_LENGTH << "\n";
    is.setstate(ios_base::failbit);
    return is;
  }
  const std::istream::pos_type start = is.tellg();

  if (scan(is, text, true, level)) return is;

  if (level > 0) std::cerr << "label(): second pass through file\n";
  if (level > 1) {
    std::cerr << "label(): after first pass: ";
    traceState(is);
  }
  clearEofAndFail(is);
  if (level > 1) {
    std::cerr << "label(): after clearing eofbit and failbit: ";
    traceState(is);
  }
  is.seekg(std::istream::pos_type(0));
  if (is.fail()) return is;
  if (level > 1) {
    std::cerr << "label(): after seekg() to beginning: ";
    traceState(is);
  }

  if (scan(is, text, false, level)) return is;

  if (level > 1) {
    std::cerr << "label(): after second pass: ";
    traceState(is);
  }
  clearEofAndFail(is);
  if (level > 1) {
    std::cerr << "label(): after clearing eofbit and failbit: ";
    traceState(is);
  }
  is.seekg(start);
  if (is.fail()) return is;
  if (level > 1) {
    std::cerr << "label(): after seekg() to current position: ";
    traceState(is);
  }
  is.setstate(ios_base::failbit);
  if (level > 0) std::cerr << "label(): failed to find '" << text << "'\n";
  return is;
}

std::istream& expectLabel(std::istream& is, std::string const& text) {
  searchLabel(is, text);
  if (is.fail()) is.setstate(ios_base::badbit);
  return is;
}

LabelManipulator label(std::string const& text) { return LabelManipulator{&searchLabel, &text}; }

LabelManipulator expect(std::string const& text) { return LabelManipulator{&expectLabel, &text}; }

std::istream& operator>>(std::istream& is, LabelManipulator const& manipulator) {
  return manipulator.fn(is, *manipulator.text);
}
