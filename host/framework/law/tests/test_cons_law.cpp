// The framework's law base: the description copied from its source, the two
// parameter settings over the one parameter array (views, element names,
// subscriber order), the default operations, and the invariant checks.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Notifier.h>
#include <tessik/PubSub.h>
#include "framework/law/ConsLaw.h"
#include "framework/law/tests/QuadraticTestLaw.h"
#include "notifier/tests/StreamCapture.h"

namespace {

using testlaw::QuadraticTestLaw;
using Names = std::vector<std::string>;

// The source is the law's own base, so params() must expose the very array paramsInit returns.
TEST(ConsLawBase, CopiesTheDescriptionOfItsSource) {
  QuadraticTestLaw law;
  testlaw::TestLawInit const& source = law;
  EXPECT_EQ(law.params().data(), source.paramsInit().data());
  EXPECT_EQ(law.params().size(), 14u);
  EXPECT_EQ(law.name(), "Test");
  EXPECT_EQ(law.type(), 7);
  EXPECT_EQ(law.varNames(), (Names{"u", "v"}));
  EXPECT_EQ(law.speedName(), "s");
  EXPECT_EQ(law.timeName(), "t");
  EXPECT_EQ(law.paramNames(),
            (Names{"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "b00", "b01", "b10", "b11"}));
  EXPECT_EQ(law.fluxParamNames(), (Names{"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"}));
  EXPECT_EQ(law.viscParamNames(), (Names{"b00", "b01", "b10", "b11"}));
  EXPECT_EQ(law.nFluxParams(), 10u);
  EXPECT_EQ(law.nViscParams(), 4u);
  EXPECT_EQ(law.stateSpaceName(), "Test state space: (u, v)-space");
  EXPECT_EQ(law.paramSpaceName(), "Test parameter space: (a, b)-space");
  EXPECT_EQ(law.paramSpaceVarNames(), (Names{"a", "b"}));
  EXPECT_EQ(law.paramMapPtr(), nullptr);
  EXPECT_EQ(law.leftWaveManSpaceName(), "left Test wave manifold");
  EXPECT_EQ(law.rightWaveManSpaceName(), "right Test wave manifold");
  EXPECT_EQ(law.state0VsSpeedSpaceName(), "Test state vs. speed space: (s, u)-space");
  EXPECT_EQ(law.state1VsSpeedSpaceName(), "Test state vs. speed space: (s, v)-space");
  EXPECT_EQ(law.charPath1SpaceName(), "Test space-time 1");
  EXPECT_EQ(law.charPath2SpaceName(), "Test space-time 2");
  EXPECT_TRUE(law.isAccumulationTrivial());
  EXPECT_EQ(law.max_order(), 2);
  EXPECT_EQ(law.typicalState(), (std::pair<double, double>{1.5, -2.5}));
  EXPECT_EQ(law.typicalSpeed(), 0.75);
  EXPECT_EQ(law.viscosityMatrixType(), ViscosityMatrixType::Constant);
}

// Both settings are windows on the one parameter array, flux on indices 0 to 9 and viscosity on 10
// to 13.
TEST(ConsLawBase, ParameterSettingsViewSubRangesOfTheOneArray) {
  QuadraticTestLaw law;
  Notifier<double>& flux = law.fluxParamsNotifier();
  Notifier<double>& visc = law.viscParamsNotifier();
  EXPECT_EQ(flux.name(), "Flux Params");
  EXPECT_EQ(visc.name(), "Viscosity Params");
  EXPECT_EQ(flux.size(), 10u);
  EXPECT_EQ(visc.size(), 4u);
  EXPECT_EQ(flux.elementNames(), law.fluxParamNames());
  EXPECT_EQ(visc.elementNames(), (Names{"b00", "b01", "b10", "b11"}));

  // Writing through either setting is writing the law's parameters, and back.
  for (std::size_t k = 0; k < 10; ++k) {
    // A write through the flux setting must appear at the same index in params().
    flux.values()[k] = 100.0 + static_cast<double>(k);
    EXPECT_EQ(law.params()[k], 100.0 + static_cast<double>(k));
  }
  for (std::size_t k = 0; k < 4; ++k) {
    visc.values()[k] = -1.0 - static_cast<double>(k);
    EXPECT_EQ(law.params()[10 + k], -1.0 - static_cast<double>(k));
  }
  // Index 12 of the law is index 2 of the viscosity setting, because it starts at offset 10.
  law.p(12) = 42.0;
  EXPECT_EQ(visc.values()[2], 42.0);

  // The command text of the viscosity setting writes indices 10 to 13 only.
  std::istringstream in(" 4 1.5 2.5 3.5 4.5");
  // The text gives a count and then the values; index 9, the last flux entry, keeps the 109
  // written above.
  visc.extract(in);
  EXPECT_EQ(law.params()[9], 109.0);
  EXPECT_EQ((std::vector<double>(law.params().begin() + 10, law.params().end())),
            (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
}

// Records when it is served: what the echo had written and how many JSON
// hand-offs had happened by then.
struct LateSubscriber : Subscriber {
  StreamCapture* out = nullptr;
  int* hooked = nullptr;
  std::string echoSeen;
  int hookedSeen = -1;
  // Takes a snapshot of the captured echo and the JSON count at the moment it is served, so the
  // test can tell what came first.
  void receive(Publisher&) override {
    echoSeen = out->text();
    hookedSeen = *hooked;
  }
};

// One notify echoes the setting to standard output, passes its JSON to the handler once, and only
// then serves the subscriber.
TEST(ConsLawBase, EachSettingEchoesThenHandsItsJsonThenServesLaterSubscribers) {
  QuadraticTestLaw law;
  law.set(testlaw::genericParams());
  int hooked = 0;
  std::vector<std::pair<std::string, std::string>> calls;
  // The JSON handler is global; it is saved here and restored after notify so that other tests
  // keep it.
  auto const saved = NotifierJSONHandler::handler_;
  NotifierJSONHandler::handler_ = [&](std::string name, nlohmann::json const& j) {
    ++hooked;
    calls.emplace_back(std::move(name), j.dump());
  };

  // Captures standard output so the echo's exact text can be compared.
  StreamCapture out(std::cout);
  LateSubscriber late;
  late.out = &out;
  late.hooked = &hooked;
  // The subscription is made before notify so the subscriber is served in this call.
  late.subscribe(law.viscParamsNotifier());
  law.viscParamsNotifier().notify();
  NotifierJSONHandler::handler_ = saved;

  // The echo is the name, the count 4, then the four genericParams viscosity values.
  EXPECT_EQ(out.text(), "Viscosity Params: 4 1.5 0.3 -0.2 0.9\n");
  EXPECT_EQ(late.echoSeen, "Viscosity Params: 4 1.5 0.3 -0.2 0.9\n");
  // A count of 1 seen by the subscriber shows the JSON was passed on before it was served.
  EXPECT_EQ(late.hookedSeen, 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, "Viscosity Params");
  // The JSON is the count, then the array of values.
  EXPECT_EQ(calls[0].second, "[4,[1.5,0.3,-0.2,0.9]]");
}

TEST(ConsLawBase, DefaultHugoniotCoefficientsWarnAndLeaveTheOutputs) {
  QuadraticTestLaw law;
  // Distinct values that would show any write to an output.
  double h[7] = {1, 2, 3, 4, 5, 6, 7};
  StreamCapture err(std::cerr);
  law.hugoniotCoefficients(VecMat::DVec<2>{0.5, 0.5}, h[0], h[1], h[2], h[3], h[4], h[5], h[6]);
  // check_params must write nothing, so the captured error stream holds only the warning.
  law.check_params();
  EXPECT_EQ(err.text(), "WARNING: StarShapedHugoniot::hugoniotCoefficients(): not implemented\n");
  for (int k = 0; k < 7; ++k) EXPECT_EQ(h[k], k + 1);
}

TEST(ConsLawBaseDeathTest, BrokenDescriptionsStopTheProgram) {
  // The threadsafe style runs each dying construction in a fresh process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // 13 and 15 entries fail the size check; their names (10 + 3 and 10 + 5) would still fit, so
  // only the count check can fire.
  EXPECT_DEATH(QuadraticTestLaw({}, {13, 10, 3}), "check failed: .*: a conservation law has exactly 14 parameters");
  // With 15 entries, 10 flux and 5 viscosity names would fit, so again only the count check fails.
  EXPECT_DEATH(QuadraticTestLaw({}, {15, 10, 5}), "check failed: .*: a conservation law has exactly 14 parameters");
  // 14 entries pass the size check, but 11 + 4 names exceed them.
  EXPECT_DEATH(QuadraticTestLaw({}, {14, 11, 4}),
               "check failed: .*: the flux and viscosity parameters fit in the parameter array");
}

}  // namespace
