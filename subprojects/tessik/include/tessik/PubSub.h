// Publish/subscribe: a Publisher keeps the ordered list of its subscribers and
// calls their receive(); a Subscriber keeps the list of its publishers, so that
// either side unlinks itself from the other when it is destroyed.
//
// Invariant kept by subscribe/unsubscribe and both destructors: S is in P's
// list exactly when P is in S's list; no list holds an entry twice.  Identity
// is the object's address.
//
// A notification walk reads the successor of a node only after the node's
// receive() has returned, so a subscriber appended during the walk is called
// later in the same walk and a not-yet-called subscriber removed during it is
// not called.  Removals during a walk leave a null entry that the walk skips
// and that is compacted away when the outermost walk of that publisher ends,
// so a receive() may unsubscribe or destroy any subscriber, itself included.
//
// Copies start unlinked: a copied publisher has no subscribers and a copied
// subscriber no publishers.
#pragma once

#include <list>
#include <string>
#include <vector>

class Subscriber;

class Publisher {
 public:
  Publisher() = default;
  Publisher(Publisher const&) noexcept {}
  Publisher& operator=(Publisher const&) noexcept { return *this; }
  virtual ~Publisher();

  virtual std::string publisherId() const;
  virtual void notify();
  virtual void notifyAllExcept(Subscriber const& exception);
  virtual void notifyOnly(Subscriber const& subscriber);

  void add(Subscriber& subscriber);
  void remove(Subscriber const& subscriber);

  // The subscribers in list order.
  std::vector<Subscriber*> subscribers() const;

 private:
  enum class Walk { all, allExcept, only };
  void walk(Walk kind, Subscriber const* target, char const* entryText);

  std::list<Subscriber*> subscribers_;
  int walkDepth_ = 0;
};

class Subscriber {
 public:
  Subscriber() = default;
  Subscriber(Subscriber const&) noexcept {}
  Subscriber& operator=(Subscriber const&) noexcept { return *this; }
  virtual ~Subscriber();

  virtual std::string subscriberId() const;
  virtual void receive(Publisher& publisher) = 0;

  void subscribe(Publisher& publisher);
  void unsubscribe(Publisher& publisher);
  void add(Publisher& publisher);
  void remove(Publisher const& publisher);

  // The publishers in list order.
  std::vector<Publisher*> publishers() const;

 private:
  std::list<Publisher*> publishers_;
};
