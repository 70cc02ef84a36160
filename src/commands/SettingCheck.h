// SettingCheck<T>: lets the owner of values that commands set (a law's
// parameter triple, the corners of a box) refuse new values before they are
// set, so that a refused line changes nothing, echoes nothing and logs
// nothing.
//
// A check is registered for the values that start at one address (a
// notifier's values view, or a command's first value) and stays while the
// SettingCheck object lives.  Before a command sets them it calls
//     SettingCheck<T>::refusal(first, candidates)
// with the values it would set, in order, starting with the one at `first`;
// the result is empty when they may be set, else the reason they may not,
// which the command reports as its refusal.  Values without a check may
// always be set.
//
// One table per value type for the whole process (a function-local static,
// shared by the host and the plug-in, and kept to the end of the process).  Owners that are copied register a
// check of their own for their own values.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>

template <class T>
class SettingCheck {
 public:
  using Check = std::function<std::string(std::span<const T> candidates)>;

  SettingCheck(const T* first, Check check) : first_(first) { checks()[first_] = std::move(check); }
  SettingCheck(SettingCheck const&) = delete;
  SettingCheck& operator=(SettingCheck const&) = delete;
  ~SettingCheck() { checks().erase(first_); }

  static std::string refusal(const T* first, std::span<const T> candidates) {
    auto const found = checks().find(first);
    return found == checks().end() ? std::string() : found->second(candidates);
  }

 private:
  // Never destroyed: owners that live in static storage (a model held until
  // the process ends) unregister after every other static is gone.
  static std::map<const T*, Check>& checks() {
    static std::map<const T*, Check>* const table = new std::map<const T*, Check>();
    return *table;
  }

  const T* first_;
};
