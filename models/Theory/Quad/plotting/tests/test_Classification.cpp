// Classification<N, K, P>: the component block's text form and its reader's
// failures, the change-point tables (also in copies), the diagnostic trace
// and the JSON forms of the three instances and the four classification
// types.
#include "locus/Classification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <tessik/Debug.h>

#include "framework/classification/DoubleSonicClassification.h"
#include "framework/classification/HugoniotClassification.h"
#include "framework/classification/InflectionClassification.h"
#include "framework/classification/SecBifClassification.h"
#include "framework/grid/Scales.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "law/QuadConsLaw.h"
#include "notifier/tests/StreamCapture.h"
#include "numerics/basics/Grid.h"

namespace {

// A classification whose curves the test sets; it names itself otherwise, so
// that the base's text form shows it keeps its own name.
template <std::size_t K, class P>
class SetClassification : public Classification<2, K, P> {
 public:
  // Ignores its input, so plCurve_ holds exactly what each test assigns.
  void makeClassification(std::list<std::list<ConsPoint<K>>> const&) override {}
  // A function-local static keeps the returned reference valid after the call returns.
  std::string const& search_string() const override {
    static std::string const text = "Set Classification";
    return text;
  }
};

using Set2 = SetClassification<2, ClassPoint<2>>;
using Set4 = SetClassification<4, ClassShockPoint<2>>;

// Speed i gets real part 0.5 * i and imaginary part 0.25; for example, speeds[3] is {1.5, 0.25}.
// Only real parts are written, so four speeds print as "0 0.5 1 1.5", and the imaginary part reads
// back as 0.
template <class P>
P point(std::vector<double> const& coords, double speed, ViscSignsType type, std::string const& signs) {
  P p;
  for (std::size_t i = 0; i < coords.size(); ++i) p.coords[i] = coords[i];
  p.shockSpeed = speed;
  p.viscSignsType = type;
  p.viscSigns = signs;
  for (std::size_t i = 0; i < p.speeds.size(); ++i) p.speeds[i] = Eigenvalue{0.5 * static_cast<double>(i), 0.25};
  return p;
}

// The shock speed is x + y, so (0.5, 0.25) gives the "0.75" column of twoComponentsText; the signs
// are always "+-+-".
ClassPoint<2> p2(double x, double y, ViscSignsType type = ViscSignsType::SaddleSaddle) {
  return point<ClassPoint<2>>({x, y}, x + y, type, "+-+-");
}

// The writer's column header must match byte for byte; a two-coordinate point carries Spectrum<4>,
// a four-coordinate one Spectrum<8>.
std::string const header2 =
    "# coords: DVec<2>\tshock speed: double\tviscSignsType: ViscSignsType\tviscSigns: string speeds: Spectrum<4>\n";
std::string const header4 =
    "# coords: DVec<4>\tshock speed: double\tviscSignsType: ViscSignsType\tviscSigns: string speeds: Spectrum<8>\n";

// Uses the Insertable operator<<, so the result is the full text form, with the class's name line
// first.
std::string text(Insertable const& object) {
  std::ostringstream os;
  os << object;
  return os.str();
}

// Two components of 2 and 1 points.
Set2 twoComponents() {
  Set2 c;
  c.plCurve_ = {{p2(0.5, 0.25), p2(-1.5, 2, ViscSignsType::SourceSink)}, {p2(3, 4, ViscSignsType::Unknown)}};
  return c;
}

// Point lines are tab-separated: coordinates joined by spaces, then speed, type, and signs
// followed by the real parts of the speeds after a space.
std::string const twoComponentsText =
    "Classification\n"
    "# n_comps: 2\n" +
    header2 +
    "# n_points: 2\n"
    "0.5 0.25\t0.75\tSaddleSaddle\t+-+- 0 0.5 1 1.5\n"
    "-1.5 2\t0.5\tSourceSink\t+-+- 0 0.5 1 1.5\n"
    "# n_points: 1\n"
    "3 4\t7\tUnknown\t+-+- 0 0.5 1 1.5\n";

TEST(ClassificationText, WritesTheBaseNameAndTheBlockAndReadsItBack) {
  Set2 const written = twoComponents();
  EXPECT_EQ(text(written), twoComponentsText);

  Set2 read;
  // A change point is preset so the read can show that extraction leaves changePointList_ alone.
  read.changePointList_ = {p2(9, 9)};
  std::istringstream is(twoComponentsText);
  is >> static_cast<Extractable&>(read);
  EXPECT_FALSE(is.fail());
  EXPECT_EQ(text(read), twoComponentsText);
  // The change points are not part of the text and stay.
  ASSERT_EQ(read.changePointList_.size(), 1u);
  EXPECT_EQ(read.changePointList_.front().coords[0], 9.0);
  // The imaginary parts are not written: they read back as 0.
  ClassPoint<2> const& first = read.plCurve_.front().front();
  EXPECT_EQ(first.speeds[3].re, 1.5);
  EXPECT_EQ(first.speeds[3].im, 0.0);
  EXPECT_EQ(first.viscSignsType, ViscSignsType::SaddleSaddle);
}

TEST(ClassificationText, EmptyClassificationAndFourCoordinates) {
  Set2 const empty;
  // With no components, the block is the count 0 and the header, with no count lines; reading it
  // back clears plCurve_.
  EXPECT_EQ(text(empty), "Classification\n# n_comps: 0\n" + header2);
  Set2 read = twoComponents();
  std::istringstream is(text(empty));
  is >> static_cast<Extractable&>(read);
  EXPECT_FALSE(is.fail());
  EXPECT_TRUE(read.plCurve_.empty());

  // K = 4: six-digit rounding on the way, then the text is stable.
  Set4 shock;
  // 1/3 is written with six significant digits as 0.333333, so the read-back is only near 1/3.
  // Writing 0.333333 again gives the same text, hence the final equality.
  shock.plCurve_ = {{point<ClassShockPoint<2>>({1.0 / 3, -2.5, std::nan(""), 1e-7}, 2.0 / 3,
                                               ViscSignsType::SpiralSinkCenter, "-.0.")}};
  std::string const first = text(shock);
  EXPECT_NE(first.find(header4), std::string::npos);
  EXPECT_NE(first.find("0.333333 -2.5 nan 1e-07\t0.666667\tSpiralSinkCenter\t-.0. 0 0.5 1 1.5 2 2.5 3 3.5\n"),
            std::string::npos);
  Set4 back;
  std::istringstream in(first);
  in >> static_cast<Extractable&>(back);
  ASSERT_FALSE(in.fail());
  ASSERT_EQ(back.plCurve_.size(), 1u);
  ClassShockPoint<2> const& p = back.plCurve_.front().front();
  EXPECT_NEAR(p.coords[0], 1.0 / 3, 1e-6);
  EXPECT_TRUE(std::isnan(p.coords[2]));
  EXPECT_NEAR(p.shockSpeed, 2.0 / 3, 1e-6);
  EXPECT_EQ(p.viscSigns, "-.0.");
  EXPECT_EQ(text(back), first);
}

// Every line of a written block has one of the four forms, and the counts
// agree with the lines that follow them.
TEST(ClassificationText, BlockLinesAndCountsAgree) {
  Set2 c;
  std::list<ClassPoint<2>> comp;
  for (int i = 0; i < 5; ++i) comp.push_back(p2(i, -i));
  // The middle component is empty; it still writes "# n_points: 0" with no point lines after it.
  c.plCurve_ = {comp, {}, {p2(7, 8)}};
  std::istringstream lines(text(c));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "Classification");
  std::regex const comps("^# n_comps: (\\d+)$");
  std::regex const points("^# n_points: (\\d+)$");
  // Two coordinates, speed, type, signs, then four speed values, each separated as the writer
  // does.
  std::regex const pointLine("^\\S+ \\S+\\t\\S+\\t\\S+\\t\\S+( \\S+){4}$");
  std::smatch m;
  std::getline(lines, line);
  ASSERT_TRUE(std::regex_match(line, m, comps));
  std::size_t const nComps = std::stoul(m[1]);
  std::getline(lines, line);
  EXPECT_EQ(line + "\n", header2);
  std::size_t seen = 0;
  // After the header, every line outside the inner loop must be a count line, and the inner loop
  // takes exactly that many point lines. seen therefore counts components, including the empty
  // one.
  while (std::getline(lines, line)) {
    ASSERT_TRUE(std::regex_match(line, m, points)) << line;
    ++seen;
    std::size_t const n = std::stoul(m[1]);
    for (std::size_t k = 0; k < n; ++k) {
      ASSERT_TRUE(std::getline(lines, line));
      EXPECT_TRUE(std::regex_match(line, pointLine)) << line;
    }
  }
  EXPECT_EQ(seen, nComps);
  EXPECT_EQ(nComps, 3u);
}

std::string replaced(std::string text, std::string const& from, std::string const& to) {
  // Edits the last occurrence only. The EXPECT reports a pattern absent from the text, which would
  // leave the case unbroken.
  std::size_t const at = text.rfind(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// A block of three components (1, 2 and 1 points) to break.
std::string const threeComponents =
    "Classification\n# n_comps: 3\n" + header2 +
    "# n_points: 1\n1 2\t3\tSaddleSaddle\t+-+-\t1 2 3 4\n"
    "# n_points: 2\n5 6\t7\tSinkSink\t----\t1 2 3 4\n8 9\t10\tSinkSink\t----\t1 2 3 4\n"
    "# n_points: 1\n11 12\t13\tSourceSource\t++++\t1 2 3 4\n";

// Reading is all or nothing: a block that fails anywhere leaves the two
// components held before, whatever it had read by then.
TEST(ClassificationText, ReaderFailures) {
  // fail and bad are the expected stream flags. In these cases a wrong value inside a line sets
  // only failbit, while a missing name line, truncation, a missing final newline or a huge
  // component count also set badbit.
  struct Case {
    char const* what;
    std::string input;
    bool fail;
    bool bad;
  };
  std::vector<Case> const cases{
      {"intact", threeComponents, false, false},
      {"bad point line in component 2", replaced(threeComponents, "8 9\t10", "8 x\t10"), true, false},
      {"unreadable count of component 3", replaced(threeComponents, "# n_points: 1\n11", "# n_points: x\n11"), true,
       false},
      {"negative count of component 3", replaced(threeComponents, "# n_points: 1\n11", "# n_points: -1\n11"), true,
       false},
      {"no name line", replaced(threeComponents, "Classification\n", ""), true, true},
      // The labelled search would find component 1's count again.
      {"truncated before component 3", threeComponents.substr(0, threeComponents.rfind("# n_points: ")), true, true},
      {"last newline missing", threeComponents.substr(0, threeComponents.size() - 1), true, true},
      {"more components announced", replaced(threeComponents, "# n_comps: 3", "# n_comps: 4000000000"), true, true},
      {"more points announced", replaced(threeComponents, "# n_points: 1\n11", "# n_points: 4000000000\n11"), true,
       false},
      {"negative component count", replaced(threeComponents, "# n_comps: 3", "# n_comps: -3"), true, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the two-component classification, so a failed read is detected by the
    // text staying twoComponentsText.
    Set2 read = twoComponents();
    std::istringstream is(c.input);
    read.extract(is);
    EXPECT_EQ(is.fail(), c.fail);
    EXPECT_EQ(is.bad(), c.bad);
    if (c.fail) {
      EXPECT_EQ(text(read), twoComponentsText);
    } else {
      // On success the three components replace the two: coords[0] is 1 at the first point, 8 at
      // the end of the second and 11 at the end of the third.
      ASSERT_EQ(read.plCurve_.size(), 3u);
      EXPECT_EQ(read.plCurve_.front().front().coords[0], 1.0);
      EXPECT_EQ(std::next(read.plCurve_.begin())->back().coords[0], 8.0);
      EXPECT_EQ(read.plCurve_.back().back().coords[0], 11.0);
    }
  }
}

TEST(ClassificationText, ComponentBlockOfRawPoints) {
  // A raw point is written as coordinates, the two integers, then the cube entries, giving "0.5
  // -1\t1\t2\t3 4".
  std::list<std::list<ConsPoint<2>>> comps{{ConsPoint<2>(VecMat::DVec<2>{0.5, -1.0}, 1, 2, VecMat::UVec<2>{3, 4})}};
  std::ostringstream os;
  // The given header goes between the component count and the first count line, as the expected
  // string shows.
  writeComponentBlock(os, comps, "# raw\n");
  EXPECT_EQ(os.str(), "# n_comps: 1\n# raw\n# n_points: 1\n0.5 -1\t1\t2\t3 4\n");
  std::list<std::list<ConsPoint<2>>> back;
  std::istringstream is(os.str());
  readComponentBlock(is, back);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.front().front().cube()[1], 4u);
}

// Change points at the ends of components: comp 0 starts at A, comp 1
// starts at A too and ends at B, comp 2 ends at a special point only.
class ChangePointTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // Trace: component 0's front (1, 1) equals change points 1 and 3, and the first, 1, is taken.
    // Component 1 gets front 1 and back 2. Component 2's back (9, 9) equals only change point 0,
    // which is RightSonic and skipped. The empty component 3 adds nothing.
    c.changePointList_ = {p2(9, 9, ViscSignsType::RightSonic), p2(1, 1, ViscSignsType::SinkSink),
                          p2(2, 2, ViscSignsType::SourceSink), p2(1, 1, ViscSignsType::Trivial)};
    c.plCurve_ = {{p2(1, 1), p2(5, 5), p2(6, 6)}, {p2(1, 1), p2(2, 2)}, {p2(3, 3), p2(9, 9)}, {}};
    c.makeChangePointTable();
  }
  Set2 c;
};

TEST_F(ChangePointTable, EndsMatchTheFirstEqualOrdinaryChangePoint) {
  Set2::ChangePointTable const front{{0, 1}, {1, 1}};
  Set2::ChangePointTable const back{{1, 2}};
  EXPECT_EQ(c.frontChangePointTable(), front);
  EXPECT_EQ(c.backChangePointTable(), back);
  ASSERT_NE(c.frontChangePoint(1), nullptr);
  EXPECT_EQ(c.frontChangePoint(1)->viscSignsType, ViscSignsType::SinkSink);
  EXPECT_EQ(c.backChangePoint(2), nullptr);  // type 2 never enters
  // Rebuilt from scratch.
  c.changePointList_.clear();
  c.makeChangePointTable();
  EXPECT_TRUE(c.frontChangePointTable().empty());
  EXPECT_TRUE(c.backChangePointTable().empty());
}

TEST_F(ChangePointTable, CopyRefersToItsOwnLists) {
  // The source is edited, shortened and destroyed before the copy is checked. The copy's table
  // must point into its own list, at its third element with coordinate 2.
  auto source = std::make_unique<Set2>(c);
  Set2 copy(*source);
  source->changePointList_.front().coords[0] = -1;
  source->changePointList_.pop_front();
  source.reset();
  ASSERT_NE(copy.backChangePoint(1), nullptr);
  EXPECT_EQ(copy.backChangePoint(1), &*std::next(copy.changePointList_.begin(), 2));
  EXPECT_EQ(copy.backChangePoint(1)->coords[0], 2.0);
  Set2 assigned;
  assigned = copy;
  // Assignment rebinds the same way: front entry 0 refers to the assignee's second change point.
  EXPECT_EQ(assigned.frontChangePoint(0), &*std::next(assigned.changePointList_.begin()));
}

TEST(ChangePointTableMatching, OnlyTheStateCoordinatesAndNeverNaN) {
  Set4 c;
  // Only the first two coordinates are compared, so start (1, 2, -3, -4) matches change (1, 2, 3,
  // 4) at index 1. The NaN point never equals anything, itself included, so component 1 gets no
  // entry. Component 0 has one point, so it is both its front and its back.
  ClassShockPoint<2> change = point<ClassShockPoint<2>>({1, 2, 3, 4}, 0, ViscSignsType::SaddleSink, "+--0");
  ClassShockPoint<2> const start = point<ClassShockPoint<2>>({1, 2, -3, -4}, 0, ViscSignsType::SaddleSaddle, "+-+-");
  double const nan = std::numeric_limits<double>::quiet_NaN();
  ClassShockPoint<2> const nanPoint = point<ClassShockPoint<2>>({nan, 2, 3, 4}, 0, ViscSignsType::SinkSink, "----");
  c.changePointList_ = {nanPoint, change};
  c.plCurve_ = {{start}, {nanPoint}};
  c.makeChangePointTable();
  Set4::ChangePointTable const expected{{0, 1}};
  EXPECT_EQ(c.frontChangePointTable(), expected);
  EXPECT_EQ(c.backChangePointTable(), expected);
}

// Many change points on few coordinates (0.0 and -0.0 among them, which
// compare equal), special points often first at a place: the tables must
// be those of a direct scan of the list for every end.
TEST(ChangePointTableMatching, ManyRepeatedCoordinatesMatchTheDirectScan) {
  // Change points draw only from the first three values, so an end holding 2.5 never matches.
  double const values[] = {0.0, -0.0, 1.0, 2.5};
  ViscSignsType const types[] = {ViscSignsType::LeftSonic, ViscSignsType::SinkSink, ViscSignsType::RightSonic,
                                 ViscSignsType::Trivial, ViscSignsType::SaddleSaddle};
  Set2 c;
  unsigned state = 12345;
  // A linear congruential generator with a fixed seed, so every run builds the same lists.
  auto next = [&state](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  // Duplicate coordinates are common, so a table must keep the lowest matching index.
  for (int i = 0; i < 300; ++i) c.changePointList_.push_back(p2(values[next(3)], values[next(3)], types[next(5)]));
  for (int i = 0; i < 200; ++i) {
    std::list<ClassPoint<2>> comp{p2(values[next(4)], values[next(4)])};
    if (next(3) != 0) comp.push_back(p2(values[next(4)], values[next(4)]));
    c.plCurve_.push_back(comp);
  }
  // A trailing empty component must produce no entry in either table.
  c.plCurve_.emplace_back();
  c.makeChangePointTable();

  // Reference search: the index of the first change point that is neither LeftSonic nor RightSonic
  // and has equal first two coordinates, or -1.
  auto scan = [&c](ClassPoint<2> const& end) -> long {
    long k = 0;
    for (ClassPoint<2> const& q : c.changePointList_) {
      bool const special =
          q.viscSignsType == ViscSignsType::LeftSonic || q.viscSignsType == ViscSignsType::RightSonic;
      if (!special && q.coords[0] == end.coords[0] && q.coords[1] == end.coords[1]) return k;
      ++k;
    }
    return -1;
  };
  Set2::ChangePointTable front, back;
  std::size_t index = 0;
  for (std::list<ClassPoint<2>> const& comp : c.plCurve_) {
    if (!comp.empty()) {
      if (long const k = scan(comp.front()); k >= 0) front.emplace(index, static_cast<std::size_t>(k));
      if (long const k = scan(comp.back()); k >= 0) back.emplace(index, static_cast<std::size_t>(k));
    }
    ++index;
  }
  // These bounds show the random data gives both many matches and some misses.
  EXPECT_GT(front.size(), 50u);
  EXPECT_LT(front.size(), c.plCurve_.size() - 1);  // values[3] is never a change point
  EXPECT_EQ(c.frontChangePointTable(), front);
  EXPECT_EQ(c.backChangePointTable(), back);

  // -0.0 finds the change point at 0.0 and the other way round.
  c.changePointList_ = {p2(-0.0, 0.0, ViscSignsType::SinkSink)};
  c.plCurve_ = {{p2(0.0, -0.0)}};
  c.makeChangePointTable();
  Set2::ChangePointTable const signedZero{{0, 0}};
  EXPECT_EQ(c.frontChangePointTable(), signedZero);
  EXPECT_EQ(c.backChangePointTable(), signedZero);
}

TEST(ChangePointTableTrace, OneLinePerMatchedEnd) {
  Set2 c;
  std::list<ClassPoint<2>> comp;
  // Component of 26 points: (0.5, 0.25) first, then 25 points with (i, i), the first of them
  // SaddleSaddle. Only the front matches a change point, so the trace has one line after its
  // heading. That line names SaddleSaddle, the type of the component's second point, and the
  // change point's type.
  comp.push_back(p2(0.5, 0.25, ViscSignsType::SinkSink));
  for (int i = 1; i < 26; ++i)
    comp.push_back(p2(i, i, i == 1 ? ViscSignsType::SaddleSaddle : ViscSignsType::SinkSink));
  c.plCurve_ = {comp};
  c.changePointList_ = {p2(0.5, 0.25, ViscSignsType::SourceSink)};
  // Turns tracing for "Classification" on; it is removed before the second build, which must then
  // write nothing.
  Debug::add("Classification", "");
  std::string trace;
  {
    StreamCapture capture(std::cerr);
    c.makeChangePointTable();
    trace = capture.text();
  }
  Debug::remove("Classification");
  std::ostringstream address;
  // The component list's address is formatted as ostream prints a void pointer, to match the trace
  // text; the regex below checks its hexadecimal form.
  address << static_cast<void const*>(&c.plCurve_.front());
  EXPECT_EQ(trace, "Classification<2>::makeChangePointTable():\nfront of SaddleSaddle(" + address.str() +
                       ") with comp.size() = 26 has point.viscSignsType() = SourceSink\n");
  EXPECT_TRUE(std::regex_search(trace, std::regex("\\(0x[0-9a-f]+\\) with")));
  StreamCapture quiet(std::cerr);
  c.makeChangePointTable();
  EXPECT_EQ(quiet.text(), "");
}

TEST(ClassificationJSON, BaseForms) {
  Set2 c = twoComponents();
  c.plCurve_.pop_back();
  c.changePointList_ = {p2(1, 2, ViscSignsType::LeftSonic)};
  // The base form has keys in alphabetical order. viscSigns appears as "signs", and the speeds are
  // not written.
  nlohmann::json const j = static_cast<HugoniotClassificationBase const&>(c);
  EXPECT_EQ(j.dump(),
            R"({"changePointList_":[{"coords":{"data_":[1.0,2.0]},"shockSpeed":3.0,"signs":"+-+-",)"
            R"("viscSignsType":"LeftSonic"}],"plCurve_":[[{"coords":{"data_":[0.5,0.25]},"shockSpeed":0.75,)"
            R"("signs":"+-+-","viscSignsType":"SaddleSaddle"},{"coords":{"data_":[-1.5,2.0]},"shockSpeed":0.5,)"
            R"("signs":"+-+-","viscSignsType":"SourceSink"}]]})");

  SetClassification<3, ClassInflPoint<2>> infl;
  // A single empty component serialises as [[]].
  infl.plCurve_ = {{}};
  nlohmann::json const k = static_cast<InflectionClassificationBase const&>(infl);
  EXPECT_EQ(k.dump(), R"({"changePointList_":[],"plCurve_":[[]]})");
}

// The classification types on the Quad law, with their settings.
class ClassificationTypesJSON : public ::testing::Test {
 protected:
  QuadConsLaw law;
  Scales<2> scales{{VecMat::DVec<2>{2.0, 2.0}}, 10};
  Grid<2> grid{VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}, VecMat::UVec<2>{11, 11}};
  VecMat::DVec<2> refState{0.25, -0.5};
  Sense sense = Sense::Backward;
  Projection projection = Projection::Both;
  Family left = Family::Fast;
  Family right = Family::Slow;
};

TEST_F(ClassificationTypesJSON, KeysInOrderAndSettingsByName) {
  HugoniotClassification<2> hugoniot(law, scales, grid, refState, sense, projection);
  // With no curves, the JSON still holds the reference state the classification was built with.
  hugoniot.makeClassification({});
  EXPECT_EQ(nlohmann::json(hugoniot).dump(),
            R"({"actual_refState_":{"data_":[0.25,-0.5]},"classif_":{"changePointList_":[],"plCurve_":[]}})");

  SecBifClassification secBif(law, scales, sense);
  // Before makeClassification the sense reads "Unset"; after it, "Backward", the fixture's
  // setting.
  EXPECT_EQ(nlohmann::json(secBif).dump(),
            R"({"actual_sense_":"Unset","classif_":{"changePointList_":[],"plCurve_":[]}})");
  secBif.makeClassification({{ConsPoint<4>(VecMat::DVec<4>{0.0, 0.0, 0.0, 0.0}, 0, 0, VecMat::UVec<4>{})}});
  EXPECT_EQ(nlohmann::json(secBif).dump(),
            R"({"actual_sense_":"Backward","classif_":{"changePointList_":[],"plCurve_":[[{"coords":)"
            R"({"data_":[0.0,0.0,0.0,0.0]},"shockSpeed":100000000.0,"signs":"????","viscSignsType":"Trivial"}]]}})");

  DoubleSonicClassification doubleSonic(law, scales, left, right, sense);
  doubleSonic.makeClassification({});
  EXPECT_EQ(nlohmann::json(doubleSonic).dump(),
            R"({"actual_leftFamily_":"Fast","actual_rightFamily_":"Slow","actual_sense_":"Backward",)"
            R"("classif_":{"changePointList_":[],"plCurve_":[]}})");

  InflectionClassification inflection(law, scales, left);
  EXPECT_EQ(nlohmann::json(inflection).dump(), R"({"classif_":{"changePointList_":[],"plCurve_":[]}})");
}

// The default Quad law's Hugoniot locus through a state, traced in closed
// form: U = U0 + r d(theta) with r = -((DF(U0) d) x d) / (Q(d) x d), where
// F(U0 + r d) = F(U0) + r DF(U0) d + r^2 Q(d).
std::list<std::list<ConsPoint<2>>> hugoniotCurves(QuadConsLaw const& law, VecMat::DVec<2> const& U0) {
  ConsLaw<2>::Vec G, F0, Fd;
  ConsLaw<2>::Mat DG, DF0, DF;
  ConsLaw<2>::Hessians D2G, D2F;
  law.evaluate(G, DG, D2G, F0, DF0, D2F, U0, 1u);
  std::list<std::list<ConsPoint<2>>> curves(1);
  // Angles strictly between 0 and pi give each line direction through U0 once; the sign of r
  // covers both sides of U0. The root r = 0, U0 itself, is not produced.
  for (int i = 1; i < 400; ++i) {
    double const theta = std::numbers::pi * i / 400.0;
    VecMat::DVec<2> const d{std::cos(theta), std::sin(theta)};
    law.evaluate(G, DG, D2G, Fd, DF, D2F, U0 + d, 1u);
    // F is quadratic, so F(U0 + d) - F(U0) - DF(U0) d is exactly Q(d). The cross product with d
    // vanishes when the jump is parallel to d, which gives r.
    VecMat::DVec<2> const q = Fd - F0 - DF0 * d;  // Q(d)
    VecMat::DVec<2> const a = DF0 * d;
    double const r = -(a[0] * d[1] - a[1] * d[0]) / (q[0] * d[1] - q[1] * d[0]);
    // A point with |r| above 1.5 is dropped and ends the current component; a new list is opened
    // only when the current one is non-empty, so no component is left empty.
    if (std::abs(r) > 1.5) {
      if (!curves.back().empty()) curves.emplace_back();
      continue;
    }
    curves.back().push_back(ConsPoint<2>(U0 + r * d, 0, 0, VecMat::UVec<2>{}));
  }
  return curves;
}

TEST_F(ClassificationTypesJSON, ClassifiedHugoniotLocusRoundTrip) {
  HugoniotClassification<2> hugoniot(law, scales, grid, refState, sense, projection);
  hugoniot.makeClassification(hugoniotCurves(law, refState));
  hugoniot.makeChangePointTable();
  ASSERT_GE(hugoniot.plCurve_.size(), 3u);
  EXPECT_FALSE(hugoniot.frontChangePointTable().empty());

  std::string const written = text(hugoniot);
  // rfind with position 0 tests only for a prefix: the type's name line, then the base block.
  EXPECT_EQ(written.rfind("Hugoniot Classification\nClassification\n# n_comps: ", 0), 0u);
  HugoniotClassification<2> read(law, scales, grid, refState, sense, projection);
  std::istringstream is(written);
  is >> static_cast<Extractable&>(read);
  ASSERT_FALSE(is.fail());
  EXPECT_EQ(read.plCurve_.size(), hugoniot.plCurve_.size());
  EXPECT_EQ(text(read), written);
  // Change points are not in the text, so the read-back has none, whatever the source held.
  EXPECT_TRUE(read.changePointList_.empty());

  nlohmann::json const j = hugoniot;
  EXPECT_EQ(j["classif_"]["plCurve_"].size(), hugoniot.plCurve_.size());
  EXPECT_EQ(j["classif_"]["changePointList_"].size(), hugoniot.changePointList_.size());
  EXPECT_EQ(j["classif_"]["plCurve_"][1][0], nlohmann::json(hugoniot.plCurve_.begin()->back()));

  // The name line of the type is required.
  HugoniotClassification<2> wrong(law, scales, grid, refState, sense, projection);
  // Without the type's name line the block alone is refused: badbit is set and plCurve_ stays
  // empty.
  std::istringstream bare(written.substr(std::string("Hugoniot Classification\n").size()));
  wrong.extract(bare);
  EXPECT_TRUE(bare.bad());
  EXPECT_TRUE(wrong.plCurve_.empty());
}

}  // namespace
