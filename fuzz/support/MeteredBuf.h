// MeteredBuf: a read-only stream buffer over a byte string that counts the
// work a reader does on it, so a fuzz target can check that a reader's cost
// stays linear in its input without timing anything.
//
// Characters are handed out one at a time through underflow(), and the meter
// counts each character handed out and each position request or seek (a
// character put back and read again is not counted twice).  Once the meter
// passes its budget the buffer reports the end of the input: a reader that
// would run on without end stops, and exhausted() tells that it was stopped.
//
// A seekable buffer moves to any position inside the string.  An unseekable
// one, like a pipe, answers every position request and seek with -1.
#pragma once

#include <cstdint>
#include <ios>
#include <streambuf>
#include <string_view>

namespace fuzz {

class MeteredBuf : public std::streambuf {
 public:
  MeteredBuf(std::string_view text, std::uint64_t budget, bool seekable = true)
      : base_(const_cast<char*>(text.data())), size_(text.size()), budget_(budget), seekable_(seekable) {
    setg(base_, base_, base_);
  }

  std::uint64_t work() const { return work_; }
  bool exhausted() const { return exhausted_; }
  // Where the next character is read, whatever the seekability.
  std::size_t position() const { return static_cast<std::size_t>(gptr() - base_); }

 protected:
  int_type underflow() override {
    const std::size_t at = position();
    if (at >= size_ || !spend()) return traits_type::eof();
    setg(base_, base_ + at, base_ + at + 1);
    return traits_type::to_int_type(base_[at]);
  }

  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override {
    if (!seekable_ || !(which & std::ios_base::in) || !spend()) return pos_type(off_type(-1));
    off_type from = 0;
    if (direction == std::ios_base::cur) from = static_cast<off_type>(position());
    if (direction == std::ios_base::end) from = static_cast<off_type>(size_);
    const off_type target = from + offset;
    if (target < 0 || target > static_cast<off_type>(size_)) return pos_type(off_type(-1));
    setg(base_, base_ + target, base_ + target);
    return pos_type(target);
  }

  pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
    return seekoff(off_type(position), std::ios_base::beg, which);
  }

 private:
  bool spend() {
    if (work_ >= budget_) {
      exhausted_ = true;
      return false;
    }
    ++work_;
    return true;
  }

  char* base_;
  std::size_t size_;
  std::uint64_t budget_;
  bool seekable_;
  std::uint64_t work_ = 0;
  bool exhausted_ = false;
};

}  // namespace fuzz
