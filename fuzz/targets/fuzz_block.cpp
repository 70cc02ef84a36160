// Fuzz target of the component block (ComponentBlock.h) and of the
// classified curves' text form (Classification<2, K, P>), for the point
// types ConsPoint<2>, ClassPoint<2>, ClassInflPoint<2> and
// ClassShockPoint<2>.
//
// One input: the reader (first byte: the point type, the bare block or the
// classification), the check (second byte), then components or a text.
// The properties:
//   round trip    components drawn from the input (0 to 5 of 0 to 11 points,
//                 non-finite numbers included), written with 17 digits and
//                 followed by any bytes, read back the same (the points as
//                 they come back from their text form), the stream standing
//                 just after the last point line; written with six digits
//                 they read back to components that write the same text;
//   forward only  a block followed by a cut copy of another block reads the
//                 first, then the second only when the cut keeps all of it:
//                 a cut block fails and keeps at most the whole components
//                 it had before the cut, never those of the first block;
//   any text      from any starting position, a read costs work linear in
//                 the text (counted by MeteredBuf); one that leaves the
//                 stream good holds components that write a text that reads
//                 back the same, at most one point for every two bytes.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <list>
#include <sstream>
#include <string>
#include <string_view>

#include <tessik/Check.h>
#include "locus/Classification.h"
#include "locus/ComponentBlock.h"
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/Points.h"
#include "support/RoundTrip.h"

namespace {

using fuzz::ByteSource;

// A classification without a classifying step: its text form only.
template <std::size_t K, class P>
struct PlainClassification : Classification<2, K, P> {
  void makeClassification(std::list<std::list<ConsPoint<K>>> const&) override {}
};

// The two readers of a list of components: the bare block (with a header
// line of its own) and the classification that holds one.
template <class P, bool classified>
struct Reader;

template <class P>
struct Reader<P, false> {
  using Comps = std::list<std::list<P>>;
  static std::string header() { return "# a header line of any text\n"; }
  static void write(std::ostream& os, Comps const& comps) { writeComponentBlock(os, comps, header()); }
  static void read(std::istream& is, Comps& comps) { readComponentBlock(is, comps); }
};

template <class P, std::size_t K>
struct ClassifiedReader {
  using Comps = std::list<std::list<P>>;
  static void write(std::ostream& os, Comps const& comps) {
    PlainClassification<K, P> c;
    c.plCurve_ = comps;
    os << static_cast<Insertable const&>(c);
  }
  static void read(std::istream& is, Comps& comps) {
    PlainClassification<K, P> c;
    c.plCurve_ = comps;
    is >> static_cast<Extractable&>(c);
    comps = c.plCurve_;
  }
};

template <>
struct Reader<ClassPoint<2>, true> : ClassifiedReader<ClassPoint<2>, 2> {};
template <>
struct Reader<ClassInflPoint<2>, true> : ClassifiedReader<ClassInflPoint<2>, 3> {};
template <>
struct Reader<ClassShockPoint<2>, true> : ClassifiedReader<ClassShockPoint<2>, 4> {};

// Labels of at most 16 characters searched a few times over the text, then
// each character of the points once.
std::uint64_t budgetPerRead(std::size_t textSize) { return 100 * (textSize + 2) + 64; }

template <class P>
std::list<std::list<P>> drawComps(ByteSource& in) {
  std::list<std::list<P>> comps(in.byte() % 6);
  for (std::list<P>& comp : comps) {
    const std::size_t n = in.byte() % 12;
    for (std::size_t i = 0; i < n; ++i) comp.push_back(fuzz::draw<P>(in));
  }
  return comps;
}

// What the components become when written and read (into default points).
template <class P>
std::list<std::list<P>> asRead(std::list<std::list<P>> comps) {
  for (std::list<P>& comp : comps)
    for (P& p : comp) p = fuzz::asRead(p, P{});
  return comps;
}

// Components that no text is likely to hold, so that a read that stores
// nothing shows.
template <class P>
std::list<std::list<P>> marked() {
  return {{fuzz::marked<P>()}, {fuzz::marked<P>(), fuzz::marked<P>()}};
}

template <class R>
std::string text(const typename R::Comps& comps, bool exact) {
  std::ostringstream os;
  if (exact) os << fuzz::exactText;
  R::write(os, comps);
  return os.str();
}

template <class R>
typename R::Comps readBack(std::string const& written) {
  using P = typename R::Comps::value_type::value_type;
  typename R::Comps comps = marked<P>();
  std::istringstream is(written);
  R::read(is, comps);
  TESSIK_CHECK(!is.fail(), "written components read back");
  return comps;
}

template <class R>
bool sameComps(const typename R::Comps& a, const typename R::Comps& b) {
  if (a.size() != b.size()) return false;
  auto j = b.begin();
  for (auto i = a.begin(); i != a.end(); ++i, ++j)
    if (!fuzz::sameList(*i, *j)) return false;
  return true;
}

template <class R>
void roundTrip(ByteSource& in) {
  using P = typename R::Comps::value_type::value_type;
  const typename R::Comps comps = drawComps<P>(in);
  const std::string exact = text<R>(comps, true);
  const std::string written = exact + std::string(in.rest());

  fuzz::MeteredBuf buffer(written, budgetPerRead(written.size()));
  std::istream is(&buffer);
  typename R::Comps back = marked<P>();
  R::read(is, back);
  TESSIK_CHECK(!is.fail() && sameComps<R>(back, asRead(comps)), "components written with 17 digits read back");
  TESSIK_CHECK(buffer.position() == exact.size(), "reading components stops just after the last point line");
  TESSIK_CHECK(!buffer.exhausted(), "reading written components costs linear work");

  const std::string rounded = text<R>(comps, false);
  TESSIK_CHECK(text<R>(readBack<R>(rounded), false) == rounded, "six digits read back write the same text");
}

template <class R>
void forwardOnly(ByteSource& in) {
  using P = typename R::Comps::value_type::value_type;
  const typename R::Comps first = drawComps<P>(in);
  const typename R::Comps second = drawComps<P>(in);
  const std::string firstText = text<R>(first, true);
  const std::string secondText = text<R>(second, true);
  const std::size_t cut = (in.byte() | (std::size_t{in.byte()} << 8)) % (secondText.size() + 1);
  const std::string written = firstText + secondText.substr(0, cut);

  fuzz::MeteredBuf buffer(written, 2 * budgetPerRead(written.size()));
  std::istream is(&buffer);
  typename R::Comps comps = marked<P>();
  R::read(is, comps);
  TESSIK_CHECK(!is.fail() && sameComps<R>(comps, asRead(first)), "the first block reads back");
  R::read(is, comps);
  TESSIK_CHECK(!buffer.exhausted(), "reading two blocks costs linear work");
  if (cut == secondText.size()) {
    TESSIK_CHECK(!is.fail() && sameComps<R>(comps, asRead(second)), "the whole second block reads back");
  } else {
    TESSIK_CHECK(is.fail(), "a cut block fails");
    TESSIK_CHECK(sameComps<R>(comps, asRead(first)), "a cut block leaves the components read before it");
  }
}

template <class R>
void anyText(ByteSource& in) {
  using P = typename R::Comps::value_type::value_type;
  const std::size_t offset = in.byte() | (std::size_t{in.byte()} << 8);
  const std::string_view input = in.rest();
  fuzz::MeteredBuf buffer(input, budgetPerRead(input.size()));
  std::istream is(&buffer);
  is.seekg(static_cast<std::streamoff>(offset % (input.size() + 1)));

  typename R::Comps comps = marked<P>();
  R::read(is, comps);
  TESSIK_CHECK(!buffer.exhausted(), "reading components costs linear work");
  if (!is.good()) return;
  std::size_t points = 0;
  for (auto const& comp : comps) points += comp.size();
  TESSIK_CHECK(points <= input.size() / 2 + 1, "at most one point of two bytes");
  const typename R::Comps back = readBack<R>(text<R>(comps, true));
  TESSIK_CHECK(sameComps<R>(back, asRead(comps)), "components that were read write a text that reads back the same");
}

template <class R>
void check(std::uint8_t mode, ByteSource& in) {
  switch (mode % 3) {
    case 0: roundTrip<R>(in); break;
    case 1: forwardOnly<R>(in); break;
    default: anyText<R>(in); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  ByteSource in(data, size);
  const std::uint8_t kind = in.byte();
  const std::uint8_t mode = in.byte();
  switch (kind % 7) {
    case 0: check<Reader<ConsPoint<2>, false>>(mode, in); break;
    case 1: check<Reader<ClassPoint<2>, false>>(mode, in); break;
    case 2: check<Reader<ClassInflPoint<2>, false>>(mode, in); break;
    case 3: check<Reader<ClassShockPoint<2>, false>>(mode, in); break;
    case 4: check<Reader<ClassPoint<2>, true>>(mode, in); break;
    case 5: check<Reader<ClassInflPoint<2>, true>>(mode, in); break;
    default: check<Reader<ClassShockPoint<2>, true>>(mode, in); break;
  }
  return 0;
}
