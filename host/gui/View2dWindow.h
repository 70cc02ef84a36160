// View2dWindow: the 2-D view on screen.  It shows the view's source scene
// through the view map, the view rectangle being the plotting domain (as
// the --svg picture places it: PageTransform with the SVG renderer's
// margin, the page the window's size), on the SVG renderer's white page,
// drawn by FltkRenderer; its title is the scene's space name.
//
// It subscribes to the scene and repaints after each of its notifications.
// A left button press at pixel (i, j) goes to the view's active listener
// (none: nothing happens) as button_proc(x, y), (x, y) the view point of
// the pixel's centre (i + 1/2, j + 1/2); dragging with the button down
// sends drag_proc(x, y) the same way.  A listener that throws refuses the
// click through LineReport ("Click at x y: <type>: <message>") and the GUI
// goes on; standard output is flushed after each click, so that its echo
// shows at once.  A scene that cannot be drawn is reported on standard
// error.  The view, the map and the domain must outlive the window.
#pragma once

#include <string>

#include "grafon/Map.h"
#include "grafon/View2d.h"
#include "gui/PageTransform.h"
#include "gui/ScreenWindow.h"
#include "numerics/basics/Domain.h"
#include "tessik/PubSub.h"

class View2dWindow : public ScreenWindow, public Subscriber {
 public:
  View2dWindow(grafon::View2d& view, grafon::Map const& viewMap, Domain<2> const& domain, int x, int y, int w,
               int h);
  ~View2dWindow() override;

  // Where the view lands on the window as it is now.
  PageTransform page() const;

  int handle(int event) override;
  void receive(Publisher& publisher) override;
  // "View2dWindow of " + the scene's space name.
  std::string subscriberId() const override;

 protected:
  void paint() override;

 private:
  void send(int event, int px, int py);

  grafon::View2d& view_;
  grafon::Map const& viewMap_;
  Domain<2> const& domain_;
};
