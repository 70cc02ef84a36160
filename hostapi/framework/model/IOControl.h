// IOControl: how the host talks to the user in this run.  The command-line
// host runs without a GUI; the models receive the object and pass it on.
#pragma once

class IOControl {
 public:
  explicit IOControl(bool gui = false) : gui_(gui) {}

  bool gui() const { return gui_; }

 private:
  bool gui_;
};
