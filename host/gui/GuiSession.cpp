/*
 * Builds the GUI host's windows from a host and its model, lays them out on the screen, and drives
 * the event loop while command lines arrive from a file descriptor. The constructor creates the
 * panel window before the warning tee because the tee forwards lines into it. It then makes the
 * 2-D view and the optional 3-D window and records all of them in windows_, which show, allDrawn
 * and the destructor each walk. run compares LineReport's refusal count before and after the loop,
 * so any refusal during the session makes the status 1.
 */
#include "gui/GuiSession.h"

#include <FL/Fl.H>

#include <chrono>
#include <cstring>
#include <exception>
#include <iostream>
#include <typeinfo>

#include "commands/LineReport.h"
#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/Model.h"
#include "framework/model/ModelExtra.h"
#include "framework/model/ModelWidgetsCreatorsBase.h"
#include "framework/model/Nerin.h"
#include "framework/windows/StateSpacePicture.h"
#include "grafon/widgets/GUI.h"
#include "gui/CommandLineFeed.h"
#include "gui/PngFile.h"
#include "gui/WindowCapture.h"
#include "gui/WindowLayout.h"

namespace {

// The 2-D view's own size, in pixels.
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// How long a run that ends when the windows are shown waits for them.
constexpr std::chrono::seconds kShowTimeout(30);

}  // namespace

GuiSession::GuiSession(Nerin& host, IOControl const& io, CommandInterpreter& interpreter) : host_(host), io_(io) {
  // Stays null when the model throws; PanelsWindow then makes no panels, but the window still
  // opens.
  ModelWidgetsCreatorsBase const* creators = nullptr;
  try {
    creators = &host.model().modelWidgetsCreators(host, io);
  } catch (std::exception const& e) {
    std::cerr << "WARNING: Panels: the model's panels cannot be shown: " << typeid(e).name() << ": " << e.what()
              << "\n";
  }
  // The runner holds the interpreter by reference, so the interpreter must outlive the panels.
  // Standard output is flushed after each line so that a button's echo appears at once.
  panels_ = std::make_unique<PanelsWindow>(0, 0, creators, [&interpreter](std::string const& line) {
    const bool ran = interpreter.runLine(line);
    std::cout.flush();
    return ran;
  });
  // Made after panels_ because its callback writes into the panel window; from here on, warning
  // lines on standard error also reach the message area.
  warnings_ = std::make_unique<WarningLines>([this](std::string const& line) { panels_->showMessage(line); });
  view2d_ = std::make_unique<View2dWindow>(host.view2d(), host.viewMap(),
                                           StateSpacePicture::box(host.model().modelDomain(), host.boundary()),
                                           host.law().varNames(), 0, 0, kViewWidth, kViewHeight);
  // The model's extra part is asked for only when there are results; if it throws, there is simply
  // no 3-D window.
  if (host.hasResults()) {
    try {
      if (auto plot = host.model().modelExtra(host, io).modelExtraView3dWindow())
        view3d_ = std::make_unique<WaveManifoldWindow>(plot->get());
    } catch (std::exception const&) {
      // The model's set-up reported it already.
    }
  }
  // The panel window comes first, the 2-D view second and the 3-D window last, the order windows()
  // returns.
  windows_ = {panels_.get(), view2d_.get()};
  if (view3d_) windows_.push_back(view3d_.get());
  placeWindows();
}

void GuiSession::placeWindows() {
  WindowRect screen;
  Fl::screen_work_area(screen.x, screen.y, screen.w, screen.h);
  // The panel window is fitted first so that its width and height are known before WindowLayout
  // shares out the rest of the work area.
  panels_->place(screen.x + WindowLayout::gap, screen.y + WindowLayout::titleBar,
                 screen.h - WindowLayout::titleBar - WindowLayout::gap);
  WindowLayout::Sizes sizes;
  sizes.panelsW = panels_->w();
  sizes.panelsH = panels_->h();
  sizes.viewW = kViewWidth;
  sizes.viewH = kViewHeight;
  if (view3d_) {
    sizes.pictureSide = view3d_->plot().w();
    sizes.controlsH = view3d_->controlsHeight();
    sizes.minSide = view3d_->controlsWidth();
    sizes.legendW = WaveManifoldPlotWindow::legendWidth;
  }
  const WindowLayout layout = WindowLayout::on(screen, sizes);
  panels_->position(layout.panels.x, layout.panels.y);
  view2d_->resize(layout.view.x, layout.view.y, layout.view.w, layout.view.h);
  // The layout's 3-D width includes the legend, so the legend is taken off before place gets it.
  if (view3d_) view3d_->place(layout.view3d.x, layout.view3d.y, layout.view3d.w - sizes.legendW);
}

// Members are destroyed in reverse declaration order, so the tee on standard error is removed
// before the panel window it writes to.
GuiSession::~GuiSession() {
  for (ScreenWindow* window : windows_) window->hide();
}

void GuiSession::show() {
  for (ScreenWindow* window : windows_) window->show();
  if (!host_.hasResults()) return;
  try {
    host_.model().modelExtra(host_, io_).startGUImessage();
  } catch (std::exception const&) {
    // The model's set-up reported it already.
  }
}

bool GuiSession::allDrawn() const {
  for (ScreenWindow const* window : windows_)
    if (window->drawCount() == 0) return false;
  return true;
}

int GuiSession::run(CommandInterpreter& interpreter, int fd, bool exitWhenShown) {
  // The refusal count is global, so only the difference from this baseline belongs to this run.
  const std::size_t refusalsBefore = LineReport::refusals();
  int status = 0;
  // What the scripts echoed shows before the GUI waits for its user.
  grafon::GUI::flushOutput();
  CommandLineFeed feed(interpreter, fd, "-");
  if (exitWhenShown) {
    auto const start = std::chrono::steady_clock::now();
    // The loop stops when every window is closed, or once each window has been drawn at least once
    // and the input has ended.
    while (Fl::first_window() != nullptr && !(allDrawn() && feed.ended())) {
      // The short wait keeps the loop polling, so queued warnings are delivered and the timeout is
      // checked even when no events arrive.
      Fl::wait(0.1);
      warnings_->deliverPending();
      // The limit applies only while some window is still undrawn; waiting for the input to end
      // has no limit.
      if (!allDrawn() && std::chrono::steady_clock::now() - start > kShowTimeout) {
        std::cerr << "nerin: the windows were not shown within " << kShowTimeout.count() << " s\n";
        status = 1;
        break;
      }
    }
  } else {
    Fl::run();
  }
  if (feed.error() != 0) {
    std::cerr << "nerin: reading standard input failed: " << std::strerror(feed.error()) << "\n";
    status = 1;
  }
  if (LineReport::refusals() != refusalsBefore) status = 1;
  return status;
}

bool GuiSession::screenshot(ScreenWindow& window, std::string const& path) {
  return write_png(path, capture(window));
}
