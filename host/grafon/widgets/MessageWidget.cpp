/*
 * A labelled widget whose value part is a borderless box showing a fixed text, aligned left. The
 * box is sized to the text's measured extent plus labelMargin each way, and '@' is doubled so the
 * text shows as written.
 */
#include "grafon/widgets/MessageWidget.h"

#include <memory>

#include "grafon/widgets/FltkText.h"
#include "grafon/widgets/NoCurrentGroup.h"

namespace grafon {

MessageWidget::MessageWidget(WidgetGroup& group, std::string const& label, std::string const& text)
    : LabeledWidget(group), text_(text) {
  auto const [w, h] = GUI::measure(text);
  {
    NoCurrentGroup noCurrent;
    auto box = std::make_unique<Fl_Box>(0, 0, w + labelMargin, h + labelMargin);
    box->box(FL_NO_BOX);
    box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    box->labelfont(GUI::default_labelfont);
    box->labelsize(GUI::default_labelsize);
    box->copy_label(fltkLabel(text).c_str());
    setValuePart(*box);
    box.release();
  }
  relabel(label);
}

MessageWidget::~MessageWidget() = default;

}  // namespace grafon
