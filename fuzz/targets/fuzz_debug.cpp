// Fuzz target of the debug-name lines (Debug): "% name[: args]" adds a name,
// "$ name" removes one.
//
// One input: where the re-read starts (first two bytes), then lines.  The
// properties:
//   lines       each line applied with parseDebugLine changes the registry
//               as an independent model does: the name is the text between
//               the marker and the first colon, the arguments the rest of
//               the line, both without surrounding white space; "$" removes
//               the first entry of the name, anything else appends the name
//               and sets its arguments; the name is returned;
//   round trip  the registry written with printLineList and read back with
//               readAllDebugNames from a fresh registry holds the same names
//               in the same order with the same arguments; the read costs
//               linear work and leaves the stream where it was; a removal
//               line written by printRemoveLine removes one entry of its
//               name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include <tessik/Check.h>
#include <tessik/Debug.h>
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/Tokens.h"

namespace {

std::string stripped(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && fuzz::isBlank(text[first])) ++first;
  while (last > first && fuzz::isBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

// The registry as a debug-name line should leave it.
struct Model {
  std::list<std::string> names;
  std::map<std::string, std::string> args;

  // Applies one line (no newline in it); returns the name.
  std::string apply(std::string const& line) {
    bool const removing = !line.empty() && line[0] == '$';
    bool const marked = !line.empty() && (line[0] == '$' || line[0] == '%');
    const std::string_view body = std::string_view(line).substr(marked ? 1 : 0);
    const std::size_t colon = body.find(':');
    const std::string name = stripped(body.substr(0, colon));
    const std::string arguments = colon == std::string_view::npos ? std::string() : stripped(body.substr(colon + 1));
    if (removing) {
      auto const found = std::find(names.begin(), names.end(), name);
      if (found != names.end()) names.erase(found);
    } else {
      names.push_back(name);
      args[name] = arguments;
    }
    return name;
  }
};

bool sameRegistry(Model const& model) {
  return Debug::debug_names() == model.names && Debug::debug_args() == model.args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  fuzz::ByteSource in(data, size);
  const std::size_t offset = in.byte() | (std::size_t{in.byte()} << 8);
  const std::string_view script = in.rest();

  Debug::clear();
  Model model;
  std::size_t start = 0;
  while (start <= script.size()) {
    const std::size_t end = std::min(script.find('\n', start), script.size());
    const std::string line(script.substr(start, end - start));
    start = end + 1;
    const std::string name = Debug::parseDebugLine(line);
    TESSIK_CHECK(name == model.apply(line), "a debug-name line is read as the model reads it");
    TESSIK_CHECK(sameRegistry(model), "a debug-name line changes the registry as the model does");
  }

  std::ostringstream os;
  Debug::printLineList(os);
  const std::string written = os.str();
  Debug::clear();
  fuzz::MeteredBuf buffer(written, 4 * (written.size() + 2) + 16);
  std::istream is(&buffer);
  const std::size_t at = offset % (written.size() + 1);
  is.seekg(static_cast<std::streamoff>(at));
  Debug::readAllDebugNames(is);
  TESSIK_CHECK(!buffer.exhausted(), "reading the debug names costs linear work");
  TESSIK_CHECK(is.good() && buffer.position() == at, "reading the debug names leaves the stream where it was");
  TESSIK_CHECK(Debug::debug_names() == model.names, "the written names read back in order");
  for (std::string const& name : model.names)
    TESSIK_CHECK(Debug::debug_args().at(name) == model.args.at(name), "the written arguments read back");

  if (!model.names.empty()) {
    std::string const& name = model.names.front();
    auto const entries = [&name] {
      return std::count(Debug::debug_names().begin(), Debug::debug_names().end(), name);
    };
    auto const before = entries();
    std::ostringstream removal;
    Debug::printRemoveLine(removal, name);
    std::string line = removal.str();
    TESSIK_CHECK(!line.empty() && line.back() == '\n', "a removal line ends with a newline");
    line.pop_back();
    Debug::parseDebugLine(line);
    TESSIK_CHECK(entries() == before - 1, "a written removal line removes one entry of its name");
  }
  Debug::clear();
  return 0;
}
