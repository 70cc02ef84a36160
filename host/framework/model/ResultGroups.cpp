/*
 * Enrols commands for each locus in the table below, all sharing the host's third scene list: one
 * that makes the locus, one that redraws it named "Redraw " plus the locus name, and, for the four
 * rows with atPoint set, one that acts at the current point. The secondary-bifurcation extension
 * gets a command that also warns when the extension yields no curve.
 */
#include "framework/model/ResultGroups.h"

#include <iostream>
#include <string>

#include "commands/AtTypeCommand.h"
#include "framework/commands/RedrawCommand.h"
#include "framework/commands/ResultCommand.h"
#include "framework/loci/CurvesExtension.h"
#include "framework/model/ModelResults.h"
#include "framework/model/Nerin.h"

namespace {

// One row: the command name, the accessor on the results object, and whether an "at point" command
// is added.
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

// The extension's command: the result's road, then, when it has no
// extension curve because there was no source curve, a warning that says so
// (a locus made with nothing to extend would otherwise leave no trace).
class ExtensionCommand : public ResultCommand {
 public:
  ExtensionCommand(grafon::SourceSceneRefList& scenes, Result& result, CurvesExtension& extension)
      : ResultCommand(scenes, result), extension_(extension) {}

  void execute(std::string const& args) override {
    // The result is made first, so the check sees the curves this run has left.
    ResultCommand::execute(args);
    // make() leaves one entry per source curve even when that curve has no points, so this fires
    // only when there was no source curve.
    if (extension_.extensionCurves().empty())
      std::cerr << "WARNING: Sec. Bif. Extension: there are no secondary-bifurcation curves to extend; "
                   "make them first with \"Sec. Bif.\"\n";
  }

 private:
  CurvesExtension& extension_;
};

}  // namespace

void enrollResultGroups(Nerin& host, ModelResults& results) {
  Nerin::CommandFactory& factory = host.commandFactory();
  grafon::SourceSceneRefList& scenes = host.thirdSceneList();
  for (Group const& group : groups) {
    Result& result = (results.*group.result)();
    const std::string name = group.name;
    // Both tests are needed: the cast alone matches any locus that is a CurvesExtension, and the
    // row check limits the warning command to the Sec. Bif. Extension.
    if (auto* extension = dynamic_cast<CurvesExtension*>(&result);
        extension != nullptr && group.result == &ModelResults::modelSecBifExtension)
      factory.enroll<ExtensionCommand>(name, scenes, result, *extension);
    else
      factory.enroll<ResultCommand>(name, scenes, result);
    factory.enroll<RedrawCommand>("Redraw " + name, scenes, result);
    // The at-point command works from the host's current point.
    if (group.atPoint)
      factory.enroll<AtTypeCommand<VecMat::DVec<2>>>(name + " at point", scenes, host.currentPoint(), result);
  }
}
