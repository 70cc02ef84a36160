// The static split of rows among the threads of a team: with NR rows,
// T threads, q = NR / T and r = NR mod T, thread t takes
//     q + 1 rows from t (q + 1)      when t < r,
//     q     rows from r + t q        otherwise.
// The blocks are contiguous, in thread order, and tile [0, NR) exactly; the
// first r threads take one row more.  Every node costs the same, so equal
// row counts give equal work.
//
// A pass over fewer than minNodesForTeam nodes (or cells) runs on the
// calling thread alone: waking a team costs more than such a grid, and on a
// busy machine, where the team's spinning threads wait for cores, many times
// more (a 128 x 128 grid runs 15 to 190 times slower on eight threads than
// on one).
#pragma once

#include <cstdint>

constexpr std::uint64_t minNodesForTeam = std::uint64_t{1} << 16;

// Whether a pass over this many nodes starts a team.
constexpr bool worthATeam(std::uint64_t nodes) { return nodes >= minNodesForTeam; }

struct RowBlock {
  std::uint64_t begin;
  std::uint64_t count;
};

constexpr RowBlock staticRowBlock(std::uint64_t rows, std::uint64_t threads, std::uint64_t thread) {
  std::uint64_t const q = rows / threads;
  std::uint64_t const r = rows % threads;
  if (thread < r) return {thread * (q + 1), q + 1};
  return {r + thread * q, q};
}
