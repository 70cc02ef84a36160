// The static split of rows among the threads of a team: with NR rows,
// T threads, q = NR / T and r = NR mod T, thread t takes
//     q + 1 rows from t (q + 1)      when t < r,
//     q     rows from r + t q        otherwise.
// The blocks are contiguous, in thread order, and tile [0, NR) exactly; the
// first r threads take one row more.  Every node costs the same, so equal
// row counts give equal work.
#pragma once

#include <cstdint>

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
