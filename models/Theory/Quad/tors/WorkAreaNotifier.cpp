/*
 * Publishes changes to a work area's two corners. The notifier covers both corners as one
 * two-entry value, and each corner also has its own N-coordinate notifier. A coordinator
 * subscribed to all three recomputes the area's shape whenever any of them fires.
 */
#include "tors/WorkAreaNotifier.h"

#include <iostream>

#include <tessik/Debug.h>

template <std::size_t N>
WorkAreaNotifier<N>::WorkAreaCoordinator::WorkAreaCoordinator(WorkAreaNotifier& notifier) : notifier_(&notifier) {
  subscribe(notifier.lowerCorner_);
  subscribe(notifier.upperCorner_);
  subscribe(notifier);
}

template <std::size_t N>
WorkAreaNotifier<N>::WorkAreaCoordinator::~WorkAreaCoordinator() = default;

template <std::size_t N>
std::string WorkAreaNotifier<N>::WorkAreaCoordinator::subscriberId() const {
  return "WorkAreaCoordinator for " + notifier_->publisherId();
}

template <std::size_t N>
void WorkAreaNotifier<N>::WorkAreaCoordinator::receive(Publisher& publisher) {
  if (Debug::debugging("Coordinator")) {
    std::cerr << "WorkAreaCoordinator::receive(): " << subscriberId() << " called by " << publisher.publisherId()
              << "\n";
  }
  notifier_->area_.update_shape();
}

// coordinator_ is built last, so the corner notifiers it subscribes to already exist.
template <std::size_t N>
WorkAreaNotifier<N>::WorkAreaNotifier(std::string const& name, WorkArea<N>& area,
                                      std::vector<std::string> const& coordinateNames)
    : Notifier<VecMat::DVec<N>>(name, area.domain().corners().data(), 2, {"lower", "upper"}),
      area_(area),
      notifyResult_(*this),
      compound_({&area_, &notifyResult_}),
      lowerCorner_(name + " LowerLeft Corner", area.domain().lower().data_, N, coordinateNames),
      upperCorner_(name + " UpperRight Corner", area.domain().upper().data_, N, coordinateNames),
      coordinator_(*this) {}

template <std::size_t N>
WorkAreaNotifier<N>::~WorkAreaNotifier() = default;

template <std::size_t N>
void WorkAreaNotifier<N>::notify() {
  area_.update_shape();
  lowerCorner_.notify();
  upperCorner_.notify();
  Publisher::notify();
}

template <std::size_t N>
void WorkAreaNotifier<N>::notifyAllExcept(Subscriber const& exception) {
  // The same exception is passed to all three publishers, so the excluded subscriber hears from
  // none of them.
  area_.update_shape();
  lowerCorner_.notifyAllExcept(exception);
  upperCorner_.notifyAllExcept(exception);
  Publisher::notifyAllExcept(exception);
}

template class WorkAreaNotifier<3>;
