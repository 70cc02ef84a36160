// WorkAreaNotifier<N>: the notifier of a work area, named by its
// constructor's name ("TORS WorkArea"), over the box's two corners (two
// vectors, element names "lower" and "upper"), with a notifier for each
// corner's coordinates and a coordinator that keeps the box's shape up to
// date.
//
// Members, built in this order:
//   the work area (a reference);
//   a NotifyResult on this notifier, and the compound {work area, notify
//     result}: making the compound makes the work area (nothing) and then
//     notifies this notifier, which is how a command that has written the
//     corners shows the change;
//   the lower-corner notifier, name + " LowerLeft Corner", and the
//     upper-corner notifier, name + " UpperRight Corner": N doubles each
//     (the corner's coordinates), the coordinate names as element names;
//   the coordinator, which subscribes to the lower-corner notifier, the
//     upper-corner notifier and this notifier, in that order.
//
// notify(): the work area's update_shape(); notify() of the lower-corner
// notifier, then of the upper-corner notifier; then the notification of this
// notifier's own subscribers (the coordinator first).  notifyAllExcept(s)
// does the same with notifyAllExcept(s) at each of the three notifications.
// So the shape is up to date before any subscriber runs.
//
// The coordinator's receive(publisher): with the debug name "Coordinator"
// set it writes to standard error
//     WorkAreaCoordinator::receive(): <its subscriberId()> called by <publisher's publisherId()>
// and then runs update_shape(); its subscriberId() is
// "WorkAreaCoordinator for " + this notifier's publisherId().  So changing a
// corner notifier alone (through a command on it) also updates the shape.
//
// The work area (and its box) must outlive the notifier, which stays where
// it was built.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <tessik/PubSub.h>
#include "model/CompoundResult.h"
#include "model/NotifyResult.h"
#include "notifier/Notifier.h"
#include "numerics/vecmat/FixedVector.h"
#include "tors/WorkArea.h"

template <std::size_t N>
class WorkAreaNotifier : public Notifier<VecMat::DVec<N>> {
 public:
  class WorkAreaCoordinator : public Subscriber {
   public:
    explicit WorkAreaCoordinator(WorkAreaNotifier& notifier);
    WorkAreaCoordinator(WorkAreaCoordinator const&) = delete;
    WorkAreaCoordinator& operator=(WorkAreaCoordinator const&) = delete;
    ~WorkAreaCoordinator() override;

    std::string subscriberId() const override;
    void receive(Publisher& publisher) override;

   private:
    WorkAreaNotifier* notifier_;
  };

  WorkAreaNotifier(std::string const& name, WorkArea<N>& area, std::vector<std::string> const& coordinateNames);
  WorkAreaNotifier(WorkAreaNotifier const&) = delete;
  WorkAreaNotifier& operator=(WorkAreaNotifier const&) = delete;
  ~WorkAreaNotifier() override;

  void notify() override;
  void notifyAllExcept(Subscriber const& exception) override;

  WorkArea<N>& area() const { return area_; }
  NotifyResult& notifyResult() { return notifyResult_; }
  CompoundResult& compound() { return compound_; }
  Notifier<double>& lowerCorner() { return lowerCorner_; }
  Notifier<double>& upperCorner() { return upperCorner_; }
  WorkAreaCoordinator& coordinator() { return coordinator_; }

 private:
  WorkArea<N>& area_;
  NotifyResult notifyResult_;
  CompoundResult compound_;
  Notifier<double> lowerCorner_;
  Notifier<double> upperCorner_;
  WorkAreaCoordinator coordinator_;
};

extern template class WorkAreaNotifier<3>;
