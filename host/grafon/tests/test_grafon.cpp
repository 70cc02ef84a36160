// The host plotting toolkit: colours, attributes, maps and projections,
// scene operations, source scenes and scene lists, drawing through the
// renderer interface, hiding and showing, printing.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "grafon/ActualAxes.h"
#include "grafon/Attribute.h"
#include "grafon/Color.h"
#include "grafon/Map.h"
#include "grafon/Nearest.h"
#include "grafon/RecordingRenderer.h"
#include "grafon/SourceScene.h"
#include "grafon/SourceSceneRefList.h"
#include "grafon/TextLayout.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"

using namespace grafon;

namespace {

// A 2-D space shared by most tests; Scene::join below also accepts a separately built space with
// the same name and dimension.
const Space S2("plane", 2);
// A 3-D space, used as the domain of the projections and as the space whose objects a 2-D scene
// refuses.
const Space S3("TORS Quad wave manifold: (φ, t, Y)-space", 3);

// Builds a polyline with one vertex per inner vector, copying as many coordinates as each inner
// vector holds; coordinates not given keep what the Polyline constructor set, which the drawing
// tests record as 0.
Polyline polyline(Space const& space, std::vector<std::vector<double>> const& vertices) {
  Polyline p(space, vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i)
    for (std::size_t k = 0; k < vertices[i].size(); ++k) p.vertex(i)[k] = vertices[i][k];
  return p;
}

// (x, y) -> (x^2 + y, sin x * y): a smooth nonlinear map for the derivative.
class Curvy : public Map {
 public:
  Curvy() : Map(S2, S2) {}
  // The test below expects this map's Jacobian in row-major order: at (x, y) the rows are (2x, 1)
  // and (y cos x, sin x).
  void apply(std::span<double const> in, std::span<double> out) const override {
    out[0] = in[0] * in[0] + in[1];
    out[1] = std::sin(in[0]) * in[1];
  }
};

// Counts how often the publisher it subscribed to at construction calls receive, that is, how many
// notifications arrived.
struct Counter : Subscriber {
  explicit Counter(Publisher& p) { subscribe(p); }
  void receive(Publisher&) override { ++count; }
  int count = 0;
};

}  // namespace

// ---- values

TEST(Color, NamedColoursAndTheirHexForms) {
  // Sixteen bytes, the room four float components take; the constructor below takes floats for
  // red, green, blue and alpha.
  EXPECT_EQ(sizeof(Color), 16u);
  EXPECT_EQ(Color::FOREGROUND.hex(), "#000000");
  EXPECT_EQ(Color::YELLOW.hex(), "#ffff00");
  EXPECT_EQ(Color::SALMON.hex(), "#fa8072");
  EXPECT_EQ(Color::CYAN.hex(), "#00ffff");
  EXPECT_EQ(Color::MAGENTA.hex(), "#ff00ff");
  EXPECT_EQ(Color::CORAL.hex(), "#ff7f50");
  EXPECT_EQ(Color::SADDLEBROWN.hex(), "#8b4513");
  EXPECT_EQ(Color::DARKORANGE.hex(), "#ff8c00");
  // Components outside [0, 1] are clamped and halves round up: 2.0 gives ff, -1.0 gives 00, and
  // 0.5 * 255 = 127.5 gives 80.
  EXPECT_EQ(Color(2.0f, -1.0f, 0.5f).hex(), "#ff0080");
  EXPECT_NE(Color::CORAL, Color::SALMON);
  std::ostringstream os;
  // An opaque colour prints as its hex only, while alpha 0.5 appends "/0.5".
  os << Color::CYAN << " " << Color(1, 0, 0, 0.5f);
  EXPECT_EQ(os.str(), "#00ffff #ff0000/0.5");
}

TEST(Attribute, LineStylesFromCodes) {
  std::list<Attribute> list;
  // With no attributes the style is solid; when several are present the last one decides, as code
  // 0 after code 4 shows.
  EXPECT_EQ(line_style(list), Attribute::SOLID);
  list.emplace_back(4);
  EXPECT_EQ(line_style(list), Attribute::DASHDOTDOT);
  list.emplace_back(0);
  EXPECT_EQ(line_style(list), Attribute::SOLID);  // the last counts
  const Attribute a(2);
  EXPECT_EQ(a.code(), Attribute::DOT);
  EXPECT_TRUE(a == Attribute(2));
}

// Placement codes split into a horizontal part (0 for code 0, -1 for 4 and 7, 1 for 8) and a
// vertical part (0 for codes 0, 3 and 7, -1 for TOP, 1 for BOTTOM).
TEST(TextLayout, DefaultsAndPlacementCodes) {
  EXPECT_EQ(GUI::default_textsize, 14);
  EXPECT_EQ(Align::horizontal(0), 0);
  EXPECT_EQ(Align::vertical(0), 0);
  EXPECT_EQ(Align::vertical(3), 0);
  EXPECT_EQ(Align::horizontal(4), -1);
  EXPECT_EQ(Align::horizontal(7), -1);
  EXPECT_EQ(Align::vertical(7), 0);
  EXPECT_EQ(Align::horizontal(8), 1);
  EXPECT_EQ(Align::vertical(Align::TOP), -1);
  EXPECT_EQ(Align::vertical(Align::BOTTOM), 1);
}

// ---- maps

TEST(Map, Proj2dMapProjectsAndItsInverseKeepsTheOtherCoordinates) {
  const Space ten("paramDomain", 10);
  // Proj2dMap takes the domain, the range, the two domain coordinates to keep and a flag; here it
  // keeps coordinates 0 and 1, so (3, -1, ...) maps to (3, -1).
  const Proj2dMap proj(ten, S2, 0, 1, false);
  EXPECT_EQ(proj.domain(), ten);
  EXPECT_EQ(proj.range(), S2);
  const std::vector<double> in{3, -1, 1, 0, 0.25, -1, 1, 0, -0.25, 0};
  std::vector<double> out(2);
  proj.apply(in, out);
  EXPECT_EQ(out, (std::vector<double>{3, -1}));

  std::vector<double> back(10, 7.0);
  const std::vector<double> ab{5, 6};
  // Without the flag the inverse writes only coordinates 0 and 1 and leaves the other eight at 7.
  proj.apply_inverse(ab, back);
  EXPECT_EQ(back, (std::vector<double>{5, 6, 7, 7, 7, 7, 7, 7, 7, 7}));
  // With the flag set, coordinate 4 gets 5 and coordinate 2 gets 6, and every other coordinate
  // becomes 0, including the 5 and 6 the previous call left at coordinates 0 and 1.
  const Proj2dMap zeroing(ten, S2, 4, 2, true);
  zeroing.apply_inverse(ab, back);
  EXPECT_EQ(back, (std::vector<double>{0, 0, 6, 0, 5, 0, 0, 0, 0, 0}));

  // The Jacobian is 2 x 10, row-major with one row per range coordinate: row 0 has a single 1 at
  // column 4, row 1 at column 2.
  std::vector<double> jac(20);
  zeroing.apply_derivative(in, jac);
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t d = 0; d < 10; ++d)
      EXPECT_EQ(jac[r * 10 + d], (r == 0 && d == 4) || (r == 1 && d == 2) ? 1.0 : 0.0);
}

TEST(Map, Proj3dMapAndTheChecks) {
  // Keeping coordinates 2, 0, 1 in that order maps (1, 2, 3) to (3, 1, 2), and coordinate(0)
  // reports the first of them.
  const Proj3dMap proj(S3, S3, 2, 0, 1, false);
  const std::vector<double> in{1, 2, 3};
  std::vector<double> out(3);
  proj.apply(in, out);
  EXPECT_EQ(out, (std::vector<double>{3, 1, 2}));
  EXPECT_EQ(proj.coordinate(0), 2);
  EXPECT_FALSE(proj.flag());
  std::vector<double> tooShort(2);
  // An output span shorter than the range's dimension throws instead of being written past its
  // end.
  EXPECT_THROW(proj.apply(in, tooShort), std::out_of_range);
  // The constructors check that the range has the map's dimension and that each chosen coordinate
  // exists in the domain (S3 has 0 to 2, S2 only 0 and 1).
  EXPECT_THROW(Proj2dMap(S3, S3, 0, 1, false), std::invalid_argument);  // range not 2-D
  EXPECT_THROW(Proj2dMap(S3, S2, 0, 3, false), std::invalid_argument);  // no coordinate 3
  EXPECT_THROW(Proj3dMap(S2, S3, 0, 1, 2, false), std::invalid_argument);
}

TEST(Map, DefaultDerivativeIsCentralDifferencesAndDefaultInverseThrows) {
  const Curvy map;
  const std::vector<double> x{0.7, -1.3};
  std::vector<double> jac(4);
  // Map's default derivative must come within 1e-8 of the exact Jacobian: at (0.7, -1.3) the rows
  // are (1.4, 1) and (-1.3 cos 0.7, sin 0.7).
  map.apply_derivative(x, jac);
  EXPECT_NEAR(jac[0], 2 * 0.7, 1e-8);
  EXPECT_NEAR(jac[1], 1.0, 1e-8);
  EXPECT_NEAR(jac[2], std::cos(0.7) * -1.3, 1e-8);
  EXPECT_NEAR(jac[3], std::sin(0.7), 1e-8);
  std::vector<double> out(2);
  // A Map that does not override apply_inverse throws std::logic_error.
  EXPECT_THROW(map.apply_inverse(x, out), std::logic_error);

  const IdentityMap id(S3);
  std::vector<double> y(3);
  id.apply(std::vector<double>{1, 2, 3}, y);
  EXPECT_EQ(y, (std::vector<double>{1, 2, 3}));
  std::vector<double> j(9);
  id.apply_derivative(y, j);
  // The identity's Jacobian is the 3 x 3 unit matrix in row-major order.
  EXPECT_EQ(j, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

// ---- scene operations

TEST(Scene, AddDelLastJoinClearRemove) {
  Scene s(S2);
  const Point p(S2);
  const Polyline l(S2, 2);
  s.add(p);
  s.add(l);
  EXPECT_EQ(s.size(), 2u);
  // Members are compared by the object they share through actual(), so the last member is l's
  // object itself.
  EXPECT_EQ(s.members().back().actual(), l.actual());
  s.del_last();
  EXPECT_EQ(s.size(), 1u);
  EXPECT_EQ(s.members().back().actual(), p.actual());

  // The space is built anew, but it has the same name and dimension, and join accepts it.
  Scene other(Space("plane", 2));
  other.add(l);
  other.add(Text(S2, "x", 10, 0));
  // join appends the other scene's members and leaves that scene as it was: 1 + 2 = 3.
  s.join(other);
  EXPECT_EQ(s.size(), 3u);
  EXPECT_EQ(other.size(), 2u);
  // Joining a scene with itself appends its three members once, giving 6 rather than looping.
  s.join(s);  // its own members once more
  EXPECT_EQ(s.size(), 6u);

  // l's object is now a member twice; remove takes out one occurrence, from 6 to 5, and reports
  // true.
  EXPECT_TRUE(s.remove(l));
  EXPECT_EQ(s.size(), 5u);
  // A fresh polyline with equal data is not a member, because removal matches the shared object
  // and not the data.
  EXPECT_FALSE(s.remove(Polyline(S2, 2)));
  s.clear();
  EXPECT_EQ(s.size(), 0u);
  s.del_last();  // nothing on an empty scene
  EXPECT_EQ(s.size(), 0u);
  // std::as_const selects the const overload of actual_scene() to read the change counter.
  EXPECT_EQ(std::as_const(s).actual_scene().changes(), 8);
}

TEST(Scene, ObjectsOfAnotherSpaceAreRefused) {
  Scene s(S2);
  // Adding an object of another space throws std::domain_error with this exact message;
  // ADD_FAILURE marks the case where nothing is thrown.
  try {
    s.add(Point(S3));
    ADD_FAILURE();
  } catch (std::domain_error const& e) {
    EXPECT_STREQ(e.what(), "incompatible spaces");
  }
  EXPECT_THROW(s.join(Scene(S3)), std::domain_error);
  testing::internal::CaptureStderr();
  // A default GeomObj has no object behind it: asking for its space prints this warning to stderr,
  // and the add still throws domain_error.
  EXPECT_THROW(s.add(GeomObj()), std::domain_error);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING: GeomObj::space(): actual_ == nullptr\n");
  EXPECT_EQ(s.size(), 0u);
}

TEST(Scene, OperationsOnASharedSceneDetach) {
  Scene s(S2);
  s.add(Point(S2));
  // A copy shares the scene, yet each operation below, add, clear and del_last included, changes
  // only the copy it is called on.
  Scene copy = s;
  copy.add(Polyline(S2, 1));
  EXPECT_EQ(s.size(), 1u);
  EXPECT_EQ(copy.size(), 2u);
  Scene third = copy;
  third.clear();
  EXPECT_EQ(copy.size(), 2u);
  Scene fourth = copy;
  fourth.del_last();
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(fourth.size(), 1u);
}

TEST(Scene, AddingASceneToItselfKeepsASnapshot) {
  Scene s(S2);
  s.add(Point(S2));
  // Adding a scene to itself adds a snapshot taken before the add, so the scene does not end up
  // containing itself.
  s.add(s);
  ASSERT_EQ(s.size(), 2u);
  Scene const& inner = static_cast<Scene const&>(s.members().back());
  EXPECT_NE(inner.actual(), s.actual());
  // The snapshot holds only the point.
  EXPECT_EQ(static_cast<ActualScene const&>(*inner.actual()).members().size(), 1u);
}

TEST(Scene, ScenesNestAndMapThroughTheirMembers) {
  Scene outer(S2);
  Scene inner(S2);
  inner.add(polyline(S2, {{0, 0}, {1, 1}}));
  outer.add(inner);
  double const at[] = {3, 3};
  outer.add(Point(S2, at));
  const IdentityMap id(S2);
  Nearest out;
  // Whatever find_nearest writes to stderr is captured and dropped, keeping the test log clear.
  testing::internal::CaptureStderr();
  // The search reaches into the nested scene: from (1.2, 1.2) the line's vertex (1, 1) is about
  // 0.28 away, the point at (3, 3) about 2.5.
  outer.find_nearest(std::vector<double>{1.2, 1.2}, id, out);
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(out.found());
  EXPECT_EQ(out.index(), 1u);
  EXPECT_EQ(out.handle().actual()->name(), "Polyline");
}

// ---- source scenes and scene lists

TEST(SourceScene, NotifiesAfterEachOperation) {
  SourceScene scene(S2);
  Counter windows(scene);
  // Each of these operations notifies the subscriber once: two adds give 2, and del_last and join
  // bring it to 4.
  scene.add(Point(S2));
  scene.add(Polyline(S2, 2));
  EXPECT_EQ(windows.count, 2);
  scene.del_last();
  Scene more(S2);
  more.add(Point(S2));
  scene.join(more);
  EXPECT_EQ(windows.count, 4);
  EXPECT_TRUE(scene.remove(scene.members().front()));
  // Removing a non-member returns false and notifies nobody, so the count stays at 5.
  EXPECT_FALSE(scene.remove(Point(S2)));
  EXPECT_EQ(windows.count, 5);
  // Through the Scene interface too.
  Scene& asScene = scene;
  // clear called through a Scene reference still notifies and empties the source scene.
  asScene.clear();
  EXPECT_EQ(windows.count, 6);
  EXPECT_EQ(scene.size(), 0u);
  // The publisher's id is built from the space's name.
  EXPECT_EQ(scene.publisherId(), "SourceScene of plane");
}

TEST(SourceScene, ASceneCopyIsASnapshot) {
  SourceScene scene(S2);
  scene.add(Point(S2));
  // Copying into a plain Scene keeps the members as they are now; later adds to the source scene
  // do not reach the copy.
  const Scene snapshot = scene;
  scene.add(Point(S2));
  EXPECT_EQ(snapshot.size(), 1u);
  EXPECT_EQ(scene.size(), 2u);
}

// The list holds references, not copies: the addresses match, and the same scene may appear more
// than once.
TEST(SourceSceneRefList, AppendsReferences) {
  SourceScene a(S2), b(S3);
  SourceSceneRefList list;
  EXPECT_TRUE(list.empty());
  list.push_back(a);
  list.push_back(b);
  list.push_back(a);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(&list[0], &a);
  EXPECT_EQ(&list[1], &b);
  EXPECT_EQ(&list[2], &a);
  const SourceSceneRefList one(b);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(&one[0], &b);
  int n = 0;
  // The dimensions of a, b and a again: 2 + 3 + 2 = 7.
  for (SourceScene& s : list) n += static_cast<int>(s.space().dimension());
  EXPECT_EQ(n, 7);
}

// ---- drawing

TEST(Draw, EveryObjectDrawsThroughTheRenderer) {
  RecordingRenderer r;
  Canvas canvas(r);
  Scene s(S2);
  Polyline line = polyline(S2, {{0, 0}, {1, 2}});
  line.color() = Color::SALMON;
  line.attributes().emplace_back(4);
  s.add(line);
  s.add(polyline(S2, {{1, 1}, {2, 2}}));  // colour not set: foreground
  double const p[] = {0.5, 0.25};
  Point point(S2, p);
  point.color() = Color::YELLOW;
  s.add(point);
  Text text(S2, "σ < 1", 12, 4);
  text.coord(0) = 1;
  s.add(text);
  // The triangle's vertices start at (0, 0); setting one coordinate on each of two of them gives
  // (0, 0), (1, 0), (0, 1).
  Polygon g(S2, 3);
  g.vertex(1)[0] = 1;
  g.vertex(2)[1] = 1;
  g.edge_color() = Color::CORAL;
  g.fill_color() = Color::CYAN;
  s.add(g);
  MultiPolyline m(S2);
  m.add(polyline(S2, {{0, 1}, {1, 0}}));
  s.add(m);
  double const lo[] = {0, 0}, hi[] = {2, 1};
  s.add(BoundingBox(S2, lo, hi));
  MultiPoint mp(S2, 2);
  mp.vertex(1)[0] = 3;
  s.add(mp);
  s.actual()->draw(canvas);

  // Each member draws between "begin" with its own name and "end": an unset colour records as
  // #000000, the MultiPolyline draws as its one polyline, the box from (0, 0) to (2, 1) becomes
  // four segments (bottom, left, right, top), the MultiPoint gives one marker per vertex, and the
  // text records the size 12 and alignment 4 from its constructor.
  const std::vector<std::string> expected{"begin Polyline",
                                          "polyline #fa8072 4: 0 0 1 2",
                                          "end",
                                          "begin Polyline",
                                          "polyline #000000 0: 1 1 2 2",
                                          "end",
                                          "begin Point",
                                          "marker #ffff00 #000000: 0.5 0.25",
                                          "end",
                                          "begin Text",
                                          "text #000000 12 4 \"σ < 1\": 1 0",
                                          "end",
                                          "begin Polygon",
                                          "polygon #ff7f50 #00ffff: 0 0 1 0 0 1",
                                          "end",
                                          "begin Polyline",
                                          "polyline #000000 0: 0 1 1 0",
                                          "end",
                                          "begin BoundingBox",
                                          "segments #000000: 0 0 2 0 0 0 0 1 2 0 2 1 0 1 2 1",
                                          "end",
                                          "begin MultiPoint",
                                          "marker #000000 #000000: 0 0",
                                          "marker #000000 #000000: 3 0",
                                          "end"};
  EXPECT_EQ(r.lines(), expected);
}

TEST(Draw, AViewMapProjectsA3DScene) {
  RecordingRenderer r;
  const Space view("view", 2);
  // Coordinates 2 and 0 of the 3-D space become the view's x and y: (1, 2, 3) -> (3, 1) and (4, 5,
  // 6) -> (6, 4).
  const Proj2dMap proj(S3, view, 2, 0, false);
  // The canvas's colour argument, gray, is the colour recorded for a polyline that has none of its
  // own.
  Canvas canvas(r, &proj, Color::GRAY);
  Polyline l = polyline(S3, {{1, 2, 3}, {4, 5, 6}});
  l.actual()->draw(canvas);
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"begin Polyline", "polyline #808080 0: 3 1 6 4", "end"}));
  Polyline flat(S2, 1);
  // A 2-D polyline cannot go through a map whose domain is 3-D, so drawing it throws.
  EXPECT_THROW(flat.actual()->draw(canvas), std::domain_error);
}

TEST(Draw, ObscureErasesAndRevealShowsOnce) {
  RecordingRenderer r;
  Canvas canvas(r);
  Scene s(S2);
  s.add(Polyline(S2, 1));
  MultiPolyline m(S2);
  m.add(Polyline(S2, 1));
  s.add(m);
  s.actual()->obscure(canvas);
  // Before anything is drawn, each of the two polylines, one of them inside the MultiPolyline,
  // erases as "?".
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"erase ?", "erase ?"}));
  r.clear();
  s.actual()->draw(canvas);
  r.clear();
  s.actual()->obscure(canvas);
  // Once drawn, each figure erases under its own name.
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"erase Polyline", "erase Polyline"}));
  r.clear();
  // reveal erases each figure before drawing it again.
  s.actual()->reveal(canvas);
  EXPECT_EQ(r.lines(),
            (std::vector<std::string>{"erase Polyline", "begin Polyline", "polyline #000000 0: 0 0", "end",
                                      "erase Polyline", "begin Polyline", "polyline #000000 0: 0 0", "end"}));
}

TEST(Draw, AxesDrawTicksValuesAndLabels) {
  double const lo[] = {-1, 0}, hi[] = {2, 0.5};
  Axes axes(S2, lo, hi, {"u", "v"});
  auto const& a = static_cast<ActualAxes const&>(*axes.actual());
  ASSERT_EQ(a.axes().size(), 2u);
  // The first axis spans -1 to 2 in steps of 0.5, which gives seven values.
  EXPECT_EQ(a.axes()[0].tick_values(), (std::vector<double>{-1, -0.5, 0, 0.5, 1, 1.5, 2}));
  const std::vector<double> ticks = a.axes()[1].tick_values();
  ASSERT_EQ(ticks.size(), 6u);
  // The second spans 0 to 0.5 in steps of 0.1, six values, compared within 1e-15 because multiples
  // of 0.1 are not exact in binary.
  for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k], 0.1 * static_cast<double>(k), 1e-15);
  // The first axis runs along y = 0 from x = -1 and the second along x = 0 up to y = 0.5, so they
  // cross at (0, 0).
  EXPECT_EQ(a.axes()[0].start(), (std::vector<double>{-1, 0}));
  EXPECT_EQ(a.axes()[1].end(), (std::vector<double>{0, 0.5}));
  RecordingRenderer r;
  Canvas canvas(r);
  axes.color() = Color::GRAY;
  axes.actual()->draw(canvas);
  auto const& lines = r.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "begin Axes");
  EXPECT_EQ(lines.back(), "end");
  int segments = 0, texts = 0;
  for (auto const& l : lines) {
    // A record is recognised by its prefix: rfind at position 0 is true only when the line starts
    // with it.
    segments += l.rfind("segments #808080", 0) == 0;
    texts += l.rfind("text #808080", 0) == 0;
  }
  // One segments record per axis.
  EXPECT_EQ(segments, 2);
  // Tick values and the two labels, apart: the value 0 where the axes cross
  // once, and the last value of each axis, which would stand on its name
  // (u beside 2, v above 0.5), left out.
  EXPECT_EQ(texts, 7 + 6 + 2 - 3);
}

TEST(Print, ObjectsListTheirData) {
  Polyline l = polyline(S2, {{0, 1}, {2, 3}});
  l.color() = Color::CYAN;
  l.attributes().emplace_back(2);
  std::ostringstream os;
  l.actual()->print(os);
  // A polyline prints a header with its space, dimension, vertex count, colour and style, then one
  // indented line per vertex.
  EXPECT_EQ(os.str(), "Polyline in \"plane\" (2-D), 2 vertices colour #00ffff style 2\n  0 1\n  2 3\n");
  Scene s(S2);
  s.add(l);
  s.add(Text(S2, "hi", 10, 0));
  std::ostringstream so;
  // A scene prints its own header, then each member as that member prints on its own.
  s.actual()->print(so);
  EXPECT_EQ(so.str(),
            "Scene in \"plane\" (2-D), 2 members\n"
            "Polyline in \"plane\" (2-D), 2 vertices colour #00ffff style 2\n  0 1\n  2 3\n"
            "Text in \"plane\" (2-D) size 10 alignment 0: \"hi\"\n  0 0\n");
}
