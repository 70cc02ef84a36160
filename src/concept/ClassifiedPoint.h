// ClassifiedPoint<K>: the common shape of the classified points of the loci
// (ClassPoint<2>, ClassInflPoint<2>, ClassShockPoint<2>): K coordinates, the
// shock speed, the 2K characteristic speeds and the viscosity-sign
// classification, as a type of the host's ViscSignsType and a signs text.
//
// Default construction: coordinates 0, shock speed 0, every speed (re, im)
// 0, type ViscSignsType::Unknown (value 54), signs text "????".  Copies are
// member-wise.
//
// Text form (one line, no newline):
//     coords TAB shockSpeed TAB type TAB signs
// followed, for each of the 2K speeds, by one blank and its real part; the
// type is written by its display name.  A signs text that is empty or holds
// white space is written as "????", so that the line always reads back field
// by field.  Reading takes the same fields in the same order, whitespace-
// separated: the numbers as written, nan, -nan, inf and -inf included
// (VecMat::readReal), the type as a whole name (any letter case) or a whole
// index (readWholeEnum: "7SaddleSaddle" fails), the signs text as one word, then the real parts of the speeds; the imaginary
// parts keep their values.  The first failure leaves the fail state set and the later
// fields untouched.
//
// JSON form: {"coords": {"data_": [...]}, "shockSpeed": number,
// "viscSignsType": display name, "signs": the signs text}; the speeds are
// not written.  The tokens by writeJSON(writer, p) to any writer of JSON
// tokens, the nlohmann value by to_json.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/settings/ViscSignsType.h"
#include "numerics/solvers/Eigenvalue.h"
#include "numerics/vecmat/FixedVector.h"
#include "numerics/vecmat/RealText.h"

static_assert(static_cast<int>(ViscSignsType::Unknown) == 54, "a new point is classified as type 54");

template <std::size_t K>
struct ClassifiedPoint {
  VecMat::DVec<K> coords;
  double shockSpeed = 0.0;
  Spectrum<2 * K> speeds{};
  ViscSignsType viscSignsType = ViscSignsType::Unknown;
  std::string viscSigns = "????";
};

// The signs text as a point writes it: one non-empty word.
inline std::string const& writtenViscSigns(std::string const& signs) {
  static std::string const unknown = "????";
  bool const oneWord = !signs.empty() && std::none_of(signs.begin(), signs.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
  });
  return oneWord ? signs : unknown;
}

template <std::size_t K>
std::ostream& operator<<(std::ostream& os, ClassifiedPoint<K> const& p) {
  os << p.coords << '\t' << p.shockSpeed << '\t' << p.viscSignsType << '\t' << writtenViscSigns(p.viscSigns);
  for (Eigenvalue const& speed : p.speeds) os << ' ' << speed.re;
  return os;
}

template <std::size_t K>
std::istream& operator>>(std::istream& is, ClassifiedPoint<K>& p) {
  is >> p.coords;
  readWholeEnum(VecMat::readReal(is, p.shockSpeed), p.viscSignsType) >> p.viscSigns;
  for (Eigenvalue& speed : p.speeds) VecMat::readReal(is, speed.re);
  return is;
}

template <class Writer, std::size_t K>
void writeJSON(Writer& writer, ClassifiedPoint<K> const& p) {
  writer.beginObject();
  writer.key("coords");
  writeJSON(writer, p.coords);
  writer.key("shockSpeed");
  writer.number(p.shockSpeed);
  writer.key("signs");
  writer.string(p.viscSigns);
  writer.key("viscSignsType");
  writer.string(enumName(p.viscSignsType));
  writer.endObject();
}

// Json is complete where the conversion is used.
template <std::size_t K, class Json = nlohmann::json>
void to_json(nlohmann::json& j, ClassifiedPoint<K> const& p) {
  Json& out = j;
  out = Json::object();
  out["coords"] = p.coords;
  out["shockSpeed"] = p.shockSpeed;
  out["signs"] = p.viscSigns;
  out["viscSignsType"] = enumName(p.viscSignsType);
}
