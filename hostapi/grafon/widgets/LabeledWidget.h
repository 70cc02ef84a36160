// LabeledWidget: the base of the toolkit's widgets, an Fl_Group of a label
// field and a value part side by side, in a WidgetGroup.
//
// The label field is a read-only Fl_Output on a flat box in the background
// colour (index 49) with the default label font and size; it never takes
// the keyboard focus.  The value part (a choice, an entry, check buttons,
// a button, a text) is made by the derived class and handed over with
// setValuePart before the first relabel; the widget owns both.
//
// relabel(text) lays the widget out around a new label:
//   1. the label field shows the text;
//   2. the label's width and height are 0, 0 for an empty text, else the
//      text's extent (GUI::measure) each enlarged by labelMargin; the label
//      field takes that size at the widget's (x, y) and the value part
//      starts at x + label width, at y;
//   3. the widget's width becomes label width + value width and its height
//      the larger of label and value height; the group that holds the
//      widget is handed the widget and the change of its width since the
//      last layout (WidgetGroup::widgetWidthChanged), and the width is kept;
//   4. the window that holds the group is redrawn.
//
// The constructor adds the widget to its group, below the group's other
// widgets; the destructor takes it out of the group it is in (none when
// that group was destroyed first and detached it).
//
// kind() and valueText() name the widget and show its value for the
// widget-tree dump (WidgetDump.h).
//
// Defined in host/grafon/widgets/LabeledWidget.cpp.
#pragma once

#include <algorithm>
#include <string>

#include <FL/Fl_Group.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Window.H>

#include <tessik/Check.h>
#include "grafon/widgets/DetachedConstruction.h"
#include "grafon/widgets/GUI.h"
#include "grafon/widgets/WidgetGroup.h"

namespace grafon {

class LabeledWidget : private DetachedConstruction, public Fl_Group {
 public:
  static constexpr int labelMargin = 6;
  // The height of a one-line value part (entry, choice, button).
  static constexpr int valueHeight = 25;

  LabeledWidget(LabeledWidget const&) = delete;
  LabeledWidget& operator=(LabeledWidget const&) = delete;
  ~LabeledWidget() override;

  inline void relabel(std::string const& text);

  std::string labelText() const { return labelField_->value(); }
  Fl_Output& labelField() const { return *labelField_; }
  Fl_Widget& valuePart() const { return *value_; }

  // The WidgetGroup the widget is in, or null once it was detached.
  WidgetGroup* group() const { return dynamic_cast<WidgetGroup*>(parent()); }

  virtual char const* kind() const = 0;
  virtual std::string valueText() const = 0;

 protected:
  explicit LabeledWidget(WidgetGroup& group);

  // Takes the value part, made by the derived class at its own size.
  void setValuePart(Fl_Widget& part);

 private:
  Fl_Output* labelField_ = nullptr;
  Fl_Widget* value_ = nullptr;
  int laidOutWidth_ = 0;
};

inline void LabeledWidget::relabel(std::string const& text) {
  TESSIK_CHECK(value_ != nullptr, "a labelled widget has its value part before it is labelled");
  labelField_->value(text.c_str());

  int labelW = 0;
  int labelH = 0;
  if (!text.empty()) {
    auto const [w, h] = GUI::measure(text);
    labelW = w + labelMargin;
    labelH = h + labelMargin;
  }
  labelField_->resize(x(), y(), labelW, labelH);
  value_->resize(x() + labelW, y(), value_->w(), value_->h());

  int const width = labelW + value_->w();
  int const height = std::max(labelH, value_->h());
  Fl_Widget::resize(x(), y(), width, height);
  init_sizes();
  int const dw = width - laidOutWidth_;
  laidOutWidth_ = width;
  WidgetGroup* holder = group();
  if (holder != nullptr) holder->widgetWidthChanged(*this, dw);

  if (holder != nullptr)
    if (Fl_Window* window = holder->window()) window->redraw();
}

}  // namespace grafon
