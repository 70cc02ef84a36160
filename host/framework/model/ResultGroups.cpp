#include "framework/model/ResultGroups.h"

#include <string>

#include "commands/AtTypeCommand.h"
#include "framework/commands/RedrawCommand.h"
#include "framework/commands/ResultCommand.h"
#include "framework/model/ModelResults.h"
#include "framework/model/Nerin.h"

namespace {

struct Group {
  char const* name;
  Result& (ModelResults::*result)();
  bool atPoint;
};

const Group groups[] = {
    {"Unclassified Hugoniot", &ModelResults::modelUnclassifiedHugoniot, true},
    {"Hugoniot", &ModelResults::modelHugoniot, true},
    {"Coincidence", &ModelResults::modelCoincidence, false},
    {"Bogdanov-Takens", &ModelResults::modelBogdanovTakens, false},
    {"Unclassified Inflection", &ModelResults::modelUnclassifiedInflection, false},
    {"Inflection", &ModelResults::modelInflection, false},
    {"Unclassified Double Sonic", &ModelResults::modelUnclassifiedDoubleSonic, false},
    {"Double Sonic", &ModelResults::modelDoubleSonic, false},
    {"Double Sonic Correspondence", &ModelResults::modelDoubleSonicCorrespResult, true},
    {"Unclassified Sec. Bif.", &ModelResults::modelUnclassifiedSecBif, false},
    {"Sec. Bif.", &ModelResults::modelSecBif, false},
    {"Sec. Bif. Correspondence", &ModelResults::modelSecBifCorrespResult, true},
    {"Sec. Bif. Extension", &ModelResults::modelSecBifExtension, false},
};

}  // namespace

void enrollResultGroups(Nerin& host, ModelResults& results) {
  Nerin::CommandFactory& factory = host.commandFactory();
  grafon::SourceSceneRefList& scenes = host.thirdSceneList();
  for (Group const& group : groups) {
    Result& result = (results.*group.result)();
    const std::string name = group.name;
    factory.enroll<ResultCommand>(name, scenes, result);
    factory.enroll<RedrawCommand>("Redraw " + name, scenes, result);
    if (group.atPoint)
      factory.enroll<AtTypeCommand<VecMat::DVec<2>>>(name + " at point", scenes, host.currentPoint(), result);
  }
}
