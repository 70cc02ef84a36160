// Scene-object handles: spaces,
// copy-on-write, mapped copies, distance and nearest-point queries, the
// stderr dumps, the null handle, bounds and argument checks, names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <list>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "grafon/ActualAxes.h"
#include "grafon/Map.h"
#include "grafon/Nearest.h"
#include "grafon/TextLayout.h"
#include "notifier/tests/StreamCapture.h"
#include "scene/ActualObjects.h"
#include "scene/CurvePolyline.h"
#include "scene/Handles.h"

using namespace grafon;

namespace {

// y = A x + b from an M-dimensional domain to an R-dimensional range,
// written out by hand so that the tests can compute the image
// independently.
class AffineMap : public Map {
 public:
  // a is row-major with R rows of M entries and b has R entries; nothing checks these sizes.
  AffineMap(Space domain, Space range, std::vector<double> a, std::vector<double> b)
      : Map(std::move(domain), std::move(range)), a_(std::move(a)), b_(std::move(b)) {}

  // Computes out[i] = b[i] + sum over j of a[i*M + j] * in[j]. With affine23, row 0 is (2, -1) and
  // b[0] = 1, so (1, 2) gives 2 - 2 + 1 = 1. ASSERT_* works only in a void function; on a size
  // mismatch it records a failure and returns, leaving out unwritten.
  void apply(std::span<double const> in, std::span<double> out) const override {
    const std::size_t m = static_cast<std::size_t>(domain().dimension());
    const std::size_t r = static_cast<std::size_t>(range().dimension());
    ASSERT_EQ(in.size(), m);
    ASSERT_EQ(out.size(), r);
    for (std::size_t i = 0; i < r; ++i) {
      double s = b_[i];
      for (std::size_t j = 0; j < m; ++j) s += a_[i * m + j] * in[j];
      out[i] = s;
    }
  }

  // A fresh vector of the range dimension, so a test can compare a mapped object's coordinates
  // with the map applied separately.
  std::vector<double> image(std::span<double const> x) const {
    std::vector<double> y(static_cast<std::size_t>(range().dimension()));
    apply(x, y);
    return y;
  }

 private:
  std::vector<double> a_;
  std::vector<double> b_;
};

// The two test spaces differ in name and dimension, so neither equals the other.
const Space S2("test state space: (u, v)-space", 2);
const Space S3("test wave manifold: (u, v, s)-space", 3);

// S2 -> S3: (u, v) -> (2u - v + 1, 0.5u + 3v - 2, u + v).
AffineMap affine23() { return AffineMap(S2, S3, {2, -1, 0.5, 3, 1, 1}, {1, -2, 0}); }

// Fills the polyline one vertex() call at a time. The vertex count is the number of rows, and a
// row shorter than the dimension leaves the remaining coordinates at 0.
Polyline polyline(Space const& space, std::vector<std::vector<double>> const& vertices) {
  Polyline p(space, vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i)
    for (std::size_t k = 0; k < vertices[i].size(); ++k) p.vertex(i)[k] = vertices[i][k];
  return p;
}

// Compares what() exactly and accepts any std::exception; if f returns normally, a failure is
// recorded.
template <class F>
void expectThrowWithText(F&& f, std::string const& text) {
  try {
    f();
    ADD_FAILURE() << "no exception, expected \"" << text << "\"";
  } catch (std::exception const& e) {
    EXPECT_EQ(std::string(e.what()), text);
  }
}

}  // namespace

// ---- spaces

TEST(Space, EqualityTable) {
  // Equality goes by name and dimension, while same_record tells a copy of a Space apart from a
  // separately built one.
  const Space a("state space", 2);
  const Space a2("state space", 2);  // built separately
  const Space b("state space", 3);
  const Space c("other space", 2);
  const Space a3 = a;  // shares the record
  EXPECT_TRUE(a == a2);
  EXPECT_FALSE(a.same_record(a2));
  EXPECT_TRUE(a == a3);
  EXPECT_TRUE(a.same_record(a3));
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_FALSE(b == c);
  EXPECT_TRUE(a != b);
  EXPECT_EQ(a.name(), "state space");
  EXPECT_EQ(b.dimension(), 3);
  // A negative dimension is rejected when the space is built.
  EXPECT_THROW(Space("bad", -1), std::invalid_argument);
}

// ---- copy-on-write

TEST(CopyOnWrite, CopySharesAndAVertexChangeThroughTheCopyDetaches) {
  Polyline first = polyline(S2, {{0, 0}, {1, 2}, {3, 4}});
  Polyline second = first;
  EXPECT_EQ(first.actual(), second.actual());
  // vertex() on the shared second handle detaches it before the write, so first keeps the old
  // values.
  second.vertex(1)[0] = 10.0;
  EXPECT_NE(first.actual(), second.actual());
  EXPECT_EQ(first.vertex(1)[0], 1.0);
  // as_const calls the const overload, which never detaches.
  EXPECT_EQ(std::as_const(first).vertex(1)[1], 2.0);
  EXPECT_EQ(second.vertex(1)[0], 10.0);
  EXPECT_EQ(second.vertex(2)[1], 4.0);
}

TEST(CopyOnWrite, ASoleOwnerChangesInPlace) {
  Polyline p(S2, 2);
  // The raw address is kept to show that none of the writes below cloned a sole owner.
  ActualGeomObj const* before = p.actual().get();
  p.vertex(0)[0] = 1.0;
  // Index 3 is vertex 1, coordinate 1 when d = 2, which is why vertex(1)[1] reads 2.0 afterwards.
  p.coords()[3] = 2.0;
  p.color() = Color::CYAN;
  p.attributes().emplace_back(4);
  EXPECT_EQ(p.actual().get(), before);
  EXPECT_EQ(p.vertex(1)[1], 2.0);
}

TEST(CopyOnWrite, ConstAccessDoesNotDetach) {
  Polyline p(S2, 2);
  // All reads below go through the const handle q, so p and q must still share one object at the
  // end.
  const Polyline q = p;
  EXPECT_EQ(q.vertex(1)[0], 0.0);
  EXPECT_EQ(q.coords().size(), 4u);
  // A new object's colour reads FOREGROUND until it is set.
  EXPECT_EQ(q.color(), Color::FOREGROUND);
  EXPECT_EQ(q.attributes().size(), 0u);
  EXPECT_EQ(p.actual(), q.actual());
}

// For each handle type, setting a colour through a copy detaches that copy and marks only the
// copy's colour.
TEST(CopyOnWrite, EveryColourSetterDetachesAndMarksTheColour) {
  Point pt(S2);
  Point pt2 = pt;
  pt2.color() = Color::YELLOW;
  EXPECT_NE(pt.actual(), pt2.actual());
  EXPECT_EQ(std::as_const(pt).color(), Color::FOREGROUND);
  // pt's object was never marked, because pt2 detached before marking its own clone.
  EXPECT_FALSE(static_cast<ActualPoint const&>(*pt.actual()).color_set());
  EXPECT_TRUE(static_cast<ActualPoint const&>(*pt2.actual()).color_set());

  Polyline pl(S2, 1);
  Polyline pl2 = pl;
  pl2.color() = Color::SALMON;
  EXPECT_NE(pl.actual(), pl2.actual());
  EXPECT_EQ(std::as_const(pl).color(), Color::FOREGROUND);

  Polygon pg(S2, 3);
  Polygon pg2 = pg;
  pg2.edge_color() = Color::CORAL;
  EXPECT_NE(pg.actual(), pg2.actual());
  // pg3 starts as a copy of pg2, which already has its edge colour, so after the fill setter
  // detaches pg3, its clone keeps the edge colour.
  Polygon pg3 = pg2;
  pg3.fill_color() = Color::MAGENTA;
  EXPECT_NE(pg3.actual(), pg2.actual());
  EXPECT_EQ(std::as_const(pg2).fill_color(), Color::FOREGROUND);
  EXPECT_EQ(std::as_const(pg3).fill_color(), Color::MAGENTA);
  EXPECT_EQ(std::as_const(pg3).edge_color(), Color::CORAL);
  // The fill colour lives in slot 2 of the actual polygon.
  EXPECT_EQ(static_cast<ActualPolygon const&>(*pg3.actual()).color(2), Color::MAGENTA);

  Text t(S2, "label", GUI::default_textsize, 0);
  Text t2 = t;
  t2.color() = Color::DARKORANGE;
  EXPECT_NE(t.actual(), t2.actual());
  EXPECT_EQ(std::as_const(t).color(), Color::FOREGROUND);
}

TEST(CopyOnWrite, AddOnASharedMultiPolylineLeavesTheOtherHandlesList) {
  MultiPolyline m(S2);
  // A new multipolyline starts with its changed flag false.
  EXPECT_FALSE(static_cast<ActualMultiPolyline const&>(*m.actual()).changed());
  m.add(Polyline(S2, 2));
  MultiPolyline copy = m;
  // add detaches copy first, so m keeps its single member.
  copy.add(Polyline(S2, 3));
  EXPECT_EQ(m.size(), 1u);
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_TRUE(static_cast<ActualMultiPolyline const&>(*copy.actual()).changed());
  // The members themselves are shared by the two lists.
  EXPECT_EQ(m.polylines().front().actual(), copy.polylines().front().actual());
}

TEST(CopyOnWrite, AnAddedPolylineIsNotChangedThroughTheCallersHandle) {
  MultiPolyline m(S2);
  Polyline p = polyline(S2, {{1, 1}, {2, 2}});
  m.add(p);
  // m's list holds a copy of p's handle, so this write detaches p and the member keeps 1.0.
  p.vertex(0)[0] = 99.0;
  EXPECT_EQ(m.polylines().front().vertex(0)[0], 1.0);
}

TEST(CopyOnWrite, ClonesKeepTheAttributeList) {
  // A copied, styled handle keeps its styles when changed.
  Polyline p(S2, 2);
  // Attribute code 4 is an arbitrary marker used to check that the list survives the clone.
  p.attributes().emplace_back(4);
  Polyline q = p;
  q.vertex(0)[0] = 1.0;
  ASSERT_NE(p.actual(), q.actual());
  ASSERT_EQ(q.attributes().size(), 1u);
  EXPECT_EQ(q.attributes().front().code(), 4);

  MultiPolyline m(S2);
  m.attributes().emplace_back(2);
  MultiPolyline m2 = m;
  m2.add(Polyline(S2, 1));
  ASSERT_EQ(m2.attributes().size(), 1u);
  EXPECT_EQ(m2.attributes().front().code(), 2);

  Scene s(S2);
  s.attributes().emplace_back(3);
  Scene s2 = s;
  // Scene's add detaches first, so s2 gets a clone and the clone must keep the attribute list.
  s2.add(Point(S2));
  ASSERT_NE(s.actual(), s2.actual());
  ASSERT_EQ(s2.attributes().size(), 1u);
  EXPECT_EQ(s2.attributes().front().code(), 3);
}

TEST(CopyOnWrite, AttributesThroughASharedHandleDetach) {
  Polyline p(S2, 2);
  Polyline q = p;
  q.attributes().emplace_back(0);
  EXPECT_EQ(p.attributes().size(), 0u);
  EXPECT_EQ(q.attributes().size(), 1u);
}

TEST(CopyOnWrite, SceneAndMultiPolylineClonesShareMembersAndResetHostFields) {
  Scene s(S2);
  s.add(Point(S2));
  s.add(Polyline(S2, 2));
  // Two adds make two changes on the scene.
  ASSERT_EQ(s.actual_scene().changes(), 2);
  s.actual_scene().set_highlighted(1);
  // Cloning the actual scene directly resets changes to 0 and highlighted to -1, while the members
  // stay shared with the original.
  auto const clone = std::static_pointer_cast<ActualScene>(s.actual()->clone());
  EXPECT_EQ(clone->changes(), 0);
  EXPECT_EQ(clone->highlighted(), -1);
  ASSERT_EQ(clone->members().size(), 2u);
  EXPECT_EQ(clone->members().front().actual(), s.members().front().actual());

  MultiPolyline m(S2);
  m.add(Polyline(S2, 2));
  auto& am = static_cast<ActualMultiPolyline&>(*m.actual());
  // The flag is cleared first, to show that a clone sets it again and starts with empty work
  // buffers.
  am.set_changed(false);
  auto const mc = std::static_pointer_cast<ActualMultiPolyline>(am.clone());
  EXPECT_TRUE(mc->changed());
  EXPECT_TRUE(mc->work_coords().empty());
  EXPECT_TRUE(mc->work_starts().empty());
  EXPECT_EQ(mc->polylines().front().actual(), m.polylines().front().actual());
}

// Eight threads each take 2000 copies of p; every hundredth copy writes to a private clone. Each
// sum adds vertex(1)[1] = 4 over 2000 iterations, giving 8000, and each thread writes only its own
// sums entry.
TEST(CopyOnWrite, CopiesMayBeTakenOnSeveralThreads) {
  const Polyline p = polyline(S2, {{1, 2}, {3, 4}});
  std::vector<std::thread> threads;
  std::vector<double> sums(8, 0.0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&p, &sums, t] {
      for (int k = 0; k < 2000; ++k) {
        Polyline q = p;
        if (k % 100 == 0) q.vertex(0)[0] += 1.0;  // a private clone
        sums[t] += std::as_const(q).vertex(1)[1];
      }
    });
  for (auto& th : threads) th.join();
  for (double s : sums) EXPECT_EQ(s, 8000.0);
  // None of the clones' writes reached p, and once every copy is destroyed, p is the sole owner
  // again.
  EXPECT_EQ(p.vertex(0)[0], 1.0);
  EXPECT_EQ(p.actual().use_count(), 1);
}

// ---- constructors and accessors

TEST(Handles, ConstructorsStartAtZeroWithDefaultColours) {
  // 4 vertices in a 3-dimensional space make 12 coordinates.
  Polyline p(S3, 4);
  EXPECT_EQ(p.n_vertices(), 4u);
  EXPECT_EQ(p.coords().size(), 12u);
  for (double c : std::as_const(p).coords()) EXPECT_EQ(c, 0.0);
  EXPECT_EQ(std::as_const(p).color(), Color::FOREGROUND);
  EXPECT_TRUE(std::as_const(p).attributes().empty());

  Polygon g(S2, 3);
  EXPECT_EQ(g.n_vertices(), 3u);
  // Size and alignment are stored as given and read back unchanged.
  Text t(S3, "σ-label", 17, 7);
  EXPECT_EQ(t.text(), "σ-label");
  EXPECT_EQ(t.size(), 17);
  EXPECT_EQ(t.alignment(), 7);
  EXPECT_EQ(t.coords().size(), 3u);
  EXPECT_EQ(t.coord(2), 0.0);

  Point pt(S3);
  EXPECT_EQ(pt.coords().size(), 3u);
  double const xyz[] = {1, 2, 3};
  Point pt2(S3, xyz);
  EXPECT_EQ(pt2.coord(2), 3.0);

  MultiPoint mp(S2, 5);
  EXPECT_EQ(mp.n_vertices(), 5u);
  MultiPolyline m(S2);
  EXPECT_EQ(m.size(), 0u);
  Scene s(S2);
  EXPECT_EQ(s.size(), 0u);
  // A new scene has no changes and no highlighted member (-1).
  EXPECT_EQ(s.actual_scene().changes(), 0);
  EXPECT_EQ(s.actual_scene().highlighted(), -1);

  double const lo[] = {-1, -2}, hi[] = {3, 4};
  BoundingBox box(S2, lo, hi);
  EXPECT_EQ(box.lower()[1], -2.0);
  EXPECT_EQ(box.upper()[0], 3.0);
}

TEST(Handles, PointAndTextCoordinatesAreChecked) {
  Point p(S2);
  p.coord(0) = 1.5;
  p.coord(1) = -2.5;
  EXPECT_EQ(p.coords()[0], 1.5);
  // Index 2 equals the dimension of S2, so both the mutable and the const form throw.
  expectThrowWithText([&] { p.coord(2) = 1.0; }, "range violation");
  expectThrowWithText([&] { (void)std::as_const(p).coord(5); }, "range violation");
  Text t(S3, "x", 10, 0);
  t.coord(2) = 4.0;
  EXPECT_EQ(t.coords()[2], 4.0);
  expectThrowWithText([&] { t.coord(3) = 1.0; }, "range violation");
  double const bad[] = {1, 2, 3};
  // Three coordinates for a 2-dimensional space are rejected by the constructor.
  expectThrowWithText([&] { Point(S2, bad); }, "range violation");
}

TEST(Handles, PolylineAndPolygonVertexIndicesAreChecked) {
  // Checked like point coordinates.
  Polyline p(S2, 3);
  // A vertex span is as long as the space's dimension.
  EXPECT_EQ(p.vertex(2).size(), 2u);
  expectThrowWithText([&] { p.vertex(3); }, "range violation");
  expectThrowWithText([&] { (void)std::as_const(p).vertex(100); }, "range violation");
  Polygon g(S3, 2);
  EXPECT_EQ(g.vertex(1).size(), 3u);
  expectThrowWithText([&] { g.vertex(2); }, "range violation");
  // With no vertices, even index 0 is out of range.
  MultiPoint m(S2, 0);
  expectThrowWithText([&] { m.vertex(0); }, "range violation");
}

TEST(Handles, AFailedCheckLeavesASharedObjectShared) {
  Polyline p(S2, 1);
  Polyline q = p;
  // The check throws before detach, so q still shares p's object.
  EXPECT_THROW(q.vertex(1), std::out_of_range);
  EXPECT_EQ(p.actual(), q.actual());
}

TEST(Handles, AddingAPolylineOfAnotherSpaceThrows) {
  MultiPolyline m(S2);
  // After the failed add the list must still be empty.
  expectThrowWithText([&] { m.add(Polyline(S3, 2)); }, "incompatible spaces");
  EXPECT_EQ(m.size(), 0u);
  // Same name, other dimension: another space.
  expectThrowWithText([&] { m.add(Polyline(Space(S2.name(), 3), 2)); }, "incompatible spaces");
  // Same name and dimension, built separately: the same space.
  m.add(Polyline(Space(S2.name(), 2), 2));
  EXPECT_EQ(m.size(), 1u);
}

// ---- a curve's polyline

// Each point's vertex is filled from that point, in the curve's order, with
// the space's dimension of coordinates; the same vertices as one vertex()
// at a time.
TEST(CurvePolyline, OneVertexPerPointInOrderOfEachSpacesDimension) {
  // One polyline built for each pair of space and point count.
  struct Case {
    Space space;
    std::size_t points;
  };
  // The cases include an empty curve and a 1-dimensional space.
  for (Case const& c : {Case{S2, 0}, Case{S2, 1}, Case{S2, 7}, Case{S3, 1}, Case{S3, 5}, Case{Space("1d", 1), 4}}) {
    SCOPED_TRACE(c.space.name() + ", " + std::to_string(c.points) + " points");
    std::list<std::vector<double>> curve;
    for (std::size_t k = 0; k < c.points; ++k) {
      std::vector<double> point;
      // Coordinate i of point k is 10k + i + 0.5, e.g. k = 2, i = 1 gives 21.5. No value is 0, so
      // a vertex written twice or skipped would show.
      for (int i = 0; i < c.space.dimension(); ++i) point.push_back(10.0 * static_cast<double>(k) + i + 0.5);
      curve.push_back(point);
    }
    // Stays true only if every coordinate was still 0 when write saw it.
    bool blankVertices = true;
    // A failing ASSERT_EQ returns only from the lambda, so the remaining points are still written.
    Polyline const made = curvePolyline(c.space, curve, [&](std::span<double> vertex, std::vector<double> const& p) {
      ASSERT_EQ(vertex.size(), p.size());
      for (std::size_t i = 0; i < p.size(); ++i) {
        blankVertices &= vertex[i] == 0.0;
        vertex[i] = p[i];
      }
    });
    EXPECT_TRUE(blankVertices);
    // The reference polyline is filled one vertex() call at a time, through the checked, detaching
    // path.
    Polyline const expected = polyline(c.space, std::vector<std::vector<double>>(curve.begin(), curve.end()));
    EXPECT_TRUE(made.space() == c.space);
    ASSERT_EQ(made.n_vertices(), c.points);
    // Compares the whole vertex-major arrays, so a wrong order or a wrong offset shows.
    EXPECT_TRUE(std::ranges::equal(made.coords(), expected.coords()));
  }
}

// ---- mapped copies

TEST(Mapped, MultipointFamilyVerticesEqualTheMapAppliedIndependently) {
  const AffineMap map = affine23();
  // A fixed seed keeps the random coordinates the same on every run.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-5.0, 5.0);
  Polyline p(S2, 17);
  for (double& c : p.coords()) c = u(gen);
  p.color() = Color::CYAN;
  p.attributes().emplace_back(2);
  // Mapping S2 to S3 gives a polyline of 3-dimensional vertices in S3.
  const Polyline q(map, p);
  EXPECT_EQ(q.space(), S3);
  ASSERT_EQ(q.n_vertices(), 17u);
  for (std::size_t i = 0; i < 17; ++i) {
    auto const v = std::as_const(p).vertex(i);
    double const x = v[0], y = v[1];
    // By hand: (2x - y + 1, 0.5x + 3y - 2, x + y).
    EXPECT_DOUBLE_EQ(q.vertex(i)[0], 2 * x - y + 1);
    EXPECT_DOUBLE_EQ(q.vertex(i)[1], 0.5 * x + 3 * y - 2);
    EXPECT_DOUBLE_EQ(q.vertex(i)[2], x + y);
  }
  EXPECT_EQ(q.color(), Color::CYAN);
  // The set mark of the colour survives the mapping, as well as its value.
  EXPECT_TRUE(static_cast<ActualPolyline const&>(*q.actual()).color_set());
  ASSERT_EQ(q.attributes().size(), 1u);
  EXPECT_EQ(q.attributes().front().code(), 2);
  EXPECT_EQ(q.actual()->name(), "Polyline");

  Polygon g(S2, 3);
  g.vertex(2)[0] = 1.0;
  g.fill_color() = Color::YELLOW;
  const Polygon h(map, g);
  EXPECT_EQ(h.actual()->name(), "Polygon");
  EXPECT_EQ(h.fill_color(), Color::YELLOW);
  // Vertex (1, 0) maps to 2·1 - 0 + 1 = 3 in its first coordinate.
  EXPECT_EQ(h.vertex(2)[0], 3.0);

  MultiPoint mp(S2, 2);
  mp.vertex(1)[1] = 1.0;
  const MultiPoint mq(map, mp);
  EXPECT_EQ(mq.actual()->name(), "MultiPoint");
  // Vertex (0, 1) maps to 0.5·0 + 3·1 - 2 = 1 in its second coordinate.
  EXPECT_EQ(mq.vertex(1)[1], 1.0);  // 0.5*0 + 3*1 - 2
}

TEST(Mapped, PointTextAndBoxMapTheirCoordinates) {
  const AffineMap map = affine23();
  double const xy[] = {1.0, 2.0};
  Point p(S2, xy);
  p.color() = Color::MAGENTA;
  const Point q(map, p);
  // (1, 2) maps to (1, 4.5, 3).
  EXPECT_EQ(std::vector<double>(q.coords().begin(), q.coords().end()), map.image(xy));
  EXPECT_EQ(q.color(), Color::MAGENTA);

  Text t(S2, "label", 12, 4);
  t.coord(0) = 1.0;
  t.coord(1) = 2.0;
  t.attributes().emplace_back(1);
  const Text u(map, t);
  EXPECT_EQ(u.text(), "label");
  EXPECT_EQ(u.size(), 12);
  EXPECT_EQ(u.alignment(), 4);
  EXPECT_EQ(std::vector<double>(u.coords().begin(), u.coords().end()), map.image(xy));
  EXPECT_EQ(u.attributes().size(), 1u);

  double const lo[] = {-1, -1}, hi[] = {1, 2};
  const BoundingBox box(S2, lo, hi);
  const BoundingBox mb(map, box);
  // Each corner is mapped separately; lo = (-1, -1) maps to (0, -5.5, -2).
  EXPECT_EQ(std::vector<double>(mb.lower().begin(), mb.lower().end()), map.image(lo));
  EXPECT_EQ(std::vector<double>(mb.upper().begin(), mb.upper().end()), map.image(hi));
}

TEST(Mapped, AMapOfAnotherDomainThrows) {
  const AffineMap map = affine23();
  // Every mapped constructor rejects a source outside S2, the map's domain.
  expectThrowWithText([&] { Polyline(map, Polyline(S3, 2)); }, "incompatible map domain");
  expectThrowWithText([&] { Point(map, Point(S3)); }, "incompatible map domain");
  expectThrowWithText([&] { Text(map, Text(S3, "t", 1, 0)); }, "incompatible map domain");
  expectThrowWithText([&] { MultiPolyline(map, MultiPolyline(S3)); }, "incompatible map domain");
  double const c[] = {0, 0, 0};
  expectThrowWithText([&] { BoundingBox(map, BoundingBox(S3, c, c)); }, "incompatible map domain");
  // Same name, other dimension.
  const Space other(S2.name(), 3);
  // A space with S2's name but dimension 3 is another space, so the domain check fails.
  expectThrowWithText([&] { Polyline(map, Polyline(other, 1)); }, "incompatible map domain");
}

TEST(Mapped, MultiPolylineAndSceneMembersAreMapped) {
  const AffineMap map = affine23();
  MultiPolyline m(S2);
  Polyline a = polyline(S2, {{1, 0}, {0, 1}});
  a.attributes().emplace_back(4);
  m.add(a);
  m.add(polyline(S2, {{2, 2}}));
  const MultiPolyline mm(map, m);
  EXPECT_EQ(mm.space(), S3);
  ASSERT_EQ(mm.size(), 2u);
  EXPECT_TRUE(static_cast<ActualMultiPolyline const&>(*mm.actual()).changed());
  Polyline const& first = mm.polylines().front();
  EXPECT_EQ(first.space(), S3);
  double const v0[] = {1, 0};
  // (1, 0) maps to (3, -1.5, 1).
  EXPECT_EQ(std::vector<double>(first.vertex(0).begin(), first.vertex(0).end()), map.image(v0));
  // A member keeps its own attribute list when mapped, separate from the container's.
  ASSERT_EQ(first.attributes().size(), 1u);  // the member's own attributes
  EXPECT_EQ(first.attributes().front().code(), 4);

  Scene s(S2);
  s.add(m);
  double const p[] = {3, -1};
  s.add(Point(S2, p));
  s.attributes().emplace_back(1);
  const Scene ms(map, s);
  EXPECT_EQ(ms.space(), S3);
  EXPECT_EQ(ms.attributes().size(), 1u);
  ASSERT_EQ(ms.size(), 2u);
  EXPECT_EQ(ms.members().front().actual()->name(), "MultiPolyline");
  EXPECT_EQ(ms.members().back().space(), S3);
  auto const& mp = static_cast<ActualPoint const&>(*ms.members().back().actual());
  // (3, -1) maps to (8, -3.5, 2).
  EXPECT_EQ(mp.coords(), map.image(p));
}

// An empty scene of S3 maps without error, because only members are mapped; once it holds a
// member, that member's mapping throws.
TEST(Mapped, TheSceneMakesNoSpaceCheckOfItsOwn) {
  const AffineMap map = affine23();
  const Scene empty(S3);  // another space than the map's domain
  const Scene mapped(map, empty);
  EXPECT_EQ(mapped.space(), S3);
  Scene full(S3);
  full.add(Point(S3));
  expectThrowWithText([&] { Scene(map, full); }, "incompatible map domain");
}

TEST(Mapped, ANullHandleMapsToANullHandle) {
  const AffineMap map = affine23();
  // A default handle has no actual object.
  const GeomObj null;
  const GeomObj mapped(map, null);
  EXPECT_FALSE(mapped.has_actual());
}

TEST(Mapped, AxesMapTheirEndPoints) {
  const AffineMap map = affine23();
  // The point of [-1, 2] × [-2, 3] nearest the origin is (0, 0), so axis 0 runs from (-1, 0) and
  // axis 1 from (0, -2).
  double const lo[] = {-1, -2}, hi[] = {2, 3};
  const Axes axes(S2, lo, hi, {"u", "v"});
  const Axes mapped(map, axes);
  auto const& a = static_cast<ActualAxes const&>(*mapped.actual());
  ASSERT_EQ(a.axes().size(), 2u);
  double const start0[] = {-1, 0};
  EXPECT_EQ(a.axes()[0].start(), map.image(start0));
  EXPECT_EQ(a.axes()[1].label(), "v");
  EXPECT_EQ(a.space(), S3);
}

// ---- distance and nearest point

namespace {

// The reference answer: Euclidean distance and the index of the nearest vertex.
struct Brute {
  double distance = std::numeric_limits<double>::max();
  std::size_t index = 0;
};

// Maps each vertex and compares squared distances; the strict < keeps the first vertex on ties,
// and the square root is taken once at the end.
Brute bruteForce(AffineMap const& map, std::span<double const> coords, std::size_t d,
                 std::span<double const> target) {
  Brute best;
  double best2 = std::numeric_limits<double>::max();
  // The loop bound walks whole vertices of d coordinates.
  for (std::size_t i = 0; i * d < coords.size(); ++i) {
    auto const y = map.image(coords.subspan(i * d, d));
    double s = 0;
    for (std::size_t k = 0; k < y.size(); ++k) s += (y[k] - target[k]) * (y[k] - target[k]);
    if (s < best2) {
      best2 = s;
      best.index = i;
    }
  }
  best.distance = std::sqrt(best2);
  return best;
}

}  // namespace

TEST(Nearest, DistanceAndNearestMatchBruteForceOnRandomSets) {
  const AffineMap map = affine23();
  std::mt19937 gen(2024);
  std::uniform_real_distribution<double> u(-3.0, 3.0);
  // Captures the find_nearest dumps on standard error so they stay out of the test log.
  StreamCapture err(std::cerr);
  for (int trial = 0; trial < 50; ++trial) {
    // n cycles through 1 to 13 vertices.
    const std::size_t n = 1 + static_cast<std::size_t>(trial % 13);
    MultiPoint mp(S2, n);
    for (double& c : mp.coords()) c = u(gen);
    Polyline pl(S2, n);
    for (double& c : pl.coords()) c = u(gen);
    const std::vector<double> target{u(gen), u(gen), u(gen)};

    const Brute b1 = bruteForce(map, mp.coords(), 2, target);
    EXPECT_DOUBLE_EQ(*mp.actual()->distance(target, map), b1.distance);
    Nearest near1;
    mp.find_nearest(target, map, near1);
    ASSERT_TRUE(near1.found());
    EXPECT_DOUBLE_EQ(*near1.distance(), b1.distance);
    EXPECT_EQ(near1.index(), b1.index);
    EXPECT_EQ(near1.dimension(), 2);
    // coords() points at the start of the object's own array; as_const keeps the comparison from
    // detaching.
    EXPECT_EQ(near1.coords(), std::as_const(mp).coords().data());
    EXPECT_EQ(near1.handle().actual(), mp.actual());

    const Brute b2 = bruteForce(map, pl.coords(), 2, target);
    Nearest near2;
    pl.find_nearest(target, map, near2);
    EXPECT_DOUBLE_EQ(*near2.distance(), b2.distance);
    EXPECT_EQ(near2.index(), b2.index);

    // A multipolyline of both: the nearer one answers, with its handle.
    MultiPolyline m(S2);
    Polyline asLine(S2, n);
    // asLine has the same vertices as mp, so it answers with b1.
    std::copy(mp.coords().begin(), mp.coords().end(), asLine.coords().begin());
    m.add(asLine);
    m.add(pl);
    Nearest near3;
    m.find_nearest(target, map, near3);
    ASSERT_TRUE(near3.found());
    // With <=, a tie goes to the first member polyline.
    bool const firstWins = b1.distance <= b2.distance;
    EXPECT_DOUBLE_EQ(*near3.distance(), std::min(b1.distance, b2.distance));
    EXPECT_EQ(near3.index(), firstWins ? b1.index : b2.index);
    EXPECT_EQ(near3.handle().actual(), firstWins ? m.polylines().front().actual() : m.polylines().back().actual());
    EXPECT_DOUBLE_EQ(*m.actual()->distance(target, map), std::min(b1.distance, b2.distance));

    // A point and a text answer with their own distance.
    double const xy[] = {u(gen), u(gen)};
    Point p(S2, xy);
    const Brute bp = bruteForce(map, xy, 2, target);
    Nearest near4;
    p.find_nearest(target, map, near4);
    EXPECT_DOUBLE_EQ(*near4.distance(), bp.distance);
    EXPECT_DOUBLE_EQ(*p.actual()->distance(target, map), bp.distance);
    // A text placed at the same coordinates as the point answers with the same distance.
    Text t(S2, "t", 10, 0);
    t.coord(0) = xy[0];
    t.coord(1) = xy[1];
    Nearest near5;
    t.find_nearest(target, map, near5);
    EXPECT_DOUBLE_EQ(*near5.distance(), bp.distance);
  }
}

TEST(Nearest, TwoVerticesAndTies) {
  // The identity map keeps distances in the original coordinates.
  const IdentityMap id(S2);
  MultiPoint mp(S2, 2);
  mp.vertex(1)[0] = 1.0;  // (0,0), (1,0)
  StreamCapture err(std::cerr);
  Nearest out;
  const std::vector<double> t1{0.4, 0.0};
  mp.find_nearest(t1, id, out);
  EXPECT_TRUE(out.found());
  EXPECT_EQ(out.index(), 0u);
  EXPECT_DOUBLE_EQ(*out.distance(), 0.4);
  const std::vector<double> t2{0.5, 0.0};
  mp.find_nearest(t2, id, out);
  // 0.5 is equally far from both vertices, and the first one wins.
  EXPECT_EQ(out.index(), 0u);  // the first on ties
  EXPECT_DOUBLE_EQ(*out.distance(), 0.5);
  const std::vector<double> t3{0.6, 0.0};
  mp.find_nearest(t3, id, out);
  EXPECT_EQ(out.index(), 1u);
}

// Each row is the coordinates followed by a space; the dump ends with the nearest vertex,
// unmapped, and the distance |0.75 - 1| = 0.25.
TEST(Nearest, TheMultipointDumpOnStandardErrorIsExact) {
  const IdentityMap id(S2);
  Polyline p = polyline(S2, {{0, 0}, {1, 0}, {2.5, -1}});
  StreamCapture err(std::cerr);
  Nearest out;
  const std::vector<double> target{0.75, 0.0};
  p.find_nearest(target, id, out);
  EXPECT_EQ(err.take(),
            "ActualMultiPoint::find_nearest():\n"
            "coords_:\n"
            "0 0 \n"
            "1 0 \n"
            "2.5 -1 \n"
            "mapped:\n"
            "0 0 \n"
            "1 0 \n"
            "2.5 -1 \n"
            "to:\n"
            "0.75 0 \n"
            "min_index = 1\n"
            "1 0 \n"
            "*nearest.distance() = 0.25\n");
}

TEST(Nearest, TheMappedDumpShowsTheMappedVertices) {
  const AffineMap map = affine23();
  Polyline p = polyline(S2, {{1, 1}});
  StreamCapture err(std::cerr);
  Nearest out;
  // (1, 1) maps to (2, 1.5, 2), so the distance is 0.
  const std::vector<double> target{2, 1.5, 2};  // the image of (1, 1)
  p.find_nearest(target, map, out);
  EXPECT_EQ(err.take(),
            "ActualMultiPoint::find_nearest():\n"
            "coords_:\n"
            "1 1 \n"
            "mapped:\n"
            "2 1.5 2 \n"
            "to:\n"
            "2 1.5 2 \n"
            "min_index = 0\n"
            "1 1 \n"
            "*nearest.distance() = 0\n");
}

TEST(Nearest, ThePointDumpIsExactAndTheTextIsSilent) {
  const AffineMap map = affine23();
  double const xy[] = {1, 1};
  Point p(S2, xy);
  StreamCapture err(std::cerr);
  Nearest out;
  const std::vector<double> target{2, 1.5, 0};
  p.find_nearest(target, map, out);
  // The image (2, 1.5, 2) is 2 away from (2, 1.5, 0).
  EXPECT_EQ(err.take(), "ActualPoint::find_nearest():\nmapped:\n2 1.5 2 \n");
  EXPECT_TRUE(out.found());
  EXPECT_DOUBLE_EQ(*out.distance(), 2.0);
  EXPECT_EQ(out.handle().actual(), p.actual());

  Text t(S2, "t", 10, 0);
  Nearest tout;
  t.find_nearest(target, map, tout);
  // A text answers without writing any dump.
  EXPECT_EQ(err.take(), "");
  EXPECT_TRUE(tout.found());
}

TEST(Nearest, EmptyObjectsReportNothingFound) {
  const IdentityMap id(S2);
  const std::vector<double> target{0.0, 0.0};
  StreamCapture err(std::cerr);

  MultiPoint empty(S2, 0);
  Nearest out;
  // out is prefilled as found, so the test shows that it gets cleared.
  out.set(1.0, nullptr, 5, 2);
  empty.find_nearest(target, id, out);
  EXPECT_FALSE(out.found());
  EXPECT_FALSE(out.distance().has_value());
  EXPECT_EQ(out.index(), 0u);
  EXPECT_FALSE(out.handle().has_actual());
  // No vertex beats the initial squared distance, so the result is the square root of the largest
  // double.
  EXPECT_EQ(*empty.actual()->distance(target, id), std::sqrt(std::numeric_limits<double>::max()));

  MultiPolyline none(S2);
  out.set(1.0, nullptr, 5, 2);
  none.find_nearest(target, id, out);
  EXPECT_FALSE(out.found());
  // An empty multipolyline reports the largest double itself, not its square root.
  EXPECT_EQ(*none.actual()->distance(target, id), std::numeric_limits<double>::max());

  // Polylines that find nothing leave out as the caller set it (apart from
  // the handle, which the multipolyline's handle set).
  MultiPolyline hollow(S2);
  hollow.add(Polyline(S2, 0));
  out.clear();
  // Prefilled as found with distance 7.0, which the empty member polyline leaves in place.
  out.set(7.0, nullptr, 3, 2);
  hollow.find_nearest(target, id, out);
  EXPECT_TRUE(out.found());
  EXPECT_EQ(*out.distance(), 7.0);
  EXPECT_EQ(out.handle().actual(), hollow.actual());

  double const lo[] = {-1, -1}, hi[] = {1, 1};
  BoundingBox box(S2, lo, hi);
  out.set(1.0, nullptr, 1, 2);
  box.find_nearest(target, id, out);
  EXPECT_FALSE(out.found());
  // Boxes and axes have no distance at all, an empty optional.
  EXPECT_FALSE(box.actual()->distance(target, id).has_value());
  Axes axes(S2, lo, hi);
  out.set(1.0, nullptr, 1, 2);
  axes.find_nearest(target, id, out);
  EXPECT_FALSE(out.found());
  EXPECT_FALSE(axes.actual()->distance(target, id).has_value());
  // None of these objects writes a dump.
  EXPECT_EQ(err.text(), "");
}

TEST(Nearest, TargetAndMapDimensionsAreChecked) {
  const AffineMap map = affine23();
  const IdentityMap id3(S3);
  Polyline p(S2, 2);
  Point pt(S2);
  MultiPolyline m(S2);
  const std::vector<double> shortTarget{0.0, 0.0};
  const std::vector<double> target{0.0, 0.0, 0.0};
  Nearest out;
  // The target must have as many coordinates as the map's range, here 3.
  expectThrowWithText([&] { p.find_nearest(shortTarget, map, out); }, "incompatible target dimension");
  expectThrowWithText([&] { (void)p.actual()->distance(shortTarget, map); }, "incompatible target dimension");
  expectThrowWithText([&] { pt.find_nearest(shortTarget, map, out); }, "incompatible target dimension");
  expectThrowWithText([&] { m.find_nearest(shortTarget, map, out); }, "incompatible target dimension");
  // id3's domain is S3 and the objects are in S2, so the map dimension check fails.
  expectThrowWithText([&] { p.find_nearest(target, id3, out); }, "incompatible map dimension");
  expectThrowWithText([&] { (void)pt.actual()->distance(target, id3); }, "incompatible map dimension");
}

TEST(Nearest, SceneAnswersThroughItsMembers) {
  const IdentityMap id(S2);
  Scene s(S2);
  const std::vector<double> target{5.0, 5.0};
  Nearest out;
  // Prefilled as found, to show that an empty scene clears out.
  out.set(1.0, nullptr, 1, 2);
  s.find_nearest(target, id, out);
  EXPECT_FALSE(out.found());
  EXPECT_FALSE(s.actual()->distance(target, id).has_value());

  double const lo[] = {0, 0}, hi[] = {1, 1};
  // The box does not answer; vertex (4, 4) is sqrt(2) from (5, 5), and the point (9, 9) is
  // sqrt(32) away, so the polyline, the second member, wins with vertex index 1.
  s.add(BoundingBox(S2, lo, hi));
  s.add(polyline(S2, {{0, 0}, {4, 4}}));
  double const far[] = {9, 9};
  s.add(Point(S2, far));
  StreamCapture err(std::cerr);
  s.find_nearest(target, id, out);
  ASSERT_TRUE(out.found());
  EXPECT_DOUBLE_EQ(*out.distance(), std::sqrt(2.0));
  EXPECT_EQ(out.index(), 1u);
  EXPECT_EQ(out.handle().actual(), std::next(s.members().begin())->actual());
  EXPECT_DOUBLE_EQ(*s.actual()->distance(target, id), std::sqrt(2.0));
}

// ---- the null handle

TEST(NullHandle, SpaceIsNullOfDimensionZeroWithOneWarningPerCall) {
  const GeomObj null;
  StreamCapture err(std::cerr);
  // Each call on the null handle writes its own warning.
  Space const& s = null.space();
  EXPECT_EQ(s.name(), "null");
  EXPECT_EQ(s.dimension(), 0);
  EXPECT_EQ(err.take(), "WARNING: GeomObj::space(): actual_ == nullptr\n");
  Space const& again = null.space();
  // Both calls return the address of the same static space.
  EXPECT_EQ(&s, &again);  // one process-wide record
  EXPECT_EQ(err.take(), "WARNING: GeomObj::space(): actual_ == nullptr\n");
}

TEST(NullHandle, AttributesGiveTheEmptiedFallback) {
  GeomObj null;
  StreamCapture err(std::cerr);
  std::list<Attribute>& list = null.attributes();
  EXPECT_EQ(err.take(), "WARNING: GeomObj::attributes(): actual_ == nullptr\n");
  // This append is erased by the next attributes() call.
  list.emplace_back(4);
  std::list<Attribute>& again = null.attributes();
  EXPECT_EQ(&list, &again);
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(err.take(), "WARNING: GeomObj::attributes(): actual_ == nullptr\n");
  (void)std::as_const(null).attributes();
  // The const form warns as well.
  EXPECT_EQ(err.take(), "WARNING: GeomObj::attributes(): actual_ == nullptr\n");
}

TEST(NullHandle, NearestReportsNothingFoundWithAWarning) {
  const GeomObj null;
  const IdentityMap id(S2);
  Nearest out;
  // Prefilled as found, to show that the null path clears it.
  out.set(1.0, nullptr, 2, 2);
  StreamCapture err(std::cerr);
  const std::vector<double> target{0, 0};
  null.find_nearest(target, id, out);
  EXPECT_FALSE(out.found());
  EXPECT_EQ(err.take(), "WARNING: GeomObj::find_nearest(): actual_ == nullptr\n");
  GeomObj copy = null;
  // Detaching a null handle leaves it null.
  copy.detach();
  EXPECT_FALSE(copy.has_actual());
}

TEST(NullHandle, TypedAccessWithoutAnActualObjectThrows) {
  const AffineMap map = affine23();
  // A null source maps to a null handle, so any typed accessor throws std::logic_error.
  const Polyline p(map, Polyline(std::shared_ptr<ActualPolyline>()));
  EXPECT_THROW((void)p.n_vertices(), std::logic_error);
}

// ---- names and debug output

TEST(Names, EveryClassHasItsName) {
  double const lo[] = {0, 0}, hi[] = {1, 1};
  EXPECT_EQ(Point(S2).actual()->name(), "Point");
  EXPECT_EQ(Text(S2, "", 1, 0).actual()->name(), "Text");
  EXPECT_EQ(MultiPoint(S2, 1).actual()->name(), "MultiPoint");
  EXPECT_EQ(Polyline(S2, 1).actual()->name(), "Polyline");
  EXPECT_EQ(Polygon(S2, 1).actual()->name(), "Polygon");
  EXPECT_EQ(MultiPolyline(S2).actual()->name(), "MultiPolyline");
  EXPECT_EQ(Scene(S2).actual()->name(), "Scene");
  EXPECT_EQ(BoundingBox(S2, lo, hi).actual()->name(), "BoundingBox");
  const Axes axes(S2, lo, hi);
  EXPECT_EQ(axes.actual()->name(), "Axes");
  // The axis objects inside Axes have their own name.
  EXPECT_EQ(static_cast<ActualAxes const&>(*axes.actual()).axes().front().name(), "Axis");
  // The base's own name.
  EXPECT_EQ(Polyline(S2, 1).actual()->ActualGeomObj::name(), "GeomObj");
}

TEST(Names, DebugPrintOfAMultiPolyline) {
  const MultiPolyline m(S2);
  std::ostringstream os;
  m.actual()->debug_print(os);
  std::ostringstream address;
  // Streaming a void pointer gives the same address text that debug_print writes.
  address << static_cast<void const*>(m.actual().get());
  EXPECT_EQ(os.str(), "ActualGeomObj::debug_print():\nthis = " + address.str() + " name = MultiPolyline\n");
}

TEST(Names, DebugPrintOfASceneListsItsMembers) {
  Scene s(S2);
  s.add(Point(S2));
  std::ostringstream os;
  s.actual()->debug_print(os);
  const std::string text = os.str();
  // rfind with position 0 tests whether the text starts with this prefix.
  EXPECT_EQ(text.rfind("ActualGeomObj::debug_print():\nthis = ", 0), 0u);
  EXPECT_NE(text.find(" name = Scene\n"), std::string::npos);
  EXPECT_NE(text.find(" name = Point\n"), std::string::npos);
}
