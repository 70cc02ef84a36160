// PlaceholderResult: a host result that this workbench does not compute (the
// flow of a picked shock, its invariant manifolds, the picture of the picked
// shock wave).  Models bind it where the host offers such a result; making
// and storing it only count the calls, and under the debug name
// "PlaceholderResult" write
//     PlaceholderResult::make(): <name>
//     PlaceholderResult::store(<0|1>): <name>
// to standard error.  It draws nothing: its geometry has no actual object.
//
// Defined in host/framework/results/PlaceholderResult.cpp.
#pragma once

#include <cstddef>
#include <string>

#include "results/Result.h"

class PlaceholderResult : public Result {
 public:
  explicit PlaceholderResult(std::string name);
  PlaceholderResult(PlaceholderResult const &) = default;
  ~PlaceholderResult() override;

  std::string const &name() const override { return name_; }
  void make() override;
  void store(bool flag) override;

  std::size_t makes() const { return makes_; }
  std::size_t stores() const { return stores_; }

 private:
  std::string name_;
  std::size_t makes_ = 0;
  std::size_t stores_ = 0;
};
