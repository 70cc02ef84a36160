// Test helpers for the notifier widgets and the model's panels: a host with
// the model's objects set up as the command-line host does and a widget
// group whose command runner is the host's interpreter, recorders of the
// JSON hook, of the "Info" texts and of a notifier's notifications, and
// keystrokes delivered to an FLTK input as FLTK delivers them.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <nlohmann/json.hpp>

#include <tessik/Notifier.h>
#include <tessik/PubSub.h>
#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "grafon/widgets/WidgetGroup.h"
#include "model/QuadModel.h"
#include "model/QuadModelExtra.h"
#include "model/QuadModelResults.h"
#include "notifier/InfoMessage.h"

namespace paneltest {

// What the JSON hook receives while the recorder lives, as compact text
// (NaN serialises as null).
class HookRecorder {
 public:
  HookRecorder() {
    NotifierJSONHandler::handler_ = [this](std::string name, nlohmann::json const& j) {
      calls.push_back(name + " " + j.dump());
    };
  }
  ~HookRecorder() { NotifierJSONHandler::handler_ = doNothing; }
  HookRecorder(HookRecorder const&) = delete;
  HookRecorder& operator=(HookRecorder const&) = delete;
  std::vector<std::string> calls;
};

// The texts posted to "Info" while it lives.
class InfoRecorder : public Subscriber {
 public:
  InfoRecorder() { subscribe(InfoMessage::infoNotifier()); }
  void receive(Publisher&) override { texts.push_back(InfoMessage::infoNotifier().values()[0]); }
  std::string subscriberId() const override { return "info recorder"; }
  std::vector<std::string> texts;
};

// Counts the notifications of a publisher and runs a check at each.
class Probe : public Subscriber {
 public:
  explicit Probe(Publisher& publisher, std::function<void()> atEach = {}) : atEach_(std::move(atEach)) {
    subscribe(publisher);
  }
  void receive(Publisher&) override {
    ++count;
    if (atEach_) atEach_();
  }
  std::string subscriberId() const override { return "probe"; }
  int count = 0;

 private:
  std::function<void()> atEach_;
};

inline void key(Fl_Widget& w, int keysym, char const* text) {
  Fl::e_keysym = keysym;
  Fl::e_text = const_cast<char*>(text);
  Fl::e_length = static_cast<int>(std::strlen(text));
  w.handle(FL_KEYBOARD);
}

// Selects the whole text, types the characters over it, then Enter.
inline void typeAndEnter(Fl_Input_& input, std::string const& text) {
  input.position(0, input.size());
  for (char const c : text) {
    char const one[2] = {c, '\0'};
    key(input, static_cast<unsigned char>(c), one);
  }
  key(input, FL_Enter, "");
}

// A Quad host set up as nerin sets it up, and a group for panels whose
// command buttons run through the host's interpreter.
class QuadPanelHost : public ::testing::Test {
 protected:
  QuadPanelHost() : host(model, io), interpreter(host) {
    setupModelObjects(model, host, io);
    extra = &dynamic_cast<QuadModelExtra&>(model.modelExtra(host, io));
    results = &dynamic_cast<QuadModelResults&>(host.results());
    group.commandRunner([this](std::string const& line) { return interpreter.runLine(line); });
  }

  QuadModel model;
  IOControl io;
  Nerin host;
  CommandInterpreter interpreter;
  QuadModelExtra* extra = nullptr;
  QuadModelResults* results = nullptr;
  grafon::WidgetGroup group;
};

}  // namespace paneltest
