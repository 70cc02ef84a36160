// Text sizes and placement codes of the plotting toolkit, and the GUI
// defaults that scene code reads.
//
// A text is placed relative to its anchor point by a code made of the bits
//   TOP (1)     the anchor is at the top of the text (the text hangs below),
//   BOTTOM (2)  the anchor is at the bottom of the text (the text stands above),
//   LEFT (4)    the anchor is at the left end (the text runs to the right),
//   RIGHT (8)   the anchor is at the right end (the text runs to the left);
// with neither or both of TOP and BOTTOM the text is centred vertically on
// the anchor, with neither or both of LEFT and RIGHT horizontally.  So the
// codes the system uses mean: 0 and 3 centred, 4 and 7 starting at the
// anchor, 8 ending at the anchor.  Sizes are in pixels.
//
// CLEAR (16) asks for the text to be kept clear of a marker at its anchor:
// it is moved markerClearance pixels away from the anchor along its
// direction (a text that starts at the anchor to the right, one that ends
// there to the left), and a text centred across the anchor starts right of
// it instead.  placed(code) gives the code and the page offset (y down) a
// renderer draws with.
#pragma once

namespace grafon {

namespace Align {
inline constexpr int CENTER = 0;
inline constexpr int TOP = 1;
inline constexpr int BOTTOM = 2;
inline constexpr int LEFT = 4;
inline constexpr int RIGHT = 8;
inline constexpr int CLEAR = 16;
// A marker's radius (3.5 pixels) and a gap.
inline constexpr double markerClearance = 6.0;

// -1: the text starts at the anchor, 0: centred on it, +1: ends at it.
constexpr int horizontal(int code) {
  bool const left = (code & LEFT) != 0;
  bool const right = (code & RIGHT) != 0;
  return left == right ? 0 : (left ? -1 : 1);
}
// -1: the text hangs below the anchor, 0: centred, +1: stands above it.
constexpr int vertical(int code) {
  bool const top = (code & TOP) != 0;
  bool const bottom = (code & BOTTOM) != 0;
  return top == bottom ? 0 : (top ? -1 : 1);
}
struct Placement {
  int code;
  double dx;
  double dy;
};
constexpr Placement placed(int code) {
  if ((code & CLEAR) == 0) return {code, 0.0, 0.0};
  int const plain = code & ~CLEAR;
  switch (horizontal(plain)) {
    case 1: return {plain, -markerClearance, 0.0};
    case -1: return {plain, markerClearance, 0.0};
    default: return {(plain & ~RIGHT) | LEFT, markerClearance, 0.0};
  }
}
}  // namespace Align

namespace TextSize {
inline constexpr int TINY = 8;
inline constexpr int SMALL = 10;
inline constexpr int NORMAL = 14;
inline constexpr int LARGE = 18;
inline constexpr int XLARGE = 24;
}  // namespace TextSize

namespace GUI {
// The text size of labels in scenes (the host may change it before drawing).
extern int default_textsize;
}  // namespace GUI

}  // namespace grafon
