/*
 * A labelled widget of check buttons, one per name, whose value is a bit mask with bit i for
 * switch i. The constructor lays the buttons out in one row or one column, highest switch first,
 * inside a row group that is the value part. value() and value(mask) map between buttons and bits,
 * valueText writes the bits highest first, and flipped() is each button's callback.
 */
#include "grafon/widgets/ToggleWidget.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "grafon/widgets/FltkText.h"
#include "grafon/widgets/NoCurrentGroup.h"

namespace grafon {

ToggleWidget::ToggleWidget(WidgetGroup& group, std::vector<std::string> names, std::string label, bool horizontal)
    : LabeledWidget(group), names_(std::move(names)) {
  // The throw comes after the base constructor appended this widget to the group; the base
  // destructor detaches it, so the group is left without it.
  if (names_.size() > maxToggles) throw std::invalid_argument("ToggleWidget: more than 32 switches");
  {
    NoCurrentGroup noCurrent;
    auto row = std::make_unique<Fl_Group>(0, 0, 0, 0);
    // The row's constructor made the row current; clearing that keeps the buttons from joining it
    // implicitly, so each one is added explicitly.
    Fl_Group::current(nullptr);
    // With no resizable child, the later size() and position() move the buttons instead of scaling
    // them.
    row->resizable(nullptr);
    for (std::string const& name : names_) {
      int const w = GUI::measure(name).first + boxWidth;
      auto button = std::make_unique<Fl_Check_Button>(0, 0, w, valueHeight);
      button->copy_label(fltkButtonLabel(name).c_str());
      button->labelfont(GUI::default_labelfont);
      button->labelsize(GUI::default_labelsize);
      button->callback(&ToggleWidget::flipped, this);
      row->add(*button);
      buttons_.push_back(button.release());
    }
    // The highest switch first, switch 0 last.
    int width = 0;
    int height = 0;
    for (auto button = buttons_.rbegin(); button != buttons_.rend(); ++button) {
      (*button)->position(horizontal ? width : 0, horizontal ? 0 : height);
      width = horizontal ? width + (*button)->w() : std::max(width, (*button)->w());
      height = horizontal ? valueHeight : height + valueHeight;
    }
    row->size(width, height);
    setValuePart(*row);
    row.release();
  }
  relabel(label);
}

ToggleWidget::~ToggleWidget() = default;

unsigned ToggleWidget::value() const {
  unsigned mask = 0;
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->value() != 0) mask |= 1u << i;
  return mask;
}

void ToggleWidget::value(unsigned mask) {
  // Bits above the last switch are ignored: with five switches, 0xff sets all five and reads back
  // as 0x1f.
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->value(((mask >> i) & 1u) != 0 ? 1 : 0);
}

std::string ToggleWidget::valueText() const {
  std::string text;
  for (auto button = buttons_.rbegin(); button != buttons_.rend(); ++button)
    text += (*button)->value() != 0 ? '1' : '0';
  return text;
}

void ToggleWidget::flipped(Fl_Widget*, void* self) {
  static_cast<ToggleWidget*>(self)->changed_proc();
  GUI::flushOutput();
}

}  // namespace grafon
