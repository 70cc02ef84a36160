// widgetDump(root): the widget tree under root as text, one line a widget,
// children below their group indented by two blanks, in child order:
//
//   <kind> "<label>" "<value>" <x>,<y> <w>x<h>
//
//   kind     the toolkit widget's kind (Message, Choice, NumberEntry, Toggle,
//            CommandButton); Group for a WidgetGroup; Window, Fl_Group or
//            Fl_Widget for other FLTK widgets
//   label    a toolkit widget's label field; an FLTK widget's label
//   value    the toolkit widget's value text (LabeledWidget::valueText);
//            empty for the others
// A toggle widget's check buttons follow it as "Check" lines whose value is
// 1 or 0.  Texts are written as LineReport::shown writes them, with '"' as
// \".  The inner parts of other toolkit widgets are not listed.
#pragma once

#include <string>

class Fl_Widget;

namespace grafon {

std::string widgetDump(Fl_Widget const& root);

}  // namespace grafon
