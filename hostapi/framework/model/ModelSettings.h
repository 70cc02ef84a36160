// ModelSettings: the settings of a model's objects that the model enrols no
// command for and leaves to the host, by kind.  The host enrols for each a
// setting command under its notifier's name, the form of its own sense,
// projection and attribute settings (NotifierExtractCommand), so that every
// setting a panel changes (and echoes) can be set from a script too.  The
// notifiers belong to the model's objects and outlive the host's entries.
#pragma once

#include <functional>
#include <vector>

#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "notifier/Notifier.h"

struct ModelSettings {
  std::vector<std::reference_wrapper<Notifier<Sense>>> senses;
  std::vector<std::reference_wrapper<Notifier<Projection>>> projections;
  std::vector<std::reference_wrapper<Notifier<CurveAttributes>>> attributes;
};
