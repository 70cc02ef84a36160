// WaveManifoldMap: the map of a 3-D wave-manifold space to itself that
// sends the work-area box [lower, upper] onto the cube [-1, 1]^3, where the
// 3-D window draws:
//     y = M x + b,   M = diag(2 / (upper - lower)),
//                    b = -(upper + lower) / (upper - lower)   (per coordinate),
// and back x = N (y - b), N = M^-1 = diag((upper - lower) / 2).  It is an
// AffineMap<3> over its own M, with N and b, that it builds from the
// work-area notifier's two values (lower, upper corner).
//
// It subscribes to the work-area notifier and rebuilds on each
// notification.  While it lives, the notifier's two corners have a setting
// check (SettingCheck.h) that refuses a degenerate box with the reason
// "degenerate work area", so that a command never sets a box the map
// cannot show.  A degenerate box (an extent upper_k - lower_k that is zero,
// negative or not finite, or one that gives no finite M, N or b) keeps the
// previous map and writes
//     WARNING: WaveManifoldMap: degenerate work area
// to standard error.  When built on a degenerate box the map is the identity
// (no warning: a box is usually set after its map is built).  With the
// debug name "WaveManifoldMap" set, a notification first writes
//     WaveManifoldMap::receive(): called by <publisher's publisherId()>
// to standard error.
//
// The notifier must hold two values; it may be destroyed first (the map then
// keeps its last form).  apply, apply_inverse: those of the affine map;
// apply_derivative: the toolkit's default (exact for an affine map).
//
// Defined in host/framework/windows/WaveManifoldMap.cpp.
#pragma once

#include <optional>
#include <span>
#include <string>

#include <tessik/PubSub.h>
#include "commands/SettingCheck.h"
#include "grafon/Map.h"
#include "grafon/Space.h"
#include "notifier/Notifier.h"
#include "numerics/maps/AffineMap.h"
#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"

class WaveManifoldMap : public grafon::Map, public Subscriber {
 public:
  using Matrix = VecMat::FixedMatrix<double, 3, 3>;
  using Vec = VecMat::DVec<3>;

  WaveManifoldMap(grafon::Space const& space, Notifier<Vec>& workArea);
  WaveManifoldMap(WaveManifoldMap const&) = delete;
  WaveManifoldMap& operator=(WaveManifoldMap const&) = delete;
  ~WaveManifoldMap() override;

  void apply(std::span<double const> in, std::span<double> out) const override;
  void apply_inverse(std::span<double const> in, std::span<double> out) const override;

  void receive(Publisher& publisher) override;
  std::string subscriberId() const override;

  // Builds the map from the notifier's current corners; false (and the map
  // kept) for a degenerate box.  Notifications call it.
  bool rebuild();

  // The affine map of the box [lower, upper] onto [-1, 1]^3; false for a
  // degenerate box.
  static bool boxMap(Vec const& lower, Vec const& upper, Matrix& M, Matrix& N, Vec& b);

  AffineMap<3> const& affine() const { return *affine_; }
  Matrix const& M() const { return M_; }
  Matrix const& N() const { return affine_->N(); }
  Vec const& b() const { return affine_->b(); }

 private:
  Notifier<Vec>& workArea_;
  Matrix M_;
  std::optional<AffineMap<3>> affine_;
  SettingCheck<Vec> boxCheck_;
};
