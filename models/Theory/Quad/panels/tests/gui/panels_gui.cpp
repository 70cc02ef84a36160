// The Quad model's panels in a window on a real display (run under Xvfb;
// skipped without DISPLAY): laid out with FLTK's text metrics, edited
// through FLTK's event dispatch with the focus moving as a user moves it,
// and drawn with the colours of their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "grafon/widgets/GUI.h"
#include "grafon/widgets/LabeledWidget.h"
#include "notifier/tests/StreamCapture.h"
#include "panels/QuadModelConsLawWidgets.h"
#include "panels/QuadModelTransWidgets.h"
#include "panels/QuadModelWidgetsCreators.h"
#include "tests/PanelTestSupport.h"

// Last: FLTK's drawing header brings the X headers, whose macros (None,
// Opposite, ...) clash with names above.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/fl_draw.H>

namespace {

using paneltest::HookRecorder;

class PanelsOnScreen : public paneltest::QuadPanelHost {
 protected:
  void SetUp() override {
    char const* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
    fl_open_display();
    grafon::GUI::setActive(true);
  }
  void TearDown() override { grafon::GUI::setActive(false); }
};

// Every toolkit widget under w, in tree order.
void collect(Fl_Widget& w, std::vector<grafon::LabeledWidget*>& into) {
  if (auto* labeled = dynamic_cast<grafon::LabeledWidget*>(&w)) {
    into.push_back(labeled);
    return;
  }
  if (Fl_Group* g = w.as_group())
    for (int i = 0; i < g->children(); ++i) collect(*g->child(i), into);
}

// The text's extent in the label font, asked of FLTK directly.
std::pair<int, int> fltkExtent(std::string const& text) {
  fl_font(grafon::GUI::default_labelfont, grafon::GUI::default_labelsize);
  int w = 0, h = 0;
  fl_measure(text.c_str(), w, h, 0);
  return {w, h};
}

void pump() {
  for (int i = 0; i < 20; ++i) Fl::wait(0.02);
  Fl::flush();
}

// The window drawn into an offscreen image, RGB rows top first: other
// windows on the same display cannot cover it there.
std::vector<unsigned char> capture(Fl_Window& window) {
  Fl_Image_Surface surface(window.w(), window.h());
  surface.set_current();
  surface.draw(&window, 0, 0);
  std::unique_ptr<Fl_RGB_Image> image(surface.image());
  Fl_Display_Device::display_device()->set_current();
  auto const* data = reinterpret_cast<unsigned char const*>(image->data()[0]);
  int const d = image->d();
  std::vector<unsigned char> rgb;
  for (int i = 0; i < image->w() * image->h(); ++i) rgb.insert(rgb.end(), data + i * d, data + i * d + 3);
  return rgb;
}

std::vector<int> pixel(std::vector<unsigned char> const& rgb, Fl_Window const& window, int x, int y) {
  const std::size_t at = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(window.w()) + x);
  return {rgb.at(at), rgb.at(at + 1), rgb.at(at + 2)};
}

// One key through FLTK's dispatch to the widget with the focus.
void key(Fl_Window& window, int keysym, char const* text) {
  Fl::e_keysym = keysym;
  Fl::e_text = const_cast<char*>(text);
  Fl::e_length = static_cast<int>(std::strlen(text));
  Fl::handle(FL_KEYBOARD, &window);
}

// Replaces what the entry shows by the text, typed key by key, then Enter.
void typeInto(Fl_Window& window, Fl_Input& input, std::string const& text) {
  Fl::focus(&input);
  input.position(0, input.size());
  for (char const c : text) {
    char const typed[2] = {c, '\0'};
    key(window, static_cast<unsigned char>(c), typed);
  }
  key(window, FL_Enter, "");
}

// The model's four panels in a window of their own, shown.
struct ShownPanels {
  std::unique_ptr<Fl_Double_Window> window;
  grafon::WidgetGroup* group = nullptr;
  std::vector<std::shared_ptr<void>> panels;

  ShownPanels(ModelWidgetsCreatorsBase& creators, CommandInterpreter& interpreter) {
    window = std::make_unique<Fl_Double_Window>(100, 100, "Quad panels");
    window->end();
    group = new grafon::WidgetGroup(0, 0);
    window->add(group);
    group->commandRunner([&interpreter](std::string const& line) { return interpreter.runLine(line); });
    for (ModelWidgetsCreator const* creator :
         {static_cast<ModelWidgetsCreator const*>(&creators.consLawWidgetsCreator()),
          static_cast<ModelWidgetsCreator const*>(&creators.viscWidgetsCreator()),
          static_cast<ModelWidgetsCreator const*>(&creators.bifurcationLociWidgetsCreator()),
          static_cast<ModelWidgetsCreator const*>(&creators.transWidgetsCreator())})
      panels.push_back(creator->create(*group));
    window->size(group->w(), group->h());
    window->show();
    pump();
  }
  ~ShownPanels() {
    panels.clear();
    window->hide();
    pump();
  }
  QuadModelConsLawWidgets& law() const { return *static_cast<QuadModelConsLawWidgets*>(panels[0].get()); }
  QuadModelTransWidgets& trans() const { return *static_cast<QuadModelTransWidgets*>(panels[3].get()); }
};

// The triple not in use (the Unbounded one under the default law) is set
// entry by entry: each half-set triple is refused and keeps what was
// typed, and the last entry commits all three; the law then follows it
// and the Duke entries show NaN.
TEST_F(PanelsOnScreen, TheTripleNotInUseIsSetEntryByEntry) {
  ShownPanels shown(model.modelWidgetsCreators(host, io), interpreter);
  auto& unbounded = shown.law().unboundedEntries();
  auto texts = [](auto& entries) {
    std::vector<std::string> t;
    for (std::size_t i = 0; i < entries.count(); ++i) t.push_back(entries.widget(i)->input().value());
    return t;
  };
  ASSERT_EQ(texts(unbounded), (std::vector<std::string>{"nan", "nan", "nan"}));
  struct Step {
    std::string typed;
    std::vector<std::string> shown;
    std::string err;
    std::string out;
  };
  const std::vector<Step> steps = {
      {"3", {"3", "nan", "nan"}, "WARNING: Unbounded Flux Params: cannot read b = \"nan\": not a number\n", ""},
      {"-0.5", {"3", "-0.5", "nan"}, "WARNING: Unbounded Flux Params: cannot read c = \"nan\": not a number\n", ""},
      {"0.05",
       {"3", "-0.5", "0.05"},
       "",
       "Unbounded Flux Params: 3 3 -0.5 0.05\nFlux Params: 10 3 -0.5 1 0 0.05 0.5 -1 -0.75 0.05 0\n"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].typed);
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    typeInto(*shown.window, unbounded.widget(i)->input(), steps[i].typed);
    EXPECT_EQ(texts(unbounded), steps[i].shown);
    EXPECT_EQ(err.text(), steps[i].err);
    EXPECT_EQ(out.text(), steps[i].out);
  }
  EXPECT_EQ(texts(shown.law().dukeEntries()), (std::vector<std::string>{"nan", "nan", "nan"}));
  // A change from elsewhere shows the law's values again.
  ASSERT_TRUE(interpreter.runLine("Duke Flux Params: 3 -1 0.001 0.25"));
  EXPECT_EQ(texts(unbounded), (std::vector<std::string>{"nan", "nan", "nan"}));
}

// The transitional settings' heading reads as the other headings (its
// sub-group draws no frame), and the attribute switches stand in the order
// in which their echo writes them: flipping the k-th switch from the left
// flips the k-th digit.
TEST_F(PanelsOnScreen, TheTransitionalSettingsReadInTheOrderOfTheirEcho) {
  ShownPanels shown(model.modelWidgetsCreators(host, io), interpreter);
  grafon::WidgetGroup const& sub = shown.group->subgroup();
  ASSERT_GT(sub.h(), 0);
  const std::vector<unsigned char> shot = capture(*shown.window);
  const std::vector<int> background{192, 192, 192};
  for (auto const& [x, y] : std::vector<std::pair<int, int>>{{sub.x(), sub.y() + sub.h() / 2},
                                                             {sub.x() + 1, sub.y() + sub.h() / 2},
                                                             {sub.x() + sub.w() - 1, sub.y() + sub.h() / 2},
                                                             {sub.x() + sub.w() / 2, sub.y()},
                                                             {sub.x() + sub.w() / 2, sub.y() + sub.h() - 1}})
    EXPECT_EQ(pixel(shot, *shown.window, x, y), background) << x << "," << y;

  grafon::ToggleWidget& toggles = *shown.trans().attributesToggles().widget(0);
  std::vector<Fl_Check_Button*> leftToRight;
  for (std::size_t i = 0; i < toggles.names().size(); ++i) leftToRight.push_back(&toggles.button(i));
  std::sort(leftToRight.begin(), leftToRight.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  for (std::size_t k = 0; k < leftToRight.size(); ++k) {
    SCOPED_TRACE(leftToRight[k]->label());
    std::string digits = "11111";
    digits[k] = '0';
    StreamCapture out(std::cout);
    leftToRight[k]->value(0);
    leftToRight[k]->do_callback();
    EXPECT_EQ(out.take(), "Trans. Boundary Lines Attributes: " + digits + "\n");
    leftToRight[k]->value(1);
    leftToRight[k]->do_callback();
    EXPECT_EQ(out.take(), "Trans. Boundary Lines Attributes: 11111\n");
  }
}

TEST_F(PanelsOnScreen, LaidOutDrawnAndEditedThroughFLTK) {
  ModelWidgetsCreatorsBase& creators = model.modelWidgetsCreators(host, io);
  auto window = std::make_unique<Fl_Double_Window>(100, 100, "Quad panels");
  window->end();
  auto* panelGroup = new grafon::WidgetGroup(0, 0);
  window->add(panelGroup);
  panelGroup->commandRunner([this](std::string const& line) { return interpreter.runLine(line); });
  std::vector<std::shared_ptr<void>> panels;
  for (ModelWidgetsCreator const* creator :
       {static_cast<ModelWidgetsCreator const*>(&creators.consLawWidgetsCreator()),
        static_cast<ModelWidgetsCreator const*>(&creators.viscWidgetsCreator()),
        static_cast<ModelWidgetsCreator const*>(&creators.bifurcationLociWidgetsCreator()),
        static_cast<ModelWidgetsCreator const*>(&creators.transWidgetsCreator())})
    panels.push_back(creator->create(*panelGroup));
  window->size(panelGroup->w(), panelGroup->h());
  window->show();
  pump();
  ASSERT_TRUE(window->shown());

  const std::vector<unsigned char> shot = capture(*window);
  std::vector<grafon::LabeledWidget*> widgets;
  collect(*window, widgets);
  ASSERT_EQ(widgets.size(), 8u + 5u + 3u + 6u);
  int bottom = 0;
  for (grafon::LabeledWidget* w : widgets) {
    const std::string label = w->labelText();
    SCOPED_TRACE(std::string(w->kind()) + " \"" + label + "\" \"" + w->valueText() + "\"");
    auto const [textW, textH] = fltkExtent(label);
    int const labelW = label.empty() ? 0 : textW + grafon::LabeledWidget::labelMargin;
    int const labelH = label.empty() ? 0 : textH + grafon::LabeledWidget::labelMargin;
    EXPECT_EQ(w->labelField().w(), labelW);
    EXPECT_EQ(w->valuePart().x(), w->x() + labelW);
    EXPECT_EQ(w->w(), labelW + w->valuePart().w());
    EXPECT_EQ(w->h(), std::max(labelH, w->valuePart().h()));
    EXPECT_GE(w->y(), bottom);
    bottom = w->y() + w->h();
    EXPECT_LE(w->x() + w->w(), window->w());
    EXPECT_LE(bottom, window->h());
    if (!label.empty()) {
      // The label field's flat box, right of the text, in colour 49.
      Fl_Output const& field = w->labelField();
      EXPECT_EQ(pixel(shot, *window, field.x() + field.w() - 2, field.y() + 1), (std::vector<int>{192, 192, 192}));
    }
  }

  auto& law = *static_cast<QuadModelConsLawWidgets*>(panels[0].get());
  Fl_Input& dukeA = law.dukeEntries().widget(0)->input();
  Fl_Input& dukeB = law.dukeEntries().widget(1)->input();
  // Inside an entry, right of its text: the white of the input box.
  EXPECT_EQ(pixel(shot, *window, dukeA.x() + dukeA.w() - 5, dukeA.y() + dukeA.h() / 2),
            (std::vector<int>{255, 255, 255}));

  HookRecorder hook;
  StreamCapture out(std::cout);
  Fl::focus(&dukeA);
  dukeA.position(0, dukeA.size());
  key(*window, '3', "3");
  key(*window, FL_Enter, "");
  EXPECT_EQ(out.take(), "Duke Flux Params: 3 3 0.001 0.25\nFlux Params: 10 3 0.001 1 0 0.25 0.001 1 0 -0.25 0\n");
  EXPECT_EQ(hook.calls.size(), 3u);
  EXPECT_EQ(hook.calls.front(), "Duke Flux Params [3,[3.0,0.001,0.25]]");
  Fl::focus(&dukeB);
  pump();
  EXPECT_EQ(out.take(), "");
  EXPECT_EQ(hook.calls.size(), 3u);

  auto& trans = *static_cast<QuadModelTransWidgets*>(panels[3].get());
  trans.regionChoice().widget(0)->choice().value(1);
  trans.regionChoice().widget(0)->choice().do_callback();
  EXPECT_EQ(out.take(), "Transitional Region: T1\n");

  panels.clear();
  EXPECT_EQ(panelGroup->children(), 1);  // the transitional panel's sub-group
  window->hide();
  pump();
}

}  // namespace
