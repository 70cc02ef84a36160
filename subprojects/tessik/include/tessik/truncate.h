// Shortens a text for traces.  The limit L is read as an unsigned number from
// the start of limitText (250 when empty or unreadable).  A text no longer
// than L is returned as it is; a longer one becomes its first floor(L/2)
// characters, " ... " and its last floor(L/2) + 1 characters.
//
// POSIX declares truncate(const char*, off_t) too: call this one with strings.
#pragma once

#include <string>

std::string truncate(std::string const& s, std::string limitText);
