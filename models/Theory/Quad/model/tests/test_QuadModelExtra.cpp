// The Quad model's extra object inside the host: the TORS box and the
// shock-point map it enrols, the starting values and names of its settings,
// the TORS scene it adds to the host's scene lists and the window it hands
// out, the model's refusal of a foreign law, its unlinking from the host's
// notifiers, and the wiring of the closest point and the correspondence to
// the transitional boundary lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <tessik/PubSub.h>
#include "concept/ClassShockPoint.h"
#include "framework/model/IOControl.h"
#include "framework/model/Nerin.h"
#include "grafon/SourceScene.h"
#include "model/QuadModel.h"
#include "model/QuadModelExtra.h"
#include "notifier/EchoSuppressor.h"
#include "notifier/tests/StreamCapture.h"
#include "space/SpaceType.h"
#include "tests/OtherLawModel.h"
#include "tors/QuadWaveManifold.h"

namespace {

using VecMat::DVec;

using MapFunction = void (*)(ClassShockPoint<2> const&, std::span<double>, ConsLaw<2> const&);

// "φ" is U+03C6, two bytes in UTF-8.
const std::string torsSpaceName = "TORS Quad wave manifold: (\xCF\x86, t, Y)-space";

template <class T>
std::string textOf(Notifier<T> const& notifier) {
  std::ostringstream os;
  os << notifier;
  return os.str();
}

void doNotMap(ClassShockPoint<2> const&, std::span<double>, ConsLaw<2> const&) {}

MapFunction enrolledMap(std::string const& name) {
  ShockPointMap const map = SpaceType::shockPointMap(name);
  MapFunction const* target = map.target<MapFunction>();
  return target == nullptr ? nullptr : *target;
}

class QuadExtra : public ::testing::Test {
 protected:
  QuadExtra() : host(model, io) {}

  QuadModel model;
  IOControl io;
  Nerin host;
};

TEST_F(QuadExtra, BuildsTheTORSBoxAndEnrolsItsShockPointMap) {
  // Whatever was enrolled under the name before is replaced.
  SpaceType::enrollShockPointMap(torsSpaceName, doNotMap);
  QuadModelExtra extra(host, io, model.law());

  Domain<3> const& box = extra.torsBox();
  EXPECT_EQ(box.lower(), (DVec<3>{0.0, -3.0, -5.0}));
  EXPECT_EQ(box.upper(), (DVec<3>{std::numbers::pi, 3.0, 5.0}));
  EXPECT_EQ(box.shape(), 0);

  EXPECT_EQ(extra.torsSpaceName(), torsSpaceName);
  EXPECT_EQ(extra.torsScene().space().name(), torsSpaceName);
  EXPECT_EQ(enrolledMap(torsSpaceName), &shockPointMap_ztY);
  // Byte for byte: the name with "phi" in ASCII is not enrolled.
  EXPECT_THROW(SpaceType::shockPointMap("TORS Quad wave manifold: (phi, t, Y)-space"), std::logic_error);

  WorkAreaNotifier<3>& workArea = extra.workAreaNotifier().notifier();
  EXPECT_EQ(textOf(workArea.lowerCorner()), "TORS WorkArea LowerLeft Corner: 3 0 -3 -5\n");
  EXPECT_EQ(textOf(workArea.upperCorner()), "TORS WorkArea UpperRight Corner: 3 3.14159 3 5\n");

  // The window's map sends the box onto [-1, 1]^3.
  grafon::Map const& map = extra.torsWindow().waveManifoldMap();
  for (auto const& [corner, image] : {std::pair{box.lower(), -1.0}, std::pair{box.upper(), 1.0}}) {
    double out[3];
    map.apply(corner.data_, out);
    for (double q : out) EXPECT_NEAR(q, image, 1e-15);
  }
}

TEST_F(QuadExtra, SettingsStartWithTheirValuesAndNames) {
  QuadModelExtra extra(host, io, model.law());
  const std::pair<std::string, std::string> expected[] = {
      {textOf(extra.paramsModeNotifier()), "Parameters Mode: Duke\n"},
      {textOf(extra.regionNotifier()), "Transitional Region: All\n"},
      {textOf(extra.linesProjectionNotifier()), "Trans. Boundary Lines Projection: Both\n"},
      {textOf(extra.linesAttributesNotifier()), "Trans. Boundary Lines Attributes: 11111\n"},
  };
  for (auto const& [text, want] : expected) EXPECT_EQ(text, want);
  EXPECT_EQ(static_cast<int>(extra.linesProjectionNotifier().values()[0]), 2);
}

TEST_F(QuadExtra, AddsTheTORSSceneToThreeHostListsOnEveryCall) {
  QuadModelExtra extra(host, io, model.law());
  grafon::SourceScene* tors = &extra.torsScene();
  ASSERT_EQ(&extra.torsWindow().sourceScene(), tors);
  grafon::SourceSceneRefList* grown[] = {&host.thirdSceneList(), &host.redrawSceneList(),
                                         &host.transLinesSceneList()};
  for (std::size_t calls = 1; calls <= 2; ++calls) {
    extra.addToSourceSceneRefLists();
    for (grafon::SourceSceneRefList* list : grown) {
      ASSERT_EQ(list->size(), 1 + calls);
      EXPECT_EQ(&(*list)[0], &host.sourceScene());
      for (std::size_t i = 1; i <= calls; ++i) EXPECT_EQ(&(*list)[i], tors);
    }
    EXPECT_EQ(host.sourceSceneList().size(), 1u);
  }
}

TEST_F(QuadExtra, AlwaysHandsOutTheTORSWindow) {
  QuadModelExtra extra(host, io, model.law());
  ModelExtra& base = extra;
  for (int call = 0; call < 2; ++call) {
    auto window = base.modelExtraView3dWindow();
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(&window->get(), static_cast<WaveManifoldPlotWindow*>(&extra.torsWindow()));
    EXPECT_EQ(window->get().windowClass(), 5);
    EXPECT_EQ(window->get().title(), torsSpaceName);
  }
  EXPECT_FALSE(base.modelExtraView2dWindow().has_value());

  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  base.startGUImessage();
  EXPECT_EQ(out.text() + err.text(), "");
}

// The model casts the host's law before it builds anything: a foreign law
// throws on every call, and nothing of an extra object appears (no
// subscriber of the host's notifiers, no scene in its lists, no map
// enrolled).
TEST_F(QuadExtra, TheModelRefusesAForeignLawAndBuildsNothing) {
  quadtest::OtherLawModel other;
  Nerin otherHost(other, io);
  HostSettings& s = otherHost.settings();
  const std::vector<Publisher*> notifiers = {&s.sense.notifier(), &s.axesLabelsToggles.notifier(),
                                             &s.rightAreaPlot.notifier(), &s.inputMode.notifier()};
  std::vector<std::size_t> before;
  for (Publisher* p : notifiers) before.push_back(p->subscribers().size());
  SpaceType::enrollShockPointMap(torsSpaceName, doNotMap);

  for (int call = 0; call < 2; ++call) EXPECT_THROW(model.modelExtra(otherHost, io), std::bad_cast);

  for (std::size_t i = 0; i < notifiers.size(); ++i) EXPECT_EQ(notifiers[i]->subscribers().size(), before[i]);
  EXPECT_EQ(otherHost.thirdSceneList().size(), 1u);
  EXPECT_EQ(enrolledMap(torsSpaceName), &doNotMap);

  // The model's own host still gets its object, once.
  ModelExtra& extra = model.modelExtra(host, io);
  EXPECT_EQ(&extra, &model.modelExtra(host, io));
  EXPECT_EQ(enrolledMap(torsSpaceName), &shockPointMap_ztY);
}

TEST_F(QuadExtra, DestructionUnlinksFromTheHostsNotifiers) {
  HostSettings& s = host.settings();
  const std::vector<Publisher*> notifiers = {&s.sense.notifier(), &s.axesLabelsToggles.notifier(),
                                             &s.rightAreaPlot.notifier(), &host.law().fluxParamsNotifier()};
  std::vector<std::size_t> before;
  for (Publisher* p : notifiers) before.push_back(p->subscribers().size());
  {
    QuadModelExtra extra(host, io, model.law());
    // The window follows the two window settings while it lives.
    EXPECT_GT(s.axesLabelsToggles.notifier().subscribers().size(), before[1]);
    EXPECT_GT(s.rightAreaPlot.notifier().subscribers().size(), before[2]);
  }
  EchoSuppressor quiet;
  StreamCapture err(std::cerr);
  for (std::size_t i = 0; i < notifiers.size(); ++i) {
    notifiers[i]->notify();
    EXPECT_EQ(notifiers[i]->subscribers().size(), before[i]);
  }
}

// A state of the lines as the searches see it: sense Forward and
// projection Both look at the right states (coordinates 2, 3).
DVec<2> rightState(ClassShockPoint<2> const& p) { return DVec<2>{p.coords.data_[2], p.coords.data_[3]}; }

// The closest point and the correspondence read the curves the lines hold
// at the time of their make: before the lines are made there is nothing to
// find, afterwards a state of the lines is found at distance zero.
TEST_F(QuadExtra, TheSearchesWorkOnTheLinesClassifiedCurves) {
  QuadModelExtra extra(host, io, model.law());
  EXPECT_EQ(extra.closestPoint().curves(), &extra.lines().classification().plCurve_);

  {
    StreamCapture err(std::cerr);
    extra.closestPoint().make();
    EXPECT_FALSE(extra.closestPoint().found());
    extra.correspondence().make();
    EXPECT_FALSE(extra.correspondence().ok());
  }

  extra.lines().make();
  auto const& curves = extra.lines().classification().plCurve_;
  ASSERT_FALSE(curves.empty());
  auto const& component = curves.front();
  ASSERT_GE(component.size(), 3u);
  ClassShockPoint<2> const& point = *std::next(component.begin(), component.size() / 2);
  DVec<2> const target = rightState(point);
  host.currentPoint() = target;

  extra.closestPoint().make();
  ASSERT_TRUE(extra.closestPoint().found());
  EXPECT_EQ(extra.closestPoint().minDistance(), 0.0);
  EXPECT_EQ(host.resultPoint(), target);

  extra.correspondence().make();
  ASSERT_TRUE(extra.correspondence().ok());
  EXPECT_FALSE(extra.correspondence().leftSide());
  ShockWaveRecord const& shock = extra.correspondence().shockWave();
  EXPECT_EQ(shock.secondState, target);
  EXPECT_EQ(shock.firstState, (DVec<2>{point.coords.data_[0], point.coords.data_[1]}));
  EXPECT_EQ(shock.shockSpeed, point.shockSpeed);
  // The other side of the chosen point corresponds to it.
  bool paired = false;
  for (DVec<2> const& state : extra.correspondence().correspondents())
    paired = paired || std::hypot(state.data_[0] - shock.firstState.data_[0],
                                  state.data_[1] - shock.firstState.data_[1]) <= 1e-12;
  EXPECT_TRUE(paired);
}

// The listeners of the extra object: what each draws into, its result and
// its echo.
TEST_F(QuadExtra, ListenersAreBoundToTheirResultsAndScenes) {
  QuadModelExtra extra(host, io, model.law());
  struct Case {
    char const* what;
    PointListener& listener;
    Result& result;
    grafon::SourceSceneRefList const* list;  // null: a list of its own with the host's source scene
    bool echo;
  };
  const Case cases[] = {
      {"closest point", extra.closestPointListener(), extra.closestPoint(), &host.transLinesSceneList(), true},
      {"correspondence", extra.correspondenceListener(), extra.correspondence(), &host.transLinesSceneList(), false},
      {"flow", extra.flowListener(), extra.flowCompound(), nullptr, false},
      {"second compound", extra.secondCompoundListener(), extra.secondCompound(), nullptr, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(&c.listener.result(), &c.result);
    EXPECT_EQ(c.listener.echo(), c.echo);
    EXPECT_EQ(&c.listener.point(), &host.currentPoint());
    EXPECT_EQ(&c.listener.viewMap(), &host.viewMap());
    EXPECT_EQ(&c.listener.inputMode(), &host.settings().inputMode.value());
    if (c.list != nullptr) {
      EXPECT_EQ(&c.listener.scenes(), c.list);
    } else {
      ASSERT_EQ(c.listener.scenes().size(), 1u);
      EXPECT_EQ(&c.listener.scenes()[0], &host.sourceScene());
    }
  }
  EXPECT_EQ(extra.closestPointListener().closest(), &extra.closestPoint());
}

}  // namespace
