/*
 * Links publishers and subscribers in both directions: each keeps a list of pointers to the other,
 * subscribe and unsubscribe change both lists, and each destructor takes the object off the other
 * side's lists. The three notify calls share one walk that calls receive() on the chosen
 * subscribers. A removal during a walk, even one made inside receive(), only nulls the entry, and
 * the list is compacted when the outermost walk ends.
 */
#include <tessik/PubSub.h>

#include <optional>
#include <typeinfo>

#include <tessik/Debug.h>
#include <tessik/Log.h>

namespace {

// The dynamic type's name, without the '*' some platforms put in front.
std::string typeName(std::type_info const& type) {
  char const* name = type.name();
  return name[0] == '*' ? name + 1 : name;
}

void const* address(void const* object) { return object; }

}  // namespace

// ---------------------------------------------------------------- Publisher

Publisher::~Publisher() {
  // Each subscriber forgets this publisher; this publisher's own list is then emptied without
  // calling back.
  for (Subscriber* subscriber : subscribers_)
    if (subscriber) subscriber->remove(*this);
  subscribers_.clear();
}

std::string Publisher::publisherId() const { return "publisher type " + typeName(typeid(*this)); }

void Publisher::notify() { walk(Walk::all, nullptr, "notify() "); }

void Publisher::notifyAllExcept(Subscriber const& exception) {
  walk(Walk::allExcept, &exception, "notifyAllExcept(const Subscriber& exception) ");
}

void Publisher::notifyOnly(Subscriber const& subscriber) {
  walk(Walk::only, &subscriber, "notifyOnly(const Subscriber& subscriber) ");
}

void Publisher::walk(Walk kind, Subscriber const* target, char const* entryText) {
  if (Debug::debugging("Publisher"))
    TLOG_S(INFO) << entryText << "was called for " << publisherId() << " (" << address(this) << ")\n";

  // Entries removed while a walk runs are nulled; the outermost walk compacts
  // the list when it ends, whichever way it ends.
  struct DepthGuard {
    Publisher& publisher;
    explicit DepthGuard(Publisher& p) : publisher(p) { ++publisher.walkDepth_; }
    ~DepthGuard() {
      // walkDepth_ counts nested walks, such as a receive() that notifies again; compacting at an
      // inner level would erase nodes an outer loop's iterator may point to.
      if (--publisher.walkDepth_ == 0) publisher.subscribers_.remove(nullptr);
    }
  } guard(*this);

  // The successor is taken only after receive() returns, so entries appended
  // meanwhile are reached in this walk.
  for (auto node = subscribers_.begin(); node != subscribers_.end(); ++node) {
    Subscriber* subscriber = *node;
    // Example: with A, B and C listed, B's receive() unsubscribes C, so C's entry is nulled,
    // skipped here, and dropped when the guard ends.
    if (!subscriber) continue;
    if (kind == Walk::allExcept && subscriber == target) continue;
    if (kind == Walk::only && subscriber != target) continue;
    if (Debug::debugging("Publisher"))
      TLOG_S(INFO) << "\tcalling receive() for " << subscriber->subscriberId() << " (" << address(subscriber)
                   << ")\n";
    subscriber->receive(*this);
    // Walk::only stops at the first match, so the trace below is reached only when the target is
    // not listed.
    if (kind == Walk::only) return;
  }
  if (kind == Walk::only && Debug::debugging("Publisher"))
    TLOG_S(INFO) << "\tfailed to find " << target->subscriberId() << " (" << address(target)
                 << ") on subscriber list\n";
}

void Publisher::add(Subscriber& subscriber) {
  // The Scope exists only while debugging, and its destructor closes the traced scope at either
  // return.
  std::optional<tlog::Scope> scope;
  if (Debug::debugging("Publisher")) {
    scope.emplace(tlog::Verbosity_INFO, __FILE__, __LINE__, "%s\n", __PRETTY_FUNCTION__);
    TLOG_S(INFO) << "Publisher::add(): " << subscriber.subscriberId() << " (" << address(&subscriber)
                 << ") will be added to " << publisherId() << " (" << address(this) << ")\n";
  }
  // Among non-null entries each subscriber appears at most once; a nulled entry never matches, so
  // a re-added subscriber is appended.
  for (Subscriber const* listed : subscribers_) {
    if (listed == &subscriber) {
      TLOG_S(WARNING) << "subscriber is already on the subcriber list";
      return;
    }
  }
  subscribers_.push_back(&subscriber);
}

void Publisher::remove(Subscriber const& subscriber) {
  // During a walk nulling keeps the running iterators valid; outside one the entry is erased at
  // once.
  if (walkDepth_ > 0) {
    for (Subscriber*& listed : subscribers_)
      if (listed == &subscriber) listed = nullptr;
  } else {
    subscribers_.remove(const_cast<Subscriber*>(&subscriber));
  }
}

std::vector<Subscriber*> Publisher::subscribers() const {
  std::vector<Subscriber*> result;
  for (Subscriber* subscriber : subscribers_)
    if (subscriber) result.push_back(subscriber);
  return result;
}

// --------------------------------------------------------------- Subscriber

Subscriber::~Subscriber() {
  // Each publisher drops this subscriber, by nulling if it is in the middle of a walk.
  for (Publisher* publisher : publishers_) publisher->remove(*this);
  publishers_.clear();
}

std::string Subscriber::subscriberId() const { return "subscriber type " + typeName(typeid(*this)); }

void Subscriber::subscribe(Publisher& publisher) {
  if (Debug::debugging("Subscriber"))
    TLOG_S(INFO) << "Subscriber::subscribe(): " << subscriberId() << " (" << address(this)
                 << ") will be subscribed to " << publisher.publisherId() << " (" << address(&publisher) << ")\n";
  publisher.add(*this);
  add(publisher);
}

void Subscriber::unsubscribe(Publisher& publisher) {
  if (Debug::debugging("Subscriber"))
    TLOG_S(INFO) << "Subscriber::unsubscribe(): " << subscriberId() << " (" << address(this)
                 << ") will be unsubscribed from " << publisher.publisherId() << " (" << address(&publisher) << ")\n";
  // This side goes first; the publisher then nulls or erases its entry depending on whether it is
  // walking.
  remove(publisher);
  publisher.remove(*this);
}

void Subscriber::add(Publisher& publisher) {
  std::optional<tlog::Scope> scope;
  if (Debug::debugging("Subscriber")) {
    scope.emplace(tlog::Verbosity_INFO, __FILE__, __LINE__, "%s\n", __PRETTY_FUNCTION__);
    TLOG_S(INFO) << "Subscriber::add(): " << publisher.publisherId() << " (" << address(&publisher)
                 << ") will be added to " << subscriberId() << " (" << address(this) << ")\n";
  }
  for (Publisher const* listed : publishers_) {
    if (listed == &publisher) {
      TLOG_S(WARNING) << "subscriber is already on the subcriber list";
      return;
    }
  }
  publishers_.push_back(&publisher);
}

// Erases every matching entry at once; unlike Publisher::remove it never nulls.
void Subscriber::remove(Publisher const& publisher) { publishers_.remove(const_cast<Publisher*>(&publisher)); }

std::vector<Publisher*> Subscriber::publishers() const { return {publishers_.begin(), publishers_.end()}; }
