// WorkAreaNotifierBundle: the work-area notifier of the TORS view with the
// echo and JSON subscribers of its two corner notifiers, built in this
// order: the WorkAreaNotifier<3>, the echo of the lower corner, the echo of
// the upper corner, the JSON report of the lower corner, the JSON report of
// the upper corner.  Each corner notifier's subscribers therefore run as
// coordinator, echo, JSON; destruction runs the other way, so no link
// outlives the bundle.  Neither copied nor moved.
#pragma once

#include <string>
#include <vector>

#include "notifier/NotifierInserter.h"
#include "notifier/NotifierJSON.h"
#include "tors/WorkArea.h"
#include "tors/WorkAreaNotifier.h"

class WorkAreaNotifierBundle {
 public:
  WorkAreaNotifierBundle(std::string const& name, WorkArea<3>& area, std::vector<std::string> const& coordinateNames)
      : notifier_(name, area, coordinateNames),
        lowerEcho_(notifier_.lowerCorner()),
        upperEcho_(notifier_.upperCorner()),
        lowerJSON_(notifier_.lowerCorner()),
        upperJSON_(notifier_.upperCorner()) {}
  WorkAreaNotifierBundle(WorkAreaNotifierBundle const&) = delete;
  WorkAreaNotifierBundle& operator=(WorkAreaNotifierBundle const&) = delete;

  WorkAreaNotifier<3>& notifier() { return notifier_; }
  WorkAreaNotifier<3> const& notifier() const { return notifier_; }

 private:
  WorkAreaNotifier<3> notifier_;
  NotifierInserter<double> lowerEcho_;
  NotifierInserter<double> upperEcho_;
  NotifierJSON<double> lowerJSON_;
  NotifierJSON<double> upperJSON_;
};
