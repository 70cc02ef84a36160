// CompactListener2d: a view listener whose handling of a picked point is
// split into hooks that subclasses fill in.  After the event procedures it
// adds, in this order:
//   point_action()              the work to do once a point has been picked
//                               and written;
//   process_info(x, y, flag)    show information on the point at view
//                               coordinates (x, y);
//   delete_info()               take that information away;
//   set_point(x, y)             write a point without acting on it;
//   finish_action()             what follows point_action() (a point
//                               listener makes, draws and stores there);
//   echoCommand()               write the action as a command line.
// Every hook does nothing here.
#pragma once

#include "listeners/InsertableListener.h"

class CompactListener2d : public InsertableListener {
 public:
  using InsertableListener::InsertableListener;
  ~CompactListener2d() override;

  virtual void point_action();
  virtual void process_info(double x, double y, bool flag);
  virtual void delete_info();
  virtual void set_point(double x, double y);
  virtual void finish_action();
  virtual void echoCommand() const;
};
