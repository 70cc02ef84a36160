// InfoMessageNotifier<T>: the info subscriber of a notifier.  On every
// notification it posts the notifier's text form, trailing newline included,
// to the "Info" notifier (InfoMessage::post), whatever the echo control and
// the debug names say.
//
// It subscribes itself on construction and is destroyed before its notifier.
#pragma once

#include <sstream>
#include <string>

#include <tessik/PubSub.h>
#include "notifier/InfoMessage.h"
#include "notifier/Notifier.h"

template <class T>
class InfoMessageNotifier : public Subscriber {
 public:
  explicit InfoMessageNotifier(Notifier<T>& notifier) : notifier_(&notifier) { subscribe(notifier); }
  InfoMessageNotifier(InfoMessageNotifier const&) = delete;
  InfoMessageNotifier& operator=(InfoMessageNotifier const&) = delete;
  ~InfoMessageNotifier() override = default;

  std::string subscriberId() const override { return notifier_->name(); }

  void receive(Publisher&) override {
    std::ostringstream os;
    notifier_->insert(os);
    InfoMessage::post(os.str());
  }

 private:
  Notifier<T>* notifier_;
};
