// NoCurrentGroup: while it lives, Fl_Group::current() is null, so FLTK adds
// the widgets made meanwhile to no group by itself; when it ends it sets
// the current group it was given (by default the one it found).  The
// toolkit's widgets are always added to their groups explicitly.
#pragma once

#include <FL/Fl_Group.H>

namespace grafon {

class NoCurrentGroup {
 public:
  NoCurrentGroup() : NoCurrentGroup(Fl_Group::current()) {}
  explicit NoCurrentGroup(Fl_Group* restore) : restore_(restore) { Fl_Group::current(nullptr); }
  NoCurrentGroup(NoCurrentGroup const&) = delete;
  NoCurrentGroup& operator=(NoCurrentGroup const&) = delete;
  ~NoCurrentGroup() { Fl_Group::current(restore_); }

 private:
  Fl_Group* restore_;
};

}  // namespace grafon
