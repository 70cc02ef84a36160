#include "framework/model/ModelSetup.h"

#include "framework/model/Model.h"
#include "framework/model/ModelExtra.h"
#include "framework/model/ModelResults.h"
#include "framework/model/Nerin.h"
#include "framework/model/ResultGroups.h"

void setupModelObjects(Model& model, Nerin& host, IOControl const& io) {
  ModelResults& results = model.modelResults(host);
  host.setResults(results);
  ModelExtra& extra = model.modelExtra(host, io);
  extra.setupResultFactory();
  extra.setupConfigurationCommands();
  extra.setupResultCommands();
  extra.setupTableCommands();
  extra.addToSourceSceneRefLists();
  enrollResultGroups(host, results);
}
