// EdgeKeyTable: a flat hash table from 64-bit keys to 32-bit values, for the
// exact keys of contour zeros, key = row * 2^32 + position in the row.  Open
// addressing with linear probing over slots that hold key and value
// together; slot = (hash(row) + position) mod the
// capacity, hash(row) = (row * 0x9e3779b97f4a7c15) >> (64 - bits): rows land
// apart while the keys of neighbouring cells of one row share cache lines.
// The capacity is a power of two kept at least twice the number of entries:
// it doubles (every entry moved once) when an insertion would pass half
// load, so a probe is a few slots on average and there is no allocation per
// entry.  Entries are never removed; clear() empties the table for a new
// run.  The key ~0 marks an empty slot and may not be stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <tessik/Check.h>

class EdgeKeyTable {
 public:
  static constexpr std::uint64_t empty = ~std::uint64_t{0};

  // Empties the table, with room for `expected` entries before it grows.
  void clear(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < 2 * expected) capacity *= 2;
    reset(capacity);
  }

  std::size_t size() const { return size_; }

  // The value stored at key, or -1.
  std::int32_t find(std::uint64_t key) const {
    if (slots_.empty()) return -1;
    for (std::size_t s = slot(key);; s = (s + 1) & mask_) {
      if (slots_[s].key == key) return slots_[s].value;
      if (slots_[s].key == empty) return -1;
    }
  }

  // The value stored at key; when there is none, `value` is stored and
  // returned, and inserted is set.
  std::int32_t& emplace(std::uint64_t key, std::int32_t value, bool& inserted) {
    TESSIK_CHECK(key != empty, "EdgeKeyTable: the key ~0 marks an empty slot");
    if (2 * (size_ + 1) > slots_.size()) grow();
    std::size_t s = slot(key);
    for (; slots_[s].key != empty; s = (s + 1) & mask_)
      if (slots_[s].key == key) {
        inserted = false;
        return slots_[s].value;
      }
    slots_[s] = Slot{key, value};
    ++size_;
    inserted = true;
    return slots_[s].value;
  }

 private:
  struct Slot {
    std::uint64_t key;
    std::int32_t value;
  };

  std::size_t slot(std::uint64_t key) const {
    std::uint64_t const row = ((key >> 32) * 0x9e3779b97f4a7c15ull) >> shift_;
    return static_cast<std::size_t>((row + (key & 0xffffffffull)) & mask_);
  }

  void reset(std::size_t capacity) {
    slots_.assign(capacity, Slot{empty, -1});
    mask_ = capacity - 1;
    shift_ = 64;
    for (std::size_t c = capacity; c > 1; c /= 2) --shift_;
    size_ = 0;
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    reset(old.empty() ? 16 : 2 * old.size());
    for (Slot const& o : old) {
      if (o.key == empty) continue;
      std::size_t s = slot(o.key);
      while (slots_[s].key != empty) s = (s + 1) & mask_;
      slots_[s] = o;
      ++size_;
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  unsigned shift_ = 64;
  std::size_t size_ = 0;
};
