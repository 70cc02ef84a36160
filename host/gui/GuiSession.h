// GuiSession: the windows of the GUI host (`nerin --gui`) and their event
// loop.
//
// openDisplay() opens the X display that DISPLAY names, or says why it
// cannot (DISPLAY not set, or the display refuses the connection) without
// ending the process; once it is open the widget toolkit is told that the
// GUI is active (grafon::GUI::setActive), so that labels are measured with
// the display's fonts.
//
// A session over a host whose model is set up builds, hidden:
//   the panel window (PanelsWindow)  the panels of the model's creators
//                                    (Model::modelWidgetsCreators), their
//                                    buttons' command lines run by the
//                                    interpreter (standard output flushed
//                                    after each);
//   the 2-D view (View2dWindow)      the host's source scene through its
//                                    view map over the box that holds the
//                                    model's domain and its state-space
//                                    box (StateSpacePicture::box), framed,
//                                    with ticks and the law's variable
//                                    names; the host's view's listener
//                                    takes clicks;
//   the 3-D window (WaveManifoldWindow)
//                                    the model's 3-D window, when it has one;
// all in that order in windows(), laid out on the screen's work area by
// WindowLayout so that none hides another (the view 640 x 480 and the 3-D
// picture as large as the model's window where the screen has room).  A model that cannot give its creators leaves the
// panel window empty, after one warning on standard error,
//     WARNING: Panels: the model's panels cannot be shown: <type>: <message>
// Every warning and refusal written to standard error while the session
// lives is also shown in the panel window's message area (WarningLines).
// show() shows the windows and gives the model its start-of-GUI message.
//
// run(interpreter, fd, exitWhenShown) runs the GUI while command lines are
// read from fd (CommandLineFeed, located as "-:N") and returns the exit
// status it adds: 1 when a line or a click was refused, reading the input
// failed ("nerin: reading standard input failed: <reason>" on standard
// error), or the windows were not all drawn within 30 s when that was to
// be waited for; else 0.  It returns when every window has been closed;
// with exitWhenShown as soon as every window has been drawn once and the
// input has ended.  screenshot(window, path) writes what the window shows
// (WindowCapture) as a PNG file; false when it cannot be written.
//
// The display must be open.  The host, its model and the interpreter must
// outlive the session.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/PanelsWindow.h"
#include "gui/ScreenWindow.h"
#include "gui/View2dWindow.h"
#include "gui/WarningLines.h"
#include "gui/WaveManifoldWindow.h"

class CommandInterpreter;
class IOControl;
class Nerin;

class GuiSession {
 public:
  static bool openDisplay(std::string& error);

  GuiSession(Nerin& host, IOControl const& io, CommandInterpreter& interpreter);
  GuiSession(GuiSession const&) = delete;
  GuiSession& operator=(GuiSession const&) = delete;
  ~GuiSession();

  std::vector<ScreenWindow*> const& windows() const { return windows_; }
  PanelsWindow& panelWindow() const { return *panels_; }
  View2dWindow& view2dWindow() const { return *view2d_; }
  // nullptr when the model has no 3-D window.
  WaveManifoldWindow* view3dWindow() const { return view3d_.get(); }

  void show();
  bool allDrawn() const;
  int run(CommandInterpreter& interpreter, int fd, bool exitWhenShown);

  static bool screenshot(ScreenWindow& window, std::string const& path);

 private:
  // Lays the windows out on the screen (WindowLayout).
  void placeWindows();

  Nerin& host_;
  IOControl const& io_;
  std::unique_ptr<PanelsWindow> panels_;
  // Warnings and refusals on standard error, shown in the panel window too.
  std::unique_ptr<WarningLines> warnings_;
  std::unique_ptr<View2dWindow> view2d_;
  std::unique_ptr<WaveManifoldWindow> view3d_;
  std::vector<ScreenWindow*> windows_;
};
