// How a text is handed to FLTK so that it shows as written.
//
// fltkLabel: for the label of a box, where '@' starts a symbol; '@' is
// doubled.
// fltkButtonLabel: for the label of a button, where '&' also underlines the
// next character; '@' and '&' are doubled.
// fltkMenuText: for an item added to a menu (Fl_Menu_::add), which draws
// like a button label and also splits submenus at '/', makes a divider of a
// leading '_' and takes '\' as the quote of the next character; those three
// are quoted with '\' as well.
#pragma once

#include <string>
#include <string_view>

namespace grafon {

std::string fltkLabel(std::string_view text);
std::string fltkButtonLabel(std::string_view text);
std::string fltkMenuText(std::string_view text);

}  // namespace grafon
