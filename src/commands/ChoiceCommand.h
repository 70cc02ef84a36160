// ChoiceCommand<T>: reads a value owned elsewhere (a point, a corner of a
// box) from the argument text with T's stream reader.
//
// With the debug name "Command" set, the constructor writes to standard
// error
//     Entering ChoiceCommand constructor
//     T = <run-time type name of T>
//     val_ = <the current value>
//     Leaving ChoiceCommand constructor
// and execute() writes "Entering ChoiceCommand::execute()", "args = <args>"
// and "T = <type name>" before reading and "Leaving ChoiceCommand::execute()"
// after it (the name is asked again then, since the command may switch it).
//
// A line is read all or nothing: a blank text leaves the value as it is,
// and any other text must be one whole value followed by blanks only.
// Otherwise the line is refused (LineReport::refuse) with
//     WARNING: cannot read "<text>": <N> numbers are needed
//     WARNING: cannot read "<text>": value <I> is not finite
//     WARNING: cannot read "<text>": value <I> is out of range
//     WARNING: cannot read "<text>": text after the values
// ("a value is needed" for a value that is not a vector of numbers), the
// text stripped of surrounding blanks; the value is left alone and the
// command does nothing more.  `refusal(is, last)` checks the next value of a
// stream this way without changing anything (with `last` false, text may
// follow it), for commands that read several values from one line.
#pragma once

#include <iostream>
#include <istream>
#include <string>
#include <typeinfo>

#include <cmath>
#include <cstddef>
#include <limits>
#include <sstream>
#include <type_traits>

#include <tessik/Debug.h>
#include <tessik/stringUtil.h>
#include "commands/ExtractableCommand.h"
#include "commands/LineReport.h"
#include "numerics/vecmat/FixedVector.h"

namespace choicecommand {

template <class T>
struct ValueKind {
  static std::string needed() { return "a value is needed"; }
  static std::string unread(std::istream&, std::istream::pos_type) { return needed(); }
  static std::string notFinite(T const&) { return {}; }
};

template <class U, std::size_t N>
struct ValueKind<VecMat::FixedVector<U, N>> {
  static std::string needed() { return std::to_string(N) + (N == 1 ? " number is needed" : " numbers are needed"); }
  // Why the numbers from `start` of `is` could not be read, read again one
  // by one: a number past the type's range fails the stream at its largest
  // value of that sign.
  static std::string unread(std::istream& is, std::istream::pos_type start) {
    is.clear();
    if (start == std::istream::pos_type(-1) || !is.seekg(start)) return needed();
    for (std::size_t i = 0; i < N; ++i) {
      VecMat::FixedVector<U, 1> one{};
      if (is >> one) continue;
      if (one.data_[0] == std::numeric_limits<U>::max() || one.data_[0] == std::numeric_limits<U>::lowest())
        return "value " + std::to_string(i + 1) + " is out of range";
      break;
    }
    return needed();
  }
  // Empty when every number is finite, else which is not.
  static std::string notFinite(VecMat::FixedVector<U, N> const& v) {
    if constexpr (std::is_floating_point_v<U>)
      for (std::size_t i = 0; i < N; ++i)
        if (!std::isfinite(v.data_[i])) return "value " + std::to_string(i + 1) + " is not finite";
    return {};
  }
};

inline void refuse(std::string const& args, std::string const& reason) {
  LineReport::refuse("cannot read \"" + LineReport::shown(stripSurroundingWhiteSpace(args)) + "\": " + reason);
}

}  // namespace choicecommand

template <class T>
class ChoiceCommand : public ExtractableCommand {
 public:
  explicit ChoiceCommand(T& val) : val_(val) {
    if (Debug::debugging("Command")) {
      std::cerr << "Entering ChoiceCommand constructor\n"
                << "T = " << typeid(T).name() << "\n"
                << "val_ = " << val_ << "\n"
                << "Leaving ChoiceCommand constructor\n";
    }
  }
  ~ChoiceCommand() override = default;

  void execute(std::string const& args) override {
    if (Debug::debugging("Command")) {
      std::cerr << "Entering ChoiceCommand::execute()\n"
                << "args = " << args << "\n"
                << "T = " << typeid(T).name() << "\n";
    }
    std::istringstream check(args);
    const std::string reason = refusal(check, true);
    if (reason.empty())
      ExtractableCommand::execute(args);
    else
      choicecommand::refuse(args, reason);
    if (Debug::debugging("Command")) std::cerr << "Leaving ChoiceCommand::execute()\n";
  }

  void extract(std::istream& is) override { is >> val_; }

  // Empty when the next value of `is` is absent (only blanks are left) or
  // whole (and, with `last`, followed by blanks only); else why not.  Reads
  // into a copy: the value is not touched.
  static std::string refusal(std::istream& is, bool last) {
    if ((is >> std::ws).eof()) return {};
    T copy{};
    std::istream::pos_type const start = is.tellg();
    if (!(is >> copy)) {
      std::string reason = choicecommand::ValueKind<T>::unread(is, start);
      is.setstate(std::ios_base::failbit);
      return reason;
    }
    if (std::string reason = choicecommand::ValueKind<T>::notFinite(copy); !reason.empty()) return reason;
    if (last && !(is >> std::ws).eof()) return "text after the values";
    return {};
  }

 protected:
  T& val_;
};
