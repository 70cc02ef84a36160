// Makeable: the destructor and the search strings.
#include "results/Makeable.h"

#include <map>
#include <memory>

Makeable::~Makeable() = default;

std::string const& Makeable::search_string() const {
  // One stored text per name; map nodes never move, so every reference
  // handed out stays valid.
  static const std::unique_ptr<std::map<std::string, std::string>> texts =
      std::make_unique<std::map<std::string, std::string>>();
  std::string const& key = name();
  auto found = texts->find(key);
  if (found == texts->end()) found = texts->emplace(key, key + ":").first;
  return found->second;
}
