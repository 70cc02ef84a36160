// GridValuesGroup: a group of the sixteen values that a conservation law's
// grid values hold at each node U (ConsLawGridValues<2>):
//     Flux       slots 0-1   F(U)
//                slots 2-5   DF(U), row-major (DF00, DF01, DF10, DF11)
//                slots 6-9   D2F[0](U), row-major: the Hessian of F_0
//                slots 10-13 D2F[1](U), row-major: the Hessian of F_1
//     Viscosity  slot 14     tr(adj(B(U)) DF(U))
//                slot 15     tr(adj(B(U)))
// with adj([[p, q], [r, s]]) = [[s, -q], [-r, p]] = det(B) B^-1, so that
// slot 14 / slot 15 = tr(B^-1 DF) / tr(B^-1) wherever B is invertible.
// A grid mapping names the groups it reads; the update brings every group
// up to date.
#pragma once

#include <cstddef>

enum class GridValuesGroup { Flux, Viscosity };

namespace GridValuesSlot {
inline constexpr std::size_t F = 0;
inline constexpr std::size_t DF = 2;
inline constexpr std::size_t D2F0 = 6;
inline constexpr std::size_t D2F1 = 10;
inline constexpr std::size_t trAdjBDF = 14;
inline constexpr std::size_t trAdjB = 15;
inline constexpr std::size_t count = 16;
}  // namespace GridValuesSlot
