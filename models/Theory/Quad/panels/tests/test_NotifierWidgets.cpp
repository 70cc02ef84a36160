// Notifier widgets without a display: the two-way sync with their notifiers
// (one notification per edit, none from a change made elsewhere), the casts,
// the labels, the place of the widget among the notifier's subscribers, the
// refusal of non-finite numbers, and the lifetime of the widgets in their
// group (ASan).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <FL/Fl_Float_Input.H>

#include "enum/QuadSecBifLineLabel.h"
#include "enum/QuadTransitionalRegion.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Sense.h"
#include "notifier/NotifierBundle.h"
#include "notifier/tests/StreamCapture.h"
#include "panels/NotifierWidgets.h"
#include "tests/PanelTestSupport.h"

namespace {

using paneltest::HookRecorder;
using paneltest::InfoRecorder;
using paneltest::Probe;
using paneltest::typeAndEnter;

using Entries = grafon::NotifierNumberEntry<double, Fl_Float_Input, 0>;
using Toggles = grafon::NotifierToggleGeneral<CurveAttributes, BitsetConverter<CurveAttributes>>;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class NotifierWidgets : public paneltest::QuadPanelHost {};

std::vector<std::string> shown(Entries& entries) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < entries.count(); ++i) texts.push_back(entries.widget(i)->input().value());
  return texts;
}

// A command changes the setting: the choice follows without a second
// notification, and the line is echoed and handed to the hook once.
TEST_F(NotifierWidgets, ACommandMovesTheChoiceWithoutASecondNotification) {
  grafon::NotifierChoice<QuadTransitionalRegion, 0> choice(group, extra->regionNotifier());
  EXPECT_EQ(choice.widget(0)->value(), 3);
  Probe probe(extra->regionNotifier());
  HookRecorder hook;
  StreamCapture out(std::cout);
  ASSERT_TRUE(interpreter.runLine("Transitional Region: T1"));
  EXPECT_EQ(choice.widget(0)->value(), 1);
  EXPECT_EQ(probe.count, 1);
  EXPECT_EQ(out.text(), "Transitional Region: T1\n");
  EXPECT_EQ(hook.calls, (std::vector<std::string>{"Transitional Region \"T1\""}));
}

// An edit in one entry notifies once and writes back every entry; the law
// re-echoes the flux it derives; the widget shows what was stored.
TEST_F(NotifierWidgets, AnEditNotifiesOnceWithEveryEntryReadBack) {
  Notifier<double>& duke = model.law().dukeParamsNotifier();
  Entries entries(group, duke);
  EXPECT_EQ(shown(entries), (std::vector<std::string>{"-1", "0.001", "0.25"}));
  Probe probe(duke);
  HookRecorder hook;
  StreamCapture out(std::cout);
  typeAndEnter(entries.widget(0)->input(), "3");
  EXPECT_EQ(probe.count, 1);
  EXPECT_EQ(std::vector<double>(duke.values().begin(), duke.values().end()), (std::vector<double>{3, 0.001, 0.25}));
  EXPECT_EQ(shown(entries), (std::vector<std::string>{"3", "0.001", "0.25"}));
  EXPECT_EQ(out.text(), "Duke Flux Params: 3 3 0.001 0.25\nFlux Params: 10 3 0.001 1 0 0.25 0.001 1 0 -0.25 0\n");
  EXPECT_EQ(hook.calls, (std::vector<std::string>{"Duke Flux Params [3,[3.0,0.001,0.25]]",
                                                  "Flux Params [10,[3.0,0.001,1.0,0.0,0.25,0.001,1.0,0.0,-0.25,0.0]]",
                                                  "Unbounded Flux Params [3,[null,null,null]]"}));
  // The focus lost after Enter commits nothing more.
  entries.widget(0)->input().handle(FL_UNFOCUS);
  EXPECT_EQ(probe.count, 1);
  EXPECT_EQ(hook.calls.size(), 3u);
}

// Every value is read back from its entry: one not edited keeps its bits.
TEST_F(NotifierWidgets, AnEditKeepsTheOtherValuesBitForBit) {
  Notifier<double>& duke = model.law().dukeParamsNotifier();
  Entries entries(group, duke);
  StreamCapture out(std::cout);
  ASSERT_TRUE(interpreter.runLine("Duke Flux Params: 3 -1 0.0012345678901 0.25"));
  double const b = 0.0012345678901;
  EXPECT_STREQ(entries.widget(1)->input().value(), "0.0012345678901");
  typeAndEnter(entries.widget(0)->input(), "2");
  EXPECT_EQ(duke.values()[0], 2.0);
  EXPECT_EQ(std::memcmp(&duke.values()[1], &b, sizeof b), 0);
  EXPECT_EQ(duke.values()[2], 0.25);
}

// An entry that is no finite number is never stored: one warning, which
// names the entry and why (not repeated in "Info"), no notification, and
// the entries keep what was typed.
TEST_F(NotifierWidgets, NonFiniteValuesAreRefused) {
  Notifier<double>& unbounded = model.law().unboundedParamsNotifier();
  Entries entries(group, unbounded);
  EXPECT_EQ(shown(entries), (std::vector<std::string>{"nan", "nan", "nan"}));
  struct Case {
    Entries* widget;
    Notifier<double>* notifier;
    std::string typed;
    std::string warning;
  };
  Notifier<double>& duke = model.law().dukeParamsNotifier();
  Entries dukeEntries(group, duke);
  const Case cases[] = {
      {&entries, &unbounded, "3", "WARNING: Unbounded Flux Params: cannot read b = \"nan\": not a number"},
      {&dukeEntries, &duke, "1e", "WARNING: Duke Flux Params: cannot read a = \"1e\": not a number"},
      {&dukeEntries, &duke, "-", "WARNING: Duke Flux Params: cannot read a = \"-\": not a number"},
      {&dukeEntries, &duke, "1e999", "WARNING: Duke Flux Params: cannot read a = \"1e999\": out of range"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.notifier->name() + " " + c.typed);
    std::vector<std::string> typed = shown(*c.widget);
    typed[0] = c.typed;
    Probe probe(*c.notifier);
    InfoRecorder info;
    HookRecorder hook;
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    typeAndEnter(c.widget->widget(0)->input(), c.typed);
    EXPECT_EQ(err.text(), c.warning + "\n");
    EXPECT_TRUE(info.texts.empty());
    EXPECT_EQ(probe.count, 0);
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(hook.calls.empty());
    EXPECT_EQ(shown(*c.widget), typed);
  }
  EXPECT_TRUE(std::isnan(unbounded.values()[0]));
  EXPECT_EQ(duke.values()[0], -1.0);
}

// Cast<T, int>: index i is enumerator i, and an index outside the names is
// refused (the value stays); Id<double> through an entry and back;
// BitsetConverter keeps the low five bits.
TEST(NotifierWidgetCasts, ConvertBetweenValuesAndWidgets) {
  for (std::size_t i = 0; i < EnumIO<QuadTransitionalRegion>::enum_names().size(); ++i) {
    auto const region = static_cast<QuadTransitionalRegion>(i);
    EXPECT_EQ((Cast<QuadTransitionalRegion, int>::toWidget(region)), static_cast<int>(i));
    QuadTransitionalRegion back = QuadTransitionalRegion::T0;
    EXPECT_TRUE((Cast<QuadTransitionalRegion, int>::fromWidget(static_cast<int>(i), back)));
    EXPECT_EQ(back, region);
  }
  for (int const bad : {-1, 4, 1000}) {
    Sense sense = Sense::Both;
    EXPECT_FALSE((Cast<Sense, int>::fromWidget(bad, sense)));
    EXPECT_EQ(sense, Sense::Both);
  }

  grafon::WidgetGroup group;
  grafon::NumberEntryWidget<double, Fl_Float_Input> entry(group, "x", grafon::GUI::default_max_n_digits);
  for (double const v : {-1.0, 0.001, 0.25, 1e-300, nan}) {
    entry.value(Id<double>::toWidget(v));
    double back = 0.0;
    EXPECT_TRUE(Id<double>::fromWidget(entry.value(), back));
    if (std::isnan(v)) {
      EXPECT_TRUE(std::isnan(back));
    } else {
      EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
    }
  }

  const std::pair<unsigned, unsigned long> masks[] = {{0xff, 0x1f}, {0x00, 0x00}, {0x15, 0x15}, {0x20, 0x00}};
  for (auto const& [mask, kept] : masks) {
    CurveAttributes attributes;
    EXPECT_TRUE(BitsetConverter<CurveAttributes>::fromWidget(mask, attributes));
    EXPECT_EQ(attributes.to_ulong(), kept) << mask;
    EXPECT_EQ(BitsetConverter<CurveAttributes>::toWidget(attributes), kept);
  }
}

TEST_F(NotifierWidgets, Labels) {
  Entries duke(group, model.law().dukeParamsNotifier());
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(duke.widget(i)->labelText(), std::string(1, static_cast<char>('a' + i)));

  // A bundle's one element name is its name: the same label before and
  // after the relabel.
  Notifier<QuadTransitionalRegion>& region = extra->regionNotifier();
  grafon::NotifierChoice<QuadTransitionalRegion, 0> choice(group, region);
  EXPECT_EQ(choice.widget(0)->labelText(), "Transitional Region: ");
  const grafon::NotifierChoiceAux<QuadTransitionalRegion> asMade(group, choice, {"T0", "T1", "T2", "All"});
  EXPECT_EQ(asMade.labelText(), "Transitional Region: ");

  // Toggles: no label for one name, the notifier's name for several.
  CurveAttributes one;
  Notifier<CurveAttributes> single("Single Switch", &one, 1, {"Solid Lines"});
  Toggles singleToggle(group, single);
  EXPECT_EQ(singleToggle.widget(0)->labelText(), "");
  Toggles lines(group, extra->linesAttributesNotifier());
  EXPECT_EQ(lines.widget(0)->labelText(), "Trans. Boundary Lines Attributes: ");
  EXPECT_EQ(lines.widget(0)->names(), CurveAttributes::names());

  // Missing element names: the notifier's name.
  double pair[2] = {1.0, 2.0};
  Notifier<double> unnamed("Unnamed", pair, 2, {"first"});
  Entries unnamedEntries(group, unnamed);
  EXPECT_EQ(unnamedEntries.widget(0)->labelText(), "first");
  EXPECT_EQ(unnamedEntries.widget(1)->labelText(), "Unnamed");
  Sense senses[2] = {Sense::Forward, Sense::Both};
  Notifier<Sense> senseNotifier("Senses", senses, 2, {});
  grafon::NotifierChoice<Sense, 0> senseChoices(group, senseNotifier);
  EXPECT_EQ(senseChoices.widget(1)->labelText(), "Senses: ");
  EXPECT_EQ(senseChoices.widget(1)->value(), 2);
}

// The widget subscribes last: a subscriber added before it sees the
// notification while the widget still shows the old value.
TEST_F(NotifierWidgets, TheWidgetIsTheNotifiersNewestSubscriber) {
  Notifier<QuadSecBifLineLabel>& label = results->secBifLineLabelNotifier();
  std::vector<Subscriber*> before = label.subscribers();
  ASSERT_EQ(before.size(), 3u);  // echo, JSON, info
  int shownAtProbe = -2;
  grafon::NotifierChoice<QuadSecBifLineLabel, 0>* widget = nullptr;
  Probe probe(label, [&] { shownAtProbe = widget->widget(0)->value(); });
  grafon::NotifierChoice<QuadSecBifLineLabel, 0> choice(group, label);
  widget = &choice;
  EXPECT_EQ(choice.subscriberId(), "Sec. Bif. Line Label Widget");
  before.push_back(&probe);
  before.push_back(&choice);
  EXPECT_EQ(label.subscribers(), before);
  StreamCapture out(std::cout);
  ASSERT_TRUE(interpreter.runLine("Sec. Bif. Line Label: B2"));
  EXPECT_EQ(shownAtProbe, 3);
  EXPECT_EQ(choice.widget(0)->value(), 2);

  // The flux triples: after the echo, the JSON and the law.
  Notifier<double>& duke = model.law().dukeParamsNotifier();
  const std::vector<Subscriber*> dukeBefore = duke.subscribers();
  ASSERT_GE(dukeBefore.size(), 3u);
  EXPECT_EQ(dukeBefore.back(), static_cast<Subscriber*>(&model.law()));
  Entries entries(group, duke);
  EXPECT_EQ(duke.subscribers().back(), &entries);
  EXPECT_EQ(duke.subscribers().size(), dukeBefore.size() + 1);
}

// FLTK's "nothing chosen" is never stored; a read-back with it keeps the
// value, so the echo can still name it.
TEST_F(NotifierWidgets, AChoiceWithoutSelectionStoresNothing) {
  Notifier<QuadTransitionalRegion>& region = extra->regionNotifier();
  grafon::NotifierChoice<QuadTransitionalRegion, 0> choice(group, region);
  Probe probe(region);
  choice.widget(0)->choice().value(static_cast<Fl_Menu_Item const*>(nullptr));
  choice.widget(0)->choice().do_callback();
  EXPECT_EQ(probe.count, 0);
  StreamCapture out(std::cout);
  choice.widget(0)->choice().value(static_cast<Fl_Menu_Item const*>(nullptr));
  choice.updateNotifier();
  EXPECT_EQ(out.text(), "Transitional Region: All\n");
  EXPECT_EQ(choice.widget(0)->value(), 3);
  EXPECT_EQ(probe.count, 1);
}

TEST_F(NotifierWidgets, SetValuesStoresThenNotifiesOnce) {
  Notifier<double>& unbounded = model.law().unboundedParamsNotifier();
  Entries entries(group, unbounded);
  Probe probe(unbounded);
  StreamCapture out(std::cout);
  double const values[] = {3.0, -0.5, 0.05};
  entries.setValues(values);
  EXPECT_EQ(probe.count, 1);
  EXPECT_EQ(shown(entries), (std::vector<std::string>{"3", "-0.5", "0.05"}));
  EXPECT_EQ(out.text().substr(0, out.text().find('\n')), "Unbounded Flux Params: 3 3 -0.5 0.05");
}

// A toggle set needs a value: refused before any widget, and the
// subscription made first is ended.
TEST_F(NotifierWidgets, AToggleSetOfNoValueIsRefused) {
  Notifier<CurveAttributes> empty("Empty Attributes", nullptr, 0, CurveAttributes::names());
  try {
    Toggles toggles(group, empty);
    FAIL() << "a toggle set was made for no value";
  } catch (std::invalid_argument const& e) {
    EXPECT_STREQ(e.what(), "NotifierToggleGeneral: Empty Attributes holds no value");
  }
  EXPECT_TRUE(empty.subscribers().empty());
  EXPECT_EQ(group.children(), 0);
}

TEST_F(NotifierWidgets, TogglesStoreTheLowFiveBits) {
  Notifier<CurveAttributes>& attributes = extra->linesAttributesNotifier();
  Toggles toggles(group, attributes);
  StreamCapture out(std::cout);
  attributes.values()[0] = CurveAttributes(0);
  attributes.notify();
  EXPECT_EQ(toggles.widget(0)->value(), 0u);
  EXPECT_EQ(out.take(), "Trans. Boundary Lines Attributes: 00000\n");
  toggles.widget(0)->value(0xff);
  toggles.widget(0)->button(0).do_callback();
  EXPECT_EQ(out.take(), "Trans. Boundary Lines Attributes: 11111\n");
  EXPECT_EQ(attributes.values()[0].to_ulong(), 0x1fu);
}

// Destroying a widget takes its entries out of the group and ends its
// subscription; a group destroyed first leaves the entries to the widget
// (no double delete under ASan).
TEST_F(NotifierWidgets, Lifetime) {
  Notifier<double>& duke = model.law().dukeParamsNotifier();
  const std::size_t subscribers = duke.subscribers().size();
  auto entries = std::make_unique<Entries>(group, duke);
  EXPECT_EQ(group.children(), 3);
  entries.reset();
  EXPECT_EQ(group.children(), 0);
  EXPECT_EQ(duke.subscribers().size(), subscribers);
  StreamCapture out(std::cout);
  duke.notify();

  auto own = std::make_unique<grafon::WidgetGroup>();
  entries = std::make_unique<Entries>(*own, duke);
  own.reset();
  EXPECT_EQ(entries->widget(0)->group(), nullptr);
  duke.notify();
  EXPECT_STREQ(entries->widget(2)->input().value(), "0.25");
  entries.reset();
  EXPECT_EQ(duke.subscribers().size(), subscribers);
}

}  // namespace
