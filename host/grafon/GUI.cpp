/*
 * Holds the global default text size, which starts at TextSize::NORMAL.
 */
#include "grafon/TextLayout.h"

namespace grafon::GUI {

int default_textsize = TextSize::NORMAL;

}  // namespace grafon::GUI
