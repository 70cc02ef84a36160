// JSONLogFile: the --json-log output, written as the run goes, one whole
// line a setting change ({"name": ..., "value": ...}, NaN as null).
//
// The file is begun anew by begin(), once every output has been checked:
// the changes before it (the model's set-up) are kept until then, so a run
// refused before its first line leaves an earlier file as it was.  After
// begin() each line is written and handed to the system at once, so a run
// that is stopped leaves every change up to then.  When a write fails (a
// full disk, say) the file is cut back to the last whole line, no later
// line is written, and close() says why: a failed run leaves the whole lines
// of the changes before the failure.
#pragma once

#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

class JSONLogFile {
 public:
  JSONLogFile(JSONLogFile const&) = delete;
  JSONLogFile& operator=(JSONLogFile const&) = delete;
  ~JSONLogFile();

  explicit JSONLogFile(std::string path) : path_(std::move(path)) {}

  // False, after a message, when the file cannot be opened.
  bool begin();
  void write(std::string const& name, nlohmann::json const& value);
  // False, after a message, when a line could not be written.
  bool close();

 private:
  void writeLine(std::string const& text);

  std::string path_;
  std::string pending_;  // the lines before begin()
  bool begun_ = false;
  int fd_ = -1;
  long long written_ = 0;  // the bytes of the whole lines written
  int error_ = 0;          // the errno of the first failed write
};
