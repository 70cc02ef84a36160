/*
 * Shows the 2-D view and turns pointer events into view coordinates. layout and page are
 * recomputed from the current window size on each call, so painting, the pointer read-out and
 * clicks share one mapping after a resize. Motion updates pointer_ and redraws. Left-button
 * presses and drags go through send to the view's active listener, and failures become refusals.
 * Scene notifications arrive through receive and only schedule a redraw.
 */
#include "gui/View2dWindow.h"

#include <FL/Fl.H>

#include <exception>
#include <iostream>
#include <sstream>
#include <typeinfo>

#include "commands/LineReport.h"
#include "framework/windows/StateSpacePicture.h"
#include "grafon/GuiListener2d.h"
#include "grafon/Space.h"
#include "grafon/SvgRenderer.h"
#include "grafon/TextLayout.h"
#include "gui/FltkRenderer.h"
#include "scene/ActualGeomObj.h"

View2dWindow::View2dWindow(grafon::View2d& view, grafon::Map const& viewMap, std::array<double, 4> const& box,
                           std::vector<std::string> const& names, int x, int y, int w, int h)
    : ScreenWindow(x, y, w, h, view.scene().space().name()),
      view_(view),
      viewMap_(viewMap),
      box_(box),
      names_(names) {
  // From here on, each scene notification schedules a repaint.
  subscribe(view.scene());
  // The window itself is the resizable widget, so it scales as a whole; size_range sets the
  // minimum size.
  resizable(this);
  size_range(minWidth, minHeight);
}

View2dWindow::~View2dWindow() = default;

grafon::PlotLayout View2dWindow::layout() const { return StateSpacePicture::layout(w(), h(), box_); }

PageTransform View2dWindow::page() const {
  // Uses the SVG renderer's default margin, so the view lands where the --svg picture puts it.
  return PageTransform(w(), h(), grafon::SvgOptions{}.margin, layout().view(), false);
}

std::string View2dWindow::pointerText() const {
  if (!pointer_) return "";
  // Names past the end of the list fall back to u and v; a law with only one name shows that name,
  // then v.
  auto name = [this](std::size_t k, char const* fallback) { return k < names_.size() ? names_[k] : fallback; };
  std::ostringstream text;
  text << name(0, "u") << " = " << (*pointer_)[0] << "  " << name(1, "v") << " = " << (*pointer_)[1];
  return text.str();
}

void View2dWindow::paint() {
  grafon::PlotLayout const plot = layout();
  FltkRenderer renderer(page());
  // Cleared first, so a scene that throws still leaves a blank page with the pointer text on it.
  renderer.clear();
  try {
    StateSpacePicture::draw(renderer, view_.scene(), &viewMap_, plot, names_);
  } catch (std::exception const& e) {
    std::cerr << "WARNING: " << title() << ": the scene cannot be drawn: " << typeid(e).name() << ": " << e.what()
              << "\n";
  }
  if (pointer_) {
    // Anchored at the right margin, halfway into the top margin.
    auto const at = plot.at(plot.width() - plot.margin(), plot.margin() / 2.0);
    renderer.text(at[0], at[1], pointerText(), grafon::TextSize::SMALL + 2, grafon::Align::RIGHT,
                  grafon::Color::FOREGROUND);
  }
}

void View2dWindow::point(int px, int py) {
  // The pixel's centre is inverted, not its corner: pixel (10, 20) maps from page point (10.5,
  // 20.5).
  auto const [x, y] = page().to_view(px + 0.5, py + 0.5);
  pointer_ = std::array<double, 2>{x, y};
  redraw();
}

int View2dWindow::handle(int event) {
  switch (event) {
    case FL_ENTER:
    case FL_MOVE:
      point(Fl::event_x(), Fl::event_y());
      // Enter is also passed on to the base window, but 1 is returned either way so that move and
      // leave events keep coming.
      if (event == FL_ENTER) ScreenWindow::handle(event);
      return 1;
    case FL_LEAVE:
      pointer_.reset();
      redraw();
      return 1;
    default: break;
  }
  // A drag updates the read-out whatever button is held; only left-button drags reach the
  // listener.
  if (event == FL_DRAG) point(Fl::event_x(), Fl::event_y());
  if ((event == FL_PUSH || event == FL_DRAG) && Fl::event_button() == FL_LEFT_MOUSE) {
    send(event, Fl::event_x(), Fl::event_y());
    return 1;
  }
  return ScreenWindow::handle(event);
}

void View2dWindow::send(int event, int px, int py) {
  grafon::GuiListener2d* listener = view_.activeListener();
  auto const [x, y] = page().to_view(px + 0.5, py + 0.5);
  // The pixel is converted even without a listener, so that the refusal can say where the click
  // was.
  if (listener == nullptr) {
    // Said once a press; the drag that follows it goes nowhere either.
    if (event == FL_PUSH) {
      std::ostringstream text;
      text << "Click at " << x << " " << y << ": no listener is active; give a listener command first";
      LineReport::refuse(text.str());
    }
    return;
  }
  try {
    if (event == FL_PUSH)
      listener->button_proc(x, y);
    else
      listener->drag_proc(x, y);
  } catch (std::exception const& e) {
    std::ostringstream text;
    text << "Click at " << x << " " << y << ": " << typeid(e).name() << ": " << e.what();
    LineReport::refuse(text.str());
  } catch (...) {
    std::ostringstream text;
    text << "Click at " << x << " " << y << ": an exception of unknown type";
    LineReport::refuse(text.str());
  }
  std::cout.flush();
}

void View2dWindow::receive(Publisher&) { redraw(); }

std::string View2dWindow::subscriberId() const { return "View2dWindow of " + view_.scene().space().name(); }
