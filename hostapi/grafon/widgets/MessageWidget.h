// MessageWidget: a line of text (a heading) with a label field before it.
// Its value part is a box that shows the text in the default label font
// and size, as wide and high as the text's extent plus the label margin.
//
// Defined in host/grafon/widgets/MessageWidget.cpp.
#pragma once

#include <string>

#include <FL/Fl_Box.H>

#include "grafon/widgets/LabeledWidget.h"

namespace grafon {

class MessageWidget : public LabeledWidget {
 public:
  MessageWidget(WidgetGroup& group, std::string const& label, std::string const& text);
  ~MessageWidget() override;

  std::string const& text() const { return text_; }

  char const* kind() const override { return "Message"; }
  std::string valueText() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace grafon
