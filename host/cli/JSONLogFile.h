// JSONLogFile: the --json-log output, written as the run goes, one whole
// line a setting change ({"name": ..., "value": ...}, NaN as null).
//
// The file is begun anew when it is opened.  Each line is written and
// handed to the system at once, so a run that is stopped leaves every
// change up to then.  When a write fails (a full disk, say) the file is cut
// back to the last whole line, no later line is written, and close() says
// why: a failed run leaves the whole lines of the changes before the
// failure.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

class JSONLogFile {
 public:
  JSONLogFile() = default;
  JSONLogFile(JSONLogFile const&) = delete;
  JSONLogFile& operator=(JSONLogFile const&) = delete;
  ~JSONLogFile();

  // False, after a message, when the file cannot be opened.
  bool open(std::string const& path);
  bool isOpen() const { return fd_ >= 0; }
  void write(std::string const& name, nlohmann::json const& value);
  // False, after a message, when a line could not be written.
  bool close();

 private:
  std::string path_;
  int fd_ = -1;
  long long written_ = 0;  // the bytes of the whole lines written
  int error_ = 0;          // the errno of the first failed write
};
