// Case conversion per byte (through the C library, so the locale decides) and
// trimming of the white space " \t\f\v\n\r" at both ends.
#pragma once

#include <string>

std::string toUpper(const std::string& s);
std::string toLower(const std::string& s);
std::string stripSurroundingWhiteSpace(const std::string& s);
