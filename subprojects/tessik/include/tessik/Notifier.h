// The process-wide hook that receives (name, JSON value) of every notifier
// change.  It holds doNothing until someone assigns another callable.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

struct NotifierJSONHandler {
  static std::function<void(std::string, nlohmann::json const&)> handler_;
};

void doNothing(std::string name, nlohmann::json const& value);
