// ModelSession: the Quad model, the host's main object and the model's
// objects, as nerin builds them (setupModelObjects: the results and extra
// objects made, the model's names and the locus groups enrolled), without
// loading the plug-in.
//
// forgetStoredResults() empties the two process-wide tables of stored
// results, which only grow otherwise: a fuzz target calls it after each
// input, so that a long run neither grows without end nor lets one input's
// stores reach the next.
#pragma once

#include "framework/model/IOControl.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "model/QuadModel.h"
#include "model/QuadModelResults.h"
#include "results/JSONTable.h"
#include "results/Table.h"

namespace fuzz {

struct ModelSession {
  QuadModel model;
  IOControl io{false};
  Nerin host{model, io};

  ModelSession() { setupModelObjects(model, host, io); }

  QuadModelResults& results() { return static_cast<QuadModelResults&>(host.results()); }
};

inline void forgetStoredResults() {
  JSONTable::table().clear();
  Table<GeomRepresentable>::tableList().clear();
  Table<GeomRepresentable>::clearSelection();
}

}  // namespace fuzz
