// The host toolkit's widgets without a display: the headless label measure,
// the layout of labelled widgets and of their groups, ownership between
// groups and widgets, the values and change callbacks of each widget, the
// text of number entries, the command button and the widget-tree dump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Float_Input.H>

#include "commands/LineReport.h"
#include "grafon/widgets/ChoiceWidget.h"
#include "grafon/widgets/CommandButtonWidget.h"
#include "grafon/widgets/GUI.h"
#include "grafon/widgets/MessageWidget.h"
#include "grafon/widgets/NumberEntryWidget.h"
#include "grafon/widgets/NumberText.h"
#include "grafon/widgets/Pruned.h"
#include "grafon/widgets/ToggleWidget.h"
#include "grafon/widgets/WidgetDump.h"
#include "grafon/widgets/WidgetGroup.h"
#include "notifier/tests/StreamCapture.h"

namespace {

using namespace grafon;

using Entry = NumberEntryWidget<double, Fl_Float_Input>;

// A quiet NaN for entries and numberText, compared only through isnan or its text.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The headless estimate, counted by hand: 7 pixels a code point, the label
// size plus 4 high.
TEST(GUIMeasure, WithoutADisplayIsTheFixedEstimate) {
  // These tests run with no display, so measure uses its estimate.
  ASSERT_FALSE(GUI::active());
  struct Case {
    std::string text;
    int w;
  };
  // Non-ASCII texts count one per code point: "φ, t" is 4, not its byte length.
  const Case cases[] = {{"", 0}, {"a", 7}, {"Duke Flux Params:", 17 * 7}, {"φ, t", 4 * 7}, {"σ < 1 → ∞", 9 * 7}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GUI::measure(c.text), std::make_pair(c.w, 18));
  }
  const Fl_Fontsize saved = GUI::default_labelsize;
  GUI::default_labelsize = 20;
  // With label size 20 the height follows as 20 + 4 = 24; "ab" is 2 × 7 = 14 wide.
  EXPECT_EQ(GUI::measure("ab"), std::make_pair(14, 24));
  // The global default is restored so that later tests see 14 again.
  GUI::default_labelsize = saved;
}

TEST(Pruned, DropsTrailingEmptyNamesOnly) {
  using Names = std::vector<std::string>;
  // Only the tail is pruned: an inner empty name stays, and an all-empty list becomes empty.
  const std::pair<Names, Names> cases[] = {
      {{}, {}},
      {{"Left", "Right", "Both"}, {"Left", "Right", "Both"}},
      {{"a", "", "b"}, {"a", "", "b"}},
      {{"a", "b", "", ""}, {"a", "b"}},
      {{"", ""}, {}},
  };
  for (auto const& [names, kept] : cases) EXPECT_EQ(pruned(names), kept);
}

// The shortest text that reads back exactly, checked against strtod and
// against the %.*g texts of fewer significant digits (none of which may
// read back).
TEST(NumberText, IsTheShortestTextThatReadsBackExactly) {
  // The values include the subnormal 5e-324, the largest double, and 0.1 + 0.2, whose shortest
  // text needs 17 digits.
  double const values[] = {-1.0,
                           0.001,
                           0.25,
                           1e-300,
                           0.1 + 0.2,
                           1.0 / 3.0,
                           0.0012345678901,
                           -0.0,
                           5e-324,
                           1.7976931348623157e308,
                           123456789012345678.0,
                           3.0,
                           100.0};
  for (double const v : values) {
    // No double's shortest text has more than 17 significant digits, so this checks the unrounded
    // to_chars path.
    const std::string text = numberText(v, 17);
    SCOPED_TRACE(text);
    double const back = std::strtod(text.c_str(), nullptr);
    // memcmp compares bits, so -0.0 must come back with its sign, not merely equal to 0.0.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0);
    // The mantissa's digits without leading and trailing zeros.
    std::string digits;
    for (char const c : text.substr(0, text.find('e')))
      if (c >= '0' && c <= '9') digits += c;
    // For -0.0 the digits end up empty, and no shorter text is tried.
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    char shorter[400];
    // Each shorter precision must fail to read back, so the text has no spare digit; for 0.25 only
    // p = 1 is tried, giving "0.2".
    for (int p = 1; p < static_cast<int>(digits.size()); ++p) {
      std::snprintf(shorter, sizeof shorter, "%.*g", p, v);
      EXPECT_NE(std::strtod(shorter, nullptr), v) << shorter;
    }
  }
  EXPECT_EQ(numberText(nan, 17), "nan");
  // Infinities are never rounded and keep to_chars's "inf" text.
  EXPECT_EQ(numberText(std::numeric_limits<double>::infinity(), 17), "inf");
  EXPECT_EQ(numberText(-std::numeric_limits<double>::infinity(), 17), "-inf");
}

TEST(NumberText, RoundsToTheDigitsOnlyWhenTheShortestTextHasMore) {
  // 123456 has six significant digits, more than 3, so the general format gives the exponent form
  // "1.23e+05"; "100" has one and is kept as is.
  const std::pair<double, char const*> cases[] = {
      {2.0 / 3.0, "0.667"}, {123456.0, "1.23e+05"}, {0.001, "0.001"}, {100.0, "100"}, {-1.5, "-1.5"}};
  for (auto const& [v, text] : cases) EXPECT_EQ(numberText(v, 3), text);
  // At 6 digits, 1/3 shows that the rounding follows the digit count passed in.
  EXPECT_EQ(numberText(1.0 / 3.0, 6), "0.333333");
}

TEST(NumberText, ReadsAWholeNumberOrNaN) {
  // Surrounding blanks are accepted: strtod skips the leading ones and numberValue the trailing
  // ones.
  const std::pair<char const*, double> numbers[] = {{"3", 3.0}, {" 0.25 ", 0.25}, {"-1e-300", -1e-300}, {"1E2", 100}};
  for (auto const& [text, v] : numbers) EXPECT_EQ(numberValue(text), v) << text;
  // "1e" and "1x" fail because strtod stops before the 'e' or 'x' and the rest is not blank; "1 2"
  // fails at the '2'; "nan" reads as NaN too.
  for (char const* text : {"", " ", "-", "1e", "1x", "nan", ".", "1 2"})
    EXPECT_TRUE(std::isnan(numberValue(text))) << text;
}

// The group of a test that records what its widgets hand it.
class RecordingGroup : public WidgetGroup {
 public:
  // Each change is recorded, and the base still lays out again, so the geometry stays right for
  // the assertions.
  void widgetWidthChanged(LabeledWidget& widget, int dw) override {
    changes.emplace_back(&widget, dw);
    WidgetGroup::widgetWidthChanged(widget, dw);
  }
  std::vector<std::pair<LabeledWidget*, int>> changes;
};

// The geometry every labelled widget keeps after a relabel.
void expectLabelledGeometry(LabeledWidget const& w, std::string const& label) {
  SCOPED_TRACE(std::string(w.kind()) + " \"" + label + "\"");
  Fl_Output& field = w.labelField();
  EXPECT_EQ(w.labelText(), label);
  // An empty label takes no room at all, not even the margin.
  int const labelW = label.empty() ? 0 : GUI::measure(label).first + LabeledWidget::labelMargin;
  int const labelH = label.empty() ? 0 : GUI::measure(label).second + LabeledWidget::labelMargin;
  EXPECT_EQ(field.x(), w.x());
  EXPECT_EQ(field.y(), w.y());
  EXPECT_EQ(field.w(), labelW);
  EXPECT_EQ(field.h(), labelH);
  Fl_Widget const& value = w.valuePart();
  EXPECT_EQ(value.x(), w.x() + labelW);
  EXPECT_EQ(value.y(), w.y());
  EXPECT_EQ(w.w(), labelW + value.w());
  // The height is the taller of label and value part, for example max(24, 25) = 25 for a one-line
  // label beside an entry.
  EXPECT_EQ(w.h(), std::max(labelH, value.h()));
  EXPECT_EQ(field.box(), FL_FLAT_BOX);
  EXPECT_EQ(field.color(), 49u);
  EXPECT_EQ(field.type(), FL_NORMAL_OUTPUT);
  EXPECT_FALSE(field.visible_focus());
}

TEST(LabeledWidget, EveryKindIsLaidOutAroundItsLabel) {
  WidgetGroup group(10, 20);
  MessageWidget message(group, "Note: ", "Duke Flux Params:");
  ChoiceWidget choice(group, {"Left", "Right", "Both"}, "Projection: ");
  Entry entry(group, "a", 17);
  Entry unlabelled(group, "", 17);
  ToggleWidget toggle(group, {"Arrows", "Labels"}, "Attributes: ", true);
  bool const never = false;
  CommandButtonWidget button(group, "Run", false, never, false);
  expectLabelledGeometry(message, "Note: ");
  expectLabelledGeometry(choice, "Projection: ");
  expectLabelledGeometry(entry, "a");
  expectLabelledGeometry(unlabelled, "");
  expectLabelledGeometry(toggle, "Attributes: ");
  // A command button is built with an empty label, so its field is 0 by 0.
  expectLabelledGeometry(button, "");
  // Value parts: the text's extent plus the margin, the widest name plus
  // the arrow, 17 digits with sign, point and exponent.
  EXPECT_EQ(message.valuePart().w(), 17 * 7 + 6);
  EXPECT_EQ(message.valuePart().h(), 18 + 6);
  // The widest of "Left", "Right" and "Both" is "Right", 5 code points.
  EXPECT_EQ(choice.valuePart().w(), 5 * 7 + ChoiceWidget::arrowWidth);
  // The 17 digits plus sign, point, 'e', exponent sign and three exponent digits make 24
  // characters.
  EXPECT_EQ(entry.valuePart().w(), 24 * 7 + 6);
  EXPECT_EQ(entry.valuePart().h(), LabeledWidget::valueHeight);
}

TEST(LabeledWidget, RelabelHandsTheGroupTheChangeOfWidth) {
  RecordingGroup group;
  Entry entry(group, "abc", 17);
  // Construction itself reports one change, from 0 to the entry's full width.
  ASSERT_EQ(group.changes.size(), 1u);
  EXPECT_EQ(group.changes[0], std::make_pair(static_cast<LabeledWidget*>(&entry), entry.w()));
  int const before = entry.w();
  entry.relabel("abcdef");
  expectLabelledGeometry(entry, "abcdef");
  ASSERT_EQ(group.changes.size(), 2u);
  // "abc" to "abcdef" adds three characters, 3 × 7 = 21; the margin is in both widths.
  EXPECT_EQ(group.changes[1].second, 21);
  EXPECT_EQ(entry.w(), before + 21);
  entry.relabel("");
  expectLabelledGeometry(entry, "");
  // Dropping the label removes its 6 characters and the margin: -(6 × 7 + 6) = -48.
  EXPECT_EQ(group.changes.back().second, -(3 + 3) * 7 - LabeledWidget::labelMargin);
  // The group refits to the narrower entry.
  EXPECT_EQ(group.w(), entry.w() + 2 * WidgetGroup::padding);
}

// Top to bottom in the order made, each at x + padding, spacing between
// them, the group fitted around them; a widget that goes leaves no gap.
TEST(WidgetGroup, PlacesItsWidgetsTopToBottomAndFitsAroundThem) {
  WidgetGroup group(100, 50);
  EXPECT_EQ(group.w(), 0);
  EXPECT_EQ(group.h(), 0);
  auto first = std::make_unique<MessageWidget>(group, "", "first");
  auto second = std::make_unique<Entry>(group, "bb", 17);
  auto third = std::make_unique<MessageWidget>(group, "", "third text");
  Fl_Widget const* widgets[] = {first.get(), second.get(), third.get()};
  // Expected tops are accumulated: each widget sits spacing below the bottom of the one before.
  int y = 50 + WidgetGroup::padding;
  for (Fl_Widget const* w : widgets) {
    EXPECT_EQ(w->x(), 100 + WidgetGroup::padding);
    EXPECT_EQ(w->y(), y);
    y += w->h() + WidgetGroup::spacing;
  }
  EXPECT_EQ(group.children(), 3);
  EXPECT_EQ(group.w(), second->w() + 2 * WidgetGroup::padding);
  EXPECT_EQ(group.h(), first->h() + second->h() + third->h() + 2 * WidgetGroup::spacing + 2 * WidgetGroup::padding);

  // Destroying a widget detaches it from its group, which stacks the rest again.
  second.reset();
  EXPECT_EQ(group.children(), 2);
  EXPECT_EQ(third->y(), first->y() + first->h() + WidgetGroup::spacing);
  EXPECT_EQ(group.w(), third->w() + 2 * WidgetGroup::padding);
  first.reset();
  third.reset();
  EXPECT_EQ(group.children(), 0);
  // With no widget left, the group shrinks back to 0 by 0, padding included.
  EXPECT_EQ(group.h(), 0);
}

TEST(WidgetGroup, TheSubgroupIsOneChildPlacedWhereItWasFirstAskedFor) {
  WidgetGroup group;
  MessageWidget before(group, "", "before");
  WidgetGroup& sub = group.subgroup();
  EXPECT_EQ(&group.subgroup(), &sub);
  EXPECT_EQ(sub.outerGroup(), &group);
  MessageWidget after(group, "", "after");
  EXPECT_EQ(group.children(), 3);
  // The subgroup was asked for between before and after, so it is child 1.
  EXPECT_EQ(group.child(1), &sub);
  // Empty, it takes no place.
  EXPECT_EQ(after.y(), before.y() + before.h() + WidgetGroup::spacing);
  MessageWidget inside(sub, "", "inside the sub-group");
  EXPECT_EQ(inside.group(), &sub);
  // Once it holds a widget, the subgroup takes space and pushes after down.
  EXPECT_EQ(sub.y(), before.y() + before.h() + WidgetGroup::spacing);
  EXPECT_EQ(inside.y(), sub.y() + WidgetGroup::padding);
  EXPECT_EQ(after.y(), sub.y() + sub.h() + WidgetGroup::spacing);
  // Two paddings lie on each side, the subgroup's around inside and the group's around the
  // subgroup; inside is the widest widget.
  EXPECT_EQ(group.w(), inside.w() + 4 * WidgetGroup::padding);
}

// A group destroyed before its widgets detaches them: each widget, and a
// widget of its sub-group, is deleted once, by its owner (ASan).
TEST(WidgetGroup, DestroyedFirstLeavesItsWidgetsToTheirOwners) {
  auto group = std::make_unique<WidgetGroup>();
  auto message = std::make_unique<MessageWidget>(*group, "", "text");
  auto entry = std::make_unique<Entry>(*group, "a", 17);
  auto inside = std::make_unique<MessageWidget>(group->subgroup(), "", "inside");
  // Destroying the group first must neither delete the widgets nor leave them pointing at it.
  group.reset();
  EXPECT_EQ(message->parent(), nullptr);
  EXPECT_EQ(entry->group(), nullptr);
  EXPECT_EQ(inside->parent(), nullptr);
  // A relabel still works with no group to report the width change to.
  entry->relabel("b");
  EXPECT_EQ(entry->labelText(), "b");
  message.reset();
  entry.reset();
  inside.reset();
}

// Neither the groups nor the widgets join the group that happens to be
// current; the current group is left as it was found.
TEST(WidgetGroup, AddsNothingThroughTheCurrentGroup) {
  Fl_Group outer(0, 0, 10, 10);
  // Constructing an Fl_Group makes it current until end().
  ASSERT_EQ(Fl_Group::current(), &outer);
  {
    WidgetGroup group;
    MessageWidget message(group, "", "text");
    ChoiceWidget choice(group, {"x"}, "c: ");
    Entry entry(group, "a", 17);
    ToggleWidget toggle(group, {"p", "q"}, "", false);
    bool const never = false;
    CommandButtonWidget button(group, "Run", true, never, false);
    EXPECT_EQ(Fl_Group::current(), &outer);
    // None of the toolkit's constructors used outer as an implicit parent.
    EXPECT_EQ(outer.children(), 0);
    EXPECT_EQ(group.parent(), nullptr);
    EXPECT_EQ(group.children(), 5);
    EXPECT_EQ(toggle.labelField().parent(), &toggle);
    // Toggle buttons sit inside the row group that is the value part, not directly in the widget.
    EXPECT_EQ(toggle.button(1).parent(), &toggle.valuePart());
    ASSERT_NE(button.arguments(), nullptr);
    EXPECT_EQ(button.arguments()->parent(), &button.valuePart());
  }
  // end() closes outer, which was opened by constructing it.
  outer.end();
}

// A choice that counts its change calls.
class CountingChoice : public ChoiceWidget {
 public:
  using ChoiceWidget::ChoiceWidget;
  void changed_proc() override { ++calls; }
  int calls = 0;
};

TEST(ChoiceWidget, ItsValueIsTheIndexOfTheChosenName) {
  WidgetGroup group;
  const std::vector<std::string> names = {"a/b", "x&y", "_u", "@home"};
  CountingChoice choice(group, names, "Pick: ");
  // Each name is one plain item: no submenu, divider or shortcut.
  ASSERT_EQ(choice.choice().size(), 5);
  Fl_Menu_Item const* items = choice.choice().menu();
  // The label reads back "a/b" because add() consumed the backslash that fltkMenuText put before
  // '/'.
  EXPECT_STREQ(items[0].label(), "a/b");
  EXPECT_FALSE(items[0].submenu());
  EXPECT_STREQ(items[1].label(), "x&&y");
  EXPECT_STREQ(items[2].label(), "_u");
  // A leading '_' quoted by fltkMenuText adds no divider.
  EXPECT_EQ(items[2].flags & FL_MENU_DIVIDER, 0);
  EXPECT_STREQ(items[3].label(), "@@home");

  for (int i = 0; i < 4; ++i) {
    choice.value(i);
    EXPECT_EQ(choice.value(), i);
    EXPECT_EQ(choice.valueText(), std::to_string(i) + " " + names[static_cast<std::size_t>(i)]);
  }
  // Any index outside 0 to 3 clears the choice, which then reads as -1.
  for (int bad : {-1, 4, 99}) {
    choice.value(bad);
    EXPECT_EQ(choice.value(), -1);
    EXPECT_EQ(choice.valueText(), "-1");
  }
}

TEST(ChoiceWidget, PassesOnAPickButNeverAnIndexOutsideItsNames) {
  WidgetGroup group;
  CountingChoice choice(group, {"T0", "T1", "T2", "All"}, "Region: ");
  // Setting the inner Fl_Choice and firing its callback does what a pick does.
  choice.choice().value(1);
  choice.choice().do_callback();
  EXPECT_EQ(choice.calls, 1);
  // A null choice leaves the index out of range, so picked() does not call changed_proc.
  choice.choice().value(static_cast<Fl_Menu_Item const*>(nullptr));
  choice.choice().do_callback();
  EXPECT_EQ(choice.calls, 1);
}

// An entry that counts its commits.
class CountingEntry : public Entry {
 public:
  using Entry::Entry;
  void changed_proc() override { ++calls; }
  int calls = 0;
};

// One keystroke to the widget as FLTK delivers it.
void key(Fl_Widget& w, int keysym, char const* text) {
  // FLTK's handlers read the key from these globals, so they are set before handle().
  Fl::e_keysym = keysym;
  Fl::e_text = const_cast<char*>(text);
  Fl::e_length = static_cast<int>(std::strlen(text));
  w.handle(FL_KEYBOARD);
}

void type(Fl_Input_& input, std::string const& text) {
  // Selecting the whole text first makes the typed text replace it.
  input.position(0, input.size());
  for (char const c : text) {
    char const one[2] = {c, '\0'};
    // Each character is sent as both the keysym and the event text.
    key(input, static_cast<unsigned char>(c), one);
  }
}

TEST(NumberEntryWidget, ShowsTheNumberAndReadsItBack) {
  WidgetGroup group;
  CountingEntry entry(group, "b", 17);
  entry.value(0.0012345678901);
  EXPECT_STREQ(entry.input().value(), "0.0012345678901");
  // The text reads back to the very same double.
  EXPECT_EQ(entry.value(), 0.0012345678901);
  entry.value(nan);
  EXPECT_STREQ(entry.input().value(), "nan");
  EXPECT_TRUE(std::isnan(entry.value()));
  CountingEntry rounded(group, "c", 3);
  rounded.value(2.0 / 3.0);
  // At 3 digits, 2/3 is shown rounded, and valueText is the shown text.
  EXPECT_STREQ(rounded.input().value(), "0.667");
  EXPECT_EQ(rounded.valueText(), "0.667");
  // Setting a value from code commits nothing.
  EXPECT_EQ(entry.calls + rounded.calls, 0);
}

// Enter commits once; the focus lost afterwards commits nothing more, a
// focus lost after an edit without Enter commits it.
TEST(NumberEntryWidget, CommitsOncePerChange) {
  WidgetGroup group;
  CountingEntry entry(group, "a", 17);
  entry.value(-1.0);
  type(entry.input(), "3");
  EXPECT_EQ(entry.calls, 0);
  key(entry.input(), FL_Enter, "");
  EXPECT_EQ(entry.calls, 1);
  EXPECT_EQ(entry.value(), 3.0);
  // Enter already committed "3", so losing focus finds nothing new.
  entry.input().handle(FL_UNFOCUS);
  EXPECT_EQ(entry.calls, 1);
  type(entry.input(), "0.5");
  entry.input().handle(FL_UNFOCUS);
  EXPECT_EQ(entry.calls, 2);
  EXPECT_EQ(entry.value(), 0.5);
  // A value set from code is not an edit, so the next focus loss commits nothing.
  entry.value(7.0);
  entry.input().handle(FL_UNFOCUS);
  EXPECT_EQ(entry.calls, 2);
}

class CountingToggle : public ToggleWidget {
 public:
  using ToggleWidget::ToggleWidget;
  void changed_proc() override { ++calls; }
  int calls = 0;
};

TEST(ToggleWidget, BitIIsSwitchI) {
  WidgetGroup group;
  const std::vector<std::string> names = {"Type Colors", "Arrows", "Markers", "Labels", "Solid Lines"};
  CountingToggle toggle(group, names, "Attributes: ", true);
  // 0x15 is binary 10101: switches 0, 2 and 4 are on.
  toggle.value(0x15);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(toggle.button(i).value() != 0, i % 2 == 0) << i;
    EXPECT_STREQ(toggle.button(i).label(), names[i].c_str());
  }
  EXPECT_EQ(toggle.value(), 0x15u);
  EXPECT_EQ(toggle.valueText(), "10101");
  // Switching button 1 on and firing its callback, as a click does, sets bit 1: 0x15 | 0x2 = 0x17.
  toggle.button(1).value(1);
  toggle.button(1).do_callback();
  EXPECT_EQ(toggle.calls, 1);
  EXPECT_EQ(toggle.value(), 0x17u);
  EXPECT_EQ(toggle.valueText(), "10111");
  // 0x03 is written "00011", keeping a digit for each of the five switches.
  toggle.value(0x03);
  EXPECT_EQ(toggle.valueText(), "00011");
  toggle.value(0xff);
  EXPECT_EQ(toggle.value(), 0x1fu);
  // value(mask) from code never calls changed_proc; only the one callback was counted.
  EXPECT_EQ(toggle.calls, 1);
}

TEST(ToggleWidget, OneRowOrOneColumn) {
  WidgetGroup group;
  ToggleWidget row(group, {"p", "qq"}, "", true);
  ToggleWidget column(group, {"p", "qq"}, "", false);
  // Switch 0 last, as the text form of a bit set writes it.
  EXPECT_EQ(row.button(0).x(), row.button(1).x() + row.button(1).w());
  EXPECT_EQ(row.button(1).x(), row.valuePart().x());
  EXPECT_EQ(row.button(1).y(), row.button(0).y());
  // "p" is 7 wide and "qq" 14, each plus the box.
  EXPECT_EQ(row.valuePart().w(), (7 + ToggleWidget::boxWidth) + (14 + ToggleWidget::boxWidth));
  EXPECT_EQ(column.button(1).x(), column.button(0).x());
  EXPECT_EQ(column.button(0).y(), column.button(1).y() + LabeledWidget::valueHeight);
  // The column's height is one valueHeight per switch; with no label, that is the widget's height.
  EXPECT_EQ(column.h(), 2 * LabeledWidget::valueHeight);
}

TEST(ToggleWidget, TakesAtMost32Switches) {
  WidgetGroup group;
  try {
    ToggleWidget toggle(group, std::vector<std::string>(33, "x"), "", true);
    FAIL() << "33 switches were taken";
  } catch (std::invalid_argument const& e) {
    EXPECT_STREQ(e.what(), "ToggleWidget: more than 32 switches");
  }
  // The rejected widget left no child behind in the group.
  EXPECT_EQ(group.children(), 0);
}

// The runner of the nearest group that has one runs the line; echo writes
// it first.
TEST(CommandButtonWidget, RunsItsLineThroughTheGroupsCommandRunner) {
  WidgetGroup group;
  std::vector<std::string> ran;
  // The runner returns false only for the line "Refused".
  group.commandRunner([&ran](std::string const& line) {
    ran.push_back(line);
    return line != "Refused";
  });
  bool const never = false;
  // The runner is found through the subgroup's outer group, and echo is on only for this button.
  CommandButtonWidget plain(group.subgroup(), "Transitional Boundary Lines", false, never, true);
  CommandButtonWidget withArguments(group, "Flux Params", true, never, false);
  CommandButtonWidget refused(group, "Refused", false, never, false);
  // Output is captured from here, after construction.
  StreamCapture out(std::cout);
  plain.button().do_callback();
  // Only plain echoes, and it wrote its line before running it.
  EXPECT_EQ(out.take(), "Transitional Boundary Lines\n");
  // Blank arguments give the bare name.
  EXPECT_TRUE(withArguments.press());
  withArguments.arguments()->value("  10 -1 0 1 0 .2 0 1 0 -.2 0 ");
  // The arguments are trimmed at both ends, with inner blanks kept.
  EXPECT_EQ(withArguments.valueText(), "Flux Params: 10 -1 0 1 0 .2 0 1 0 -.2 0");
  EXPECT_TRUE(withArguments.press());
  // The runner's false comes back from press().
  EXPECT_FALSE(refused.press());
  EXPECT_EQ(out.take(), "");
  EXPECT_EQ(ran, (std::vector<std::string>{"Transitional Boundary Lines", "Flux Params",
                                           "Flux Params: 10 -1 0 1 0 .2 0 1 0 -.2 0", "Refused"}));
}

TEST(CommandButtonWidget, WithoutACommandRunnerThePressIsRefused) {
  WidgetGroup group;
  bool const never = false;
  CommandButtonWidget button(group, "Run\x01", false, never, true);
  const std::size_t before = LineReport::refusals();
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  EXPECT_FALSE(button.press());
  // The name is written through LineReport::shown, so the control byte shows as \x01.
  EXPECT_EQ(err.text(), "WARNING: Run\\x01: no command interpreter for this button\n");
  // Echo is on, yet a refused press writes nothing to standard output.
  EXPECT_EQ(out.text(), "");
  // Each refusal adds one to LineReport's count.
  EXPECT_EQ(LineReport::refusals(), before + 1);
}

// The disabled flag is read once: a temporary may be passed (ASan).
TEST(CommandButtonWidget, KeepsNoReferenceToTheDisabledFlag) {
  WidgetGroup group;
  // Both flags are temporaries that die at the end of their statements.
  auto disabled = std::make_unique<CommandButtonWidget>(group, "A", false, bool{true}, false);
  auto enabled = std::make_unique<CommandButtonWidget>(group, "B", false, *std::make_unique<bool>(false), false);
  EXPECT_FALSE(disabled->button().active());
  EXPECT_TRUE(enabled->button().active());
}

// Geometry worked out by hand from the headless measure: labels 7 pixels
// a character by 18, plus the margin 6; value parts 25 high; padding 4 and
// spacing 2 in the groups.
TEST(WidgetDump, ListsKindsLabelsValuesAndGeometryInOrder) {
  WidgetGroup group;
  MessageWidget heading(group, "", "Heading:");
  ChoiceWidget choice(group, {"One", "Two"}, "Pick: ");
  choice.value(1);
  Entry entry(group, "a", 17);
  entry.value(0.25);
  ToggleWidget toggle(group, {"p", "q"}, "", true);
  // 0x2 sets switch 1 only, which valueText writes as "10".
  toggle.value(0x2);
  MessageWidget sub(group.subgroup(), "", "Sub \"quoted\"");
  bool const never = false;
  CommandButtonWidget button(group, "Run", false, never, false);
  // "Pick: " takes 6 × 7 + 6 = 48, leaving 51 for the choice's value part, 99 in all. Each top is
  // the bottom before plus 2, e.g. 4 + 24 + 2 = 30. Check "q" is at x 4 because switch 0 comes
  // last. "Sub "quoted"" is 12 × 7 + 6 = 90, and its subgroup is 90 + 8 = 98. The group is 187 + 2
  // × 4 = 195 wide and 145 + 25 + 4 = 174 high.
  EXPECT_EQ(widgetDump(group),
            "Group \"\" \"\" 0,0 195x174\n"
            "  Message \"\" \"Heading:\" 4,4 62x24\n"
            "  Choice \"Pick: \" \"1 Two\" 4,30 99x25\n"
            "  NumberEntry \"a\" \"0.25\" 4,57 187x25\n"
            "  Toggle \"\" \"10\" 4,84 66x25\n"
            "    Check \"p\" \"0\" 37,84 33x25\n"
            "    Check \"q\" \"1\" 4,84 33x25\n"
            "  Group \"\" \"\" 4,111 98x32\n"
            "    Message \"\" \"Sub \\\"quoted\\\"\" 8,115 90x24\n"
            "  CommandButton \"\" \"Run\" 4,145 41x25\n");
}

}  // namespace
