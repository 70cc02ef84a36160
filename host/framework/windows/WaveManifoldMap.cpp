/*
 * Maps the three-dimensional work area, given by two corner vectors in a notifier, affinely onto
 * the cube [-1,1]^3. It rebuilds that affine map each time the notifier publishes. boxCheck_ is
 * built over the notifier's values with boxRefusal, which rejects the same corner pairs boxMap
 * rejects. A rejected pair in rebuild leaves the previous map in place.
 */
#include "framework/windows/WaveManifoldMap.h"

#include <cmath>
#include <iostream>

#include <tessik/Check.h>
#include <tessik/Debug.h>

namespace {

// Refuses a pair of corners that is no box the map can show.
std::string boxRefusal(std::span<const WaveManifoldMap::Vec> corners) {
  WaveManifoldMap::Matrix M, N;
  WaveManifoldMap::Vec b;
  if (corners.size() == 2 && !WaveManifoldMap::boxMap(corners[0], corners[1], M, N, b)) return "degenerate work area";
  return {};
}

}  // namespace

WaveManifoldMap::WaveManifoldMap(grafon::Space const& space, Notifier<Vec>& workArea)
    : grafon::Map(space, space), workArea_(workArea), boxCheck_(workArea.values().data(), boxRefusal) {
  TESSIK_CHECK(workArea.size() == 2, "WaveManifoldMap: the work-area notifier holds the two corners");
  // Starts as the identity so affine_ is usable even when the first rebuild fails.
  for (std::size_t i = 0; i < 3; ++i) M_(i, i) = 1.0;
  affine_.emplace(space, space, M_, M_, Vec{});
  rebuild();
  subscribe(workArea);
}

WaveManifoldMap::~WaveManifoldMap() = default;

void WaveManifoldMap::apply(std::span<double const> in, std::span<double> out) const { affine_->apply(in, out); }

void WaveManifoldMap::apply_inverse(std::span<double const> in, std::span<double> out) const {
  affine_->apply_inverse(in, out);
}

bool WaveManifoldMap::boxMap(Vec const& lower, Vec const& upper, Matrix& M, Matrix& N, Vec& b) {
  for (std::size_t i = 0; i < 3; ++i) {
    double const extent = upper.data_[i] - lower.data_[i];
    // The negated comparison also rejects NaN. Example: lower 1, upper 5 give M 0.5, N 2, b -1.5,
    // mapping 1 to -1 and 5 to 1.
    if (!(extent > 0.0) || !std::isfinite(extent)) return false;
    M(i, i) = 2.0 / extent;
    N(i, i) = extent / 2.0;
    b.data_[i] = -(upper.data_[i] + lower.data_[i]) / extent;
    // A tiny extent can overflow 2/extent, and huge corners can make b infinite.
    if (!std::isfinite(M(i, i)) || !(N(i, i) > 0.0) || !std::isfinite(b.data_[i])) return false;
  }
  return true;
}

bool WaveManifoldMap::rebuild() {
  Matrix M;
  Matrix N;
  Vec b;
  // On failure M_ and affine_ keep their previous values.
  if (!boxMap(workArea_.values()[0], workArea_.values()[1], M, N, b)) return false;
  M_ = M;
  affine_.emplace(domain(), range(), M_, N, b);
  return true;
}

void WaveManifoldMap::receive(Publisher& publisher) {
  if (Debug::debugging("WaveManifoldMap"))
    std::cerr << "WaveManifoldMap::receive(): called by " << publisher.publisherId() << "\n";
  if (!rebuild()) std::cerr << "WARNING: WaveManifoldMap: degenerate work area\n";
}

std::string WaveManifoldMap::subscriberId() const { return "WaveManifoldMap of " + domain().name(); }
