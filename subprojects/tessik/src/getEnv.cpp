// Environment lookup that reports a missing variable by exception.
#include <tessik/getEnv.h>

#include <cstdlib>
#include <stdexcept>

std::string getEnv(std::string name) {
  if (name.empty()) throw std::invalid_argument("empty environment variable");
  char const* value = std::getenv(name.c_str());
  if (value == nullptr) throw std::runtime_error("missing environment variable");
  return value;
}
