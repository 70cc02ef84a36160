// UnrecognizedResult: the warning for an unknown result name.
#include "framework/results/UnrecognizedResult.h"

#include <iostream>
#include <utility>

UnrecognizedResult::UnrecognizedResult(std::string name) : name_(std::move(name)) {}

UnrecognizedResult::~UnrecognizedResult() = default;

void UnrecognizedResult::make() { std::cerr << "WARNING: unrecognized result '" << name_ << "'\n"; }
