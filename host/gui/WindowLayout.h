// WindowLayout: where the GUI's windows stand on a screen, so that none
// hides another.
//
// Given the screen's work area and the windows' own sizes:
//   the panel window stands at the top left, as high as it is but no
//   higher than the work area allows (its content then scrolls);
//   the 2-D view stands right of it at its own size, made smaller (aspect
//   kept) only where the work area is too narrow or too low for it;
//   the 3-D window (a square picture with its legend column of legendW
//   pixels beside it and its controls below it) stands
//   either right of the view or below it, wherever its picture can be
//   larger, at most its own side and at least minSide (its controls'
//   width), the side right of the view winning a tie.
// Every window keeps `gap` pixels from the others and from the work area's
// edges, and `titleBar` pixels above it free for a window manager's title
// bar.  Only a work area too small for the windows at their least sizes
// lets a window reach beyond it; even then none covers another.
#pragma once

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct WindowLayout {
  static constexpr int gap = 10;
  static constexpr int titleBar = 30;

  struct Sizes {
    int panelsW = 0, panelsH = 0;
    int viewW = 0, viewH = 0;
    // No 3-D window when pictureSide is 0.
    int pictureSide = 0, controlsH = 0, minSide = 0, legendW = 0;
  };

  WindowRect panels;
  WindowRect view;
  // The whole 3-D window, picture, legend and controls; its picture is
  // (w - legendW) x (w - legendW).
  WindowRect view3d;

  static WindowLayout on(WindowRect const& screen, Sizes const& sizes);
};
