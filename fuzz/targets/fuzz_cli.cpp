// Fuzz target of the command-line grammar and its dispatch through the host:
// a CommandInterpreter over a Nerin host built on the Quad model with the
// model's objects, as nerin runs it (results and extra objects made, the
// model's names and the locus groups enrolled), without loading the
// plug-in, so that a script reaches every enrolled command.
//
// One input is a script.  The properties:
//   each line   run alone, a line is handled as an independent reading of
//               the grammar says: a blank or comment line does nothing at
//               all; a debug-name line writes nothing and is not refused; an
//               unknown name is refused with the one warning
//               "WARNING: unrecognized command '<name>'" (the enrolled
//               commands keep the properties of every line); a setting line
//               ("Flux Params", "Viscosity Params") is accepted exactly when
//               the words of its argument text are a count and that many
//               finite numbers, and then holds them and echoes itself first;
//               a refused line changes no parameter; the law's parameters
//               stay finite;
//   the script  run as one stream with a source name, the same script ends
//               with the same parameters, counts the lines it refused, puts
//               "<source>:<line>: " before each refusal, and costs reading
//               work linear in its length;
//   the echo    the echo line of each setting, run as a command, is accepted
//               and echoes the same line first.
// A script runs at most kMaxLines lines (the rest is left out of both runs),
// so that the loci the commands compute keep the work per input bounded.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <tessik/Check.h>
#include <tessik/Debug.h>
#include <tessik/stringUtil.h>
#include "commands/LineReport.h"
#include "framework/commands/CommandInterpreter.h"
#include "notifier/tests/StreamCapture.h"
#include "support/MeteredBuf.h"
#include "support/ModelSession.h"
#include "support/Tokens.h"

namespace {

using Params = std::vector<double>;

// At most this many lines of a script run.
constexpr std::size_t kMaxLines = 8;

// The model, the host with the model's objects and its interpreter, as
// nerin builds them.
struct Session : fuzz::ModelSession {
  CommandInterpreter interpreter{host};

  Params params() const {
    const std::span<double> p = host.law().params();
    return Params(p.begin(), p.end());
  }
};

bool allFinite(Params const& p) {
  for (double x : p)
    if (!std::isfinite(x)) return false;
  return true;
}

// The law's parameters with the setting's values read from args by the
// independent reading, or nothing when the line must be refused.
std::optional<Params> expectedSetting(Notifier<double> const& setting, std::size_t first, Params params,
                                      std::string const& args) {
  const std::vector<std::string> words = fuzz::words(args);
  if (stripSurroundingWhiteSpace(args).empty()) return params;
  std::uint64_t count = 0;
  if (words.empty() || !fuzz::plainCount(words[0], setting.size(), count) || words.size() != count + 1)
    return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    double value = 0;
    if (!fuzz::plainReal(words[i + 1], value) || !std::isfinite(value)) return std::nullopt;
    params[first + i] = value;
  }
  return params;
}

std::string echoLine(Notifier<double> const& setting) {
  std::ostringstream os;
  setting.insert(os);
  return os.str();
}

std::string firstLine(std::string const& text) { return text.substr(0, text.find('\n') + 1); }

std::vector<std::string> linesOf(std::string_view script) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < script.size()) {
    const std::size_t end = std::min(script.find('\n', start), script.size());
    lines.emplace_back(script.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Coefficients no larger than this in magnitude keep every bound the law
// checks finite: on states of magnitude 10, |F| and |DF| stay below 1e104
// and the Jacobian's discriminant below 1e209.
constexpr double kModerate = 1e100;

bool moderate(Params const& p) {
  return std::all_of(p.begin(), p.end(), [](double x) { return std::fabs(x) <= kModerate; });
}

// One line run alone against the independent reading of the grammar.
void checkLine(Session& s, std::string line) {
  const Params before = s.params();
  const std::size_t refusals = LineReport::refusals();
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  s.interpreter.runLine(line);
  bool const refused = LineReport::refusals() != refusals;
  const Params after = s.params();

  TESSIK_CHECK(allFinite(after), "the law's parameters stay finite");
  if (refused) TESSIK_CHECK(after == before, "a refused line changes no parameter");

  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string trimmed = stripSurroundingWhiteSpace(line);
  if (trimmed.empty() || trimmed[0] == '#') {
    TESSIK_CHECK(!refused && out.text().empty() && err.text().empty() && after == before,
                 "a blank or comment line does nothing");
    return;
  }
  if (line.size() >= 2 && (line[0] == '%' || line[0] == '$') && line[1] == ' ') {
    TESSIK_CHECK(!refused && out.text().empty() && after == before, "a debug-name line writes nothing");
    return;
  }

  const std::size_t colon = line.find(':');
  const std::string name = stripSurroundingWhiteSpace(line.substr(0, colon));
  const std::string args = colon == std::string::npos ? std::string() : line.substr(colon + 1);
  ConsLaw<2>& law = s.host.law();
  Notifier<double>* setting = nullptr;
  std::size_t first = 0;
  if (name == law.fluxParamsNotifier().name()) {
    setting = &law.fluxParamsNotifier();
  } else if (name == law.viscParamsNotifier().name()) {
    setting = &law.viscParamsNotifier();
    first = law.nFluxParams();
  }
  bool const enrolled = s.host.commandFactory().contains(name) || s.host.referencedCommandFactory().contains(name) ||
                        s.host.resultFactory().contains(name);
  // The host's other commands (its settings, the current point, the click)
  // keep the properties checked above.
  if (setting == nullptr && enrolled) return;
  if (setting == nullptr) {
    TESSIK_CHECK(refused && out.text().empty(), "an unknown name is refused");
    TESSIK_CHECK(err.text() == "WARNING: unrecognized command '" + LineReport::shown(name) + "'\n",
                 "an unknown name gets the one warning that shows it");
    return;
  }
  const std::optional<Params> expected = expectedSetting(*setting, first, before, args);
  if (expected && refused) {
    // The law's own check refuses values whose bounds overflow; values of
    // moderate size never do (on states of magnitude 10 the flux, its
    // Jacobian and the discriminant stay far below the largest double).
    TESSIK_CHECK(!moderate(*expected), "a readable setting line of moderate values is not refused");
    TESSIK_CHECK(after == before, "a refused setting line changes no parameter");
  } else if (expected) {
    TESSIK_CHECK(after == *expected, "a readable setting line sets the values it holds");
    TESSIK_CHECK(firstLine(out.text()) == echoLine(*setting), "a setting line echoes itself first");
  } else {
    TESSIK_CHECK(refused, "an unreadable setting line is refused");
  }
}

// The same script as one stream with a source name.
Params checkScript(std::string_view script, std::size_t lineCount) {
  Session s;
  fuzz::MeteredBuf buffer(script, 4 * (script.size() + 2) + 16);
  std::istream is(&buffer);
  const std::size_t refusals = LineReport::refusals();
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  const std::size_t refused = s.interpreter.run(is, "fuzz.nerin");
  const std::size_t counted = LineReport::refusals() - refusals;
  TESSIK_CHECK(!buffer.exhausted(), "reading a script costs linear work");
  TESSIK_CHECK(refused <= counted && (refused == 0) == (counted == 0), "the run counts the lines it refused");

  // Every warning written while a line runs names the line: the refusals
  // and the warnings of what a line ran (which do not refuse it).
  static const std::regex located("fuzz\\.nerin:([0-9]+): WARNING: .*");
  std::istringstream warnings(err.text());
  std::size_t prefixed = 0;
  std::size_t lastLine = 0;
  for (std::string text; std::getline(warnings, text);) {
    TESSIK_CHECK(text.rfind("WARNING", 0) != 0, "every warning names the script and line");
    std::smatch m;
    if (!std::regex_match(text, m, located)) continue;
    const std::size_t number = std::stoul(m[1]);
    TESSIK_CHECK(number >= 1 && number <= lineCount && number >= lastLine, "a refusal names its line");
    lastLine = number;
    ++prefixed;
  }
  TESSIK_CHECK(prefixed >= counted, "every refusal names the script and line");
  TESSIK_CHECK(LineReport::location().empty(), "the run leaves no location behind");
  return s.params();
}

// Each setting's echo line, run as a command, sets it again.
void checkEcho(Session& s) {
  for (Notifier<double>* setting : {&s.host.law().fluxParamsNotifier(), &s.host.law().viscParamsNotifier()}) {
    const std::string echo = echoLine(*setting);
    const std::size_t refusals = LineReport::refusals();
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    s.interpreter.runLine(echo.substr(0, echo.size() - 1));
    TESSIK_CHECK(LineReport::refusals() == refusals, "an echo line is accepted as a command");
    TESSIK_CHECK(firstLine(out.text()) == echo, "an echo line echoes itself again");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string_view script(reinterpret_cast<char const*>(data), size);
  std::vector<std::string> lines = linesOf(script);
  if (lines.size() > kMaxLines) {
    lines.resize(kMaxLines);
    std::size_t end = 0;
    for (std::size_t k = 0; k < kMaxLines; ++k) end = script.find('\n', end) + 1;
    script = script.substr(0, end);
  }

  Params lineByLine;
  {
    Session s;
    for (std::string const& line : lines) checkLine(s, line);
    lineByLine = s.params();
    checkEcho(s);
  }
  Debug::clear();
  fuzz::forgetStoredResults();
  TESSIK_CHECK(checkScript(script, lines.size()) == lineByLine, "a script and its lines one by one end alike");
  Debug::clear();
  fuzz::forgetStoredResults();
  return 0;
}
