// Fuzz target of the notifiers' readers: Notifier<T>::extract and the
// setting command NotifierExtractCommand<T>, for the value types the system
// sets: doubles (1 to 12 values, like the law's parameters), int, a text, a
// list of words, enumerations and the curve attributes through their
// bundles.
//
// One input: the setting (first byte), the check (second byte), then values
// or a text.  The properties:
//   round trip  values drawn from the input, written in the notifier's text
//               form (doubles with 17 digits), read back from the part after
//               the colon by extract() and by the command, are the same; the
//               command accepts them, notifies once and echoes the line.  A
//               double that is not finite is written as nan or inf, which
//               extract() fails on and the command refuses.  The text of a
//               one-text notifier is read from after ": ": its reader keeps
//               leading blanks, the one the writer puts after the colon too.
//   extract     on any text, extract() costs linear work and leaves the
//               values past the count it reads as they were.
//   command     on any text, all or nothing: a blank text changes nothing
//               and re-echoes; any other either is refused (one warning
//               "WARNING: <name>: cannot read "<text>": <reason>", one
//               refusal counted, nothing changed, notified or echoed) or is
//               accepted; it is accepted exactly when an independent reading
//               of its words (a count, that many values, nothing more)
//               accepts it, and then holds that reading's values, notified
//               once and echoed.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <tessik/Check.h>
#include <tessik/Notifier.h>
#include <tessik/PubSub.h>
#include <tessik/stringUtil.h>
#include "commands/LineReport.h"
#include "commands/NotifierExtractCommand.h"
#include "enum/QuadParamsMode.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/ViscSignsType.h"
#include "notifier/Notifier.h"
#include "notifier/NotifierBundle.h"
#include "notifier/NotifierInserter.h"
#include "notifier/NotifierJSON.h"
#include "notifier/tests/StreamCapture.h"
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/RoundTrip.h"
#include "support/Tokens.h"

namespace {

using fuzz::ByteSource;

// Per value type: a value drawn from the input, the value a setting holds
// before a read (so that a read that stores nothing shows), and the
// independent reading of one word.
template <class T>
struct Values;

template <>
struct Values<double> {
  static double draw(ByteSource& in) { return in.real(); }
  static double before(std::size_t i) { return 12345.5 + static_cast<double>(i); }
  static std::optional<double> word(std::string const& w) {
    double v = 0;
    return fuzz::plainReal(w, v) ? std::optional<double>(v) : std::nullopt;
  }
};

template <>
struct Values<int> {
  static int draw(ByteSource& in) { return static_cast<int>(static_cast<std::uint32_t>(in.u64())); }
  static int before(std::size_t i) { return 7 + static_cast<int>(i); }
  static std::optional<int> word(std::string const& w) {
    int v = 0;
    return fuzz::plainInt(w, v) ? std::optional<int>(v) : std::nullopt;
  }
};

template <>
struct Values<std::string> {
  // A word: no white space, not empty.
  static std::string draw(ByteSource& in) {
    std::string w = in.text(12);
    for (char& c : w)
      if (fuzz::isBlank(c)) c = '_';
    return w.empty() ? "w" : w;
  }
  static std::string before(std::size_t) { return "old"; }
  static std::optional<std::string> word(std::string const& w) { return w; }
};

template <class E>
  requires NamedEnum<E>
struct Values<E> {
  static E draw(ByteSource& in) { return static_cast<E>(in.byte() % EnumIO<E>::enum_names().size()); }
  static E before(std::size_t) { return static_cast<E>(EnumIO<E>::enum_names().size() - 1); }
  static std::optional<E> word(std::string const& w) {
    const std::optional<std::size_t> i = fuzz::wholeEnumIndex(EnumIO<E>::enum_names(), w);
    return i ? std::optional<E>(static_cast<E>(*i)) : std::nullopt;
  }
};

template <>
struct Values<CurveAttributes> {
  static CurveAttributes draw(ByteSource& in) { return CurveAttributes(in.byte()); }
  static CurveAttributes before(std::size_t) { return CurveAttributes(0x15); }
  static std::optional<CurveAttributes> word(std::string const& w) {
    if (w.empty() || w.size() > CurveAttributes::count) return std::nullopt;
    unsigned long bits = 0;
    for (char c : w) {
      if (c != '0' && c != '1') return std::nullopt;
      bits = 2 * bits + static_cast<unsigned long>(c - '0');
    }
    return CurveAttributes(bits);
  }
};

// Counts the notifications of one notifier and the JSON records of its name.
class Watch : public Subscriber {
 public:
  explicit Watch(Publisher& publisher, std::string name) : name_(std::move(name)) {
    subscribe(publisher);
    NotifierJSONHandler::handler_ = [this](std::string const& name, nlohmann::json const&) {
      if (name == name_) ++records;
    };
  }
  ~Watch() override { NotifierJSONHandler::handler_ = doNothing; }
  void receive(Publisher&) override { ++notifications; }

  int notifications = 0;
  int records = 0;

 private:
  std::string name_;
};

template <class T>
std::vector<T> valuesOf(Notifier<T> const& notifier) {
  return std::vector<T>(notifier.values().begin(), notifier.values().end());
}

template <class T>
void setValues(Notifier<T>& notifier, std::vector<T> const& values) {
  std::copy(values.begin(), values.end(), notifier.values().begin());
}

template <class T>
std::vector<T> valuesBefore(Notifier<T> const& notifier) {
  std::vector<T> values;
  for (std::size_t i = 0; i < notifier.size(); ++i) values.push_back(Values<T>::before(i));
  return values;
}

template <class T>
bool same(std::vector<T> const& a, std::vector<T> const& b) {
  return fuzz::sameValues<T>(a, b);
}

// The notifier's line as the echo writes it (standard output's formatting).
template <class T>
std::string echoLine(Notifier<T> const& notifier) {
  std::ostringstream os;
  notifier.insert(os);
  return os.str();
}

bool isFinite(std::vector<double> const& values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

template <class T>
bool isOneText(Notifier<T> const& notifier) {
  return std::is_same_v<T, std::string> && notifier.size() == 1;
}

// The independent reading of a command's argument text: the values the
// command must end with, or nothing when it must refuse.
template <class T>
std::optional<std::vector<T>> expectedRead(Notifier<T> const& notifier, std::string const& args) {
  std::vector<T> values = valuesOf(notifier);
  if constexpr (std::is_same_v<T, std::string>) {
    if (notifier.size() == 1) {
      const std::size_t newline = args.find('\n');
      if (newline != std::string::npos && newline + 1 != args.size()) return std::nullopt;
      values[0] = args.substr(0, newline);
      return values;
    }
  }
  const std::vector<std::string> w = fuzz::words(args);
  std::uint64_t count = 1;
  std::size_t first = 0;
  if (notifier.size() > 1) {
    if (w.empty() || !fuzz::plainCount(w[0], notifier.size(), count)) return std::nullopt;
    first = 1;
  }
  if (w.size() != first + count) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<T> v = Values<T>::word(w[first + i]);
    if (!v) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(*v)) return std::nullopt;
    }
    values[i] = *v;
  }
  return values;
}

bool knownReason(std::string const& reason) {
  static const std::regex reasons(
      "no count|count [0-9]+ is not followed by a blank|count [0-9]+ exceeds the size [0-9]+|"
      "value [0-9]+ (is missing|is not a number|is out of range|is not finite|cannot be read)|"
      "value [0-9]+ is none of the names? [^,]+((, [^,]+)* and [^,]+)?, or (its index 0|their indexes 0 to [0-9]+)|"
      "text after the values");
  return std::regex_match(reason, reasons);
}

// What one run of the command did.
struct Run {
  bool refused;
  std::string out;
  std::string err;
  int notifications;
  int records;
};

template <class T>
Run runCommand(Notifier<T>& notifier, std::string const& args) {
  Watch watch(notifier, notifier.name());
  const std::size_t refusals = LineReport::refusals();
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  NotifierExtractCommand<T>(notifier).execute(args);
  return {LineReport::refusals() != refusals, out.text(), err.text(), watch.notifications, watch.records};
}

template <class T>
void checkAccepted(Run const& run, Notifier<T> const& notifier, char const* what) {
  TESSIK_CHECK(!run.refused && run.err.empty(), what);
  TESSIK_CHECK(run.notifications == 1 && run.records == 1, "an accepted line notifies once");
  TESSIK_CHECK(run.out == echoLine(notifier), "an accepted line echoes the setting");
}

template <class T>
void checkRefused(Run const& run, Notifier<T>& notifier, std::string const& args, std::vector<T> const& before) {
  TESSIK_CHECK(run.refused, "a text the independent reading refuses is refused");
  TESSIK_CHECK(same(valuesOf(notifier), before), "a refused line changes nothing");
  TESSIK_CHECK(run.notifications == 0 && run.records == 0 && run.out.empty(), "a refused line notifies nothing");
  const std::string prefix = "WARNING: " + notifier.name() + ": cannot read \"" +
                             LineReport::shown(stripSurroundingWhiteSpace(args)) + "\": ";
  TESSIK_CHECK(
      run.err.size() > prefix.size() + 1 && run.err.compare(0, prefix.size(), prefix) == 0 && run.err.back() == '\n',
      "a refused line writes one warning that shows the text");
  TESSIK_CHECK(knownReason(run.err.substr(prefix.size(), run.err.size() - prefix.size() - 1)),
               "a refused line gives one of the stated reasons");
}

template <class T>
void roundTrip(Notifier<T>& notifier, ByteSource& in) {
  std::vector<T> drawn;
  if constexpr (std::is_same_v<T, std::string>) {
    // One text takes the rest of the line: any bytes but the newline.
    if (notifier.size() == 1) {
      drawn.emplace_back(in.rest());
      for (char& c : drawn[0])
        if (c == '\n') c = ' ';
    }
  }
  while (drawn.size() < notifier.size()) drawn.push_back(Values<T>::draw(in));
  setValues(notifier, drawn);
  std::ostringstream os;
  os << fuzz::exactText;
  notifier.insert(os);
  const std::string line = os.str();
  const std::string head = notifier.name() + ":";
  TESSIK_CHECK(line.compare(0, head.size(), head) == 0 && line.back() == '\n', "the text form is one setting line");
  const std::string body = line.substr(head.size() + (isOneText(notifier) ? 1 : 0));

  bool readable = true;
  if constexpr (std::is_same_v<T, double>) readable = isFinite(drawn);

  const std::vector<T> before = valuesBefore(notifier);
  setValues(notifier, before);
  std::istringstream is(body);
  notifier.extract(is);
  if (readable) {
    TESSIK_CHECK(!is.fail() && same(valuesOf(notifier), drawn), "the notifier reads back what it wrote");
  } else {
    TESSIK_CHECK(is.fail(), "a value written as nan or inf fails the notifier's reader");
  }

  setValues(notifier, before);
  const std::string args = body.substr(0, body.size() - 1);
  const Run run = runCommand(notifier, args);
  if (isOneText(notifier) && stripSurroundingWhiteSpace(args).empty()) {
    // A blank text re-echoes what is there.
    checkAccepted(run, notifier, "a blank text is not refused");
    TESSIK_CHECK(same(valuesOf(notifier), before), "a blank text changes nothing");
  } else if (readable) {
    checkAccepted(run, notifier, "the command accepts what the notifier wrote");
    TESSIK_CHECK(same(valuesOf(notifier), drawn), "the command reads back what the notifier wrote");
  } else {
    checkRefused(run, notifier, args, before);
  }
}

template <class T>
void extractAny(Notifier<T>& notifier, std::string_view text) {
  const std::vector<T> before = valuesBefore(notifier);
  setValues(notifier, before);
  fuzz::MeteredBuf buffer(text, 4 * (text.size() + 2) + 64);
  std::istream is(&buffer);
  notifier.extract(is);
  TESSIK_CHECK(!buffer.exhausted(), "the notifier's reader costs linear work");

  // The count the reader takes first, read on its own.
  std::size_t read = 1;
  if (notifier.size() > 1) {
    std::istringstream countText{std::string(text)};
    std::uint64_t count = 1;
    countText >> count;
    read = count < notifier.size() ? static_cast<std::size_t>(count) : notifier.size();
  }
  const std::vector<T> after = valuesOf(notifier);
  for (std::size_t i = read; i < after.size(); ++i)
    TESSIK_CHECK(fuzz::sameValue(after[i], before[i]), "the values past the count keep their contents");
}

template <class T>
void commandAny(Notifier<T>& notifier, std::string const& args) {
  const std::vector<T> before = valuesBefore(notifier);
  setValues(notifier, before);
  const std::optional<std::vector<T>> expected = expectedRead(notifier, args);
  const Run run = runCommand(notifier, args);
  if (stripSurroundingWhiteSpace(args).empty()) {
    checkAccepted(run, notifier, "a blank text is not refused");
    TESSIK_CHECK(same(valuesOf(notifier), before), "a blank text changes nothing");
  } else if (expected) {
    checkAccepted(run, notifier, "a text the independent reading accepts is accepted");
    TESSIK_CHECK(same(valuesOf(notifier), *expected), "an accepted text sets the values it holds");
  } else {
    checkRefused(run, notifier, args, before);
  }
}

template <class T>
void check(Notifier<T>& notifier, std::uint8_t mode, ByteSource& in) {
  switch (mode % 3) {
    case 0: roundTrip(notifier, in); break;
    case 1: extractAny(notifier, in.rest()); break;
    default: commandAny(notifier, std::string(in.rest())); break;
  }
}

// A setting of its own storage with its echo and JSON subscribers, as the
// law's settings have them.
template <class T>
void checkPlain(std::size_t size, std::uint8_t mode, ByteSource& in) {
  std::vector<T> storage(size);
  std::vector<std::string> elementNames;
  for (std::size_t i = 0; i < size; ++i) elementNames.push_back("p" + std::to_string(i));
  Notifier<T> notifier("Probe Params", storage.data(), size, elementNames);
  NotifierInserter<T> echo(notifier);
  NotifierJSON<T> json(notifier);
  check(notifier, mode, in);
}

template <class T>
void checkBundle(std::uint8_t mode, ByteSource& in) {
  NotifierBundle<T> bundle(Values<T>::before(0), "Probe ");
  check(bundle.notifier(), mode, in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  ByteSource in(data, size);
  const std::uint8_t kind = in.byte();
  const std::uint8_t mode = in.byte();
  switch (kind % 7) {
    case 0: checkPlain<double>(1 + in.byte() % 12, mode, in); break;
    case 1: checkPlain<int>(1 + in.byte() % 4, mode, in); break;
    case 2: checkPlain<std::string>(1, mode, in); break;
    case 3: checkPlain<std::string>(2 + in.byte() % 3, mode, in); break;
    case 4: checkBundle<QuadParamsMode>(mode, in); break;
    case 5: checkBundle<ViscSignsType>(mode, in); break;
    default: {
      NotifierBundle<CurveAttributes> bundle("Curve Attributes", CurveAttributes(), CurveAttributes::names());
      check(bundle.notifier(), mode, in);
      break;
    }
  }
  return 0;
}
