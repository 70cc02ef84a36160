// ByteSource: typed values taken off the front of a fuzz input, so that one
// input describes a whole case (which reader, which values, which text).
// Past the end of the input every value is zero and every text empty.
//
// real() draws a double from one selector byte: raw IEEE bits (NaN of any
// sign and payload, the infinities, subnormals), one of the edge values
// (+-0, +-inf, +-nan, the smallest and largest magnitudes), a small integer,
// or a short decimal fraction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace fuzz {

class ByteSource {
 public:
  ByteSource(std::uint8_t const* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ >= size_; }

  std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }

  std::uint64_t u64() {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(byte()) << (8 * i);
    return value;
  }

  double real() {
    const std::uint8_t kind = byte();
    switch (kind % 4) {
      case 0: {
        const std::uint64_t bits = u64();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
      }
      case 1: {
        using limits = std::numeric_limits<double>;
        double const edges[] = {0.0,
                                -0.0,
                                limits::infinity(),
                                -limits::infinity(),
                                limits::quiet_NaN(),
                                -limits::quiet_NaN(),
                                limits::min(),
                                limits::denorm_min(),
                                limits::max(),
                                limits::lowest(),
                                1.0,
                                -1.0};
        return edges[byte() % (sizeof edges / sizeof edges[0])];
      }
      case 2: return static_cast<double>(static_cast<std::int8_t>(byte()));
      default: return static_cast<double>(static_cast<std::int16_t>(u64() & 0xffff)) / 1000.0;
    }
  }

  // A text of at most maxLength bytes, its length taken from one byte.
  std::string text(std::size_t maxLength) {
    std::size_t length = byte();
    const std::size_t left = empty() ? 0 : size_ - at_;
    if (length > maxLength) length = maxLength;
    if (length > left) length = left;
    std::string value(reinterpret_cast<char const*>(data_ + at_), length);
    at_ += length;
    return value;
  }

  // Everything not taken yet.
  std::string_view rest() {
    std::string_view value;
    if (!empty()) value = std::string_view(reinterpret_cast<char const*>(data_ + at_), size_ - at_);
    at_ = size_;
    return value;
  }

 private:
  std::uint8_t const* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace fuzz
