#include "grafon/widgets/ChoiceWidget.h"

#include <algorithm>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include "grafon/widgets/FltkText.h"
#include "grafon/widgets/NoCurrentGroup.h"

namespace grafon {

namespace {

// A choice whose menu, opened by the mouse, lies within the screen: it opens
// below the box, or above it when there is no room below.  (A menu opened
// with the chosen item over the box runs off the bottom of the screen when
// the box is near it, and its last names can then not be picked.)
class ScreenChoice : public Fl_Choice {
 public:
  using Fl_Choice::Fl_Choice;

  int handle(int event) override {
    if (event != FL_PUSH || !active_r() || size() <= 1) return Fl_Choice::handle(event);
    if (Fl::visible_focus()) Fl::focus(this);
    Fl_Menu_Item const* picked = menu()->pulldown(x(), y(), w(), h(), nullptr, this);
    if (picked == nullptr || picked->submenu()) return 1;
    if (picked != mvalue()) redraw();
    this->picked(picked);
    return 1;
  }
};

}  // namespace

ChoiceWidget::ChoiceWidget(WidgetGroup& group, std::vector<std::string> const& choices, std::string const& label)
    : LabeledWidget(group), choices_(choices) {
  int widest = 0;
  for (std::string const& name : choices_) widest = std::max(widest, GUI::measure(name).first);
  {
    NoCurrentGroup noCurrent;
    auto choice = std::make_unique<ScreenChoice>(0, 0, widest + arrowWidth, valueHeight);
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
