// LineReport: how a command line that cannot be carried out is reported.
//
// A refused line changes nothing and writes one warning on standard error,
//
//   [<location>: ]WARNING: <text>
//
// where <location> ("script.nerin:12") is set by the host that runs the
// line and is empty elsewhere.  Every refusal is counted, so a host can
// tell whether a line (or a run) went through: compare `refusals()` before
// and after it.
//
// `shown(text)` is the form in which text that came from the input appears
// in a message: control bytes, DEL and bytes that are not part of valid
// UTF-8 are written as \xNN, a backslash as \\, and a text of more than
// 200 characters is cut to its first 200 followed by "...".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace LineReport {

void setLocation(std::string location);
std::string const &location();

void refuse(std::string_view text);
std::size_t refusals();

std::string shown(std::string_view text);

// Restores the location it found when it ends.
class LocationScope {
 public:
  explicit LocationScope(std::string location);
  ~LocationScope();
  LocationScope(LocationScope const &) = delete;
  LocationScope &operator=(LocationScope const &) = delete;

 private:
  std::string saved_;
};

}  // namespace LineReport
