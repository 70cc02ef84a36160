// Interval: the speed range of the wave-manifold plots, [first, second].
// A locus drawn in a wave manifold puts its flat copies at the height of
// the first number.
#pragma once

struct Interval {
  double first = 0.0;
  double second = 1.0;
};
