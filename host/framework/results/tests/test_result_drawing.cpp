// The host's defaults of the result bases and its drawing of results into
// source scenes: replacing draws leave one drawing per scene, views are
// told once per draw, a stored copy never takes its original's drawings
// out, and the host's result and redraw commands.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/commands/RedrawCommand.h"
#include "framework/commands/ResultCommand.h"
#include "grafon/SourceScene.h"
#include "grafon/Space.h"
#include "grafon/View2d.h"
#include "results/Result.h"
#include "scene/Handles.h"

namespace {

// Draws one point at (x, 0) in whatever space it is asked for.
class Dot : public Result {
 public:
  explicit Dot(double x) : x_(x) {}
  // Builds a 2-D point from a two-element array whatever the space, so these tests use only 2-D
  // spaces.
  grafon::GeomObj geomObj(grafon::Space const& space) const override {
    double const xy[2] = {x_, 0.0};
    return grafon::Point(space, xy);
  }
  // make and store record their calls so that the tests can check that a command runs make before
  // store(true).
  void make() override { calls.push_back("make"); }
  void store(bool flag) override { calls.push_back(flag ? "store(true)" : "store(false)"); }

  std::vector<std::string> calls;

 private:
  double x_;
};

class Drawing : public ::testing::Test {
 protected:
  // Each scene has a View2d that counts its redraws; viewA and viewB are declared after a and b,
  // so the scenes exist before the views take them. both lists a, then b.
  Drawing() : a(grafon::Space("A state space", 2)), b(grafon::Space("B state space", 2)), viewA(a), viewB(b) {
    both.push_back(a);
    both.push_back(b);
  }

  grafon::SourceScene a;
  grafon::SourceScene b;
  grafon::View2d viewA;
  grafon::View2d viewB;
  grafon::SourceSceneRefList both;
};

// The second replacing draw removes the first drawing from each scene, and each draw notifies each
// view once. A draw without replace then adds a second drawing, and a replacing draw on a alone
// removes both of a's drawings but leaves b's two.
TEST_F(Drawing, AReplacingDrawLeavesOneDrawingPerSceneAndTellsEachViewOnce) {
  Dot dot(1.0);
  dot.draw(both, true);
  dot.draw(both, true);
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 1u);
  EXPECT_EQ(viewA.redrawCount(), 2u);
  EXPECT_EQ(viewB.redrawCount(), 2u);

  dot.draw(both, false);
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(b.size(), 2u);
  dot.draw(grafon::SourceSceneRefList(a), true);
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 2u);
}

// addTo only records the scenes it changed; render notifies each of them and then empties the
// list, so a second render has nothing to tell.
TEST_F(Drawing, AddToChangesScenesQuietlyUntilRender) {
  Dot dot(1.0);
  dot.addTo(both, true);
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(viewA.redrawCount(), 0u);
  EXPECT_EQ(dot.changedScenes().size(), 2u);
  dot.render();
  EXPECT_EQ(viewA.redrawCount(), 1u);
  EXPECT_EQ(viewB.redrawCount(), 1u);
  dot.render();
  EXPECT_EQ(viewA.redrawCount(), 1u);
}

// Both drawings in a are removed before any is added, so the count stays at 2, and a is notified
// once per draw because markChanged keeps each scene only once.
TEST_F(Drawing, ASceneListedTwiceGetsTwoDrawings) {
  grafon::SourceSceneRefList twice(a);
  twice.push_back(a);
  Dot dot(1.0);
  dot.draw(twice, true);
  dot.draw(twice, true);
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(viewA.redrawCount(), 2u);
}

// The copy's replacing draw on a forgets the inherited entry for a, whose owner is the original,
// without removing that object from a. The original's own replacing draw then removes only its own
// objects: a keeps the copy's drawing plus a new one, and b has one.
TEST_F(Drawing, AStoredCopyNeverTakesOutItsOriginalsDrawings) {
  Dot original(1.0);
  original.draw(both, true);
  const grafon::GeomObj drawn = a.members().front();

  Dot copy(original);
  EXPECT_EQ(copy.drawings().size(), 2u);  // carried over, element by element
  copy.draw(grafon::SourceSceneRefList(a), true);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a.members().front().actual(), drawn.actual());

  original.draw(both, true);
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(b.size(), 1u);
}

// The default geomObj returns an empty GeomObj, so addTo skips every scene and records nothing for
// render to notify.
TEST_F(Drawing, NothingToDrawLeavesTheScenesAlone) {
  Result nothing;
  nothing.draw(both, true);
  EXPECT_EQ(a.size(), 0u);
  EXPECT_EQ(viewA.redrawCount(), 0u);
  EXPECT_TRUE(nothing.drawings().empty());
}

// The command keeps the scene list it was given by reference, so that list must outlive the
// command. viewA reaches 2 because of the result command's draw followed by the redraw.
TEST_F(Drawing, ResultCommandMakesDrawsAndStoresRedrawCommandOnlyDraws) {
  Dot dot(1.0);
  ResultCommand onList(both, dot);
  EXPECT_EQ(&onList.scenes(), &both);
  onList.execute(" ignored");
  EXPECT_EQ(dot.calls, (std::vector<std::string>{"make", "store(true)"}));
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 1u);

  dot.calls.clear();
  RedrawCommand redraw(a, dot);
  ASSERT_EQ(redraw.scenes().size(), 1u);
  EXPECT_EQ(&redraw.scenes()[0], &a);
  redraw.execute("");
  EXPECT_TRUE(dot.calls.empty());
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(viewA.redrawCount(), 2u);

  ResultCommand onScene(b, dot);
  onScene.execute("");
  EXPECT_EQ(dot.calls, (std::vector<std::string>{"make", "store(true)"}));
  EXPECT_EQ(b.size(), 1u);
}

// By default insert writes the name and a newline, extract consumes nothing, and outputStyle is a
// single shared int that starts at 0.
TEST(ResultDefaults, TextFormsAndNoOps) {
  Result result;
  std::ostringstream text, matlab;
  result.insert(text);
  result.insertMatlab(matlab);
  EXPECT_EQ(text.str(), "Result\n");
  EXPECT_EQ(matlab.str(), "%% Result\n");

  std::istringstream input("Result:\n1 2 3\n");
  result.extract(input);
  EXPECT_EQ(input.tellg(), 0);
  result.make();
  result.store(true);
  EXPECT_FALSE(result.geomObj(grafon::Space("Quad state space: (u, v)-space", 2)).has_actual());

  EXPECT_EQ(Makeable::outputStyle(), 0);
  EXPECT_EQ(&Makeable::outputStyle(), &Makeable::outputStyle());
}

}  // namespace
