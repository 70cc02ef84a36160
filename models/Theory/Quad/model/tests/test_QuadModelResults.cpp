// The Quad model's results object inside the host: its accessors, the four
// settings it owns, late binding of the host settings, its lifetime, and
// the model's creation of it on demand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/model/IOControl.h"
#include "framework/model/Nerin.h"
#include "model/QuadModel.h"
#include "model/QuadModelResults.h"
#include "notifier/EchoSuppressor.h"
#include "notifier/tests/StreamCapture.h"
#include "tests/LociTestSupport.h"
#include "tests/OtherLawModel.h"

namespace {

using VecMat::DVec;

// Members are initialized in declaration order, so model and io are built before host, which takes
// both; putting host first would pass it unbuilt objects.
class QuadResults : public ::testing::Test {
 protected:
  QuadResults() : host(model, io) {}

  QuadModel model;
  IOControl io;
  Nerin host;
};

// Streams a notifier into a string, giving the "Name: value\n" text the tests compare against.
template <class T>
std::string textOf(Notifier<T> const& notifier) {
  std::ostringstream os;
  os << notifier;
  return os.str();
}

TEST_F(QuadResults, AccessorsReturnTheSameMembersEveryTime) {
  QuadModelResults results(host, model.law());
  ModelResults& base = results;
  using Accessor = Result& (ModelResults::*)();
  const Accessor accessors[] = {&ModelResults::modelUnclassifiedHugoniot,
                                &ModelResults::modelHugoniot,
                                &ModelResults::modelCoincidence,
                                &ModelResults::modelBogdanovTakens,
                                &ModelResults::modelUnclassifiedInflection,
                                &ModelResults::modelInflection,
                                &ModelResults::modelUnclassifiedDoubleSonic,
                                &ModelResults::modelDoubleSonic,
                                &ModelResults::modelDoubleSonicCorrespResult,
                                &ModelResults::modelUnclassifiedSecBif,
                                &ModelResults::modelSecBif,
                                &ModelResults::modelSecBifCorrespResult,
                                &ModelResults::modelSecBifExtension};
  std::vector<Result const*> seen;
  for (Accessor accessor : accessors) {
    // Each accessor must return the same object on two calls, and the seen list checks that all 13
    // accessors return distinct objects.
    Result& first = (base.*accessor)();
    EXPECT_EQ(&first, &(base.*accessor)());
    for (Result const* other : seen) EXPECT_NE(other, &first);
    seen.push_back(&first);
  }
  // The derived modelHugoniot returns a more specific type; upcast to Result it must still be the
  // object the base accessor returns.
  EXPECT_EQ(&base.modelHugoniot(), static_cast<Result*>(&results.modelHugoniot()));
  EXPECT_EQ(&base.host(), &host);
}

TEST_F(QuadResults, OwnSettingsStartFromTheHostSenseAndAll) {
  // The sense is set before construction, so both sense settings of the results object start as
  // Backward.
  host.settings().sense.value() = Sense::Backward;
  QuadModelResults results(host, model.law());
  const std::pair<std::string, std::string> expected[] = {
      {textOf(results.doubleSonicSenseNotifier()), "Double Sonic Sense: Backward\n"},
      {textOf(results.doubleSonicLineLabelNotifier()), "Double Sonic Line Label: All\n"},
      {textOf(results.secBifSenseNotifier()), "Sec. Bif. Sense: Backward\n"},
      {textOf(results.secBifLineLabelNotifier()), "Sec. Bif. Line Label: All\n"},
  };
  for (auto const& [text, want] : expected) EXPECT_EQ(text, want);

  // Copied once: a later host change leaves them alone.
  {
    // The notify runs inside this scope, so the EchoSuppressor ends at the closing brace.
    EchoSuppressor quiet;
    host.settings().sense.value() = Sense::Forward;
    host.settings().sense.notifier().notify();
  }
  EXPECT_EQ(results.doubleSonicSenseNotifier().values()[0], Sense::Backward);
  EXPECT_EQ(results.secBifSenseNotifier().values()[0], Sense::Backward);
}

// The Hugoniot locus reads the host's current point when it is made, not
// when it is built: every point of the locus made after a change of the
// point is a shock from the new point.
TEST_F(QuadResults, LociReadTheHostSettingsAtTheirNextMake) {
  QuadModelResults results(host, model.law());
  // The point is changed after the results object is built but before the locus is made.
  host.currentPoint() = DVec<2>{0.3, 0.4};
  QuadUnclassifiedHugoniot& locus = results.modelUnclassifiedHugoniot();
  // Building the results object computes no curve; only make fills cCurve_.
  EXPECT_TRUE(locus.cCurve_.empty());
  locus.make();
  ASSERT_FALSE(locus.cCurve_.empty());
  // make records the host point it read as actual_refState_.
  EXPECT_EQ(locus.actual_refState_, (DVec<2>{0.3, 0.4}));

  const quadtest::Params p = locitest::paramsOf(model.law());
  auto const f0 = quadtest::flux(p, 0.3, 0.4);
  std::size_t checked = 0;
  for (auto const& curve : locus.cCurve_) {
    for (ConsPoint<2> const& point : curve) {
      double const u = point.coords_.data_[0], v = point.coords_.data_[1];
      auto const f = quadtest::flux(p, u, v);
      // [F] parallel to [U]: the shock-speed equations have a solution.
      double const du = u - 0.3, dv = v - 0.4;
      // In 2D this cross term is zero exactly when [F] and [U] are parallel, so that [F] = s[U]
      // for some s; for example, [U] = (1, 2) and [F] = (3, 6) give 3·2 − 6·1 = 0.
      double const cross = (f[0] - f0[0]) * dv - (f[1] - f0[1]) * du;
      // Dividing by 1 plus the product of the two jump lengths makes the bound relative for far
      // points, while near U0, where both jumps are small, the 1 keeps it absolute.
      double const scale = 1 + std::hypot(f[0] - f0[0], f[1] - f0[1]) * std::hypot(du, dv);
      EXPECT_LE(std::fabs(cross) / scale, 1e-9) << u << " " << v;
      ++checked;
    }
  }
  // At least 11 points must be checked, so an almost empty locus cannot pass the loop by default.
  EXPECT_GT(checked, 10u);
}

TEST_F(QuadResults, DestructionUnlinksFromEveryHostNotifier) {
  HostSettings& s = host.settings();
  const std::vector<Publisher*> hostNotifiers = {&s.sense.notifier(), &s.doubleSonicProjection.notifier(),
                                                 &s.secBifProjection.notifier(), &s.hugoniotAttributes.notifier(),
                                                 &host.law().fluxParamsNotifier()};
  std::vector<std::size_t> before;
  for (Publisher* p : hostNotifiers) before.push_back(p->subscribers().size());
  { QuadModelResults results(host, model.law()); }
  EchoSuppressor quiet;
  for (std::size_t i = 0; i < hostNotifiers.size(); ++i) {
    // Notifying after destruction would reach a subscriber left linked; the count must be back to
    // its value before construction.
    hostNotifiers[i]->notify();
    EXPECT_EQ(hostNotifiers[i]->subscribers().size(), before[i]);
  }
}

TEST_F(QuadResults, TheModelMakesItsObjectsOnceOnDemand) {
  // The first call builds the results object and later calls return that same object.
  ModelResults& results = model.modelResults(host);
  EXPECT_EQ(&results, &model.modelResults(host));
  EXPECT_NE(dynamic_cast<QuadModelResults*>(&results), nullptr);

  ModelExtra& extra = model.modelExtra(host, io);
  EXPECT_EQ(&extra, &model.modelExtra(host, io));

  quadtest::OtherLawModel other;
  Nerin otherHost(other, io);
  // A host whose law is not the Quad law makes modelExtra throw std::bad_cast on each call.
  for (int call = 0; call < 2; ++call) EXPECT_THROW(model.modelExtra(otherHost, io), std::bad_cast);
  // The failed calls leave the extra object already made for the model's own host in place.
  EXPECT_EQ(&extra, &model.modelExtra(host, io));
}

}  // namespace
