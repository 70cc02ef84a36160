#include "gui/View2dWindow.h"

#include <FL/Fl.H>

#include <exception>
#include <iostream>
#include <sstream>
#include <typeinfo>

#include "commands/LineReport.h"
#include "grafon/GuiListener2d.h"
#include "grafon/Space.h"
#include "grafon/SvgRenderer.h"
#include "gui/FltkRenderer.h"
#include "scene/ActualGeomObj.h"

View2dWindow::View2dWindow(grafon::View2d& view, grafon::Map const& viewMap, Domain<2> const& domain, int x, int y,
                           int w, int h)
    : ScreenWindow(x, y, w, h, view.scene().space().name()), view_(view), viewMap_(viewMap), domain_(domain) {
  subscribe(view.scene());
}

View2dWindow::~View2dWindow() = default;

PageTransform View2dWindow::page() const {
  const auto& lower = domain_.lower().data_;
  const auto& upper = domain_.upper().data_;
  return PageTransform(w(), h(), grafon::SvgOptions{}.margin, {lower[0], lower[1], upper[0], upper[1]}, false);
}

void View2dWindow::paint() {
  FltkRenderer renderer(page());
  renderer.clear();
  try {
    const grafon::SourceScene& scene = view_.scene();
    grafon::Canvas canvas(renderer, &viewMap_);
    if (scene.actual()) scene.actual()->draw(canvas);
  } catch (const std::exception& e) {
    std::cerr << "WARNING: " << title() << ": the scene cannot be drawn: " << typeid(e).name() << ": " << e.what()
              << "\n";
  }
}

int View2dWindow::handle(int event) {
  if ((event == FL_PUSH || event == FL_DRAG) && Fl::event_button() == FL_LEFT_MOUSE) {
    send(event, Fl::event_x(), Fl::event_y());
    return 1;
  }
  return ScreenWindow::handle(event);
}

void View2dWindow::send(int event, int px, int py) {
  grafon::GuiListener2d* listener = view_.activeListener();
  if (listener == nullptr) return;
  const auto [x, y] = page().to_view(px + 0.5, py + 0.5);
  try {
    if (event == FL_PUSH)
      listener->button_proc(x, y);
    else
      listener->drag_proc(x, y);
  } catch (const std::exception& e) {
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
