// The text of a number in a number entry and its reading back.
//
// numberText(v, digits) is the shortest text that reads back as exactly v
// (std::to_chars), "nan" for NaN and "inf" / "-inf" for the infinities.
// When that text needs more than `digits` significant digits, v is shown
// rounded to `digits` significant digits instead (to_chars, general
// format); with digits >= 17 every double is shown exactly.
//
// numberValue(text) reads a whole text with strtod (blanks around it
// allowed); a text that is empty or not a number as a whole is NaN.
//
// Defined in host/grafon/widgets/NumberText.cpp.
#pragma once

#include <string>

namespace grafon {

std::string numberText(double value, int digits);
double numberValue(char const* text);

}  // namespace grafon
