// The value of an environment variable.  Throws std::invalid_argument
// ("empty environment variable") for an empty name and std::runtime_error
// ("missing environment variable") for an unset one.
#pragma once

#include <string>

std::string getEnv(std::string name);
