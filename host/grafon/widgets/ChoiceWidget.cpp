#include "grafon/widgets/ChoiceWidget.h"

#include <algorithm>
#include <memory>

#include "grafon/widgets/FltkText.h"
#include "grafon/widgets/NoCurrentGroup.h"

namespace grafon {

ChoiceWidget::ChoiceWidget(WidgetGroup& group, std::vector<std::string> const& choices, std::string const& label)
    : LabeledWidget(group), choices_(choices) {
  int widest = 0;
  for (std::string const& name : choices_) widest = std::max(widest, GUI::measure(name).first);
  {
    NoCurrentGroup noCurrent;
    auto choice = std::make_unique<Fl_Choice>(0, 0, widest + arrowWidth, valueHeight);
    choice->textfont(GUI::default_labelfont);
    choice->textsize(GUI::default_labelsize);
    for (std::string const& name : choices_) choice->add(fltkMenuText(name).c_str(), 0, nullptr, nullptr, 0);
    choice->callback(&ChoiceWidget::picked, this);
    setValuePart(*choice);
    choice_ = choice.release();
  }
  relabel(label);
}

ChoiceWidget::~ChoiceWidget() = default;

void ChoiceWidget::value(int index) {
  if (inRange(index)) {
    choice_->value(index);
  } else {
    choice_->value(static_cast<Fl_Menu_Item const*>(nullptr));
  }
}

std::string ChoiceWidget::valueText() const {
  int const index = value();
  if (!inRange(index)) return "-1";
  return std::to_string(index) + " " + choices_[static_cast<std::size_t>(index)];
}

void ChoiceWidget::picked(Fl_Widget*, void* self) {
  auto* widget = static_cast<ChoiceWidget*>(self);
  if (!widget->inRange(widget->value())) return;
  widget->changed_proc();
  GUI::flushOutput();
}

}  // namespace grafon
