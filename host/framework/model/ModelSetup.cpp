/*
 * Wires a model into a host that already exists. The results object is handed to the host first.
 * Next come the extra object's registrations and scene lists, then the host's own command groups
 * for the results' loci. Last, an extract command is added for each setting that either object
 * leaves to the host.
 */
#include "framework/model/ModelSetup.h"

#include "commands/NotifierExtractCommand.h"

#include "framework/model/Model.h"
#include "framework/model/ModelExtra.h"
#include "framework/model/ModelResults.h"
#include "framework/model/Nerin.h"
#include "framework/model/ResultGroups.h"

namespace {

template <class T>
void enrollSettings(Nerin::CommandFactory& factory,
                    std::vector<std::reference_wrapper<Notifier<T>>> const& notifiers) {
  // Adds one extract command for each notifier, named after that notifier.
  for (Notifier<T>& notifier : notifiers) factory.enroll<NotifierExtractCommand<T>>(notifier.name(), notifier);
}

void enrollSettings(Nerin::CommandFactory& factory, ModelSettings const& settings) {
  enrollSettings(factory, settings.senses);
  enrollSettings(factory, settings.projections);
  enrollSettings(factory, settings.attributes);
}

}  // namespace

void setupModelObjects(Model& model, Nerin& host, IOControl const& io) {
  ModelResults& results = model.modelResults(host);
  host.setResults(results);
  ModelExtra& extra = model.modelExtra(host, io);
  extra.setupResultFactory();
  extra.setupConfigurationCommands();
  extra.setupResultCommands();
  extra.setupTableCommands();
  extra.addToSourceSceneRefLists();
  // This runs after the extra object's commands, so the result groups follow them in enrolment
  // order.
  enrollResultGroups(host, results);
  enrollSettings(host.commandFactory(), results.settingsLeftToHost());
  enrollSettings(host.commandFactory(), extra.settingsLeftToHost());
}
