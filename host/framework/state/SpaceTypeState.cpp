// The host's statics behind SpaceType::isVertical: the current Sense and
// the current state-swap mode.  Function-local statics: valid from the
// first call to the end of the process, one per process.
#include "space/SpaceType.h"

Sense* SpaceType::sense_ptr() {
  static Sense sense = Sense::Forward;
  return &sense;
}

int* SpaceType::swapStates_ptr() {
  static int swapStates = 1;
  return &swapStates;
}
