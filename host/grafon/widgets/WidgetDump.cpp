/*
 * Writes a widget tree as indented text by depth-first recursion from the root. A LabeledWidget
 * gives one line from its own kind, label and value text and is not descended into; a toggle also
 * lists its check buttons. Other widgets are named by their FLTK class, and groups among them are
 * recursed into child by child.
 */
#include "grafon/widgets/WidgetDump.h"

#include <sstream>

#include <FL/Fl_Window.H>

#include "commands/LineReport.h"
#include "grafon/widgets/LabeledWidget.h"
#include "grafon/widgets/ToggleWidget.h"
#include "grafon/widgets/WidgetGroup.h"

namespace grafon {

namespace {

std::string quoted(std::string const& text) {
  std::string out = "\"";
  for (char const c : LineReport::shown(text)) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

void line(std::ostream& os, int depth, std::string const& kind, std::string const& label, std::string const& value,
          Fl_Widget const& w) {
  os << std::string(static_cast<std::size_t>(2 * depth), ' ') << kind << " " << quoted(label) << " " << quoted(value)
     << " " << w.x() << "," << w.y() << " " << w.w() << "x" << w.h() << "\n";
}

void dump(std::ostream& os, Fl_Widget const& w, int depth) {
  // This test comes first because a LabeledWidget is itself an Fl_Group, whose inner parts would
  // otherwise be listed.
  if (auto const* labeled = dynamic_cast<LabeledWidget const*>(&w)) {
    line(os, depth, labeled->kind(), labeled->labelText(), labeled->valueText(), w);
    if (auto const* toggle = dynamic_cast<ToggleWidget const*>(labeled)) {
      for (std::size_t i = 0; i < toggle->names().size(); ++i)
        line(os, depth + 1, "Check", toggle->names()[i], toggle->button(i).value() != 0 ? "1" : "0",
             toggle->button(i));
    }
    return;
  }
  const std::string label = w.label() != nullptr ? w.label() : "";
  auto const* group = dynamic_cast<Fl_Group const*>(&w);
  // WidgetGroup is tested before Fl_Window and the plain Fl_Group case, since it also derives from
  // Fl_Group.
  if (dynamic_cast<WidgetGroup const*>(&w) != nullptr) {
    line(os, depth, "Group", label, "", w);
  } else if (dynamic_cast<Fl_Window const*>(&w) != nullptr) {
    line(os, depth, "Window", label, "", w);
  } else {
    line(os, depth, group != nullptr ? "Fl_Group" : "Fl_Widget", label, "", w);
  }
  if (group == nullptr) return;
  for (int i = 0; i < group->children(); ++i) dump(os, *group->child(i), depth + 1);
}

}  // namespace

std::string widgetDump(Fl_Widget const& root) {
  std::ostringstream os;
  dump(os, root, 0);
  return os.str();
}

}  // namespace grafon
