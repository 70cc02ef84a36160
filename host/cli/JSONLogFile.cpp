/*
 * Keeps the setting changes as JSON lines. write() queues them in pending_ until begin() opens the
 * file, and after that writes each one at once through writeLine. writeLine counts the bytes of
 * whole lines so that a failed write can cut the file back to them.
 */
#include "cli/JSONLogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <utility>

#include "cli/OutputFiles.h"

JSONLogFile::~JSONLogFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool JSONLogFile::begin() {
  begun_ = true;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    cannotWrite(path_, errno);
    return false;
  }
  // std::exchange empties pending_, so the queued lines are written only once.
  if (!pending_.empty()) writeLine(std::exchange(pending_, {}));
  return true;
}

void JSONLogFile::write(std::string const& name, nlohmann::json const& value) {
  const nlohmann::json line{{"name", name}, {"value", value}};
  // The replace handler writes invalid UTF-8 as replacement characters instead of throwing.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!begun_)
    pending_ += text;
  else
    writeLine(text);
}

void JSONLogFile::writeLine(std::string const& text) {
  if (fd_ < 0 || error_ != 0) return;
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t const n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      // A cut line would make the file unreadable as JSON lines; a device
      // or a pipe cannot be cut and keeps what it took.
      (void)::ftruncate(fd_, written_);
      return;
    }
    done += static_cast<std::size_t>(n);
  }
  written_ += static_cast<long long>(text.size());
}

bool JSONLogFile::close() {
  if (fd_ < 0) return true;
  int const closed = ::close(fd_);
  fd_ = -1;
  // An earlier write error is kept over the close error, so the message names the first failure.
  if (error_ == 0 && closed != 0) error_ = errno;
  if (error_ != 0) cannotWrite(path_, error_);
  return error_ == 0;
}
