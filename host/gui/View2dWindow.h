// View2dWindow: the 2-D view on screen.  It shows the view's source scene
// through the view map, cut to the view rectangle `box`, the box's frame
// with ticks and the axis names and the scene's legend beside it
// (StateSpacePicture::draw, as the --svg picture shows it:
// StateSpacePicture::layout of the window's size, u and v at one scale),
// on the SVG renderer's white page, drawn by FltkRenderer; its title is
// the scene's space name.  The window can be resized and maximised (no
// smaller than minWidth x minHeight) and draws at its size.
//
// While the pointer is over the window, the view point under it is shown
// in the top margin at the right, pointerText(): "<name0> = x  <name1> = y"
// with the axis names (u and v when there are none), 6 significant digits.
//
// It subscribes to the scene and repaints after each of its notifications.
// A left button press at pixel (i, j) goes to the view's active listener
// as button_proc(x, y), (x, y) the view point of the pixel's centre
// (i + 1/2, j + 1/2); dragging with the button down sends drag_proc(x, y)
// the same way.  With no listener chosen a press is refused through
// LineReport ("Click at x y: no listener is active; give a listener command
// first", as the "Click" command says it) and a drag does nothing.  A
// listener that throws refuses the click through LineReport ("Click at x
// y: <type>: <message>") and the GUI goes on; standard output is flushed
// after each click, so that its echo shows at once.  A scene that cannot
// be drawn is reported on standard error.  The view and the map must
// outlive the window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <tessik/PubSub.h>
#include "grafon/Map.h"
#include "grafon/PlotLayout.h"
#include "grafon/View2d.h"
#include "gui/PageTransform.h"
#include "gui/ScreenWindow.h"

class View2dWindow : public ScreenWindow, public Subscriber {
 public:
  View2dWindow(grafon::View2d& view, grafon::Map const& viewMap, std::array<double, 4> const& box,
               std::vector<std::string> const& names, int x, int y, int w, int h);
  ~View2dWindow() override;

  static constexpr int minWidth = 320;
  static constexpr int minHeight = 200;

  // Where the view lands on the window as it is now.
  PageTransform page() const;
  grafon::PlotLayout layout() const;
  // The pointer's view point as shown, or "" when the pointer is away.
  std::string pointerText() const;

  int handle(int event) override;
  void receive(Publisher& publisher) override;
  // "View2dWindow of " + the scene's space name.
  std::string subscriberId() const override;

 protected:
  void paint() override;

 private:
  void send(int event, int px, int py);
  void point(int px, int py);

  grafon::View2d& view_;
  grafon::Map const& viewMap_;
  std::array<double, 4> box_;
  std::vector<std::string> names_;
  std::optional<std::array<double, 2>> pointer_;
};
