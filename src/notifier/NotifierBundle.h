// NotifierBundle<T>: one single-valued setting with everything a setting
// needs: the value, the Notifier<T> over it, and its echo, JSON and info
// subscribers, subscribed in that order (later subscribers, such as panels,
// follow them).  Members are built in declaration order and destroyed in
// reverse, so no link outlives the bundle.
//
// An enumeration bundle is named by a prefix followed by the enumeration's
// description, with that name as its one element name; any other bundle (the
// curve-attributes setting) takes its name and element names as given.
//
// Other objects keep references to the value (value() or the notifier's
// values()[0]); the bundle is therefore neither copied nor moved.
#pragma once

#include <string>
#include <vector>

#include "enum/EnumIO.h"
#include "notifier/InfoMessageNotifier.h"
#include "notifier/Notifier.h"
#include "notifier/NotifierInserter.h"
#include "notifier/NotifierJSON.h"

template <class T>
class NotifierBundle {
 public:
  NotifierBundle(const T& value, std::string const& prefix) requires NamedEnum<T>
      : value_(value),
        notifier_(&value_, 1, std::vector<std::string>{prefix + EnumIO<T>::description()}, prefix),
        echo_(notifier_),
        json_(notifier_),
        info_(notifier_) {}

  NotifierBundle(std::string const& name, const T& value,
                 std::vector<std::string> const& elementNames) requires(!NamedEnum<T>)
      : value_(value),
        notifier_(name, &value_, 1, elementNames),
        echo_(notifier_),
        json_(notifier_),
        info_(notifier_) {}

  NotifierBundle(NotifierBundle const&) = delete;
  NotifierBundle& operator=(NotifierBundle const&) = delete;

  T& value() { return notifier_.values()[0]; }
  const T& value() const { return notifier_.values()[0]; }
  Notifier<T>& notifier() { return notifier_; }
  Notifier<T> const& notifier() const { return notifier_; }

 private:
  T value_;
  Notifier<T> notifier_;
  NotifierInserter<T> echo_;
  NotifierJSON<T> json_;
  InfoMessageNotifier<T> info_;
};
