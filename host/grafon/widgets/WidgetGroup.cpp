// WidgetGroup: placement top to bottom, detaching ownership.
#include "grafon/widgets/WidgetGroup.h"

#include <algorithm>

#include "grafon/widgets/LabeledWidget.h"
#include "grafon/widgets/NoCurrentGroup.h"

namespace grafon {

// The group starts 0 by 0; layout() sizes it once widgets arrive.
WidgetGroup::WidgetGroup(int x, int y) : Fl_Group(x, y, 0, 0) {
  NoCurrentGroup restore(outerCurrentGroup());
  box(FL_NO_BOX);
  // Children are moved with the group and sized by the toolkit, never
  // scaled by FLTK.
  resizable(nullptr);
}

WidgetGroup::~WidgetGroup() {
  while (children() > 0) Fl_Group::remove(children() - 1);
  if (WidgetGroup* outer = outerGroup()) outer->detach(*this);
}

void WidgetGroup::append(Fl_Widget& widget) {
  Fl_Group::add(widget);
  layout();
}

void WidgetGroup::detach(Fl_Widget& widget) {
  Fl_Group::remove(widget);
  layout();
}

WidgetGroup& WidgetGroup::subgroup() {
  if (!subgroup_) {
    subgroup_ = std::make_unique<WidgetGroup>(x(), y());
    // The subgroup is appended when first asked for, so it keeps that place in the child order.
    append(*subgroup_);
  }
  return *subgroup_;
}

void WidgetGroup::widgetWidthChanged(LabeledWidget&, int) { layout(); }

void WidgetGroup::layout() {
  int bottom = y() + padding;
  int widest = 0;
  bool placed = false;
  for (int i = 0; i < children(); ++i) {
    Fl_Widget& c = *child(i);
    // A child with no height, such as an empty subgroup, is moved to the current bottom but takes
    // no space and no spacing.
    if (c.h() <= 0) {
      c.resize(x() + padding, bottom, c.w(), c.h());
      continue;
    }
    if (placed) bottom += spacing;
    // A group with no resizable child moves its children with it.
    c.resize(x() + padding, bottom, c.w(), c.h());
    bottom += c.h();
    widest = std::max(widest, c.w());
    placed = true;
  }
  int const width = placed ? widest + 2 * padding : 0;
  // At y 0 with one child 24 high, bottom ends at 4 + 24 = 28, and the height is 28 + 4 = 32.
  int const height = placed ? bottom + padding - y() : 0;
  // An unchanged size ends the recursion outward.
  if (width == w() && height == h()) return;
  // The qualified Fl_Widget::resize changes only this group's box, the children being placed
  // already; init_sizes then resets FLTK's stored sizes.
  Fl_Widget::resize(x(), y(), width, height);
  init_sizes();
  if (WidgetGroup* outer = outerGroup()) outer->layout();
}

WidgetGroup::CommandRunner const* WidgetGroup::commandRunner() const {
  // The nearest group with a runner wins; the result is null when none up the chain has one.
  if (runner_) return &runner_;
  WidgetGroup const* outer = outerGroup();
  return outer != nullptr ? outer->commandRunner() : nullptr;
}

WidgetGroup* WidgetGroup::outerGroup() const { return dynamic_cast<WidgetGroup*>(parent()); }

}  // namespace grafon
