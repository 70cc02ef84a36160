// WorkAreaNotifierBundle: the work-area notifier of the TORS view with its
// echo and the JSON subscribers of its two corner notifiers, built in this
// order: the WorkAreaNotifier<3>, the echo of the work area, the JSON report
// of the lower corner, the JSON report of the upper corner.
//
// The echo is the work area's own text form, "TORS WorkArea: 2 x0 y0 z0 x1
// y1 z1", the line of the command that sets both corners at once (checked
// as one box), so that an echoed run replays; it is written once per change,
// after the corners' subscribers ran.  Each corner notifier's subscribers
// run as coordinator, JSON; destruction runs the other way, so no link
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
        echo_(notifier_),
        lowerJSON_(notifier_.lowerCorner()),
        upperJSON_(notifier_.upperCorner()) {}
  WorkAreaNotifierBundle(WorkAreaNotifierBundle const&) = delete;
  WorkAreaNotifierBundle& operator=(WorkAreaNotifierBundle const&) = delete;

  WorkAreaNotifier<3>& notifier() { return notifier_; }
  WorkAreaNotifier<3> const& notifier() const { return notifier_; }

 private:
  WorkAreaNotifier<3> notifier_;
  NotifierInserter<VecMat::DVec<3>> echo_;
  NotifierJSON<double> lowerJSON_;
  NotifierJSON<double> upperJSON_;
};
