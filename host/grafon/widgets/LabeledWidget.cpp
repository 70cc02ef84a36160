// LabeledWidget: the label field and the link to the group.
#include "grafon/widgets/LabeledWidget.h"

#include <memory>

#include "grafon/widgets/NoCurrentGroup.h"

namespace grafon {

LabeledWidget::LabeledWidget(WidgetGroup& group) : Fl_Group(group.x(), group.y(), 0, 0) {
  NoCurrentGroup restore(outerCurrentGroup());
  resizable(nullptr);
  box(FL_NO_BOX);
  auto field = std::make_unique<Fl_Output>(x(), y(), 0, 0);
  field->box(FL_FLAT_BOX);
  field->color(49);
  field->textfont(GUI::default_labelfont);
  field->textsize(GUI::default_labelsize);
  // The label field only displays its text, so keyboard focus skips it.
  field->clear_visible_focus();
  Fl_Group::add(*field);
  labelField_ = field.release();
  // The widget is appended last, once its label field exists; appending lays the group out again.
  group.append(*this);
}

LabeledWidget::~LabeledWidget() {
  // A group destroyed first has already let go, leaving group() null, so nothing is detached then.
  if (WidgetGroup* holder = group()) holder->detach(*this);
}

void LabeledWidget::setValuePart(Fl_Widget& part) {
  // A second value part is rejected; the part starts at the widget's own origin.
  TESSIK_CHECK(value_ == nullptr, "a labelled widget has one value part");
  part.position(x(), y());
  Fl_Group::add(part);
  value_ = &part;
}

}  // namespace grafon
