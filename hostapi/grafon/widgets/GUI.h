// GUI: the defaults of the toolkit's widgets and the measure of label text
// by which they are laid out.
//
//   default_labelfont, default_labelsize   font and size of every label field
//   default_textsize                       text size of labels in scenes
//                                          (TextLayout.h)
//   default_max_n_digits                   the most significant digits a
//                                          number entry shows (17: every
//                                          double is shown exactly)
//
// measure(text) is the extent (w, h) of the text in the label font.  Only
// while the GUI is active (a display was opened and the GUI session said so
// through setActive) is it FLTK's fl_measure; without a display that call
// would end the process, so otherwise it is the headless estimate
//     w = 7 x the number of code points of the UTF-8 text,
//     h = default_labelsize + 4,
// which keeps the layout of panels deterministic where no display exists.
//
// flushOutput() flushes standard output (std::cout and stdout).  Every
// widget calls it after its changed_proc has handled a change the user
// made, so that the echo of the change shows at once also when the output
// is a file or a pipe.
//
// Defined in host/grafon/widgets/GUI.cpp.
#pragma once

#include <string>
#include <utility>

#include <FL/Enumerations.H>

#include "grafon/TextLayout.h"

namespace grafon::GUI {

extern Fl_Font default_labelfont;
extern Fl_Fontsize default_labelsize;
extern int default_max_n_digits;

// Whether a display is open for the toolkit's widgets (false at start).
bool active();
void setActive(bool on);

std::pair<int, int> measure(std::string const& text);

void flushOutput();

}  // namespace grafon::GUI
