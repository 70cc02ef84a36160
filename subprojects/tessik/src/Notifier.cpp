/*
 * Holds the JSON notification handler, which by default ignores every notification.
 */
#include <tessik/Notifier.h>

std::function<void(std::string, nlohmann::json const&)> NotifierJSONHandler::handler_ = doNothing;

void doNothing(std::string, nlohmann::json const&) {}
