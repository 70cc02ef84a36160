// The Quad model inside the host: the host main object built around it,
// the command-line grammar of the host's interpreter, and the exact echo
// lines and JSON-hook sequences of the law's settings set through commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Debug.h>
#include <tessik/Notifier.h>
#include "commands/NotifierExtractCommand.h"
#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/Nerin.h"
#include "grafon/Space.h"
#include "model/QuadModel.h"
#include "notifier/NotifierInserterControl.h"
#include "notifier/tests/StreamCapture.h"
#include "scene/Handles.h"

namespace {

using VecMat::DVec;

// Records what the JSON hook receives while it lives, as compact text (NaN
// serialises as null).
class HookRecorder {
 public:
  // Replaces the global JSON hook with one that captures this recorder, so each notification
  // appends its name, a blank and the compact dump of its value.
  HookRecorder() {
    NotifierJSONHandler::handler_ = [this](std::string name, nlohmann::json const& j) {
      calls.push_back(name + " " + j.dump());
    };
  }
  // Sets the hook to doNothing rather than restoring the previous one, so the lambda capturing
  // this never outlives the recorder; a hook set before the recorder is not brought back.
  ~HookRecorder() { NotifierJSONHandler::handler_ = doNothing; }
  std::vector<std::string> calls;
};

// Member order matters: C++ builds members in declaration order, so model and io exist before host
// is built around them, and host exists before interpreter is built around it; declaring host or
// interpreter earlier would hand them objects not yet constructed.
class QuadHost : public ::testing::Test {
 protected:
  QuadHost() : host(model, io), interpreter(host) {}

  QuadModel model;
  IOControl io;
  Nerin host;
  CommandInterpreter interpreter;
};

TEST_F(QuadHost, IsBuiltAroundTheModelsLawAndBoxes) {
  EXPECT_EQ(&host.law(), &model.modelConsLaw());
  EXPECT_EQ(&host.boundary(), &model.modelBoundary());
  EXPECT_EQ(&host.model(), &model);

  // The one scale is the size of the grid box: upper minus lower is (3 - (-2), 3 - 0) = (5, 3).
  ASSERT_EQ(host.scales().scales().size(), 1u);
  EXPECT_EQ(host.scales().scales()[0], DVec<2>(5.0, 3.0));
  EXPECT_EQ(host.scales().n(), Scales<2>::defaultSampleCount);
  EXPECT_EQ(host.grid().lower(), DVec<2>(-2.0, 0.0));
  EXPECT_EQ(host.grid().upper(), DVec<2>(3.0, 3.0));
  EXPECT_EQ(host.grid().n_points(), VecMat::UVec<2>(Nerin::gridPoints, Nerin::gridPoints));
  EXPECT_EQ(host.grid1().lower(), VecMat::DVec<1>(-2.0));
  EXPECT_EQ(host.grid1().upper(), VecMat::DVec<1>(2.0));

  EXPECT_EQ(host.sourceScene().space().name(), "Quad state space: (u, v)-space");
  // The four lists are compared by address, so each must refer to the very source scene object,
  // not a copy of it.
  for (grafon::SourceSceneRefList* list :
       {&host.sourceSceneList(), &host.transLinesSceneList(), &host.redrawSceneList(), &host.thirdSceneList()}) {
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(&(*list)[0], &host.sourceScene());
  }
  EXPECT_EQ(&host.view2d().scene(), &host.sourceScene());

  // The host's own commands, in enrolment order: the law's two settings,
  // one command per host setting, the current point, the click, and the
  // current state and speed that the results' echoes say.
  const std::vector<std::string> hostCommands = {"Flux Params",
                                                 "Viscosity Params",
                                                 "Sense",
                                                 "Hugoniot Projection",
                                                 "Coincidence Projection",
                                                 "Double Sonic Projection",
                                                 "Sec. Bif. Projection",
                                                 "Inflection Family",
                                                 "Double Sonic Left Family",
                                                 "Double Sonic Right Family",
                                                 "Input Mode",
                                                 "Right Area Plot",
                                                 "Viscosity Matrix Type",
                                                 "Hugoniot Attributes",
                                                 "Coincidence Attributes",
                                                 "Inflection Attributes",
                                                 "Double Sonic Attributes",
                                                 "Sec. Bif. Attributes",
                                                 "Extension Attributes",
                                                 "Axes Labels Toggles",
                                                 "Contour Parameter",
                                                 "Current Point",
                                                 "Click",
                                                 "Current State",
                                                 "Current Speed",
                                                 "Current 3D State",
                                                 "Current 3D Speed"};
  // Compared as vectors, so enrolment order counts as well as names.
  EXPECT_EQ(host.enrolledNames(), hostCommands);
  EXPECT_TRUE(host.referencedCommandFactory().names().empty());
  EXPECT_TRUE(host.resultFactory().names().empty());
  EXPECT_FALSE(host.hasResults());
  // With no results, asking for them throws std::logic_error instead of returning something empty.
  EXPECT_THROW(host.results(), std::logic_error);
}

// A command line echoes itself only; the family triple that follows from it
// is reported to the JSON hook (and made again when the echo is replayed).
TEST_F(QuadHost, FluxParamsSetTheFluxAndLogTheFamilyThatFollows) {
  HookRecorder hook;
  StreamCapture out(std::cout);
  // The echo rewrites ".2" as "0.2". The Duke triple (a, b, c) = (-1, 0, 0.2) is read from a flux
  // of the form [a, b, 1, 0, c, b, 1, 0, -c, 0]. The Unbounded triple is all null because this
  // flux is outside that family.
  interpreter.runLine("Flux Params: 10 -1 0 1 0 .2 0 1 0 -.2 0");
  EXPECT_EQ(out.take(), "Flux Params: 10 -1 0 1 0 0.2 0 1 0 -0.2 0\n");
  EXPECT_EQ(hook.calls, (std::vector<std::string>{"Flux Params [10,[-1.0,0.0,1.0,0.0,0.2,0.0,1.0,0.0,-0.2,0.0]]",
                                                  "Duke Flux Params [3,[-1.0,0.0,0.2]]",
                                                  "Unbounded Flux Params [3,[null,null,null]]"}));

  // Outside both families: both triples become NaN, without echo lines.
  hook.calls.clear();
  // Only the eighth value changes, from 0 to 0.5. That breaks the zero the Duke form needs there,
  // so the Duke triple also turns to null.
  interpreter.runLine("Flux Params: 10 -1 0 1 0 .2 0 1 0.5 -.2 0");
  EXPECT_EQ(out.take(), "Flux Params: 10 -1 0 1 0 0.2 0 1 0.5 -0.2 0\n");
  EXPECT_EQ(hook.calls, (std::vector<std::string>{"Flux Params [10,[-1.0,0.0,1.0,0.0,0.2,0.0,1.0,0.5,-0.2,0.0]]",
                                                  "Duke Flux Params [3,[null,null,null]]",
                                                  "Unbounded Flux Params [3,[null,null,null]]"}));
  // The inserter is still enabled after the family triples have been reported.
  EXPECT_TRUE(NotifierInserterControl::enabled());
}

TEST_F(QuadHost, ViscosityParamsReechoTheFamilyTripleOutsideALine) {
  StreamCapture out(std::cout);
  // Run as a line, only the line itself is echoed. The count 4 is not stored: params holds the ten
  // flux values and then the four viscosity values.
  interpreter.runLine("Viscosity Params: 4 2 0.5 0 1");
  EXPECT_EQ(out.take(), "Viscosity Params: 4 2 0.5 0 1\n");
  // Set from elsewhere (a panel), the triple that follows is echoed too.
  host.law().viscParamsNotifier().notify();
  // A direct notify echoes the current settings and also the Duke triple of the current flux.
  EXPECT_EQ(out.take(), "Viscosity Params: 4 2 0.5 0 1\nDuke Flux Params: 3 -1 0.001 0.25\n");
  const std::span<double> p = host.law().params();
  EXPECT_EQ(std::vector<double>(p.begin() + 10, p.end()), (std::vector<double>{2, 0.5, 0, 1}));
}

TEST_F(QuadHost, TheDukeTripleThroughItsNotifierCommand) {
  HookRecorder hook;
  StreamCapture out(std::cout);
  // The arguments are the count 3 and the triple (a, b, c) = (3, -1, 0.001). They expand to the
  // flux [3, -1, 1, 0, 0.001, -1, 1, 0, -0.001, 0], which is echoed and hooked after the triple.
  NotifierExtractCommand<double>(model.law().dukeParamsNotifier()).execute(" 3 3 -1 0.001");
  EXPECT_EQ(out.take(), "Duke Flux Params: 3 3 -1 0.001\nFlux Params: 10 3 -1 1 0 0.001 -1 1 0 -0.001 0\n");
  EXPECT_EQ(hook.calls, (std::vector<std::string>{"Duke Flux Params [3,[3.0,-1.0,0.001]]",
                                                  "Flux Params [10,[3.0,-1.0,1.0,0.0,0.001,-1.0,1.0,0.0,-0.001,0.0]]",
                                                  "Unbounded Flux Params [3,[null,null,null]]"}));
  EXPECT_TRUE(NotifierInserterControl::enabled());
}

// The host's setting commands read a line whole or refuse it: a refused
// line changes no parameter and notifies no one.
TEST_F(QuadHost, SettingCommandsSetAllOrNothing) {
  struct Case {
    char const* command;
    char const* args;
    char const* warning;
  };
  // "nan" is refused as value 1, the first value after the count. 1e400 overflows a double, so
  // value 10 is out of range. "4.5" reads as count 4 followed by '.'. "1,5" is not a number. The
  // warning quotes the arguments without the leading and trailing blanks.
  const std::vector<Case> cases{
      {"Flux Params", " 10 nan 0 1 0 .2 0 1 0 -.2 0",
       "WARNING: Flux Params: cannot read \"10 nan 0 1 0 .2 0 1 0 -.2 0\": value 1 is not a number\n"},
      {"Flux Params", " 10 -1 0 1 0 .2 0 1 0 -.2 1e400",
       "WARNING: Flux Params: cannot read \"10 -1 0 1 0 .2 0 1 0 -.2 1e400\": value 10 is out of range\n"},
      {"Viscosity Params", " 4.5 2 0 0 2",
       "WARNING: Viscosity Params: cannot read \"4.5 2 0 0 2\": count 4 is not followed by a blank\n"},
      {"Viscosity Params", " 4 1,5 2 3 4 ",
       "WARNING: Viscosity Params: cannot read \"4 1,5 2 3 4\": value 1 is not a number\n"},
  };
  // A snapshot taken before any case, so each refusal is checked against the untouched parameters.
  const std::vector<double> before(host.law().params().begin(), host.law().params().end());
  for (Case const& test : cases) {
    SCOPED_TRACE(std::string(test.command) + ":" + test.args);
    HookRecorder hook;
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    // The command is called straight from the factory, bypassing the interpreter. The arguments
    // keep the leading blank the interpreter would pass.
    host.commandFactory().make(test.command)->execute(test.args);
    EXPECT_EQ(err.text(), test.warning);
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(hook.calls.empty());
    EXPECT_EQ(std::vector<double>(host.law().params().begin(), host.law().params().end()), before);
  }
}

// After every change of the flux, also one that a family triple makes, the
// host runs the law's parameter check; a viscosity change is no flux change.
TEST_F(QuadHost, TheParameterCheckFollowsEveryFluxChange) {
  const std::string symmetry = "WARNING: QuadConsLaw::check_params(): The chosen model has b1 == a2 == 0.\n";
  // The owning handles are kept alive here because Step holds plain references to the commands
  // they own.
  auto const fluxCommand = host.commandFactory().make("Flux Params");
  auto const viscosityCommand = host.commandFactory().make("Viscosity Params");
  Command& flux = *fluxCommand;
  Command& viscosity = *viscosityCommand;
  NotifierExtractCommand<double> duke(model.law().dukeParamsNotifier());
  struct Step {
    Command& command;
    char const* args;
    bool warns;
  };
  // In this sequence a warning comes only after changes that leave b = 0 in the Duke form, or
  // after the Unbounded flux. Changes to viscosity, and fluxes with b = 0.001 or in no family,
  // stay silent.
  const std::vector<Step> steps{
      {flux, " 10 -1 0 1 0 .2 0 1 0 -.2 0", true},  // Duke(-1, 0, 0.2)
      {viscosity, " 4 2 0 0 1", false},
      {flux, " 10 -1 0.001 1 0 0.25 0.001 1 0 -0.25 0", false},
      {duke, " 3 2 0 0.5", true},
      {flux, " 10 2 0 1 0 0 -0 -1 0 0 0", true},    // Unbounded(2, 0, 0)
      {flux, " 10 2 0 1 0 0 0 -1 0.5 0 0", false},  // no family
  };
  for (Step const& step : steps) {
    SCOPED_TRACE(step.args);
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    step.command.execute(step.args);
    const std::string warning = err.text();
    // rfind at position 0 is a prefix test: the symmetry warning must open the error text.
    EXPECT_EQ(warning.rfind(symmetry, 0) == 0, step.warns) << warning;
    // A check that warns writes exactly five lines; one that passes writes none.
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), step.warns ? 5 : 0);
  }
}

// Records the argument text of each run.
class Probe : public Command {
 public:
  // Holds a reference to the caller's vector, which must outlive the probe.
  explicit Probe(std::vector<std::string>& seen) : seen_(seen) {}
  void execute(std::string const& args) override {
    // The argument text keeps the interpreter's leading blank. A throwing run records nothing,
    // since the throw comes before the push.
    if (args == " throw") throw std::runtime_error("boom");
    seen_.push_back(args);
  }

 private:
  std::vector<std::string>& seen_;
};

TEST_F(QuadHost, TheLineGrammar) {
  struct Case {
    char const* line;
    std::vector<std::string> args;  // what the probe saw
    char const* err;
  };
  // The name is trimmed of surrounding blanks and matched case-sensitively. Only the first colon
  // splits the line; what follows is passed as is, apart from a trailing "\r". Blank lines, lone
  // "\r" and lines starting with "#" after blanks are skipped silently. An exception is reported
  // as "WARNING: name: message".
  const std::vector<Case> cases{
      {"Probe", {""}, ""},
      {"Probe: 1 2", {" 1 2"}, ""},
      {"  Probe  :a:b ", {"a:b "}, ""},
      {"Probe: x\r", {" x"}, ""},
      {"Probe:", {""}, ""},
      {"", {}, ""},
      {"   \t", {}, ""},
      {"\r", {}, ""},
      {"# Probe: 1", {}, ""},
      {"   # Probe", {}, ""},
      {"Probes: 1", {}, "WARNING: unrecognized command 'Probes'\n"},
      {"probe", {}, "WARNING: unrecognized command 'probe'\n"},
      {"Probe: throw", {}, "WARNING: Probe: boom\n"},
  };
  std::vector<std::string> seen;
  // Enrolled in the referenced factory, which is consulted after the host's own command factory.
  host.referencedCommandFactory().enroll<Probe>("Probe", seen);
  for (Case const& test : cases) {
    SCOPED_TRACE(std::string("line '") + test.line + "'");
    // Cleared for each case, so seen holds only the arguments of that line.
    seen.clear();
    StreamCapture err(std::cerr);
    interpreter.runLine(test.line);
    EXPECT_EQ(seen, test.args);
    EXPECT_EQ(err.text(), test.err);
  }
}

TEST_F(QuadHost, DebugNameLines) {
  // "% name: arg" turns debugging on for the name and stores the text after the colon as its
  // argument. "$ name" turns it off, and a trailing "\r" is tolerated there too.
  interpreter.runLine("% InterpreterProbe: 20");
  EXPECT_TRUE(Debug::debugging("InterpreterProbe"));
  EXPECT_EQ(Debug::debug_arg("InterpreterProbe"), "20");
  interpreter.runLine("$ InterpreterProbe\r");
  EXPECT_FALSE(Debug::debugging("InterpreterProbe"));

  // Without the blank it is an ordinary (unknown) command name.
  StreamCapture err(std::cerr);
  // With no blank after "%", the whole word is taken as a command name and reported as unknown.
  interpreter.runLine("%InterpreterProbe");
  EXPECT_FALSE(Debug::debugging("InterpreterProbe"));
  EXPECT_EQ(err.text(), "WARNING: unrecognized command '%InterpreterProbe'\n");
}

TEST_F(QuadHost, LooksUpTheCommandFactoryFirstAndGoesOnAfterErrors) {
  std::vector<std::string> host1, referenced;
  host.commandFactory().enroll<Probe>("Probe", host1);
  host.referencedCommandFactory().enroll<Probe>("Probe", referenced);
  host.referencedCommandFactory().enroll<Probe>("Other", referenced);

  // Probe is in both factories, and the host's command factory wins. The unknown line and the
  // throwing line are only warned about, and the script goes on. The last line runs even without a
  // final newline.
  std::istringstream script("Probe: 1\nUnknown\nProbe: throw\nOther: 2\nProbe: 3");
  StreamCapture err(std::cerr);
  interpreter.run(script);
  EXPECT_EQ(host1, (std::vector<std::string>{" 1", " 3"}));
  EXPECT_EQ(referenced, (std::vector<std::string>{" 2"}));
  EXPECT_EQ(err.text(),
            "WARNING: unrecognized command 'Unknown'\n"
            "WARNING: Probe: boom\n");
}

// A result of the result factory: one point at the origin of any space.
class Marker : public Result {
 public:
  grafon::GeomObj geomObj(grafon::Space const& space) const override { return grafon::Point(space); }
  // The counter is static and persists across tests, so the test resets it before use.
  void make() override { ++makes; }
  static inline int makes = 0;
};

TEST_F(QuadHost, AResultNameMakesDrawsAndKeepsTheProduct) {
  host.resultFactory().enroll<Marker>("Marker");
  Marker::makes = 0;
  interpreter.runLine("Marker");
  // Blank-only arguments count as no arguments, so this line is accepted and returns true.
  EXPECT_TRUE(interpreter.runLine("Marker:  "));
  // A result name takes no arguments: the line is refused, nothing made.
  StreamCapture err(std::cerr);
  EXPECT_FALSE(interpreter.runLine("Marker: 0.3 0.4"));
  EXPECT_EQ(err.text(), "WARNING: Marker: takes no arguments\n");
  // Each of the two accepted lines made the result once, kept one product, added one object to the
  // source scene and redrew the view once; the refused line did none of these.
  EXPECT_EQ(Marker::makes, 2);
  EXPECT_EQ(host.products().size(), 2u);
  EXPECT_EQ(host.sourceScene().size(), 2u);
  EXPECT_EQ(host.view2d().redrawCount(), 2u);
}

}  // namespace
