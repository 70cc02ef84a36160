// GUI: widget defaults and the label measure, real or headless.
#include "grafon/widgets/GUI.h"

#include <FL/fl_draw.H>

#include <cstdio>
#include <iostream>

namespace grafon::GUI {

Fl_Font default_labelfont = FL_HELVETICA;
Fl_Fontsize default_labelsize = 14;
int default_max_n_digits = 17;

namespace {

bool& activeFlag() {
  static bool on = false;
  return on;
}

// The code points of a UTF-8 text: every byte that does not continue a
// sequence.
int codePoints(std::string const& text) {
  int n = 0;
  for (char const c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

bool active() { return activeFlag(); }

void setActive(bool on) { activeFlag() = on; }

std::pair<int, int> measure(std::string const& text) {
  if (!active()) return {7 * codePoints(text), default_labelsize + 4};
  fl_font(default_labelfont, default_labelsize);
  int w = 0;
  int h = 0;
  fl_measure(text.c_str(), w, h, 0);
  return {w, h};
}

void flushOutput() {
  std::cout.flush();
  std::fflush(stdout);
}

}  // namespace grafon::GUI
