// The Quad model's panels and their creators without a display: the widget
// trees of the four panels (kinds, labels, values, geometry, order) against
// listings worked out by hand from the headless label measure, the exact
// echo and JSON lines of an edit in each kind of widget, the command
// button, the creator set's accessors, a host of another model, and the
// panels' lifetime in their group (ASan).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "grafon/SourceScene.h"
#include "grafon/Space.h"
#include "grafon/widgets/WidgetDump.h"
#include "notifier/tests/StreamCapture.h"
#include "panels/QuadModelBifurcationLociWidgets.h"
#include "panels/QuadModelConsLawWidgets.h"
#include "panels/QuadModelTransWidgets.h"
#include "panels/QuadModelViscWidgets.h"
#include "panels/QuadModelWidgetsCreators.h"
#include "results/JSONTable.h"
#include "tests/OtherLawModel.h"
#include "tests/PanelTestSupport.h"

namespace {

using paneltest::HookRecorder;
using paneltest::typeAndEnter;

// Fixture for the headless tests. Its base supplies the model, host, io, interpreter, results,
// extra and the widget group the panels are built into.
class ModelPanels : public paneltest::QuadPanelHost {
 protected:
  // Binds creators to the set the model returns for this host and io; the reference holds only
  // while the model keeps that set.
  ModelPanels() : creators(model.modelWidgetsCreators(host, io)) {}

  ModelWidgetsCreatorsBase& creators;
};

// Geometry of the listings: a label is 7 pixels a character by 18, plus the
// margin 6; entries, choices and buttons are 25 high, an entry 24 digits
// (174) wide, a choice its widest name plus 30, a check button its name
// plus 26, a button its name plus 20; groups pad by 4 and space by 2.

TEST_F(ModelPanels, TheConservationLawPanel) {
  // The panel's widgets are added to the fixture's group. The shared pointer is the only owner, so
  // the panel lives to the end of the test.
  std::shared_ptr<void> panel = creators.consLawWidgetsCreator().create(group);
  ASSERT_NE(panel, nullptr);
  // Worked row: "Duke Flux Params:" is 17 characters, so 17*7+6 = 125 wide and 18+6 = 24 high. An
  // entry labelled "a" is 7+6+174 = 187 wide. Each next y adds the height plus 2 (4+24+2 = 30,
  // 30+25+2 = 57), so the last entry ends at 191+25 and the group is 216+4 = 220 high and 187+8 =
  // 195 wide.
  EXPECT_EQ(grafon::widgetDump(group),
            "Group \"\" \"\" 0,0 195x220\n"
            "  Message \"\" \"Duke Flux Params:\" 4,4 125x24\n"
            "  NumberEntry \"a\" \"-1\" 4,30 187x25\n"
            "  NumberEntry \"b\" \"0.001\" 4,57 187x25\n"
            "  NumberEntry \"c\" \"0.25\" 4,84 187x25\n"
            "  Message \"\" \"Unbounded Flux Params:\" 4,111 160x24\n"
            "  NumberEntry \"a\" \"nan\" 4,137 187x25\n"
            "  NumberEntry \"b\" \"nan\" 4,164 187x25\n"
            "  NumberEntry \"c\" \"nan\" 4,191 187x25\n");

  // The Unbounded triple set: the Duke triple leaves its family.
  StreamCapture out(std::cout);
  // The leading 3 is the count of values, as in the echo lines; a, b and c follow.
  ASSERT_TRUE(interpreter.runLine("Unbounded Flux Params: 3 3 -0.5 0.05"));
  const std::string dump = grafon::widgetDump(group);
  // Each expected line stops after the position, so these checks read value and place but not
  // size. The first three are the Duke rows at y 30, 57 and 84.
  for (char const* line : {"  NumberEntry \"a\" \"nan\" 4,30 ", "  NumberEntry \"b\" \"nan\" 4,57 ",
                           "  NumberEntry \"c\" \"nan\" 4,84 ", "  NumberEntry \"a\" \"3\" 4,137 ",
                           "  NumberEntry \"b\" \"-0.5\" 4,164 ", "  NumberEntry \"c\" \"0.05\" 4,191 "})
    EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
}

TEST_F(ModelPanels, TheBifurcationLociPanel) {
  std::shared_ptr<void> panel = creators.bifurcationLociWidgetsCreator().create(group);
  // The heading's 30 characters give 210+6 = 216, and padding 4 on each side sets the group's 224.
  // A choice shows its index before its name. Line Label row: its 22 label characters give 160,
  // and 211-160-30 = 21 means its widest name is 3 characters.
  EXPECT_EQ(grafon::widgetDump(group),
            "Group \"\" \"\" 0,0 224x86\n"
            "  Message \"\" \"Quad Model Bif. Loci Settings:\" 4,4 216x24\n"
            "  Choice \"Sec. Bif. Sense: \" \"0 Forward\" 4,30 211x25\n"
            "  Choice \"Sec. Bif. Line Label: \" \"3 All\" 4,57 211x25\n");
}

TEST_F(ModelPanels, TheTransitionalLinesPanel) {
  std::shared_ptr<void> panel = creators.transWidgetsCreator().create(group);
  // The sub-group keeps its place in the group's order, between the button and the projection
  // choice, and pads its heading by 4: 202+8 = 210 by 24+8 = 32, with the heading at 8,61. The
  // checks are listed in child order but placed right to left from 4+244 = 248. Their widths
  // 103+68+75+68+103 end at 665, which plus 4 gives the group's 669.
  EXPECT_EQ(grafon::widgetDump(group),
            "Group \"\" \"\" 0,0 669x174\n"
            "  Message \"\" \" Quad Model Trans. Commands:\" 4,4 202x24\n"
            "  CommandButton \"\" \"Transitional Boundary Lines\" 4,30 209x25\n"
            "  Group \"\" \"\" 4,57 210x32\n"
            "    Message \"\" \" Quad Model Trans. Settings:\" 8,61 202x24\n"
            "  Choice \"Trans. Boundary Lines Projection: \" \"2 Both\" 4,91 309x25\n"
            "  Toggle \"Trans. Boundary Lines Attributes: \" \"11111\" 4,118 661x25\n"
            "    Check \"Type Colors\" \"1\" 562,118 103x25\n"
            "    Check \"Arrows\" \"1\" 494,118 68x25\n"
            "    Check \"Markers\" \"1\" 419,118 75x25\n"
            "    Check \"Labels\" \"1\" 351,118 68x25\n"
            "    Check \"Solid Lines\" \"1\" 248,118 103x25\n"
            "  Choice \"Transitional Region: \" \"3 All\" 4,145 204x25\n");
  // Casting back from void relies on this creator making exactly this panel type.
  auto& trans = *static_cast<QuadModelTransWidgets*>(panel.get());
  grafon::WidgetGroup& sub = group.subgroup();
  // Only the settings heading lives in the sub-group. The loop below checks that the four
  // interactive widgets are direct children of the group.
  ASSERT_EQ(sub.children(), 1);
  EXPECT_EQ(sub.child(0)->parent(), &sub);
  for (Fl_Widget* w :
       {static_cast<Fl_Widget*>(&trans.linesButton()), static_cast<Fl_Widget*>(trans.projectionChoice().widget(0)),
        static_cast<Fl_Widget*>(trans.attributesToggles().widget(0)),
        static_cast<Fl_Widget*>(trans.regionChoice().widget(0))})
    EXPECT_EQ(w->parent(), &group);
}

TEST_F(ModelPanels, TheViscosityPanel) {
  std::shared_ptr<void> panel = creators.viscWidgetsCreator().create(group);
  // "b00" is 3 characters, so 21+6+174 = 201. The choice's 23-character label gives 167, and
  // 281-167-30 = 84 means its widest name is 12 characters. Rows step by 27 from 4, so the choice
  // at 112 ends the group at 112+25+4 = 141.
  EXPECT_EQ(grafon::widgetDump(group),
            "Group \"\" \"\" 0,0 289x141\n"
            "  NumberEntry \"b00\" \"1\" 4,4 201x25\n"
            "  NumberEntry \"b01\" \"0\" 4,31 201x25\n"
            "  NumberEntry \"b10\" \"0\" 4,58 201x25\n"
            "  NumberEntry \"b11\" \"1\" 4,85 201x25\n"
            "  Choice \"Viscosity Matrix Type: \" \"1 Constant\" 4,112 281x25\n");
}

// One edit in each kind of widget: exactly these echo lines and hook calls.
TEST_F(ModelPanels, EachEditEchoesAndReportsOnce) {
  // All four panels go into one group, and that group's dump is read at the end for every edit's
  // result.
  std::shared_ptr<void> consLaw = creators.consLawWidgetsCreator().create(group);
  std::shared_ptr<void> bifurcation = creators.bifurcationLociWidgetsCreator().create(group);
  std::shared_ptr<void> trans = creators.transWidgetsCreator().create(group);
  std::shared_ptr<void> visc = creators.viscWidgetsCreator().create(group);
  // Each void pointer is cast back to the panel type its own creator makes.
  auto& law = *static_cast<QuadModelConsLawWidgets*>(consLaw.get());
  auto& loci = *static_cast<QuadModelBifurcationLociWidgets*>(bifurcation.get());
  auto& lines = *static_cast<QuadModelTransWidgets*>(trans.get());
  auto& viscosity = *static_cast<QuadModelViscWidgets*>(visc.get());
  {
    // Clears every attribute switch inside its own capture, so this echo is not counted and the
    // attributes edit below goes from all off to all on.
    StreamCapture out(std::cout);
    lines.attributesToggles().setValues(std::vector<CurveAttributes>{CurveAttributes(0)});
  }
  // Setting an FLTK choice's value does not run its callback, so pick runs the callback as a
  // user's selection would.
  auto pick = [](grafon::ChoiceWidget& choice, int index) {
    choice.choice().value(index);
    choice.choice().do_callback();
  };
  struct Edit {
    char const* what;
    std::function<void()> run;
    std::string echo;
    std::vector<std::string> hook;
  };
  // Each entry holds a trace name, the edit, the exact stdout echo and the exact hook calls in
  // order. A NaN parameter reaches the hook as null, as with the Unbounded triple after a Duke
  // edit. Each Flux Params line carries the count 10 before its ten values.
  const Edit edits[] = {
      {"Duke a",
       [&] { typeAndEnter(law.dukeEntries().widget(0)->input(), "3"); },
       "Duke Flux Params: 3 3 0.001 0.25\nFlux Params: 10 3 0.001 1 0 0.25 0.001 1 0 -0.25 0\n",
       {"Duke Flux Params [3,[3.0,0.001,0.25]]", "Flux Params [10,[3.0,0.001,1.0,0.0,0.25,0.001,1.0,0.0,-0.25,0.0]]",
        "Unbounded Flux Params [3,[null,null,null]]"}},
      {"region",
       [&] { pick(*lines.regionChoice().widget(0), 1); },
       "Transitional Region: T1\n",
       {"Transitional Region \"T1\""}},
      {"projection",
       [&] { pick(*lines.projectionChoice().widget(0), 0); },
       "Trans. Boundary Lines Projection: Left\n",
       {"Trans. Boundary Lines Projection \"Left\""}},
      {"attributes",
       [&] {
         // value(0xff) turns every switch on at once. One button's callback then pushes the whole
         // set, so the echo is 11111.
         lines.attributesToggles().widget(0)->value(0xff);
         lines.attributesToggles().widget(0)->button(3).do_callback();
       },
       "Trans. Boundary Lines Attributes: 11111\n",
       {"Trans. Boundary Lines Attributes \"11111\""}},
      {"sense",
       [&] { pick(*loci.senseChoice().widget(0), 2); },
       "Sec. Bif. Sense: Both\n",
       {"Sec. Bif. Sense \"Both\""}},
      {"line label",
       [&] { pick(*loci.lineLabelChoice().widget(0), 0); },
       "Sec. Bif. Line Label: B0\n",
       {"Sec. Bif. Line Label \"B0\""}},
      {"b01",
       [&] { typeAndEnter(viscosity.viscosityEntries().widget(1)->input(), "0.5"); },
       "Viscosity Params: 4 1 0.5 0 1\nDuke Flux Params: 3 3 0.001 0.25\n",
       {"Viscosity Params [4,[1.0,0.5,0.0,1.0]]", "Duke Flux Params [3,[3.0,0.001,0.25]]",
        "Unbounded Flux Params [3,[null,null,null]]"}},
      {"matrix type",
       [&] { pick(*viscosity.matrixTypeChoice().widget(0), 2); },
       "Viscosity Matrix Type: Accumulation\n",
       {"Viscosity Matrix Type \"Accumulation\""}},
  };
  // A new recorder and capture per edit keep each edit's echo and hook calls apart from the
  // previous edit's.
  for (Edit const& edit : edits) {
    SCOPED_TRACE(edit.what);
    HookRecorder hook;
    StreamCapture out(std::cout);
    edit.run();
    EXPECT_EQ(out.text(), edit.echo);
    EXPECT_EQ(hook.calls, edit.hook);
  }
  // What the panels show now, read from the dump.
  const std::string dump = grafon::widgetDump(group);
  // Each widget now shows the last value set. A choice shows its index and then its name; for
  // example, region index 1 is T1.
  for (char const* line : {"NumberEntry \"a\" \"3\"", "Choice \"Transitional Region: \" \"1 T1\"",
                           "Choice \"Trans. Boundary Lines Projection: \" \"0 Left\"",
                           "Toggle \"Trans. Boundary Lines Attributes: \" \"11111\"",
                           "Choice \"Sec. Bif. Sense: \" \"2 Both\"", "Choice \"Sec. Bif. Line Label: \" \"0 B0\"",
                           "NumberEntry \"b01\" \"0.5\"", "Choice \"Viscosity Matrix Type: \" \"2 Accumulation\""})
    EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
}

// An edit of 'a' writes b back from the text it shows: exactly as set.
TEST_F(ModelPanels, AnEditLeavesTheOtherParametersBitForBit) {
  std::shared_ptr<void> panel = creators.consLawWidgetsCreator().create(group);
  auto& law = *static_cast<QuadModelConsLawWidgets*>(panel.get());
  StreamCapture out(std::cout);
  // b is given with 11 significant digits, so writing b back through a rounded text would change
  // its bits.
  ASSERT_TRUE(interpreter.runLine("Duke Flux Params: 3 -1 0.0012345678901 0.25"));
  // Copies every parameter before the edit. Index 0 is a, the one the entry changes.
  const std::vector<double> before(host.law().params().begin(), host.law().params().end());
  typeAndEnter(law.dukeEntries().widget(0)->input(), "-2");
  const std::vector<double> after(host.law().params().begin(), host.law().params().end());
  EXPECT_EQ(after[0], -2.0);
  // memcmp compares the stored bits. == would fail for NaN parameters and would not tell -0.0 from
  // 0.0.
  for (std::size_t i = 1; i < before.size(); ++i)
    EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof(double)), 0) << "parameter " << i;
}

// The button runs its command through the group's runner: the lines are
// made, stored in the JSON table and drawn into the transitional-lines
// scenes.
TEST_F(ModelPanels, TheButtonRunsTheTransitionalBoundaryLines) {
  // The scene is registered before the panel is made and the button run, so the lines have a scene
  // to be drawn into.
  grafon::SourceScene linesScene(grafon::Space("Quad state space: (u, v)-space", 2));
  host.transLinesSceneList().push_back(linesScene);
  std::shared_ptr<void> panel = creators.transWidgetsCreator().create(group);
  auto& trans = *static_cast<QuadModelTransWidgets*>(panel.get());
  // Records the table size, so the check below counts only the entry this command stores.
  const std::size_t stored = JSONTable::table().size();
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  // Runs the button's callback directly, as a click would.
  trans.linesButton().button().do_callback();
  EXPECT_EQ(err.text(), "");
  // Only the first output line, the command's echo, is compared; later lines are not pinned.
  EXPECT_EQ(out.text().substr(0, out.text().find('\n') + 1), "Transitional Boundary Lines\n");
  ASSERT_EQ(JSONTable::table().size(), stored + 1);
  EXPECT_EQ(JSONTable::table().back().label(), "Transitional Boundary Lines");
  EXPECT_GT(linesScene.size(), 0u);
}

TEST_F(ModelPanels, TheQuadSetReturnsItsFourCreatorsAndTheBasesOtherTwo) {
  // The set is the Quad one, and the four casts below check that each overridden accessor returns
  // a Quad creator.
  ASSERT_NE(dynamic_cast<QuadModelWidgetsCreators*>(&creators), nullptr);
  ModelWidgetsCreatorsBase const& set = creators;
  ModelWidgetsCreatorsBase const& base = static_cast<ModelWidgetsCreatorsBase const&>(creators);
  EXPECT_NE(dynamic_cast<QuadModelBifurcationLociWidgetsCreator const*>(&set.bifurcationLociWidgetsCreator()),
            nullptr);
  EXPECT_NE(dynamic_cast<QuadModelConsLawWidgetsCreator const*>(&set.consLawWidgetsCreator()), nullptr);
  EXPECT_NE(dynamic_cast<QuadModelTransWidgetsCreator const*>(&set.transWidgetsCreator()), nullptr);
  EXPECT_NE(dynamic_cast<QuadModelViscWidgetsCreator const*>(&set.viscWidgetsCreator()), nullptr);
  // The law accessor returns a different object from the base's. The transitional and wave-curve
  // accessors return the very objects the base returns.
  EXPECT_NE(&set.consLawWidgetsCreator(), &base.ModelWidgetsCreatorsBase::consLawWidgetsCreator());
  EXPECT_EQ(&set.transitionalPanelCreator(), &base.ModelWidgetsCreatorsBase::transitionalPanelCreator());
  EXPECT_EQ(&set.waveCurvesWidgetsCreator(), &base.ModelWidgetsCreatorsBase::waveCurvesWidgetsCreator());
  ModelWidgetsCreator const& transitional = set.transitionalPanelCreator();
  ModelWidgetsCreator const& waveCurves = set.waveCurvesWidgetsCreator();
  // typeid on a reference to a polymorphic type gives the dynamic type, so these checks require
  // exactly the base creator types and not subclasses.
  EXPECT_EQ(typeid(transitional), typeid(ModelTransitionalPanelCreator));
  EXPECT_EQ(typeid(waveCurves), typeid(ModelWaveCurvesWidgetsCreator));
  // The defaults make no panel.
  EXPECT_EQ(set.transitionalPanelCreator().create(group), nullptr);
  EXPECT_EQ(set.waveCurvesWidgetsCreator().create(group), nullptr);
  // The qualified call reaches the base's own law creator, skipping the override. None of the
  // three defaults adds a widget, hence zero children.
  EXPECT_EQ(base.ModelWidgetsCreatorsBase::consLawWidgetsCreator().create(group), nullptr);
  EXPECT_EQ(group.children(), 0);
}

// A host of another model: the conservation-law panel refuses it before
// adding anything; the panels that cast nothing are made.
TEST_F(ModelPanels, AHostOfAnotherLaw) {
  // A host built on another model's law; the results and extra objects are the fixture's own.
  quadtest::OtherLawModel other;
  Nerin otherHost(other, io);
  QuadModelWidgetsCreators foreign(otherHost, *results, *extra);
  // The dynamic_cast in the panel's constructor throws before any widget member is built, so the
  // group stays empty.
  EXPECT_THROW(foreign.consLawWidgetsCreator().create(group), std::bad_cast);
  EXPECT_EQ(group.children(), 0);
  // These two panels never read the host's law, so the foreign host does not affect them.
  std::shared_ptr<void> loci = foreign.bifurcationLociWidgetsCreator().create(group);
  std::shared_ptr<void> trans = foreign.transWidgetsCreator().create(group);
  EXPECT_NE(loci, nullptr);
  EXPECT_NE(trans, nullptr);
}

// Dropping a panel empties its group again and ends its widgets'
// subscriptions; the notifiers then notify without them (ASan).
TEST_F(ModelPanels, DroppingAPanelEmptiesTheGroup) {
  Notifier<QuadTransitionalRegion>& region = extra->regionNotifier();
  Notifier<double>& duke = model.law().dukeParamsNotifier();
  grafon::WidgetGroup& sub = group.subgroup();
  // Snapshots taken before any panel exists, compared after the panels are dropped.
  const std::vector<Subscriber*> regionSubscribers = region.subscribers();
  const std::vector<Subscriber*> dukeSubscribers = duke.subscribers();
  std::vector<std::shared_ptr<void>> panels;
  for (ModelWidgetsCreator const* creator :
       {static_cast<ModelWidgetsCreator const*>(&creators.consLawWidgetsCreator()),
        static_cast<ModelWidgetsCreator const*>(&creators.bifurcationLociWidgetsCreator()),
        static_cast<ModelWidgetsCreator const*>(&creators.transWidgetsCreator()),
        static_cast<ModelWidgetsCreator const*>(&creators.viscWidgetsCreator())})
    panels.push_back(creator->create(group));
  // The 1 is the sub-group. Then come 8 law widgets (2 headings, 6 entries), 3 bifurcation
  // widgets, 5 transitional widgets outside the sub-group and 5 viscosity widgets (4 entries, 1
  // choice).
  EXPECT_EQ(group.children(), 1 + 8 + 3 + 5 + 5);
  EXPECT_EQ(sub.children(), 1);
  // Clearing drops the only owners, so every panel is destroyed here and takes its widgets out.
  panels.clear();
  EXPECT_EQ(group.children(), 1);
  EXPECT_EQ(sub.children(), 0);
  // With only the empty sub-group left, the group shrinks to height 0.
  EXPECT_EQ(group.h(), 0);
  EXPECT_EQ(region.subscribers(), regionSubscribers);
  EXPECT_EQ(duke.subscribers(), dukeSubscribers);
  StreamCapture out(std::cout);
  // Both notifiers fire after the widgets are gone. A widget still subscribed would be reached
  // after its destruction, which ASan would report.
  ASSERT_TRUE(interpreter.runLine("Transitional Region: T2"));
  ASSERT_TRUE(interpreter.runLine("Duke Flux Params: 3 -1 0.5 0.25"));
}

}  // namespace
