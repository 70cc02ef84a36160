// NotifierExtractCommand<T>: sets a notifier (a model or host setting) from
// the argument text, all or nothing, then notifies its subscribers in
// subscription order (echo, JSON, dependants).
//
// The text has the form the notifier writes after the colon.  A notifier of
// more than one value reads a count k (decimal digits) followed by a blank or
// the end of the text, then k values (k at most the size); a notifier of
// one value reads its value without a count, and a std::string one takes
// the rest of the text as the notifier itself does.  Each value must be
// followed by a blank or the end, and only blanks may follow the last one.
// A count below the size sets the first values only.
//
// A blank text changes nothing and notifies, which re-echoes the values.
// Any other text is read into a copy of the values, which replaces them only
// when the whole text was read; the notifier is then notified.  A text that
// cannot be read is refused: nothing changes, nothing is notified, and
// LineReport::refuse writes the one line
//     WARNING: <name>: cannot read "<text>": <reason>
// with the text stripped of surrounding blanks, in LineReport::shown's form,
// and one of the reasons (K the count as written, N the size, I the value
// counted from 1)
//     no count
//     count K is not followed by a blank
//     count K exceeds the size N
//     value I is missing
//     value I is not a number      (T arithmetic)
//     value I is none of the names A, B and C, or their indexes 0 to 2
//                                  (T an enumeration; "value I cannot be
//                                  read" for other types)
//     value I is out of range      (the read failed the stream at T's limit)
//     value I is not finite        (T floating-point)
//     text after the values
// An enumeration value is a whole display name or a whole index in range
// (readWholeEnum): "1e400", "0.9" or "1x" cannot be read.
//
// Values that were read whole are then offered to the check registered for
// the notifier's values (SettingCheck.h), if any; values it refuses are not
// set either, and the line is refused with
//     WARNING: <name>: cannot set "<text>": <the check's reason>
// (nothing changes, nothing is notified).  The notifier's own reader (Notifier<T>::extract) is not used here: it takes whatever it
// can and reports nothing.
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include <tessik/Check.h>
#include <tessik/stringUtil.h>
#include "commands/Command.h"
#include "commands/EchoedSetting.h"
#include "commands/LineReport.h"
#include "commands/SettingCheck.h"
#include "enum/EnumIO.h"
#include "notifier/Notifier.h"

template <class T>
class NotifierExtractCommand : public Command, public EchoedSetting {
 public:
  explicit NotifierExtractCommand(Notifier<T>& notifier) : notifier_(notifier) {}
  ~NotifierExtractCommand() override = default;

  void execute(std::string const& args) override {
    const std::string text = stripSurroundingWhiteSpace(args);
    if (!text.empty()) {
      std::optional<std::vector<T>> const read = readOrRefuse(notifier_, args);
      if (!read) return;
      std::vector<T> const& values = *read;
      const std::string refusal = SettingCheck<T>::refusal(notifier_.values().data(), values);
      if (!refusal.empty()) {
        LineReport::refuse(notifier_.name() + ": cannot set \"" + LineReport::shown(text) + "\": " + refusal);
        return;
      }
      std::copy(values.begin(), values.end(), notifier_.values().begin());
    }
    notifier_.notify();
  }

  Notifier<T>& notifier() const { return notifier_; }
  std::string settingName() const override { return notifier_.name(); }

  // Reads the argument text of a notifier of `size` values into values
  // (size of them, holding the current ones), by the rule above; the reason
  // of a refusal, or "" when the whole text was read.
  static std::string readValues(std::string const& args, std::uint64_t size, std::vector<T>& values);

  // The values a non-blank argument text gives the notifier (its current
  // values, those the text names replaced), or nothing after the refusal
  //     <name>: cannot read "<text>": <reason>
  static std::optional<std::vector<T>> readOrRefuse(Notifier<T> const& notifier, std::string const& args) {
    std::vector<T> values(notifier.values().begin(), notifier.values().end());
    const std::string reason = readValues(args, notifier.size(), values);
    if (reason.empty()) return values;
    LineReport::refuse(notifier.name() + ": cannot read \"" + LineReport::shown(stripSurroundingWhiteSpace(args)) +
                       "\": " + reason);
    return std::nullopt;
  }

 private:
  using Traits = std::istream::traits_type;

  // At a blank or at the end of the text.
  static bool atBlank(std::istream& is) {
    const Traits::int_type next = is.peek();
    return Traits::eq_int_type(next, Traits::eof()) || std::isspace(next);
  }

  // "the names A, B and C, or their indexes 0 to 2" (an enumeration's).
  static std::string acceptedNames();

  Notifier<T>& notifier_;
};

template <class T>
std::string NotifierExtractCommand<T>::acceptedNames() {
  if constexpr (NamedEnum<T>) {
    std::vector<std::string> const& names = EnumIO<T>::enum_names();
    std::string text = names.size() == 1 ? "the name " : "the names ";
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
      text += names[i];
    }
    if (names.size() == 1) return text + ", or its index 0";
    return text + ", or their indexes 0 to " + std::to_string(names.size() - 1);
  } else {
    return {};
  }
}

template <class T>
std::string NotifierExtractCommand<T>::readValues(std::string const& args, std::uint64_t size,
                                                  std::vector<T>& values) {
  TESSIK_CHECK(values.size() == size, "a value for every value of the notifier");
  std::istringstream is(args);
  std::uint64_t count = 1;
  if (size > 1) {
    is >> std::ws;
    std::string digits;
    while (std::isdigit(is.peek())) digits += static_cast<char>(is.get());
    if (digits.empty()) return "no count";
    if (!atBlank(is)) return "count " + digits + " is not followed by a blank";
    const std::from_chars_result r = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (r.ec != std::errc() || count > size) return "count " + digits + " exceeds the size " + std::to_string(size);
  }
  const std::uint64_t n = std::min(count, size);  // none when the notifier holds none
  if constexpr (std::is_same_v<T, std::string>) {
    if (size == 1) {
      std::getline(is, values[0]);
      return Traits::eq_int_type(is.peek(), Traits::eof()) ? "" : "text after the values";
    }
  }
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::string value = "value " + std::to_string(i + 1);
    is >> std::ws;
    if (Traits::eq_int_type(is.peek(), Traits::eof())) return value + " is missing";
    if constexpr (std::is_arithmetic_v<T>) {
      T& v = values[i];
      v = T();
      is >> v;
      // An overflow fails the stream and leaves the largest value of
      // that sign.
      if (is.fail())
        return value + (v == std::numeric_limits<T>::max() || v == std::numeric_limits<T>::lowest()
                            ? " is out of range"
                            : " is not a number");
      if (!atBlank(is)) return value + " is not a number";
      if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) return value + " is not finite";
      }
    } else {
      if constexpr (NamedEnum<T>) {
        readWholeEnum(is, values[i]);
        if (is.fail() || !atBlank(is)) return value + " is none of " + acceptedNames();
      } else {
        is >> values[i];
        if (is.fail() || !atBlank(is)) return value + " cannot be read";
      }
    }
  }
  is >> std::ws;
  return Traits::eq_int_type(is.peek(), Traits::eof()) ? "" : "text after the values";
}
