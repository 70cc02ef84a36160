// End-to-end checks of what nerin writes besides its streams: the JSON
// table of the stored results (--json-table) and the SVG pictures (--svg),
// for known scripts run in a fresh nerin process.  The table's numbers are
// checked against the mathematics of the Quad law, written here: the flux
//     F1 = a1 u^2/2 + b1 u v + c1 v^2/2 + d1 u + e1 v,
//     F2 = a2 u^2/2 + b2 u v + c2 v^2/2 + d2 u + e2 v,
// the accumulation G(U) = U and the viscosity matrix B.  The pictures are
// checked for their properties (well-formed XML, what is drawn where), not
// their bytes.
#include <expat.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "NerinProcess.h"
#include "SvgPicture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// ---- running nerin ----------------------------------------------------------

fs::path workFolder(std::string const& name) {
  const fs::path work = fs::path(::testing::TempDir()) / ("nerin_outputs_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  return work;
}

using nerintest::readFile;
using nerintest::runNerin;

// ---- the Quad law -----------------------------------------------------------

using Vec = std::array<double, 2>;
using Mat = std::array<std::array<double, 2>, 2>;

struct Law {
  // a1 b1 c1 d1 e1 a2 b2 c2 d2 e2
  std::array<double, 10> p;
  Mat B;

  Vec F(Vec const& U) const {
    double const u = U[0], v = U[1];
    return {p[0] * u * u / 2 + p[1] * u * v + p[2] * v * v / 2 + p[3] * u + p[4] * v,
            p[5] * u * u / 2 + p[6] * u * v + p[7] * v * v / 2 + p[8] * u + p[9] * v};
  }
  Mat DF(Vec const& U) const {
    double const u = U[0], v = U[1];
    return {{{p[0] * u + p[1] * v + p[3], p[1] * u + p[2] * v + p[4]},
             {p[5] * u + p[6] * v + p[8], p[6] * u + p[7] * v + p[9]}}};
  }
  // B^-1 (DF(U) - s I)
  Mat viscous(Vec const& U, double s) const {
    Mat M = DF(U);
    M[0][0] -= s;
    M[1][1] -= s;
    double const det = B[0][0] * B[1][1] - B[0][1] * B[1][0];
    const Mat inv{{{B[1][1] / det, -B[0][1] / det}, {-B[1][0] / det, B[0][0] / det}}};
    Mat R{};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) R[i][j] = inv[i][0] * M[0][j] + inv[i][1] * M[1][j];
    return R;
  }
};

double trace(Mat const& M) { return M[0][0] + M[1][1]; }
double det(Mat const& M) { return M[0][0] * M[1][1] - M[0][1] * M[1][0]; }

// The Duke flux (-1, 0.001, 0.25) and a viscosity matrix that is not the
// identity, so that the viscous classification differs from the inviscid one.
const Law kLaw{{-1, 0.001, 1, 0, 0.25, 0.001, 1, 0, -0.25, 0}, {{{2, 0.5}, {0, 1}}}};
char const* const kLawLines =
    "Flux Params: 10 -1 0.001 1 0 0.25 0.001 1 0 -0.25 0\n"
    "Viscosity Params: 4 2 0.5 0 1\n";

// The name of the travelling-wave equilibrium at U for the speed s, from the
// eigenvalues of B^-1 (DF(U) - s I), or nothing where a small change of the
// numbers could change it (an eigenvalue or the discriminant near zero).
std::optional<std::string> equilibrium(Law const& law, Vec const& U, double s) {
  constexpr double kAmbiguous = 1e-9;
  const Mat M = law.viscous(U, s);
  double const t = trace(M), d = det(M);
  double const discriminant = t * t / 4 - d;
  if (std::fabs(d) < kAmbiguous || std::fabs(discriminant) < kAmbiguous) return std::nullopt;
  if (discriminant < 0) {
    if (std::fabs(t) < kAmbiguous) return std::nullopt;
    return t > 0 ? "SpiralSource" : "SpiralSink";
  }
  if (d < 0) return "Saddle";
  return t > 0 ? "Source" : "Sink";
}

// ---- reading the table --------------------------------------------------------

Vec vec(json const& v) { return {v.at("data_").at(0).get<double>(), v.at("data_").at(1).get<double>()}; }

std::array<double, 4> vec4(json const& v) {
  std::array<double, 4> x{};
  for (std::size_t i = 0; i < 4; ++i) x[i] = v.at("data_").at(i).get<double>();
  return x;
}

// |F(b) - F(a) - s (b - a)|, the larger component.
double rankineHugoniot(Law const& law, Vec const& a, Vec const& b, double s) {
  const Vec Fa = law.F(a), Fb = law.F(b);
  return std::max(std::fabs(Fb[0] - Fa[0] - s * (b[0] - a[0])), std::fabs(Fb[1] - Fa[1] - s * (b[1] - a[1])));
}

// Every point of every component, with its place.
template <class Check>
void forEachPoint(json const& comps, Check check) {
  ASSERT_TRUE(comps.is_array());
  for (std::size_t c = 0; c < comps.size(); ++c)
    for (std::size_t i = 0; i < comps[c].size(); ++i) check(comps[c][i], c, i);
}

std::size_t pointCount(json const& comps) {
  std::size_t n = 0;
  for (json const& comp : comps) n += comp.size();
  return n;
}

json const& entry(json const& table, std::string const& label) {
  for (json const& e : table)
    if (e.at("label") == label) return e.at("value");
  ADD_FAILURE() << "no table entry '" << label << "'";
  static const json none = json::object();
  return none;
}

// A locus on exact formulas is exact to rounding; the loci found on a grid
// are put on the locus by their own formulas.
constexpr double kRounding = 1e-9;
// A change point of the classified Hugoniot locus is found by bisection on
// a chord between two points of the locus and put back on the locus along
// its ray from the reference state; where that ray misses (near the
// reference state) it stays on the chord, which is this close.
constexpr double kChord = 1e-4;

class JsonTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path work = workFolder("table");
    std::ofstream(work / "s.nerin") << kLawLines
                                    << "Current Point: 0.4 0.6\n"
                                       "Unclassified Hugoniot\n"
                                       "Hugoniot\n"
                                       "Coincidence\n"
                                       "Bogdanov-Takens\n"
                                       "Sec. Bif.\n"
                                       "Transitional Boundary Lines\n"
                                       "Transitional Boundary Lines Closest Point at point: 0.45 0.55\n";
    status_ = runNerin({"-v", "WARNING", "--json-table", "table.json", "s.nerin"}, work);
    stderr_ = readFile(work / "stderr");
    table_ = json::parse(readFile(work / "table.json"), nullptr, false);
    fs::remove_all(work);
  }

  static int status_;
  static std::string stderr_;
  static json table_;
};

int JsonTable::status_ = -1;
std::string JsonTable::stderr_;
json JsonTable::table_;

// Every stored locus has one entry of the two keys, under its label, in the
// order stored; a closest point stores a state, not a table entry.
TEST_F(JsonTable, HoldsOneLabelledEntryPerStoredLocus) {
  ASSERT_EQ(status_, 0) << stderr_;
  ASSERT_TRUE(table_.is_array()) << "the table is a JSON array";
  std::vector<std::string> labels;
  for (json const& e : table_) {
    ASSERT_TRUE(e.is_object());
    EXPECT_EQ(e.size(), 2u) << e.dump().substr(0, 200);
    ASSERT_TRUE(e.contains("label") && e.at("label").is_string());
    ASSERT_TRUE(e.contains("value") && e.at("value").is_object());
    labels.push_back(e.at("label").get<std::string>());
  }
  const std::vector<std::string> expected{"Unclassified Hugoniot at point: 0.4 0.6",
                                          "Hugoniot at point: 0.4 0.6",
                                          "Coincidence",
                                          "BogdanovTakens",
                                          "Secondary Bifurcation",
                                          "Transitional Boundary Lines"};
  EXPECT_EQ(labels, expected);
}

// F(U) - F(U0) is parallel to U - U0 at every point of the unclassified
// locus: (F1(U) - F1(U0)) dv = (F2(U) - F2(U0)) du.
TEST_F(JsonTable, UnclassifiedHugoniotPointsSolveTheRankineHugoniotCubic) {
  json const& locus = entry(table_, "Unclassified Hugoniot at point: 0.4 0.6");
  const Vec U0 = vec(locus.at("actual_refState_"));
  EXPECT_EQ(U0, (Vec{0.4, 0.6}));
  json const& comps = locus.at("cCurve_");
  EXPECT_GT(pointCount(comps), 100u);
  const Vec F0 = kLaw.F(U0);
  forEachPoint(comps, [&](json const& p, std::size_t c, std::size_t i) {
    const Vec U = vec(p.at("coords_"));
    const Vec FU = kLaw.F(U);
    const double cubic = (FU[0] - F0[0]) * (U[1] - U0[1]) - (FU[1] - F0[1]) * (U[0] - U0[0]);
    EXPECT_NEAR(cubic, 0.0, kRounding) << "component " << c << " point " << i;
  });
}

// Each classified point U is joined to U0 by a shock of its speed s,
// F(U) - F(U0) = s (U - U0), and its type names the equilibria of
// B^-1 (DF - s I) at U0 and at U (the locus is forward: U0 is the left state).
TEST_F(JsonTable, HugoniotPointsAreShocksFromTheReferenceStateOfTheirType) {
  json const& locus = entry(table_, "Hugoniot at point: 0.4 0.6");
  EXPECT_EQ(locus.at("refStateLabel_"), "U-");
  json const& classification = locus.at("classification_");
  const Vec U0 = vec(classification.at("actual_refState_"));
  EXPECT_EQ(U0, (Vec{0.4, 0.6}));
  json const& changes = classification.at("classif_").at("changePointList_");
  auto const isChangePoint = [&](Vec const& U) {
    return std::any_of(changes.begin(), changes.end(), [&](const json& q) { return vec(q.at("coords")) == U; });
  };
  json const& comps = classification.at("classif_").at("plCurve_");
  EXPECT_GT(pointCount(comps), 100u);
  std::size_t typed = 0;
  forEachPoint(comps, [&](json const& p, std::size_t c, std::size_t i) {
    const Vec U = vec(p.at("coords"));
    const double s = p.at("shockSpeed").get<double>();
    EXPECT_NEAR(rankineHugoniot(kLaw, U0, U, s), 0.0, isChangePoint(U) ? kChord : kRounding)
        << "component " << c << " point " << i;
    const auto left = equilibrium(kLaw, U0, s), right = equilibrium(kLaw, U, s);
    if (!left || !right) return;
    ++typed;
    EXPECT_EQ(p.at("viscSignsType").get<std::string>(), *left + *right) << "component " << c << " point " << i;
  });
  EXPECT_GT(typed, pointCount(comps) / 2) << "most points have a type that the eigenvalues decide";
}

// The two characteristic speeds coincide on the coincidence locus: the
// discriminant (DF11 - DF22)^2 + 4 DF12 DF21 vanishes, and the point's speed
// is the double eigenvalue tr DF / 2.  On the Bogdanov-Takens locus the
// equilibrium has a double zero eigenvalue: det(DF - s I) = 0 and
// tr B^-1 (DF - s I) = 0.
TEST_F(JsonTable, CoincidenceAndBogdanovTakensPointsSolveTheirEquations) {
  json const& coincidence = entry(table_, "Coincidence").at("plCurve_");
  EXPECT_GT(pointCount(coincidence), 10u);
  forEachPoint(coincidence, [&](json const& p, std::size_t c, std::size_t i) {
    const Mat D = kLaw.DF(vec(p.at("coords")));
    const double discriminant = (D[0][0] - D[1][1]) * (D[0][0] - D[1][1]) + 4 * D[0][1] * D[1][0];
    EXPECT_NEAR(discriminant, 0.0, kRounding) << "component " << c << " point " << i;
    EXPECT_NEAR(p.at("shockSpeed").get<double>(), trace(D) / 2, kRounding) << "component " << c << " point " << i;
  });

  json const& bogdanovTakens = entry(table_, "BogdanovTakens").at("plCurve_");
  EXPECT_GT(pointCount(bogdanovTakens), 10u);
  forEachPoint(bogdanovTakens, [&](json const& p, std::size_t c, std::size_t i) {
    const Vec U = vec(p.at("coords"));
    const double s = p.at("shockSpeed").get<double>();
    Mat M = kLaw.DF(U);
    M[0][0] -= s;
    M[1][1] -= s;
    EXPECT_NEAR(det(M), 0.0, kRounding) << "component " << c << " point " << i;
    EXPECT_NEAR(trace(kLaw.viscous(U, s)), 0.0, kRounding) << "component " << c << " point " << i;
  });
}

// The points of the secondary bifurcation and transitional boundary lines
// are pairs of states (U1, U2) joined by a shock of the point's speed:
// F(U2) - F(U1) = s (U2 - U1).
TEST_F(JsonTable, ShockLinePointsArePairsJoinedByTheirShock) {
  for (char const* label : {"Secondary Bifurcation", "Transitional Boundary Lines"}) {
    SCOPED_TRACE(label);
    json const& value = entry(table_, label);
    EXPECT_EQ(value.at("classif_").at("actual_sense_"), "Forward");
    json const& comps = value.at("classif_").at("classif_").at("plCurve_");
    EXPECT_GT(pointCount(comps), 10u);
    forEachPoint(comps, [&](json const& p, std::size_t c, std::size_t i) {
      const std::array<double, 4> x = vec4(p.at("coords"));
      const double s = p.at("shockSpeed").get<double>();
      EXPECT_NEAR(rankineHugoniot(kLaw, {x[0], x[1]}, {x[2], x[3]}, s), 0.0, kRounding)
          << "component " << c << " point " << i;
    });
  }
}

// ---- reading the pictures -----------------------------------------------------

using svgtest::Element;
using svgtest::pairs;
using svgtest::parseSvg;
using svgtest::Picture;

// Every place an element of the picture puts something.
std::vector<Vec> placesOf(Element const& e) {
  auto const at = [&](char const* key) { return std::atof(e.attributes.at(key).c_str()); };
  if (e.name == "polyline" || e.name == "polygon") return pairs(e.attributes.at("points"));
  if (e.name == "path") return pairs(e.attributes.at("d"));
  if (e.name == "circle") return {{at("cx"), at("cy")}};
  if (e.name == "text") return {{at("x"), at("y")}};
  return {};
}

void expectWellFormed(Picture const& picture, std::string const& file) {
  ASSERT_TRUE(picture.wellFormed) << file << ": " << picture.error;
  ASSERT_FALSE(picture.elements.empty()) << file;
  Element const& svg = picture.elements.front();
  ASSERT_EQ(svg.name, "svg") << file;
  ASSERT_GT(picture.width, 0) << file;
  ASSERT_GT(picture.height, 0) << file;
  EXPECT_EQ(svg.attributes.at("viewBox"), "0 0 " + svg.attributes.at("width") + " " + svg.attributes.at("height"))
      << file;
  for (Element const& e : picture.elements)
    for (Vec const& xy : placesOf(e))
      EXPECT_TRUE(std::isfinite(xy[0]) && std::isfinite(xy[1]))
          << file << ": <" << e.name << "> at a place that is not finite";
}

void expectInsideThePage(Picture const& picture, std::string const& file) {
  expectWellFormed(picture, file);
  for (Element const& e : picture.elements)
    for (Vec const& xy : placesOf(e)) {
      EXPECT_TRUE(xy[0] >= 0 && xy[0] <= picture.width && xy[1] >= 0 && xy[1] <= picture.height)
          << file << ": <" << e.name << "> at (" << xy[0] << ", " << xy[1] << ") is outside the page";
    }
}

// The map x -> a x + b that fits the pairs (x, X) best, by least squares.
struct Axis {
  double a = 0, b = 0;
  double operator()(double x) const { return a * x + b; }
};

Axis fit(std::vector<double> const& x, std::vector<double> const& X) {
  double const n = static_cast<double>(x.size());
  double sx = 0, sX = 0, sxx = 0, sxX = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sx += x[i];
    sX += X[i];
    sxx += x[i] * x[i];
    sxX += x[i] * X[i];
  }
  Axis axis;
  axis.a = (n * sxX - sx * sX) / (n * sxx - sx * sx);
  axis.b = (sX - axis.a * sx) / n;
  return axis;
}

// Page coordinates are written with two decimals.
constexpr double kPixel = 0.01;

// The distance of p from the segment from a to b.
double toSegment(Vec const& p, Vec const& a, Vec const& b) {
  double const dx = b[0] - a[0], dy = b[1] - a[1];
  double const ll = dx * dx + dy * dy;
  double t = ll > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / ll : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// The state-space picture of a known scene: the unclassified Hugoniot locus
// of (0.4, 0.6), whose curves the table holds as well.  The locus draws its
// components as salmon polylines in the group named by it, cut at the
// plotting box, and its reference state as one yellow marker.  The map of
// the plane to the page is read from the frame's tick values (x to the
// right, y upwards, one scale): it takes every point of the table inside
// the box to a vertex of the picture, and every vertex of the picture lies
// on the table's curve; the whole plotting domain (-2, 0)..(3, 3) is shown.
TEST(SvgPictures, DrawTheTablesCurvesInsideThePage) {
  const fs::path work = workFolder("svg");
  std::ofstream(work / "s.nerin") << kLawLines << "Current Point: 0.4 0.6\nUnclassified Hugoniot\n";
  ASSERT_EQ(runNerin({"-v", "WARNING", "--json-table", "table.json", "--svg", "run.svg", "s.nerin"}, work), 0)
      << readFile(work / "stderr");
  const json table = json::parse(readFile(work / "table.json"));
  ASSERT_EQ(table.size(), 1u);
  json const& comps = table.at(0).at("value").at("cCurve_");
  ASSERT_GT(comps.size(), 0u);

  const Picture picture = parseSvg(readFile(work / "run.svg"));
  expectInsideThePage(picture, "run.svg");
  std::vector<Vec> vertices;
  std::vector<Vec> markers;
  std::vector<double> tickU, tickX, tickV, tickY;
  for (Element const& e : picture.elements) {
    if (e.group == "Unclassified Hugoniot" && e.name == "polyline" && e.attributes.at("stroke") == "#fa8072")
      for (Vec const& v : placesOf(e)) vertices.push_back(v);
    if (e.group == "Unclassified Hugoniot" && e.name == "circle" && e.attributes.at("fill") == "#ffff00")
      markers.push_back(placesOf(e).front());
    if (e.name == "text" && e.group.empty() && e.attributes.at("font-size") == "10") {
      char* end = nullptr;
      double const value = std::strtod(e.text.c_str(), &end);
      if (end == e.text.c_str() || *end != '\0') continue;
      if (e.attributes.at("dominant-baseline") == "hanging") {
        tickU.push_back(value);
        tickX.push_back(placesOf(e).front()[0]);
      } else if (e.attributes.at("text-anchor") == "end") {
        tickV.push_back(value);
        tickY.push_back(placesOf(e).front()[1]);
      }
    }
  }
  ASSERT_EQ(markers.size(), 1u) << "one yellow marker at the reference state";
  ASSERT_GE(tickU.size(), 3u);
  ASSERT_GE(tickV.size(), 3u);
  ASSERT_GT(vertices.size(), 20u);
  const Axis across = fit(tickU, tickX), down = fit(tickV, tickY);
  EXPECT_GT(across.a, 0) << "u grows to the right";
  EXPECT_LT(down.a, 0) << "v grows upwards";
  EXPECT_NEAR(across.a, -down.a, 2 * kPixel) << "u and v at one scale";
  auto const page = [&](Vec const& U) { return Vec{across(U[0]), down(U[1])}; };

  std::vector<std::vector<Vec>> curves;  // the table's components on the page
  std::size_t inside = 0;
  for (json const& comp : comps) {
    curves.emplace_back();
    for (json const& p : comp) curves.back().push_back(page(vec(p.at("coords_"))));
  }
  // Every table point well inside the box is a vertex of the picture.
  for (std::size_t c = 0; c < comps.size(); ++c)
    for (std::size_t i = 0; i < comps[c].size(); ++i) {
      const Vec U = vec(comps[c][i].at("coords_"));
      if (!(U[0] > -2 + 1e-6 && U[0] < 3 - 1e-6 && U[1] > 1e-6 && U[1] < 3 - 1e-6)) continue;
      ++inside;
      const Vec P = curves[c][i];
      EXPECT_TRUE(std::any_of(vertices.begin(), vertices.end(),
                              [&](Vec const& v) { return std::hypot(v[0] - P[0], v[1] - P[1]) < 3 * kPixel; }))
          << "component " << c << " point " << i;
    }
  EXPECT_GT(inside, 20u);
  // Every vertex of the picture lies on the table's curve.
  for (Vec const& v : vertices) {
    double best = std::numeric_limits<double>::infinity();
    for (auto const& curve : curves)
      for (std::size_t i = 0; i + 1 < curve.size(); ++i) best = std::min(best, toSegment(v, curve[i], curve[i + 1]));
    EXPECT_LT(best, 3 * kPixel) << v[0] << " " << v[1];
  }
  EXPECT_NEAR(across(0.4), markers[0][0], 3 * kPixel);
  EXPECT_NEAR(down(0.6), markers[0][1], 3 * kPixel);
  for (double const corner_u : {-2.0, 3.0})
    for (double const corner_v : {0.0, 3.0}) {
      EXPECT_TRUE(across(corner_u) >= -kPixel && across(corner_u) <= picture.width + kPixel) << corner_u;
      EXPECT_TRUE(down(corner_v) >= -kPixel && down(corner_v) <= picture.height + kPixel) << corner_v;
    }
  fs::remove_all(work);
}

// Both pictures of a run that draws every kind of locus are well-formed and
// draw lines at finite places (what lies beyond the plotting domain is
// drawn beyond the page, which clips it).
TEST(SvgPictures, EveryLocusDrawsAWellFormedPicture) {
  const fs::path work = workFolder("svg_every");
  std::ofstream(work / "s.nerin") << kLawLines
                                  << "Current Point: 0.4 0.6\nHugoniot\nCoincidence\nBogdanov-Takens\n"
                                     "Inflection\nSec. Bif.\nTransitional Boundary Lines\n"
                                     "TORS WorkArea at points: 0 -2 -3 3.14159 2 3\n";
  ASSERT_EQ(runNerin({"-v", "WARNING", "--svg", "run.svg", "s.nerin"}, work), 0) << readFile(work / "stderr");
  for (char const* file : {"run.svg", "run-TORS-Quad-wave-manifold.svg"}) {
    SCOPED_TRACE(file);
    const Picture picture = parseSvg(readFile(work / file));
    expectWellFormed(picture, file);
    EXPECT_TRUE(std::any_of(picture.elements.begin(), picture.elements.end(),
                            [](Element const& e) { return e.name == "polyline"; }));
  }
  fs::remove_all(work);
}

}  // namespace
