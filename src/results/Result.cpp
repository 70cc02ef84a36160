// Result: construction, copies, destruction and the default name.
#include "results/Result.h"

#include <memory>

Result::Result() : Makeable(), GeomRepresentable() {}

Result::Result(Result const& other) : Makeable(other), GeomRepresentable(other) {}

Result::~Result() = default;

std::string const& Result::name() const {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Result");
  return *text;
}
