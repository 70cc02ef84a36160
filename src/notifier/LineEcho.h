// LineEcho: which echoes a command line may write, so that the echo of a
// run is one line per line that changed something, each the line that makes
// that change again, and an echoed run replays to the same echo.
//
// While a LineEcho::Scope lives, an echo subscriber (NotifierInserter)
// writes only the first echo of the setting the scope names (the setting a
// command line sets), and no other: the settings that follow from it (the
// flux after a family triple, a family triple after the flux, the current
// state after a locus is stored) are re-made by replaying that line, so
// their echoes would be written twice.  A scope that names no setting
// admits no echo (the host echoes such a line itself).  Without a scope
// (a panel edit, a click in a window) every echo is written.  Scopes nest;
// the innermost rules.  One state per process (a function-local static,
// shared by the host and the plug-in); the host's calling thread only.
#pragma once

#include <optional>
#include <string>

class LineEcho {
 public:
  LineEcho() = delete;

  class Scope {
   public:
    // The setting whose first echo is written, or none.
    explicit Scope(std::optional<std::string> setting);
    Scope(Scope const&) = delete;
    Scope& operator=(Scope const&) = delete;
    ~Scope();

   private:
    struct State {
      bool active = false;
      std::optional<std::string> setting;
      bool written = false;
    };
    State saved_;
    friend class LineEcho;
  };

  // Whether the echo of the setting named may be written now; an admitted
  // echo uses the scope's one echo up.
  static bool admits(std::string const& setting);

 private:
  static Scope::State& state();
};
