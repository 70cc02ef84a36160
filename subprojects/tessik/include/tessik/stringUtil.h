// Case conversion per byte (through the C library, so the locale decides) and
// trimming of the white space " \t\f\v\n\r" at both ends.
#pragma once

#include <string>

std::string toUpper(std::string const& s);
std::string toLower(std::string const& s);
std::string stripSurroundingWhiteSpace(std::string const& s);
