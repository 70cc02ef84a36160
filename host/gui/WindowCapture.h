// capture(window): the window's content as an RgbImage, drawn anew by the
// window's own draw() onto an FLTK image surface of the window's size in
// this process (what the window shows, without the desktop's frame and
// whatever covers it on the screen).  The display must be open.  These are
// the FLTK 1.3 calls (set_current(), draw(), image(), then the display
// device made current again); they change with FLTK 1.4, which pushes and
// pops surfaces instead.
#pragma once

#include "gui/RgbImage.h"

class Fl_Window;

RgbImage capture(Fl_Window& window);
