// The last component of a path; both '/' and '\\' separate.  "" gives ".", a
// path of separators only gives "/", trailing separators are dropped.
//
// glibc declares basename(const char*) as well and a string literal picks that
// one: pass a std::string.
#pragma once

#include <string>

std::string basename(std::string path);
