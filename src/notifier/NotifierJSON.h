// NotifierJSON<T>: the JSON subscriber of a notifier.  On every notification
// it converts the notifier to JSON and hands (name, JSON value) to the
// process-wide hook NotifierJSONHandler::handler_.  An exception from the hook
// propagates out of the notification.
//
// to_json(j, notifier) is the notifier's JSON form: the JSON of its value when
// it holds one value, otherwise [size, [values in index order]] appended to j
// (which must be null or an array).  A NaN value is a JSON number that
// serialises as null.  With the debug name "JSON" set it writes to standard
// error "to_json:\n", "v = '<text form>'\n" and "j = '<compact JSON>'\n", the
// JSON cut by truncate() to the limit given as the argument of "JSON"; in
// the trace a string that is no valid UTF-8 has each ill-formed sequence
// replaced by U+FFFD.
//
// The subscriber subscribes itself on construction and is destroyed before
// its notifier.
#pragma once

#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include <tessik/Debug.h>
#include <tessik/Notifier.h>
#include <tessik/PubSub.h>
#include <tessik/truncate.h>
#include "notifier/Notifier.h"

template <class T>
void to_json(nlohmann::json& j, Notifier<T> const& notifier) {
  if (Debug::debugging("JSON")) {
    std::cerr << "to_json:\n"
              << "v = '";
    notifier.insert(std::cerr);
    std::cerr << "'\n";
  }
  if (notifier.size() == 1) {
    j = notifier.values()[0];
  } else {
    j.push_back(notifier.size());
    nlohmann::json values = nlohmann::json::array();
    for (const T& value : notifier.values()) values.push_back(value);
    j.push_back(std::move(values));
  }
  if (Debug::debugging("JSON")) {
    // A text that is no valid UTF-8 is traced with replacement characters
    // rather than ending the notification with an exception.
    std::string const text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::cerr << "j = '" << truncate(text, Debug::debug_arg("JSON")) << "'\n";
  }
}

template <class T>
class NotifierJSON : public Subscriber {
 public:
  explicit NotifierJSON(Notifier<T>& notifier) : notifier_(&notifier) { subscribe(notifier); }
  NotifierJSON(NotifierJSON const&) = delete;
  NotifierJSON& operator=(NotifierJSON const&) = delete;
  ~NotifierJSON() override = default;

  std::string subscriberId() const override { return notifier_->name(); }

  void receive(Publisher&) override {
    nlohmann::json j;
    to_json(j, *notifier_);
    std::string name = notifier_->name();
    NotifierJSONHandler::handler_(std::move(name), j);
  }

 private:
  Notifier<T>* notifier_;
};
