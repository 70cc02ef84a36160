// Fuzz target of the vector readers: VecMat::FixedVector<double, N> (N = 1
// to 4) and FixedVector<unsigned long, N> (N = 1 to 3), and readReal.
//
// One input: the vector type (first byte), the check (second byte), then
// values or a text.  The properties:
//   round trip  a vector drawn from the input (NaN of either sign, the
//               infinities, subnormals included) written with 17 digits
//               reads back the same, the stream standing just after it; one
//               written with six digits reads back to a vector that writes
//               the same text again;
//   any text    reading costs linear work; a vector read in full writes a
//               text that reads back the same; an unsigned element written
//               with a minus sign is never read.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <type_traits>

#include <tessik/Check.h>
#include "numerics/vecmat/FixedVector.h"
#include "support/ByteSource.h"
#include "support/MeteredBuf.h"
#include "support/RoundTrip.h"

namespace {

using fuzz::ByteSource;

template <class T, std::size_t N>
bool same(VecMat::FixedVector<T, N> const& a, VecMat::FixedVector<T, N> const& b) {
  for (std::size_t i = 0; i < N; ++i)
    if (!fuzz::sameValue(a.data_[i], b.data_[i])) return false;
  return true;
}

template <class T, std::size_t N>
VecMat::FixedVector<T, N> draw(ByteSource& in) {
  VecMat::FixedVector<T, N> v;
  for (T& x : v) {
    if constexpr (std::is_floating_point_v<T>)
      x = in.real();
    else
      x = (in.byte() & 1) ? in.u64() : in.byte();
  }
  return v;
}

// A vector that no drawn text is likely to hold, so that a read that
// stores nothing shows.
template <class T, std::size_t N>
VecMat::FixedVector<T, N> before() {
  VecMat::FixedVector<T, N> v;
  for (std::size_t i = 0; i < N; ++i) v.data_[i] = static_cast<T>(977 + i);
  return v;
}

template <class T, std::size_t N>
std::string text(VecMat::FixedVector<T, N> const& v, bool exact) {
  std::ostringstream os;
  if (exact) os << fuzz::exactText;
  os << v;
  return os.str();
}

template <class T, std::size_t N>
VecMat::FixedVector<T, N> readBack(std::string const& written, bool& ok, std::size_t& end) {
  VecMat::FixedVector<T, N> v = before<T, N>();
  fuzz::MeteredBuf buffer(written, 4 * (written.size() + 2) + 16);
  std::istream is(&buffer);
  is >> v;
  ok = !is.fail();
  end = buffer.position();
  return v;
}

template <class T, std::size_t N>
void roundTrip(ByteSource& in) {
  const VecMat::FixedVector<T, N> v = draw<T, N>(in);
  const std::string exact = text(v, true);
  bool ok = false;
  std::size_t end = 0;
  // What follows the vector in a line stays in the stream.
  const VecMat::FixedVector<T, N> back = readBack<T, N>(exact + "\tx", ok, end);
  TESSIK_CHECK(ok && same(back, v), "a vector written with 17 digits reads back the same");
  TESSIK_CHECK(end == exact.size(), "reading a vector stops just after it");

  const std::string rounded = text(v, false);
  const VecMat::FixedVector<T, N> once = readBack<T, N>(rounded, ok, end);
  TESSIK_CHECK(ok, "a vector written with six digits reads back");
  TESSIK_CHECK(text(once, false) == rounded, "six digits read back write the same text");
}

template <class T, std::size_t N>
void anyText(std::string_view input) {
  VecMat::FixedVector<T, N> v = before<T, N>();
  fuzz::MeteredBuf buffer(input, 4 * (input.size() + 2) + 16);
  std::istream is(&buffer);
  is >> v;
  TESSIK_CHECK(!buffer.exhausted(), "reading a vector costs linear work");
  if (is.fail()) return;

  if constexpr (std::is_unsigned_v<T>) {
    // Every element the reader took is a number without a minus sign.
    std::istringstream elements{std::string(input.substr(0, buffer.position()))};
    std::string word;
    while (elements >> word)
      TESSIK_CHECK(word.find('-') == std::string::npos, "an unsigned element is never negative");
  }
  bool ok = false;
  std::size_t end = 0;
  const VecMat::FixedVector<T, N> back = readBack<T, N>(text(v, true), ok, end);
  TESSIK_CHECK(ok && same(back, v), "a vector that was read writes a text that reads back the same");
}

template <class T, std::size_t N>
void check(std::uint8_t mode, ByteSource& in) {
  if (mode % 2 == 0)
    roundTrip<T, N>(in);
  else
    anyText<T, N>(in.rest());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  ByteSource in(data, size);
  const std::uint8_t kind = in.byte();
  const std::uint8_t mode = in.byte();
  switch (kind % 7) {
    case 0: check<double, 1>(mode, in); break;
    case 1: check<double, 2>(mode, in); break;
    case 2: check<double, 3>(mode, in); break;
    case 3: check<double, 4>(mode, in); break;
    case 4: check<unsigned long, 1>(mode, in); break;
    case 5: check<unsigned long, 2>(mode, in); break;
    default: check<unsigned long, 3>(mode, in); break;
  }
  return 0;
}
