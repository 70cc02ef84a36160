/*
 * Holds the single "Info" notifier and posts text through it.
 */
#include "notifier/InfoMessage.h"

#include <memory>

Notifier<std::string>& InfoMessage::infoNotifier() {
  static const std::unique_ptr<std::string> infoPtr = std::make_unique<std::string>();
  static const std::unique_ptr<Notifier<std::string>> infoNotifierPtr =
      std::make_unique<Notifier<std::string>>("Info", infoPtr.get());
  return *infoNotifierPtr;
}

void InfoMessage::post(std::string const& text) {
  Notifier<std::string>& info = infoNotifier();
  // The text is stored before notify() so that subscribers read the new value.
  info.values()[0] = text;
  info.notify();
}
