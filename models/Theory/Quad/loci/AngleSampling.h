// AngleSampling: a closed-form locus traced along the direction angle phi,
// between two consecutive kept angles, shared by the coincidence, inflection
// and Bogdanov-Takens loci.
//
// A locus gives, for each angle, an AngleSample: the point (u, v), its speed
// and the two denominators of its closed form (the point is at infinity
// where one of them vanishes; a locus with one denominator passes 1 as the
// other).  A sample is finite when its point and speed are finite and no
// denominator is zero to rounding (|den| <= singularRatio times its scale).
//
// sampleGap(a, b) traces the open gap (a, b):
//  1. the base samples phi = a + i h, i = 1 .. n - 1, n the integer part of
//     (b - a) / h: where nothing needs refining, those in the box are the
//     points;
//  2. the gap ends a and b are evaluated too (a kept angle is often a pole:
//     it then counts as a sample at infinity);
//  3. between consecutive samples the angle is bisected (depth at most
//     refineDepth) while
//       - a denominator changes sign between them (a pole lies between) or
//         one is not finite, while their angles are more than minBoxPoleWidth
//         apart when one of them is in the box (the branch is followed out of
//         the box; a removable singularity in the box is not chased into the
//         closed form's cancellation), minPoleWidth apart otherwise (a branch
//         may enter the box between a far sample and a pole);
//       - otherwise, one is in the box and they are more than the host's step
//         hmax = box diagonal / N apart;
//       - otherwise, both lie outside, more than hmax apart, and their chord
//         passes within half its length of the box;
//     so that in the box consecutive points are within hmax, and branches
//     that enter the box between a base sample and a kept angle or a pole
//     are found;
//  4. only the samples in the box are kept, with, between neighbours on
//     both sides of the box's boundary, the sample in the box nearest to
//     the crossing (bisected); the ends a and b are kept only when asked;
//  5. the kept samples are cut into curves wherever a sample is not kept
//     (out of the box, or not finite) or a denominator changes sign between
//     neighbours: a curve never joins across a pole or outside the box.
//     Where a denominator changes sign between neighbours in the box within
//     a step and the point stays so near them while the sign change is
//     bisected down to minBoxPoleWidth, the singularity is removable:
//     neither bisection (which would only meet the closed form's
//     cancellation) nor a cut is made there.
// Every gap yields at least one curve (empty when it has no point).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <list>
#include <utility>
#include <vector>

#include "concept/SpareNodes.h"
#include "numerics/vecmat/FixedVector.h"

namespace anglesampling {

struct AngleSample {
  double phi = 0.0;
  double u = 0.0, v = 0.0;
  double speed = 0.0;
  std::array<double, 2> den{1.0, 1.0};
  bool finite = false;
  bool inside = false;
  bool keep = false;
};

// The box [lower, upper] and the step of the host's tracers over it.
struct Box {
  VecMat::DVec<2> lower, upper;
  double hmax;

  Box(VecMat::DVec<2> const& lo, VecMat::DVec<2> const& hi, unsigned long n);
  bool contains(double u, double v) const { return u >= lower[0] && u <= upper[0] && v >= lower[1] && v <= upper[1]; }
  // Distance from the box to the segment [(u0, v0), (u1, v1)] (0 when they meet).
  double distanceToChord(double u0, double v0, double u1, double v1) const;
  // The part of the line f[0] u + f[1] v + f[2] = 0 in the box, from `from`
  // to `to`: false when it misses the box (or f is no line).
  bool clipLine(std::array<double, 3> const& f, std::array<double, 2>& from, std::array<double, 2>& to) const;
  // Parameters 0 = t_0 < ... < t_n = 1 of a segment of the given length at
  // most half the step apart (none for a length that is not finite).
  std::vector<double> halfSteps(double length) const;
};

// Lines of a box sampled at most maxLineSteps times.
inline constexpr double maxLineSteps = 1e6;

// The relative size of a denominator below which the closed form is singular
// (the point is then farther than about 1e8 times the law's scale, and its
// closed form cancels too much to be trusted).
inline constexpr double singularRatio = 1e-8;
// Bisections of the angle between two samples, at most.
inline constexpr int refineDepth = 40;
// Pole-crossing pairs are bisected while their angles are farther apart than
// these, with a sample in the box and without.
inline constexpr double minBoxPoleWidth = 1e-7;
inline constexpr double minPoleWidth = 1e-9;
// Bisections of the angle between neighbours on both sides of the box's
// boundary, at most.
inline constexpr int boundaryBisections = 60;

using Curve = std::vector<AngleSample>;

class Sampler {
 public:
  // evaluate(phi) fills u, v, speed and den of an AngleSample; denScale
  // holds the scales of the two denominators.
  Sampler(std::function<AngleSample(double)> evaluate, std::array<double, 2> const& denScale, Box const& box)
      : evaluate_(std::move(evaluate)), denScale_(denScale), box_(box) {}

  // The curves of the gap (a, b) with base step h, appended to curves; the
  // end a is kept where keepA and finite, b where keepB and finite.
  void sampleGap(double a, double b, double h, bool keepA, bool keepB, std::list<Curve>& curves) const;

 private:
  AngleSample sample(double phi) const;
  bool crossesPole(AngleSample const& a, AngleSample const& b) const;
  bool needsRefinement(AngleSample const& a, AngleSample const& b) const;
  void refine(AngleSample const& a, AngleSample const& b, int depth, std::vector<AngleSample>& out) const;
  // Between neighbours on both sides of the box's boundary (no pole between
  // them): the sample in the box nearest to the crossing, appended to out.
  void addBoundaryCrossing(AngleSample const& a, AngleSample const& b, std::vector<AngleSample>& out) const;

  std::function<AngleSample(double)> evaluate_;
  std::array<double, 2> denScale_;
  Box box_;
  mutable std::size_t budget_ = 0;
};

// The curves of the samples, each point made by make(sample) in one of
// spare's nodes while it has some, appended to out.
template <class P, class Make>
void appendCurves(std::list<Curve> const& pieces, std::list<std::list<P>>& out, SpareNodes<P>& spare,
                  Make const& make) {
  for (Curve const& piece : pieces) {
    std::list<P> curve;
    for (AngleSample const& q : piece) spare.append(curve, make(q));
    out.push_back(std::move(curve));
  }
}

}  // namespace anglesampling
