// The plotter of classified loci: each drawn component is coloured by its
// representative type when the curve attributes ask for it, and always gets
// one line-style attribute at the end of its list.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "concept/ClassInflPoint.h"
#include "concept/ClassPoint.h"
#include "concept/ClassShockPoint.h"
#include "framework/classification/ClassificationColor.h"
#include "framework/classification/SecBifClassification.h"
#include "grafon/Attribute.h"
#include "grafon/Space.h"
#include "law/QuadConsLaw.h"
#include "locus/ClassificationPlotter.h"
#include "locus/RepresentativeViscSignsType.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"

namespace {

using T = ViscSignsType;

// The least a classification type gives its plotter: its point type.
template <class P>
struct StandInClassification {
  using point_type = P;
  std::list<std::list<P>> plCurve_;
};

template <class CT>
class ClassifiedLocus : public ClassificationPlotter<2, CT> {
 public:
  using typename ClassificationPlotter<2, CT>::Curves;

  // The attribute bits go straight to curveAttributes(); the dressing cases below choose colour
  // and line style through them alone.
  explicit ClassifiedLocus(unsigned long attributes)
      : ClassificationPlotter<2, CT>(nullptr), attributes_(attributes) {}

  Curves const& plCurve() const override { return classification_.plCurve_; }
  Curves& plCurve() override { return classification_.plCurve_; }
  Projection const& projection() const override { return projection_; }
  Sense const& sense() const override { return sense_; }
  CT const& classification() const override { return classification_; }
  CT& classification() override { return classification_; }
  CurveAttributes const& curveAttributes() const override { return attributes_; }

 private:
  CT classification_{};
  CurveAttributes attributes_;
  Sense sense_ = Sense::Forward;
  Projection projection_ = Projection::Left;
};

// Builds one component with a point per type, in the same order, setting only viscSignsType on
// each; an empty vector gives an empty component.
template <class P>
std::list<P> component(std::vector<T> const& types) {
  std::list<P> comp;
  for (T t : types) {
    P p;
    p.viscSignsType = t;
    comp.push_back(p);
  }
  return comp;
}

// Records what dressComp left on the polyline: whether a colour was set, the colour read back, and
// the full attribute list.
struct Dressed {
  bool colourSet;
  grafon::Color colour;
  std::list<grafon::Attribute> attributes;
};

template <class CT>
Dressed dress(ClassifiedLocus<CT> const& locus, std::list<typename CT::point_type> const& comp) {
  // The polyline is sized to the component and gets one DOT attribute before dressing; the cases
  // then expect exactly two attributes, Attribute(2) and the style.
  grafon::Polyline polyline(grafon::Space("Quad state space: (u, v)-space", 2), comp.size());
  polyline.attributes().push_back(grafon::Attribute(grafon::Attribute::DOT));  // one the builder put there
  locus.dressComp(comp, polyline);
  grafon::Polyline const& seen = polyline;
  // color_set is read through the actual polyline, so the check tells an explicitly set colour
  // apart from the default FOREGROUND.
  return {static_cast<grafon::ActualPolyline const&>(*seen.actual()).color_set(), seen.color(), seen.attributes()};
}

// 26 points whose first type is SourceSaddle and second SinkSaddle, with all the rest
// SaddleSaddle; at three or more points the representative is the second point, so SinkSaddle is
// expected.
std::vector<T> const points26 = [] {
  std::vector<T> v(26, T::SaddleSaddle);
  v[0] = T::SourceSaddle;
  v[1] = T::SinkSaddle;
  return v;
}();

struct Case {
  std::string what;
  unsigned long attributes;
  std::vector<T> types;
  bool coloured;
  // When coloured is false the checks ignore colourOf and expect FOREGROUND instead, so those rows
  // hold Unknown.
  T colourOf;  // when coloured
  // The style is the attribute expected last in the dressed list.
  int style;
};

// The table agrees with this reading: bit 0x01 asks for colour (0x01, 0x11 and 0x1f colour; 0x10
// and 0x0e do not), and bit 0x10 gives style 0 where its absence gives 4; an empty component is
// never coloured, even under 0x1f.
std::vector<Case> const dressingCases = {
    {"one point, by its type", 0x01, {T::SourceSink}, true, T::SourceSink, 4},
    {"two points, by the first", 0x01, {T::SourceSaddle, T::SinkSink}, true, T::SourceSaddle, 4},
    {"three points, by the second", 0x11, {T::SourceSaddle, T::SinkSink, T::SaddleSaddle}, true, T::SinkSink, 0},
    {"26 points, by the second", 0x1f, points26, true, T::SinkSaddle, 0},
    {"no colour asked, solid", 0x10, {T::SourceSaddle, T::SinkSink, T::SaddleSaddle}, false, T::Unknown, 0},
    {"no colour asked, style 4", 0x0e, {T::SourceSaddle, T::SinkSink}, false, T::Unknown, 4},
    {"empty component: no colour, style still added", 0x1f, {}, false, T::Unknown, 0},
    {"empty component, style 4", 0x01, {}, false, T::Unknown, 4},
};

// Runs every dressing case for one point type. Each case builds a fresh locus, so no curves or
// attributes carry over between rows.
template <class P>
void checkDressing() {
  for (Case const& c : dressingCases) {
    SCOPED_TRACE(c.what);
    ClassifiedLocus<StandInClassification<P>> const locus(c.attributes);
    Dressed const d = dress(locus, component<P>(c.types));
    EXPECT_EQ(d.colourSet, c.coloured);
    EXPECT_EQ(d.colour,
              c.coloured ? ClassificationColor::viscSignsTypeToColor(c.colourOf) : grafon::Color::FOREGROUND);
    EXPECT_EQ(d.attributes, (std::list<grafon::Attribute>{grafon::Attribute(2), grafon::Attribute(c.style)}));
  }
}

// The cases tell first from second point only if their colours differ.
TEST(ClassificationPlotter, TheCasesTypesHaveDistinctColours) {
  auto colour = ClassificationColor::viscSignsTypeToColor;
  EXPECT_NE(colour(T::SourceSaddle), colour(T::SinkSink));
  EXPECT_NE(colour(T::SourceSaddle), colour(T::SinkSaddle));
  EXPECT_NE(colour(T::SinkSaddle), colour(T::SaddleSaddle));
  EXPECT_NE(colour(T::SourceSink), grafon::Color::FOREGROUND);
}

// The representative type is read the same way from each of the three classified point kinds.
TEST(ClassificationPlotter, DressingByPointTypeOfEachClassifiedKind) {
  checkDressing<ClassPoint<2>>();
  checkDressing<ClassInflPoint<2>>();
  checkDressing<ClassShockPoint<2>>();
}

// A real classification type: the plotter of the secondary-bifurcation
// lines dresses its components the same way.
class SecBifLocus : public ClassificationPlotter<2, SecBifClassification> {
 public:
  // sense_ is passed into the classification's constructor, so it must be declared before
  // classif_, and it is: members initialise in declaration order.
  SecBifLocus(QuadConsLaw const& law, Scales<2> const& scales, unsigned long attributes)
      : ClassificationPlotter<2, SecBifClassification>(&law),
        classif_(law, scales, sense_),
        attributes_(attributes) {}

  Curves const& plCurve() const override { return classif_.plCurve_; }
  Curves& plCurve() override { return classif_.plCurve_; }
  Projection const& projection() const override { return projection_; }
  Sense const& sense() const override { return sense_; }
  SecBifClassification const& classification() const override { return classif_; }
  SecBifClassification& classification() override { return classif_; }
  CurveAttributes const& curveAttributes() const override { return attributes_; }

 private:
  Sense sense_ = Sense::Forward;
  Projection projection_ = Projection::Both;
  SecBifClassification classif_;
  CurveAttributes attributes_;
};

// With bits 0x01 the colour follows the representative point. The three points here make that the
// second one, SinkSaddle, not the first, SaddleSource.
TEST(ClassificationPlotter, SecondaryBifurcationLinesAreDressedByTheirPointTypes) {
  QuadConsLaw const law;
  Scales<2> const scales({VecMat::DVec<2>(1.0, 1.0)}, 10);
  SecBifLocus locus(law, scales, 0x01);
  // law() returns exactly the pointer handed to the base constructor.
  EXPECT_EQ(locus.law(), &law);
  locus.plCurve().push_back(component<ClassShockPoint<2>>({T::SaddleSource, T::SinkSaddle, T::SinkSaddle}));
  // Unlike in dress, no attribute is placed beforehand, and the dressed list must hold only the
  // style attribute 4.
  grafon::Polyline polyline(grafon::Space("Quad state space: (u, v)-space", 2), 3);
  locus.dressComp(locus.classification().plCurve_.front(), polyline);
  grafon::Polyline const& seen = polyline;
  EXPECT_EQ(seen.color(), ClassificationColor::viscSignsTypeToColor(T::SinkSaddle));
  EXPECT_EQ(seen.attributes(), std::list<grafon::Attribute>{grafon::Attribute(4)});
}

// expected[n] is the representative of the first n types: Unknown for none, the first type for one
// or two, and the second type for three or four.
TEST(RepresentativeViscSignsType, FirstBelowThreePointsElseSecondUnknownWhenEmpty) {
  std::vector<T> const four = {T::SourceSource, T::SinkSink, T::SaddleSaddle, T::CenterCenter};
  std::vector<T> const expected = {T::Unknown, T::SourceSource, T::SourceSource, T::SinkSink, T::SinkSink};
  for (std::size_t n = 0; n <= 4; ++n) {
    std::vector<T> const types(four.begin(), four.begin() + n);
    EXPECT_EQ(representativeViscSignsType(component<ClassPoint<2>>(types)), expected[n]) << n;
    EXPECT_EQ(representativeViscSignsType(component<ClassInflPoint<2>>(types)), expected[n]) << n;
    EXPECT_EQ(representativeViscSignsType(component<ClassShockPoint<2>>(types)), expected[n]) << n;
  }
}

}  // namespace
