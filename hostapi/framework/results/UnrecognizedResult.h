// UnrecognizedResult: what the result factory makes for a name that no one
// enrolled.  Making it writes
//     WARNING: unrecognized result '<name>'
// to standard error; it draws nothing and stores nothing.
//
// Defined in host/framework/results/UnrecognizedResult.cpp.
#pragma once

#include <string>

#include "results/Result.h"

class UnrecognizedResult : public Result {
 public:
  explicit UnrecognizedResult(std::string name);
  UnrecognizedResult(UnrecognizedResult const &) = default;
  ~UnrecognizedResult() override;

  void make() override;
  std::string const &unrecognizedName() const { return name_; }

 private:
  std::string name_;
};
