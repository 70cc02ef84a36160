/*
 * Keeps the per-process echo state that scopes save and restore and that admits() consults.
 */
#include "notifier/LineEcho.h"

#include <utility>

LineEcho::Scope::State& LineEcho::state() {
  static Scope::State current;
  return current;
}

LineEcho::Scope::Scope(std::optional<std::string> setting) : saved_(std::move(state())) {
  state() = State{true, std::move(setting), false};
}

LineEcho::Scope::~Scope() { state() = std::move(saved_); }

bool LineEcho::admits(std::string const& setting) {
  Scope::State& s = state();
  if (!s.active) return true;
  // A second matching echo is refused: written makes the admission one-shot per scope.
  if (s.written || !s.setting || *s.setting != setting) return false;
  s.written = true;
  return true;
}
