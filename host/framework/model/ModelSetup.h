// setupModelObjects: what the host does with a model once its main object
// is built, in this order:
//   1. the model's results object (made on demand), handed to the host;
//   2. the model's extra object (made on demand), whose registration
//      operations enrol the model's names: result factory, configuration
//      commands, result commands, table commands;
//   3. the extra object adds its windows' scenes to the host's scene lists;
//   4. the host's own command groups for the results object's loci
//      (ResultGroups.h);
//   5. a setting command for each setting the results and extra objects
//      leave to the host (ModelSettings.h), under its notifier's name, in
//      the host's command factory: senses, projections, attributes, the
//      results object's first.
// Exceptions from the model pass to the caller; what was enrolled before
// stays usable.
#pragma once

class IOControl;
class Model;
class Nerin;

void setupModelObjects(Model& model, Nerin& host, IOControl const& io);
