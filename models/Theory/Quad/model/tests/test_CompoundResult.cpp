// Compound and notify results: a compound makes and stores its members once
// each in list order and draws one scene of the members that have something
// to draw (an empty scene counts, a handle without an object does not); a
// notify result makes by the publisher's own notify().
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <tessik/PubSub.h>
#include "closest/ClassShockClosestPoint.h"
#include "framework/classification/SecBifClassification.h"
#include "framework/state/CurrentStateSpeed.h"
#include "grafon/SourceScene.h"
#include "model/CompoundResult.h"
#include "model/NotifyResult.h"
#include "results/Table.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"
#include "tests/LociTestSupport.h"

namespace {

using Log = std::vector<std::string>;
using Vec = VecMat::DVec<2>;

// Logs make and store under its name; a store(true) appends to the result
// table as a locus does.
class Recorder : public Result {
 public:
  // The log is held by reference, so it must outlive the recorder and every copy of it that
  // store(true) puts in the table.
  Recorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  std::string const& name() const override { return name_; }
  void make() override { log_.push_back(name_ + " make"); }
  void store(bool flag) override {
    log_.push_back(name_ + (flag ? " store(true)" : " store(false)"));
    // Each store(true) appends one entry under the recorder's name, and store(false) appends none.
    // The stored copy shares the same log.
    if (flag) Table<GeomRepresentable>::insert(name_, std::make_shared<Recorder>(*this));
  }

 private:
  std::string name_;
  Log& log_;
};

// Draws a single point at (x, y) in whichever space it is asked for.
class Dot : public Result {
 public:
  Dot(double x, double y) : xy_{x, y} {}
  grafon::GeomObj geomObj(grafon::Space const& space) const override { return grafon::Point(space, xy_); }

 private:
  double xy_[2];
};

// Its object is a scene with no members, which still counts as something to draw. A default
// Result, by contrast, gives a handle without an object.
class EmptyScene : public Result {
 public:
  grafon::GeomObj geomObj(grafon::Space const& space) const override { return grafon::Scene(space); }
};

// The one two-dimensional space the tests draw in. The compound's scene is checked to take this
// space.
grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);

TEST(CompoundResult, DrawsOneSceneOfTheMembersThatHaveAnObject) {
  Dot first(1, 2), last(3, 4);
  Result nothing;
  EmptyScene empty;
  // There are four members, but `nothing` has no object, so the scene should hold three: first,
  // the empty scene and last, in list order.
  CompoundResult compound{&first, &nothing, &empty, &last};
  EXPECT_EQ(compound.name(), "Compound Result");
  EXPECT_EQ(compound.search_string(), "Compound Result:");

  grafon::Scene const scene = locitest::sceneOf(compound.geomObj(stateSpace));
  EXPECT_EQ(scene.space().name(), stateSpace.name());
  ASSERT_EQ(scene.size(), 3u);
  auto member = scene.members().begin();
  grafon::Point const p1 = locitest::as<grafon::Point, grafon::ActualPoint>(*member++);
  grafon::Scene const inner = locitest::sceneOf(*member++);
  grafon::Point const p2 = locitest::as<grafon::Point, grafon::ActualPoint>(*member++);
  EXPECT_EQ(p1.coord(0), 1.0);
  EXPECT_EQ(p1.coord(1), 2.0);
  EXPECT_EQ(inner.size(), 0u);
  EXPECT_EQ(p2.coord(0), 3.0);
  EXPECT_EQ(p2.coord(1), 4.0);

  // Members with nothing to draw leave an empty scene, which is drawn.
  CompoundResult blank{&nothing};
  // A compound whose only member has nothing to draw still adds one empty scene to the source, so
  // the source's size goes from 0 to 1.
  grafon::SourceScene source(stateSpace);
  blank.draw(grafon::SourceSceneRefList(source), true);
  ASSERT_EQ(source.size(), 1u);
  EXPECT_EQ(locitest::sceneOf(source.members().front()).size(), 0u);
}

TEST(CompoundResult, MakesAndStoresEachMemberOnceInListOrder) {
  Log log;
  Recorder a("A", log), b("B", log);
  CompoundResult compound{&a, &b};
  // The table is static and keeps entries from earlier tests, so the count is taken first and the
  // check is relative to it.
  std::size_t const entries = Table<GeomRepresentable>::tableList().size();
  compound.make();
  compound.store(true);
  compound.store(false);
  // Each call runs through all members before the next call starts, so both makes come before any
  // store.
  EXPECT_EQ(log, (Log{"A make", "B make", "A store(true)", "B store(true)", "A store(false)", "B store(false)"}));
  // Only the two store(true) calls add entries, in list order, so "A" is second to last and "B" is
  // last.
  ASSERT_EQ(Table<GeomRepresentable>::tableList().size(), entries + 2);
  EXPECT_EQ(std::prev(Table<GeomRepresentable>::tableList().end(), 2)->first, "A");
  EXPECT_EQ(Table<GeomRepresentable>::tableList().back().first, "B");
}

TEST(CompoundResult, AClosestPointMemberOnlySetsTheCurrentState) {
  locitest::Settings settings;
  // One curve of two points, with coords (x, 0, x, 0) and shock speed 2x for x = 0 and x = 1.
  std::list<std::list<ClassShockPoint<2>>> curves(1);
  for (double const x : {0.0, 1.0}) {
    ClassShockPoint<2> p;
    p.coords = VecMat::DVec<4>{x, 0.0, x, 0.0};
    p.shockSpeed = 2 * x;
    curves.front().push_back(p);
  }
  Vec target{0.25, 1.0}, result{};
  Sense sense = Sense::Forward;
  Projection projection = Projection::Left;
  ClassShockClosestPoint<SecBifClassification> closest("Transitional Boundary Lines", &curves, settings.scales,
                                                       target, result, sense, projection);
  Log log;
  Recorder locus("locus", log);
  CompoundResult compound{&closest, &locus};
  std::size_t const entries = Table<GeomRepresentable>::tableList().size();
  compound.make();
  compound.store(true);
  // The closest-point member adds nothing to the log or the table. Only the locus's make and store
  // show up, and the table grows by one.
  EXPECT_EQ(log, (Log{"locus make", "locus store(true)"}));
  EXPECT_EQ(Table<GeomRepresentable>::tableList().size(), entries + 1);
  auto const& values = CurrentStateSpeed<2>::currentStateSpeedNotifier().values();
  EXPECT_EQ(values[0], 0.25);
  EXPECT_EQ(values[1], 0.0);
  // The speeds run from 0 at u = 0 to 2 at u = 1, so at u = 0.25 the interpolated speed is 2 ×
  // 0.25 = 0.5.
  EXPECT_EQ(values[2], 0.5);  // the speed interpolated at u = 0.25
}

// Counts its own notify() calls, then forwards to the base class so subscribers still receive the
// notice.
class Counting : public Publisher {
 public:
  void notify() override {
    ++notifications;
    Publisher::notify();
  }
  int notifications = 0;
};

class Listener : public Subscriber {
 public:
  void receive(Publisher&) override { ++received; }
  int received = 0;
};

TEST(NotifyResult, MakeRunsThePublishersOwnNotify) {
  Counting publisher;
  Listener listener;
  listener.subscribe(publisher);
  NotifyResult result(publisher);
  EXPECT_EQ(result.name(), "Notify Result");
  EXPECT_EQ(&result.publisher(), &publisher);
  result.make();
  result.make();
  // Two makes give two counted notifications and two receipts, which shows that make goes through
  // the override.
  EXPECT_EQ(publisher.notifications, 2);
  EXPECT_EQ(listener.received, 2);
  // store(true) does not notify, since the count stays at 2. The result's object is a handle with
  // nothing in it.
  result.store(true);
  EXPECT_EQ(publisher.notifications, 2);
  EXPECT_FALSE(result.geomObj(stateSpace).has_actual());
}

}  // namespace
