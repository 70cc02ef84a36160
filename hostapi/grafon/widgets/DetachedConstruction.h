// DetachedConstruction: the first base of a toolkit class that is an
// Fl_Group.  It takes Fl_Group::current() away before the Fl_Group base is
// built, so that FLTK does not add the new group to whatever group is
// current then (possibly a stale one), and keeps it: the constructor of the
// class ends by setting it again (NoCurrentGroup with outerCurrentGroup()),
// undoing the begin() that Fl_Group's constructor does.
#pragma once

#include <FL/Fl_Group.H>

namespace grafon {

class DetachedConstruction {
 protected:
  DetachedConstruction() : outer_(Fl_Group::current()) { Fl_Group::current(nullptr); }
  ~DetachedConstruction() = default;
  DetachedConstruction(DetachedConstruction const&) = delete;
  DetachedConstruction& operator=(DetachedConstruction const&) = delete;

  // The current group found before construction.
  Fl_Group* outerCurrentGroup() const { return outer_; }

 private:
  Fl_Group* outer_;
};

}  // namespace grafon
