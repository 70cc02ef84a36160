// InsertableListener: a view listener whose actions can be inserted into the
// host's record of commands.  It keeps one text (empty unless given) and
// offers performInsertionIfNeeded(), which a listener calls after an action
// it has echoed as a command line; the host decides what an insertion is.
// The command-line host echoes every such action on standard output already,
// so its insertion does nothing.
//
// performInsertionIfNeeded is defined in
// host/framework/listeners/InsertionDefaults.cpp.
#pragma once

#include <string>

#include "grafon/GuiListener2d.h"

class InsertableListener : public grafon::GuiListener2d {
 public:
  explicit InsertableListener(std::string text = {});
  ~InsertableListener() override;

  std::string const& text() const { return text_; }

  // Host.
  void performInsertionIfNeeded();

 private:
  std::string text_;
};
