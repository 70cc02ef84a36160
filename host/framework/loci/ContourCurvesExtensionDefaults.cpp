// The host's default projection of the contour curves extensions.
#include "locus/ContourCurvesExtension.h"

Projection& ContourCurvesExtension<SecBif>::defaultProjection() {
  static Projection projection = Projection::Left;
  return projection;
}
