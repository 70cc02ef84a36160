// The Quad law's description: names, spaces, parameter map, and the two
// parameter settings the framework base builds over the one array.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "grafon/Map.h"
#include "law/QuadConsLaw.h"
#include "law/QuadConsLawInit.h"
#include "law/QuadMap.h"
#include "tests/QuadConsLawTestSupport.h"

namespace {

using Names = std::vector<std::string>;

// A fresh description holds 14 parameters, all zero; paramsInit returns a span over that storage.
TEST(QuadConsLawInit, FreshDescriptionHasFourteenZeroParameters) {
  QuadConsLawInit init;
  std::span<double> const p = init.paramsInit();
  ASSERT_EQ(p.size(), 14u);
  EXPECT_EQ(QuadConsLawInit::paramSize, 14u);
  for (double x : p) EXPECT_EQ(x, 0.0);
  // The view is the one array, not a copy.
  p[3] = 7.5;
  EXPECT_EQ(init.paramsInit()[3], 7.5);
  EXPECT_EQ(init.paramsInit().data(), p.data());
}

TEST(QuadConsLawInit, NamesAndConstants) {
  QuadConsLawInit init;
  EXPECT_EQ(init.nameInit(), "Quad");
  EXPECT_EQ(init.typeInit(), 0);
  EXPECT_EQ(init.varNamesInit(), (Names{"u", "v"}));
  EXPECT_EQ(init.speedNameInit(), "\xCF\x83");  // σ
  EXPECT_EQ(init.timeNameInit(), "t");
  EXPECT_EQ(init.arclengthNameInit(), "\xE2\x84\x93");  // ℓ
  EXPECT_EQ(init.paramNamesInit(),
            (Names{"a1", "b1", "c1", "d1", "e1", "a2", "b2", "c2", "d2", "e2", "b00", "b01", "b10", "b11"}));
  EXPECT_EQ(init.fluxParamNamesInit(), (Names{"a1", "b1", "c1", "d1", "e1", "a2", "b2", "c2", "d2", "e2"}));
  EXPECT_EQ(init.viscParamNamesInit(), (Names{"b00", "b01", "b10", "b11"}));
  EXPECT_EQ(init.paramSpaceVarNamesInit(), (Names{"a", "b"}));
  EXPECT_TRUE(init.isAccumulationTrivialInit());
  // The highest derivative order the law provides matches the order-2 evaluations of the flux
  // tests.
  EXPECT_EQ(init.max_orderInit(), 2);
  EXPECT_EQ(init.typicalStateInit(), std::make_pair(-17.0, 13.0));
  EXPECT_EQ(init.typicalSpeedInit(), -42.0);
  // The default viscosity type is compared as its integer value, 1.
  EXPECT_EQ(static_cast<int>(init.viscosityMatrixTypeDefaultInit()), 1);
  // Lists come back by reference to the lists held.
  EXPECT_EQ(&init.varNamesInit(), &init.varNamesInit());
}

TEST(QuadConsLawInit, SpaceNamesByteForByte) {
  QuadConsLawInit init;
  // Each case pairs a returned name with its exact byte string, including the UTF-8 bytes of
  // sigma.
  struct Case {
    std::string got;
    std::string expected;
  };
  // σ is CF 83.
  std::vector<Case> const cases = {
      {init.stateSpaceNameInit(), "Quad state space: (u, v)-space"},
      {init.paramSpaceNameInit(), "Quad parameter space: (a, b)-space"},
      {init.leftWaveManSpaceNameInit(), "left Quad wave manifold: (u_-, v_-, \xCF\x83)-space"},
      {init.rightWaveManSpaceNameInit(), "right Quad wave manifold: (u_+, v_+, \xCF\x83)-space"},
      {init.state0VsSpeedSpaceNameInit(), "Quad state vs. speed space: (\xCF\x83, u)-space"},
      {init.state1VsSpeedSpaceNameInit(), "Quad state vs. speed space: (\xCF\x83, v)-space"},
      {init.charPath1SpaceNameInit(), "Quad space-time: (x, t)-space for family 1"},
      {init.charPath2SpaceNameInit(), "Quad space-time: (x, t)-space for family 2"},
  };
  for (Case const& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(QuadConsLawInit, ParameterMapIsOneSharedProjectionOntoAB) {
  QuadConsLawInit init;
  // Two calls must return the same map object, not two equal maps.
  std::shared_ptr<grafon::Map> const first = init.paramMapPtrInit();
  std::shared_ptr<grafon::Map> const second = init.paramMapPtrInit();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_NE(dynamic_cast<QuadMap*>(first.get()), nullptr);
  EXPECT_EQ(first->domain().name(), "paramDomain");
  // The map's domain is the 10 flux parameters, without the 4 viscosity ones.
  EXPECT_EQ(first->domain().dimension(), 10);
  EXPECT_EQ(first->range().name(), "Quad parameter space: (a, b)-space");
  EXPECT_EQ(first->range().dimension(), 2);

  // Ten flux parameters as input; for this input the map returns (3, -1), the first two entries.
  std::array<double, 10> const flux = {3, -1, 1, 0, 0.25, -1, 1, 0, -0.25, 0};
  std::array<double, 2> ab = {0, 0};
  first->apply(flux, ab);
  EXPECT_EQ(ab, (std::array<double, 2>{3, -1}));
}

// The framework base copies the description and builds its two settings
// over the law's own array.
TEST(QuadConsLawInit, LawBaseSettingsViewTheOneArray) {
  QuadConsLaw law;
  // ConsLaw<2> is the framework base. Reading through it checks that the description's names and
  // map were copied into the base.
  ConsLaw<2>& base = law;
  EXPECT_EQ(base.name(), "Quad");
  EXPECT_EQ(base.stateSpaceName(), "Quad state space: (u, v)-space");
  EXPECT_EQ(base.rightWaveManSpaceName(), "right Quad wave manifold: (u_+, v_+, \xCF\x83)-space");
  EXPECT_EQ(base.paramMapPtr().get(), law.paramMapPtrInit().get());
  ASSERT_EQ(base.params().size(), 14u);
  // The base's parameter view is the law's own array, not a copy of it.
  EXPECT_EQ(base.params().data(), law.paramsInit().data());

  Notifier<double>& flux = base.fluxParamsNotifier();
  Notifier<double>& visc = base.viscParamsNotifier();
  EXPECT_EQ(flux.name(), "Flux Params");
  EXPECT_EQ(flux.size(), 10u);
  EXPECT_EQ(flux.elementNames(), (Names{"a1", "b1", "c1", "d1", "e1", "a2", "b2", "c2", "d2", "e2"}));
  EXPECT_EQ(visc.name(), "Viscosity Params");
  EXPECT_EQ(visc.size(), 4u);
  EXPECT_EQ(visc.elementNames(), (Names{"b00", "b01", "b10", "b11"}));
  // Writing through the viscosity notifier must land at params[10..13], so the notifier views the
  // array's tail.
  for (std::size_t k = 0; k < 4; ++k) {
    visc.values()[k] = 20.0 + static_cast<double>(k);
    EXPECT_EQ(base.params()[10 + k], 20.0 + static_cast<double>(k));
  }
  // Writing through the flux notifier must land at params[0..9].
  for (std::size_t k = 0; k < 10; ++k) {
    flux.values()[k] = -5.0 - static_cast<double>(k);
    EXPECT_EQ(base.params()[k], -5.0 - static_cast<double>(k));
  }
}

TEST(QuadConsLawInit, IdentityViscosityEchoLine) {
  QuadConsLaw law;
  std::ostringstream os;
  // A default law's viscosity line holds the name, the count 4 and the identity matrix row by row.
  law.viscParamsNotifier().insert(os);
  EXPECT_EQ(os.str(), "Viscosity Params: 4 1 0 0 1\n");
}

}  // namespace
