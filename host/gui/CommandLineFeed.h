// CommandLineFeed: command lines read from a file descriptor while the GUI
// runs.  It registers the descriptor with FLTK's event loop (Fl::add_fd);
// each time the descriptor is readable it reads what is there, and every
// complete line then runs through the interpreter at once (only the text
// just read is searched for line ends, so a line costs time linear in its
// length however many reads it takes), located as
// "<source>:<line number>" (lines count from 1), followed by a flush of
// standard output so that its echo shows at once.  At the end of the input
// a last line without a newline runs too, and the descriptor leaves the
// loop; a failed read (other than an interruption) ends the input as well
// and keeps its errno.  The GUI keeps running either way.  The interpreter
// must outlive the feed; the descriptor stays open.
#pragma once

#include <cstddef>
#include <string>

class CommandInterpreter;

class CommandLineFeed {
 public:
  CommandLineFeed(CommandInterpreter& interpreter, int fd, std::string source);
  CommandLineFeed(CommandLineFeed const&) = delete;
  CommandLineFeed& operator=(CommandLineFeed const&) = delete;
  ~CommandLineFeed();

  bool ended() const { return ended_; }
  // The errno of the read that failed, 0 when none did.
  int error() const { return error_; }
  std::size_t lines() const { return lines_; }
  std::size_t refused() const { return refused_; }

  // Reads once (what the event loop calls when the descriptor is readable).
  void read();

 private:
  void run(std::string line);
  void finish();

  CommandInterpreter& interpreter_;
  int fd_;
  std::string source_;
  std::string pending_;
  bool ended_ = false;
  int error_ = 0;
  std::size_t lines_ = 0;
  std::size_t refused_ = 0;
};
