/*
 * Wraps a publisher as a result whose make() calls the publisher's notify(); the name string is
 * built once on first use and kept.
 */
#include "model/NotifyResult.h"

#include <memory>

NotifyResult::NotifyResult(Publisher& publisher) : publisher_(&publisher) {}

NotifyResult::~NotifyResult() = default;

std::string const& NotifyResult::name() const {
  static const std::unique_ptr<const std::string> text = std::make_unique<const std::string>("Notify Result");
  return *text;
}

void NotifyResult::make() { publisher_->notify(); }
