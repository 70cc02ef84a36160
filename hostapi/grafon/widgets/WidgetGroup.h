// WidgetGroup: a group of the toolkit's widgets that owns their placement.
//
// Its children stand top to bottom in the order they were added (a
// widget's constructor adds it, so the order is the order in which a panel
// builds its members), each at the group's x + padding, one below the
// other with `spacing` pixels between them; children without height take
// no place.  The group takes the size of what it holds: the widest child
// plus twice the padding by the children's heights, spacings and twice the
// padding; an empty group is 0 x 0.  Whenever a child is added, removed or
// changes its size the group lays itself out again and then has the
// WidgetGroup that holds it (if any) do the same.
//
// widgetWidthChanged(widget, dw) is called by a labelled widget after it
// changed its width by dw since its last layout; by default it lays the
// group out again.  A host group may override it, for example to fit its
// window around the panel (calling the default first).
//
// subgroup() is this group's sub-group, made on the first call and placed
// as the next child; it lives as long as this group.  Like every group it
// draws no box or frame, so that a heading in it reads as the panel's
// other headings do.
//
// A command runner, set on a group, runs command lines for the command
// buttons in the group and in its sub-groups; commandRunner() is the
// nearest one set on this group or a group around it (null when none is).
//
// Ownership: the children belong to whoever made them (the panels), never
// to the group.  The destructor detaches the children without deleting
// them (an Fl_Group would delete them) and takes the group out of the group
// that holds it.  Children are added explicitly, never through
// Fl_Group::current().
//
// Defined in host/grafon/widgets/WidgetGroup.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <FL/Fl_Group.H>

#include "grafon/widgets/DetachedConstruction.h"

namespace grafon {

class LabeledWidget;

class WidgetGroup : private DetachedConstruction, public Fl_Group {
 public:
  // Runs one command line; whether it ran (was not refused).
  using CommandRunner = std::function<bool(std::string const& line)>;

  static constexpr int padding = 4;
  static constexpr int spacing = 2;

  explicit WidgetGroup(int x = 0, int y = 0);
  WidgetGroup(WidgetGroup const&) = delete;
  WidgetGroup& operator=(WidgetGroup const&) = delete;
  ~WidgetGroup() override;

  // Adds a widget below the others (the widget's constructor calls it).
  void append(Fl_Widget& widget);
  // Takes a child out (without deleting it) and lays the rest out again.
  void detach(Fl_Widget& widget);

  WidgetGroup& subgroup();

  virtual void widgetWidthChanged(LabeledWidget& widget, int dw);

  // Places the children and fits the group around them.
  void layout();

  void commandRunner(CommandRunner runner) { runner_ = std::move(runner); }
  CommandRunner const* commandRunner() const;

  // The WidgetGroup that holds this one, or null.
  WidgetGroup* outerGroup() const;

 private:
  std::unique_ptr<WidgetGroup> subgroup_;
  CommandRunner runner_;
};

}  // namespace grafon
