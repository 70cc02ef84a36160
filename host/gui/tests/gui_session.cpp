// The GUI host's session with the Quad model, in process on a display: its
// windows and the model's panels in them, a panel's button running its
// command through the interpreter, command lines read from a pipe while the
// event loop runs (taking effect in the model and in the panels at once,
// with the exact echo), and how a run ends and what it returns.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "commands/LineReport.h"
#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/ModelExtra.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "framework/windows/StateSpacePicture.h"
#include "grafon/widgets/ChoiceWidget.h"
#include "grafon/widgets/CommandButtonWidget.h"
#include "grafon/widgets/LabeledWidget.h"
#include "grafon/widgets/ToggleWidget.h"
#include "grafon/widgets/WidgetDump.h"
#include "gui/CommandLineFeed.h"
#include "gui/GuiSession.h"
#include "gui/WindowCapture.h"
#include "gui/WindowLayout.h"
#include "gui/tests/GuiTestSupport.h"
#include "law/QuadConsLaw.h"
#include "model/QuadModel.h"
#include "notifier/tests/StreamCapture.h"
#include "results/JSONTable.h"

namespace {

// The Quad model set up as nerin --gui sets it up, with its session.
struct QuadSession : ::testing::Test {
  QuadModel model;
  IOControl io{true};
  Nerin host{model, io};
  CommandInterpreter interpreter{host};
  std::unique_ptr<GuiSession> session;
  int pipeEnds[2] = {-1, -1};

  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    setupModelObjects(model, host, io);
    session = std::make_unique<GuiSession>(host, io, interpreter);
    ASSERT_EQ(::pipe(pipeEnds), 0);
  }
  void TearDown() override {
    session.reset();
    for (int fd : pipeEnds)
      if (fd >= 0) ::close(fd);
  }

  void write(std::string const& text) {
    ASSERT_EQ(::write(pipeEnds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void closeInput() {
    ::close(pipeEnds[1]);
    pipeEnds[1] = -1;
  }

  // The widget dump of the panel group that holds the given panel.
  std::string panelDump(std::size_t panel) const {
    return grafon::widgetDump(*session->panelWindow().panelGroups().at(panel));
  }
};

TEST_F(QuadSession, ShowsThePanelsTheStateSpaceAndTheTorsWindow) {
  std::vector<ScreenWindow*> const& windows = session->windows();
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(windows[0], &session->panelWindow());
  EXPECT_EQ(windows[1], &session->view2dWindow());
  ASSERT_NE(session->view3dWindow(), nullptr);
  EXPECT_EQ(windows[2], session->view3dWindow());
  EXPECT_EQ(windows[0]->title(), "Panels");
  EXPECT_EQ(windows[1]->title(), "Quad state space: (u, v)-space");
  EXPECT_EQ(&session->view3dWindow()->plot(), &model.modelExtra(host, io).modelExtraView3dWindow()->get());
  EXPECT_EQ(windows[2]->title(), session->view3dWindow()->plot().title());

  // The model's panels in their order: conservation law, viscosity,
  // bifurcation loci, transitional lines; the transitional panel and the
  // wave curves have none.
  const std::vector<std::string> firstLines = {"Message \"\" \"Duke Flux Params:\"", "NumberEntry \"b00\" \"1\"",
                                               "Message \"\" \"Quad Model Bif. Loci Settings:\"",
                                               "Message \"\" \" Quad Model Trans. Commands:\""};
  ASSERT_EQ(session->panelWindow().panelGroups().size(), 6u);
  for (std::size_t i = 0; i < firstLines.size(); ++i) {
    const std::string dump = panelDump(i);
    const std::string first = dump.substr(dump.find('\n') + 1);
    EXPECT_EQ(first.rfind("  " + firstLines[i], 0), 0u) << dump;
  }
  EXPECT_EQ(session->panelWindow().panelGroups()[4]->h(), 0);
  EXPECT_EQ(session->panelWindow().panelGroups()[5]->h(), 0);
  // The window holds the panels whole.
  EXPECT_GE(session->panelWindow().w(), session->panelWindow().group().w());
  EXPECT_GE(session->panelWindow().h(), std::min(session->panelWindow().group().h(), PanelsWindow::maxHeight));

  EXPECT_FALSE(session->allDrawn());
  session->show();
  ASSERT_TRUE(gui_test::pumpUntil([&] { return session->allDrawn(); }));
  for (ScreenWindow* window : windows) EXPECT_TRUE(window->shown()) << window->title();
}

// On the screen (1280 x 1024 under the tests' Xvfb) the three windows
// stand apart, with room for a title bar above each, inside the work area.
TEST_F(QuadSession, NoWindowCoversAnotherOnTheScreen) {
  session->show();
  ASSERT_TRUE(gui_test::pumpUntil([&] { return session->allDrawn(); }));
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);
  std::vector<ScreenWindow*> const& windows = session->windows();
  ASSERT_EQ(windows.size(), 3u);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    ScreenWindow const& a = *windows[i];
    SCOPED_TRACE(a.title());
    EXPECT_GE(a.x(), sx);
    EXPECT_GE(a.y() - WindowLayout::titleBar, sy);
    EXPECT_LE(a.x() + a.w(), sx + sw);
    EXPECT_LE(a.y() + a.h(), sy + sh);
    for (std::size_t j = i + 1; j < windows.size(); ++j) {
      ScreenWindow const& b = *windows[j];
      bool const apart = a.x() + a.w() <= b.x() || b.x() + b.w() <= a.x() ||
                         a.y() + a.h() <= b.y() - WindowLayout::titleBar ||
                         b.y() + b.h() <= a.y() - WindowLayout::titleBar;
      EXPECT_TRUE(apart) << b.title();
    }
  }
  // A click in the panel window raises it; the others stay where they were.
  std::vector<std::array<int, 4>> before;
  for (ScreenWindow* window : windows) before.push_back({window->x(), window->y(), window->w(), window->h()});
  session->panelWindow().show();
  gui_test::pumpUntil([] { return true; });
  for (std::size_t i = 0; i < windows.size(); ++i)
    EXPECT_EQ(before[i], (std::array<int, 4>{windows[i]->x(), windows[i]->y(), windows[i]->w(), windows[i]->h()}));
}

// Escape, typed anywhere (in an entry that has the focus too), closes no
// window; the window manager's close hides the window it closes.
TEST_F(QuadSession, EscapeClosesNoWindowAndTheWindowManagersCloseDoes) {
  session->show();
  ASSERT_TRUE(gui_test::pumpUntil([&] { return session->allDrawn(); }));
  Fl_Widget* entry = nullptr;
  std::function<void(Fl_Widget&)> findEntry = [&](Fl_Widget& w) {
    if (entry == nullptr && dynamic_cast<Fl_Input*>(&w) != nullptr && w.visible_focus()) entry = &w;
    if (Fl_Group* g = w.as_group())
      for (int i = 0; i < g->children(); ++i) findEntry(*g->child(i));
  };
  findEntry(session->panelWindow());
  ASSERT_NE(entry, nullptr);
  struct Case {
    ScreenWindow* window;
    Fl_Widget* focus;
  };
  const std::vector<Case> cases = {{&session->panelWindow(), entry},
                                   {&session->panelWindow(), nullptr},
                                   {&session->view2dWindow(), nullptr},
                                   {session->view3dWindow(), nullptr}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.window->title() + (c.focus ? " (an entry has the focus)" : ""));
    Fl::focus(c.focus ? c.focus : c.window);
    Fl::e_keysym = FL_Escape;
    Fl::e_text = const_cast<char*>("\033");
    Fl::e_length = 1;
    Fl::handle(FL_KEYBOARD, c.window);
    for (int i = 0; i < 5; ++i) Fl::wait(0.01);
    EXPECT_TRUE(c.window->shown());
    EXPECT_TRUE(c.window->visible());
  }
  for (ScreenWindow* window : session->windows()) {
    SCOPED_TRACE(window->title());
    Fl::handle(FL_CLOSE, window);
    EXPECT_FALSE(window->shown());
  }
  EXPECT_EQ(Fl::first_window(), nullptr);
}

// The 3-D window's choice of the right area's plot sets the host's setting:
// echoed as its command line and flushed.
TEST_F(QuadSession, TheRightAreaPlotChoiceSetsTheHostsSetting) {
  ASSERT_NE(session->view3dWindow(), nullptr);
  session->show();
  RightAreaPlotChoice& choice = session->view3dWindow()->rightAreaPlotChoice();
  EXPECT_EQ(choice.valueText(), "0 None");
  StreamCapture out(std::cout);
  choice.choice().value(2);
  choice.choice().do_callback();
  EXPECT_EQ(out.take(), "Right Area Plot: Eigenvalues\n");
  EXPECT_EQ(host.settings().rightAreaPlot.value(), RightAreaPlot::Eigenvalues);
  ASSERT_TRUE(interpreter.runLine("Right Area Plot: Speed"));
  EXPECT_EQ(choice.valueText(), "1 Speed");
}

// Standard output as a file or a pipe sees it: only what was flushed.
class FlushedOutput : public std::streambuf {
 public:
  FlushedOutput() : saved_(std::cout.rdbuf(this)) {}
  ~FlushedOutput() override { std::cout.rdbuf(saved_); }
  std::string flushed;

 protected:
  int overflow(int c) override {
    if (c != traits_type::eof()) pending_ += static_cast<char>(c);
    return c;
  }
  std::streamsize xsputn(char const* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    flushed += pending_;
    pending_.clear();
    return 0;
  }

 private:
  std::streambuf* saved_;
  std::string pending_;
};

// The echo of a change made through a widget, and what was written before
// the GUI's loop started, reach standard output at once, not with the next
// line of input.
TEST_F(QuadSession, EchoesAreFlushedAtOnce) {
  session->show();
  ASSERT_TRUE(gui_test::pumpUntil([&] { return session->allDrawn(); }));
  PanelsWindow& panels = session->panelWindow();
  struct Change {
    char const* what;
    std::function<void()> make;
    std::string echo;
  };
  grafon::ChoiceWidget* region = nullptr;
  grafon::ToggleWidget* attributes = nullptr;
  Fl_Input* viscosity = nullptr;
  std::function<void(Fl_Widget&)> find = [&](Fl_Widget& w) {
    if (auto* choice = dynamic_cast<grafon::ChoiceWidget*>(&w);
        choice && choice->labelText() == "Transitional Region: ")
      region = choice;
    if (auto* toggle = dynamic_cast<grafon::ToggleWidget*>(&w)) attributes = toggle;
    if (auto* entry = dynamic_cast<grafon::LabeledWidget*>(&w); entry && entry->labelText() == "b00")
      viscosity = dynamic_cast<Fl_Input*>(&entry->valuePart());
    if (Fl_Group* g = w.as_group())
      for (int i = 0; i < g->children(); ++i) find(*g->child(i));
  };
  find(panels);
  ASSERT_NE(region, nullptr);
  ASSERT_NE(attributes, nullptr);
  ASSERT_NE(viscosity, nullptr);
  const std::vector<Change> changes = {
      {"a choice",
       [&] {
         region->choice().value(1);
         region->choice().do_callback();
       },
       "Transitional Region: T1\n"},
      {"a switch",
       [&] {
         attributes->button(0).value(0);
         attributes->button(0).do_callback();
       },
       "Trans. Boundary Lines Attributes: 11110\n"},
      {"an entry",
       [&] {
         Fl::focus(viscosity);
         viscosity->position(0, viscosity->size());
         Fl::e_keysym = '2';
         Fl::e_text = const_cast<char*>("2");
         Fl::e_length = 1;
         Fl::handle(FL_KEYBOARD, &panels);
         Fl::e_keysym = FL_Enter;
         Fl::e_text = const_cast<char*>("");
         Fl::e_length = 0;
         Fl::handle(FL_KEYBOARD, &panels);
       },
       "Viscosity Params: 4 2 0 0 1\n"},
  };
  for (Change const& c : changes) {
    SCOPED_TRACE(c.what);
    FlushedOutput out;
    c.make();
    EXPECT_EQ(out.flushed.substr(0, c.echo.size()), c.echo);
  }

  // What the scripts wrote shows once the loop runs, before any input.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  FlushedOutput out;
  std::cout << "Transitional Region: T2\n";
  struct Seen {
    FlushedOutput* out;
    std::string atLoop;
  } seen{&out, "(the loop did not run)"};
  Fl::add_timeout(
      0.0,
      [](void* data) {
        auto* s = static_cast<Seen*>(data);
        s->atLoop = s->out->flushed;
      },
      &seen);
  ::close(ends[1]);
  session->run(interpreter, ends[0], true);
  ::close(ends[0]);
  EXPECT_EQ(seen.atLoop, "Transitional Region: T2\n");
}

TEST_F(QuadSession, APanelButtonRunsItsCommandAndTheWindowsShowTheResult) {
  session->show();
  ASSERT_TRUE(gui_test::pumpUntil([&] { return session->allDrawn(); }));
  const RgbImage empty = capture(session->view2dWindow());

  grafon::CommandButtonWidget* button = nullptr;
  Fl_Group& trans = *session->panelWindow().panelGroups()[3];
  for (int i = 0; i < trans.children() && button == nullptr; ++i)
    button = dynamic_cast<grafon::CommandButtonWidget*>(trans.child(i));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->name(), "Transitional Boundary Lines");
  const std::size_t entries = JSONTable::table().size();
  const std::size_t draws = session->view2dWindow().drawCount();
  button->button().do_callback();
  ASSERT_EQ(JSONTable::table().size(), entries + 1);
  EXPECT_EQ(JSONTable::table().back().label(), "Transitional Boundary Lines");
  EXPECT_NE(session->view2dWindow().damage(), 0);
  ASSERT_TRUE(gui_test::pumpUntil([&] { return session->view2dWindow().drawCount() > draws; }));
  EXPECT_NE(capture(session->view2dWindow()).rgb, empty.rgb);
}

TEST_F(QuadSession, AClickInTheStateSpaceGoesToTheListenerChosenLast) {
  ASSERT_TRUE(interpreter.runLine("Transitional Boundary Lines"));
  ASSERT_TRUE(interpreter.runLine("Transitional Boundary Lines Closest Point"));
  session->show();
  ASSERT_TRUE(gui_test::pumpUntil([&] { return session->allDrawn(); }));
  View2dWindow& view = session->view2dWindow();

  // The view shows the box [-2, 3] x [-1, 3] (the plotting domain and the
  // loci's box [-1, 1]^2) inside the margin of 40, left of the legend
  // column, at one scale s, centred in the room left for it.  The state
  // (0.1, 0.2) is in pixel (i, j); its centre is the state clicked.
  double const roomW = view.w() - 80.0 - StateSpacePicture::legendWidth;
  double const roomH = view.h() - 80.0;
  double const s = std::min(roomW / 5.0, roomH / 4.0);
  double const left = 40.0 + (roomW - 5.0 * s) / 2.0;
  double const bottom = view.h() - 40.0 - (roomH - 4.0 * s) / 2.0;
  int const i = static_cast<int>(std::floor(left + 2.1 * s));
  int const j = static_cast<int>(std::floor(bottom - 1.2 * s));
  std::ostringstream click;
  click << "Click: " << -2.0 + (i + 0.5 - left) / s << " " << -1.0 + (bottom - (j + 0.5)) / s << "\n";
  StreamCapture out(std::cout);
  Fl::e_x = i;
  Fl::e_y = j;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = FL_BUTTON1;
  Fl::handle(FL_PUSH, &view);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, &view);
  // The listener's echo, then the closest point it made the current state.
  const std::string echo = out.text();
  EXPECT_EQ(echo.rfind(click.str(), 0), 0u) << echo;
  EXPECT_NE(echo.find("Current State: 2 "), std::string::npos) << echo;
}

TEST_F(QuadSession, CommandLinesFromAPipeRunWhileTheLoopRuns) {
  session->show();
  StreamCapture out(std::cout);
  CommandLineFeed feed(interpreter, pipeEnds[0], "-");

  // One line: the law, its echo and the panel follow at once.
  write("Unbounded Flux Params: 3 3 -0.5 0.05\n");
  ASSERT_TRUE(gui_test::pumpUntil([&] { return feed.lines() == 1; }));
  // The line's echo only: the flux that follows is made again by it.
  EXPECT_EQ(out.take(), "Unbounded Flux Params: 3 3 -0.5 0.05\n");
  EXPECT_NE(panelDump(0).find("NumberEntry \"a\" \"3\""), std::string::npos) << panelDump(0);
  EXPECT_NE(panelDump(0).find("NumberEntry \"c\" \"0.05\""), std::string::npos) << panelDump(0);

  // A line in two pieces runs once it is whole; a refused one is located.
  write("Viscosity Params: 4 2");
  for (int i = 0; i < 5; ++i) Fl::wait(0.01);
  EXPECT_EQ(feed.lines(), 1u);
  write(" 0 0 1\nbogus\n");
  {
    StreamCapture err(std::cerr);
    ASSERT_TRUE(gui_test::pumpUntil([&] { return feed.lines() == 3; }));
    EXPECT_EQ(err.text(), "-:3: WARNING: unrecognized command 'bogus'\n");
  }
  EXPECT_EQ(out.take(), "Viscosity Params: 4 2 0 0 1\n");
  EXPECT_NE(panelDump(1).find("NumberEntry \"b00\" \"2\""), std::string::npos) << panelDump(1);
  EXPECT_EQ(feed.refused(), 1u);

  // The end of the input runs a last line without a newline; the GUI stays.
  write("Viscosity Params");
  closeInput();
  ASSERT_TRUE(gui_test::pumpUntil([&] { return feed.ended(); }));
  EXPECT_EQ(feed.lines(), 4u);
  EXPECT_EQ(feed.error(), 0);
  EXPECT_EQ(out.take(), "Viscosity Params: 4 2 0 0 1\n");
  EXPECT_NE(Fl::first_window(), nullptr);
}

// A long line read in pieces of random sizes (fixed seed), some of them
// holding line ends, runs once, whole, and the lines around it run in
// order.
TEST_F(QuadSession, ALongLineReadInManyPiecesRunsOnceAndWhole) {
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  CommandLineFeed feed(interpreter, pipeEnds[0], "-");
  const std::string longName(300000, 'x');
  const std::string text = "Viscosity Params: 4 3 0 0 1\n" + longName + "\nViscosity Params: 4 1 0 0 1\n";
  std::mt19937 random(20261216);
  std::uniform_int_distribution<std::size_t> pieceSize(1, 5000);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = std::min(pieceSize(random), text.size() - at);
    write(text.substr(at, n));
    feed.read();
    at += n;
  }
  EXPECT_EQ(feed.lines(), 3u);
  EXPECT_EQ(feed.refused(), 1u);
  EXPECT_EQ(err.text(), "-:2: WARNING: unrecognized command '" + std::string(200, 'x') + "...'\n");
  EXPECT_EQ(out.text(), "Viscosity Params: 4 3 0 0 1\nViscosity Params: 4 1 0 0 1\n");
}

TEST_F(QuadSession, ARunThatEndsWhenShownReturnsTheStatusOfItsInput) {
  struct Case {
    char const* what;
    std::string input;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"every line ran", "Viscosity Params: 4 1 0 0 1\n# a comment\n", 0, ""},
      {"a line refused", "Viscosity Params: 4 1 0 0\n", 1,
       "-:1: WARNING: Viscosity Params: cannot read \"4 1 0 0\": value 4 is missing\n"},
  };
  session->show();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], c.input.data(), c.input.size()), static_cast<ssize_t>(c.input.size()));
    ::close(ends[1]);
    StreamCapture err(std::cerr);
    StreamCapture out(std::cout);
    EXPECT_EQ(session->run(interpreter, ends[0], true), c.status);
    EXPECT_EQ(err.text(), c.err);
    EXPECT_TRUE(session->allDrawn());
    ::close(ends[0]);
  }

  // Without the exit: the GUI outlives its input and ends when the last
  // window is closed.
  {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[1]);
    struct Closer {
      GuiSession* session;
      bool shownAfterTheInput = false;
    } closer{session.get()};
    Fl::add_timeout(
        0.3,
        [](void* data) {
          auto* c = static_cast<Closer*>(data);
          c->shownAfterTheInput = Fl::first_window() != nullptr;
          for (ScreenWindow* window : c->session->windows()) window->hide();
        },
        &closer);
    EXPECT_EQ(session->run(interpreter, ends[0], false), 0);
    EXPECT_TRUE(closer.shownAfterTheInput);
    EXPECT_EQ(Fl::first_window(), nullptr);
    ::close(ends[0]);
    session->show();
  }

  // An input that cannot be read ends the input, with the reason.
  int const directory = ::open("/", O_RDONLY);
  ASSERT_GE(directory, 0);
  StreamCapture err(std::cerr);
  EXPECT_EQ(session->run(interpreter, directory, true), 1);
  EXPECT_EQ(err.text(), std::string("nerin: reading standard input failed: ") + std::strerror(EISDIR) + "\n");
  ::close(directory);
}

}  // namespace

namespace {

// The number entries of the panels, in panel order (Duke a b c, Unbounded
// a b c, b00 b01 b10 b11).
std::vector<Fl_Input*> numberEntries(Fl_Widget& root) {
  std::vector<Fl_Input*> entries;
  std::function<void(Fl_Widget&)> find = [&](Fl_Widget& w) {
    if (auto* entry = dynamic_cast<grafon::LabeledWidget*>(&w); entry && std::string(entry->kind()) == "NumberEntry")
      entries.push_back(dynamic_cast<Fl_Input*>(&entry->valuePart()));
    if (Fl_Group* g = w.as_group())
      for (int i = 0; i < g->children(); ++i) find(*g->child(i));
  };
  find(root);
  return entries;
}

}  // namespace

// A panel edit that cannot be set is refused before anything is set, echoed
// or logged: the entries keep what was typed, for correction, and the reason
// is on standard error and in the panel window's message area.  The echo of
// the session, edits refused and accepted alike, replays as a script to the
// same echo without a refusal.
TEST_F(QuadSession, RefusedPanelEntriesKeepWhatWasTypedAndSayWhy) {
  session->show();
  ASSERT_TRUE(gui_test::pumpUntil([&] { return session->allDrawn(); }));
  PanelsWindow& panels = session->panelWindow();
  std::vector<Fl_Input*> const entries = numberEntries(panels);
  ASSERT_EQ(entries.size(), 10u);
  enum { dukeA, dukeB, dukeC, unboundedA, unboundedB, unboundedC, b00, b01, b10, b11 };
  struct Edit {
    int entry;
    char const* text;
    std::string refusal;  // the warning, or "" when the edit is set
  };
  const std::vector<Edit> edits = {
      {dukeC, "1e308",
       "WARNING: Duke Flux Params: cannot set the entries: (-1 0.001 1e+308): a bound of |F1| overflows on states "
       "of magnitude 10"},
      {dukeA, "abc", "WARNING: Duke Flux Params: cannot read a = \"abc\": not a number"},
      {dukeA, "1e400", "WARNING: Duke Flux Params: cannot read a = \"1e400\": out of range"},
      {dukeA, "inf", "WARNING: Duke Flux Params: cannot read a = \"inf\": not finite"},
      {dukeA, "nan", "WARNING: Duke Flux Params: cannot read a = \"nan\": not a number"},
      {dukeA, "-1",
       "WARNING: Duke Flux Params: cannot set the entries: (-1 0.001 1e+308): a bound of |F1| overflows on states "
       "of magnitude 10"},
      // Corrected, what was typed is set.
      {dukeC, "0.25", ""},
      {b00, "1e200", ""},
      {b11, "1e200",
       "WARNING: Viscosity Params: cannot set the entries: the viscosity's determinant b00 b11 - b01 b10 overflows"},
      {b11, "1", ""},
      // The triple not in use, set entry by entry; refused at the last
      // entry, whose bound of |F1| overflows, then corrected.
      {unboundedA, "3", "WARNING: Unbounded Flux Params: cannot read b = \"nan\": not a number"},
      {unboundedB, "-0.5", "WARNING: Unbounded Flux Params: cannot read c = \"nan\": not a number"},
      {unboundedC, "1e308",
       "WARNING: Unbounded Flux Params: cannot set the entries: (3 -0.5 1e+308): a bound of |F1| overflows on "
       "states of magnitude 10"},
      {unboundedC, "0.05", ""},
  };
  QuadConsLaw& law = dynamic_cast<QuadConsLaw&>(host.law());
  testing::internal::CaptureStdout();
  for (Edit const& e : edits) {
    SCOPED_TRACE(std::string(e.text) + " into entry " + std::to_string(e.entry));
    std::vector<double> const before(law.params().begin(), law.params().end());
    std::vector<std::string> typed;
    entries[static_cast<std::size_t>(e.entry)]->value(e.text);
    for (Fl_Input* entry : entries) typed.push_back(entry->value());
    const std::size_t refusals = LineReport::refusals();
    testing::internal::CaptureStderr();
    entries[static_cast<std::size_t>(e.entry)]->do_callback();
    std::string const err = testing::internal::GetCapturedStderr();
    if (e.refusal.empty()) {
      EXPECT_EQ(err, "");
      EXPECT_EQ(LineReport::refusals(), refusals);
      continue;
    }
    EXPECT_EQ(err, e.refusal + "\n");
    EXPECT_EQ(LineReport::refusals(), refusals + 1);
    std::string const shown = panels.messages();
    EXPECT_EQ(shown.substr(shown.size() - e.refusal.size() - 1), e.refusal + "\n") << shown;
    std::vector<std::string> kept;
    for (Fl_Input* entry : entries) kept.push_back(entry->value());
    EXPECT_EQ(kept, typed);
    EXPECT_EQ(std::vector<double>(law.params().begin(), law.params().end()), before);
  }
  std::string const echo = testing::internal::GetCapturedStdout();
  EXPECT_EQ(echo,
            "Duke Flux Params: 3 -1 0.001 0.25\n"
            "Flux Params: 10 -1 0.001 1 0 0.25 0.001 1 0 -0.25 0\n"
            "Viscosity Params: 4 1e+200 0 0 1\n"
            "Duke Flux Params: 3 -1 0.001 0.25\n"
            "Viscosity Params: 4 1e+200 0 0 1\n"
            "Duke Flux Params: 3 -1 0.001 0.25\n"
            "Unbounded Flux Params: 3 3 -0.5 0.05\n"
            "Flux Params: 10 3 -0.5 1 0 0.05 0.5 -1 -0.75 0.05 0\n");
  EXPECT_TRUE(law.isUnbounded());

  // The echo, replayed as a script on a fresh host, gives the same echo.
  QuadModel replayModel;
  Nerin replayHost{replayModel, io};
  setupModelObjects(replayModel, replayHost, io);
  CommandInterpreter replay{replayHost};
  std::istringstream lines(echo);
  testing::internal::CaptureStdout();
  EXPECT_EQ(replay.run(lines, "replay"), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), echo);
}
