// Test helper: a small conservation law with a quadratic flux and
// hand-written derivatives, for the grid and jet tests.
//
// With the parameters p[0..13]:
//     F_0(u, v) = p0 u^2 + p1 u v + p2 v^2 + p3 u + p4 v
//     F_1(u, v) = p5 u^2 + p6 u v + p7 v^2 + p8 u + p9 v
//     DF = [[2 p0 u + p1 v + p3, p1 u + 2 p2 v + p4],
//           [2 p5 u + p6 v + p8, p6 u + 2 p7 v + p9]]
//     D2F[0] = [[2 p0, p1], [p1, 2 p2]],   D2F[1] = [[2 p5, p6], [p6, 2 p7]]
// Accumulation: G(U) = U, or with curvedAccumulation
//     G(U) = (u + v^2 / 2, v + u^2 / 4),  DG = [[1, v], [u / 2, 1]],
//     D2G[0] = [[0, 0], [0, 1]],  D2G[1] = [[1/2, 0], [0, 0]].
// Viscosity: B = [[p10, p11], [p12, p13]], or with varyingViscosity
//     B(U) = [[p10 + u / 4, p11 + v / 2], [p12 - u / 8, p13 + 3 u v / 8]],
//     DB[0] = [[1/4, 0], [-1/8, 3 v / 8]],  DB[1] = [[0, 1/2], [0, 3 u / 8]].
//
// The description's counts can be changed to reach the base's invariant
// checks; a law built so is never evaluated.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/law/ConsLaw.h"
#include "framework/law/ConsLawInit.h"

namespace testlaw {

struct Options {
  bool curvedAccumulation = false;
  bool varyingViscosity = false;
};

struct Counts {
  std::size_t params = 14;
  std::size_t flux = 10;
  std::size_t viscosity = 4;
};

inline std::vector<std::string> numberedNames(std::string const& prefix, std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k < count; ++k) names.push_back(prefix + std::to_string(k));
  return names;
}

// The description; a base of the law, constructed first.
class TestLawInit : public ConsLawInit<2> {
 public:
  explicit TestLawInit(Counts counts)
      : storage_(counts.params, 0.0),
        fluxNames_(numberedNames("f", counts.flux)),
        viscNames_(counts.viscosity == 4 ? std::vector<std::string>{"b00", "b01", "b10", "b11"}
                                         : numberedNames("b", counts.viscosity)) {
    paramNames_ = fluxNames_;
    paramNames_.insert(paramNames_.end(), viscNames_.begin(), viscNames_.end());
  }

  std::span<double> paramsInit() const override { return {const_cast<double*>(storage_.data()), storage_.size()}; }
  std::string nameInit() const override { return "Test"; }
  int typeInit() const override { return 7; }
  std::vector<std::string> const& varNamesInit() const override { return varNames_; }
  std::string speedNameInit() const override { return "s"; }
  std::string timeNameInit() const override { return "t"; }
  std::string arclengthNameInit() const override { return "l"; }
  std::vector<std::string> const& paramNamesInit() const override { return paramNames_; }
  std::vector<std::string> const& fluxParamNamesInit() const override { return fluxNames_; }
  std::vector<std::string> const& viscParamNamesInit() const override { return viscNames_; }
  std::string stateSpaceNameInit() const override { return "Test state space: (u, v)-space"; }
  std::string paramSpaceNameInit() const override { return "Test parameter space: (a, b)-space"; }
  std::vector<std::string> const& paramSpaceVarNamesInit() const override { return paramSpaceVarNames_; }
  std::shared_ptr<grafon::Map> paramMapPtrInit() const override { return nullptr; }
  std::string leftWaveManSpaceNameInit() const override { return "left Test wave manifold"; }
  std::string rightWaveManSpaceNameInit() const override { return "right Test wave manifold"; }
  std::string state0VsSpeedSpaceNameInit() const override { return "Test state vs. speed space: (s, u)-space"; }
  std::string state1VsSpeedSpaceNameInit() const override { return "Test state vs. speed space: (s, v)-space"; }
  std::string charPath1SpaceNameInit() const override { return "Test space-time 1"; }
  std::string charPath2SpaceNameInit() const override { return "Test space-time 2"; }
  bool isAccumulationTrivialInit() const override { return true; }
  int max_orderInit() const override { return 2; }
  std::pair<double, double> typicalStateInit() const override { return {1.5, -2.5}; }
  double typicalSpeedInit() const override { return 0.75; }
  ViscosityMatrixType viscosityMatrixTypeDefaultInit() const override { return ViscosityMatrixType::Constant; }

 protected:
  std::vector<double> storage_;

 private:
  std::vector<std::string> varNames_{"u", "v"};
  std::vector<std::string> fluxNames_;
  std::vector<std::string> viscNames_;
  std::vector<std::string> paramNames_;
  std::vector<std::string> paramSpaceVarNames_{"a", "b"};
};

class QuadraticTestLaw : public TestLawInit, public ConsLaw<2> {
 public:
  explicit QuadraticTestLaw(Options options = {}, Counts counts = {})
      : TestLawInit(counts), ConsLaw<2>(static_cast<TestLawInit const&>(*this)), options_(options) {}

  void set(std::array<double, 14> const& p) {
    for (std::size_t k = 0; k < 14; ++k) storage_[k] = p[k];
  }
  double& p(std::size_t k) { return storage_.at(k); }

  void evaluate(Vec& G, Mat& DG, Hessians& D2G, Vec& F, Mat& DF, Hessians& D2F, Vec const& U,
                unsigned int order) const override {
    double const* p = storage_.data();
    double const u = U[0], v = U[1];
    F = Vec{p[0] * u * u + p[1] * u * v + p[2] * v * v + p[3] * u + p[4] * v,
            p[5] * u * u + p[6] * u * v + p[7] * v * v + p[8] * u + p[9] * v};
    G = options_.curvedAccumulation ? Vec{u + v * v / 2, v + u * u / 4} : U;
    if (order == 0) return;
    DF = Mat{2 * p[0] * u + p[1] * v + p[3], p[1] * u + 2 * p[2] * v + p[4],  //
             2 * p[5] * u + p[6] * v + p[8], p[6] * u + 2 * p[7] * v + p[9]};
    DG = options_.curvedAccumulation ? Mat{1.0, v, u / 2, 1.0} : Mat{1.0, 0.0, 0.0, 1.0};
    if (order == 1) return;
    D2F = Hessians{Mat{2 * p[0], p[1], p[1], 2 * p[2]}, Mat{2 * p[5], p[6], p[6], 2 * p[7]}};
    D2G = options_.curvedAccumulation ? Hessians{Mat{0.0, 0.0, 0.0, 1.0}, Mat{0.5, 0.0, 0.0, 0.0}} : Hessians{};
  }

  void evaluate(Mat& B, Hessians& DB, Vec const& U, unsigned int order) const override {
    double const* p = storage_.data();
    double const u = U[0], v = U[1];
    if (options_.varyingViscosity) {
      B = Mat{p[10] + u / 4, p[11] + v / 2, p[12] - u / 8, p[13] + 3 * u * v / 8};
      if (order != 0) DB = Hessians{Mat{0.25, 0.0, -0.125, 3 * v / 8}, Mat{0.0, 0.5, 0.0, 3 * u / 8}};
    } else {
      B = Mat{p[10], p[11], p[12], p[13]};
      if (order != 0) DB = Hessians{};
    }
  }

 private:
  Options options_;
};

// A law with every coefficient different from zero and a non-symmetric
// viscosity, so that no term can hide behind another.
inline std::array<double, 14> const& genericParams() {
  static std::array<double, 14> const p{0.7, -1.3, 0.4, 0.25, -0.6, -0.9, 0.35, 1.1, -0.45, 0.8, 1.5, 0.3, -0.2, 0.9};
  return p;
}

}  // namespace testlaw
