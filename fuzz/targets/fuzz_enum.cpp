// Fuzz target of the enumeration names (EnumIO): every enumeration with a
// name table, the model's and the host's.
//
// One input: the enumeration (first byte), the check (second byte), then a
// value or a text.  The properties:
//   tables      every name is one word (not empty, no white space) that no
//               other name of its table equals in any letter case, so every
//               value reads back from its name;
//   round trip  a value in the table writes its name, which reads back to
//               the value (the stream standing just after the name), and
//               its JSON form is the name; a value outside the table raises
//               std::out_of_range and writes nothing;
//   any text    reading costs linear work and takes exactly one word: the
//               value that an independent reading of the word names (a name
//               in any letter case, else a valid index at the start of the
//               word), or, when it names none or there is no word, the fail
//               state with the value kept.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Check.h>
#include "enum/BoundarySide.h"
#include "enum/QuadDoubleSonicLineLabel.h"
#include "enum/QuadParamsMode.h"
#include "enum/QuadSecBifLineLabel.h"
#include "enum/QuadTransitionalRegion.h"
#include "framework/settings/Family.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "framework/settings/Shape.h"
#include "framework/settings/ViscSignsType.h"
#include "framework/settings/ViscosityMatrixType.h"
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/Tokens.h"

namespace {

using fuzz::ByteSource;

bool oneWord(std::string const& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (fuzz::isBlank(c)) return false;
  return true;
}

template <class E>
void checkTable() {
  std::vector<std::string> const& names = EnumIO<E>::enum_names();
  TESSIK_CHECK(!names.empty(), "a table names at least one value");
  for (std::size_t i = 0; i < names.size(); ++i) {
    TESSIK_CHECK(oneWord(names[i]), "a name is one word");
    TESSIK_CHECK(fuzz::enumIndex(names, names[i]) == i, "no earlier name equals a name in any letter case");
  }
}

template <class E>
void roundTrip(ByteSource& in) {
  const std::size_t count = EnumIO<E>::enum_names().size();
  // Mostly values in the table, some just past it and some negative.
  const std::int32_t index = static_cast<std::int32_t>(in.byte() % (count + 2)) - (in.byte() % 8 == 0 ? 2 : 0);
  const E value = static_cast<E>(index);

  std::ostringstream os;
  if (index < 0 || static_cast<std::size_t>(index) >= count) {
    bool thrown = false;
    try {
      os << value;
    } catch (std::out_of_range const&) {
      thrown = true;
    }
    TESSIK_CHECK(thrown && os.str().empty(), "a value outside the table raises out_of_range and writes nothing");
    return;
  }
  os << value;
  const std::string name = os.str();
  TESSIK_CHECK(name == EnumIO<E>::enum_names()[static_cast<std::size_t>(index)], "a value writes its name");
  nlohmann::json j;
  to_json(j, value);
  TESSIK_CHECK(j == nlohmann::json(name), "the JSON form is the name");

  const std::string written = name + " 1";
  fuzz::MeteredBuf buffer(written, 4 * (written.size() + 2));
  std::istream is(&buffer);
  E back = static_cast<E>((static_cast<std::size_t>(index) + 1) % count);
  is >> back;
  TESSIK_CHECK(!is.fail() && back == value, "a name reads back to its value");
  TESSIK_CHECK(buffer.position() == name.size(), "reading a name stops just after it");
}

template <class E>
void anyText(std::string_view text) {
  const std::size_t count = EnumIO<E>::enum_names().size();
  const E before = static_cast<E>(count - 1);
  fuzz::MeteredBuf buffer(text, 4 * (text.size() + 2));
  std::istream is(&buffer);
  E value = before;
  is >> value;
  TESSIK_CHECK(!buffer.exhausted(), "reading a name costs linear work");

  const std::vector<std::string> words = fuzz::words(text);
  if (words.empty()) {
    TESSIK_CHECK(is.fail() && value == before, "no word fails and keeps the value");
    return;
  }
  const std::size_t wordEnd = text.find(words[0]) + words[0].size();
  TESSIK_CHECK(buffer.position() == wordEnd, "reading takes exactly one word");
  const std::optional<std::size_t> expected = fuzz::enumIndex(EnumIO<E>::enum_names(), words[0]);
  if (expected) {
    TESSIK_CHECK(!is.fail() && value == static_cast<E>(*expected), "a word that names a value reads as that value");
  } else {
    TESSIK_CHECK(is.fail() && value == before, "a word that names no value fails and keeps the value");
  }
}

template <class E>
void check(std::uint8_t mode, ByteSource& in) {
  checkTable<E>();
  if (mode % 2 == 0)
    roundTrip<E>(in);
  else
    anyText<E>(in.rest());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  ByteSource in(data, size);
  const std::uint8_t kind = in.byte();
  const std::uint8_t mode = in.byte();
  switch (kind % 11) {
    case 0: check<BoundarySide>(mode, in); break;
    case 1: check<QuadDoubleSonicLineLabel>(mode, in); break;
    case 2: check<QuadParamsMode>(mode, in); break;
    case 3: check<QuadSecBifLineLabel>(mode, in); break;
    case 4: check<QuadTransitionalRegion>(mode, in); break;
    case 5: check<Family>(mode, in); break;
    case 6: check<Projection>(mode, in); break;
    case 7: check<Sense>(mode, in); break;
    case 8: check<Shape>(mode, in); break;
    case 9: check<ViscSignsType>(mode, in); break;
    default: check<ViscosityMatrixType>(mode, in); break;
  }
  return 0;
}
