// Notifier<T>: a named setting of the model.  It views a fixed number of
// values of type T that belong to its owner, carries one display label per
// value, writes itself as the command line that sets it and reads the part of
// such a line after the colon.  Whoever changes the values calls notify()
// (or notifyAllExcept) so that the subscribers react; extract() never
// notifies.
//
// Text form: the name, ":", then " " and the value when the notifier holds
// one value, otherwise " ", the count and " " before each value; then "\n".
// The stream's formatting state is used as it is and left unchanged.
//
// Reading: a notifier of more than one value first reads a count k and skips
// exactly one character after it; then it reads min(k, size) values (one
// value when it holds at most one).  The later values keep their contents and
// the text after the last value read stays in the stream.  The stream state
// is not examined: a failed read leaves the stream failed and the later
// values untouched.  A std::string notifier of one value takes the rest of
// the line (leading blanks kept, the newline consumed and not stored); with
// any other size each value is one word.
//
// The owner's storage must outlive the notifier, and a notifier stays where
// it was built: its subscribers hold its address.  The bounds are the
// numeric limits of T (the smallest positive normalised number for double,
// T() for types without limits); nothing compares values with them.
#pragma once

#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <tessik/Extractable.h>
#include <tessik/Insertable.h>
#include <tessik/PubSub.h>
#include "enum/EnumIO.h"

template <class T>
class Notifier : public Insertable, public Extractable, public Publisher {
 public:
  // Named: name, storage, number of values, element names.
  Notifier(std::string name, T* values, std::uint64_t size, std::vector<std::string> elementNames)
      : name_(std::move(name)),
        elementNames_(std::move(elementNames)),
        values_(values, static_cast<std::size_t>(size)),
        size_(size),
        lower_(std::numeric_limits<T>::min()),
        upper_(std::numeric_limits<T>::max()) {}

  // Described: the name is the prefix followed by the enumeration's
  // description.
  Notifier(T* values, std::uint64_t size, std::vector<std::string> elementNames,
           std::string const& prefix) requires NamedEnum<T>
      : Notifier(prefix + EnumIO<T>::description(), values, size, std::move(elementNames)) {}

  // Single text: one string value, no element names.
  Notifier(std::string name, std::string* value) requires std::is_same_v<T, std::string>
      : Notifier(std::move(name), value, 1, {}) {}

  Notifier(Notifier const&) = delete;
  Notifier& operator=(Notifier const&) = delete;
  ~Notifier() override = default;

  std::string const& name() const { return name_; }
  std::vector<std::string> const& elementNames() const { return elementNames_; }
  std::span<T> values() const { return values_; }
  std::uint64_t size() const { return size_; }
  const T& lower() const { return lower_; }
  const T& upper() const { return upper_; }

  void insert(std::ostream& os) const override {
    os << name_ << ":";
    if (size_ == 1) {
      os << " " << values_[0];
    } else {
      os << " " << size_;
      for (const T& value : values_) os << " " << value;
    }
    os << "\n";
  }

  std::string const& search_string() const override { return name_; }

  void extract(std::istream& is) override {
    std::uint64_t k = 1;
    if (size_ > 1) {
      is >> k;
      is.ignore(1);
    }
    if (k > size_) k = size_;
    if constexpr (std::is_same_v<T, std::string>) {
      if (size_ == 1) {
        std::getline(is, values_[0]);
        return;
      }
    }
    for (std::uint64_t i = 0; i < k; ++i) is >> values_[i];
  }

  std::string publisherId() const override { return "Notifier of " + name_; }

 private:
  std::string name_;
  std::vector<std::string> elementNames_;
  std::span<T> values_;
  std::uint64_t size_;
  T lower_;
  T upper_;
};
