/*
 * Counts each make and store call in makes_ and stores_, and while Debug has "PlaceholderResult"
 * switched on also logs the call, store's flag and name_ to standard error.
 */
#include "framework/results/PlaceholderResult.h"

#include <iostream>
#include <utility>

#include <tessik/Debug.h>

PlaceholderResult::PlaceholderResult(std::string name) : name_(std::move(name)) {}

PlaceholderResult::~PlaceholderResult() = default;

void PlaceholderResult::make() {
  ++makes_;
  if (Debug::debugging("PlaceholderResult")) std::cerr << "PlaceholderResult::make(): " << name_ << "\n";
}

void PlaceholderResult::store(bool flag) {
  ++stores_;
  if (Debug::debugging("PlaceholderResult"))
    std::cerr << "PlaceholderResult::store(" << flag << "): " << name_ << "\n";
}
