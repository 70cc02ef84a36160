// The Quad model's names in the host's factories: which factory holds each
// of the 28 names beside the host's own and the host's result groups, the
// enrolment traces and duplicate warnings, the bad casts that stop the
// configuration commands, and the bindings of the products, run end to end
// through the host's command interpreter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <list>
#include <memory>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <tessik/Debug.h>
#include <tessik/PubSub.h>
#include "commands/AtTypeCommand.h"
#include "framework/commands/CommandInterpreter.h"
#include "framework/commands/ListenerCommand.h"
#include "framework/commands/RedrawCommand.h"
#include "framework/commands/ResultCommand.h"
#include "framework/model/IOControl.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "framework/results/PlaceholderResult.h"
#include "grafon/SourceScene.h"
#include "grafon/Space.h"
#include "hugoniot/Hugoniot.h"
#include "hugoniot/StandaloneQuadUnclassifiedHugoniot.h"
#include "lines/QuadTransBdryLines.h"
#include "model/QuadModel.h"
#include "model/QuadModelExtra.h"
#include "model/QuadModelResults.h"
#include "notifier/tests/StreamCapture.h"
#include "results/Table.h"
#include "tests/LociTestSupport.h"
#include "tests/OtherLawModel.h"
#include "tests/QuadConsLawTestSupport.h"

namespace {

using VecMat::DVec;

enum class In { results, host, referenced };

// The model's names in enrolment order: the factory, and the start of the
// product class's mangled name (the Itanium ABI) in the creator's type.
struct ModelName {
  char const* name;
  In factory;
  char const* product;
};

const std::vector<ModelName> modelNames = {
    {"Model Unclassified Hugoniot", In::results, "34StandaloneQuadUnclassifiedHugoniot"},
    {"Duke Flux Params", In::referenced, "22NotifierExtractCommandIdE"},
    {"Duke Flux Params at parameters", In::referenced, "22NotifierExtractCommandIdE"},
    {"Unbounded Flux Params", In::referenced, "22NotifierExtractCommandIdE"},
    {"Unbounded Flux Params at parameters", In::referenced, "22NotifierExtractCommandIdE"},
    {"Parameters Mode", In::referenced, "22NotifierExtractCommandI14QuadParamsModeE"},
    {"Transitional Region", In::referenced, "22NotifierExtractCommandI22QuadTransitionalRegionE"},
    {"Sec. Bif. Line Label", In::referenced, "22NotifierExtractCommandI19QuadSecBifLineLabelE"},
    {"TORS WorkArea at points", In::host, "14AtTypesCommandIN6VecMat11FixedVectorIdLm3EEE"},
    {"TORS WorkArea", In::host, "22NotifierExtractCommandIN6VecMat11FixedVectorIdLm3EEE"},
    {"Transitional Boundary Lines", In::host, "13ResultCommand"},
    {"Redraw Transitional Boundary Lines", In::host, "13RedrawCommand"},
    {"Transitional Boundary Lines Closest Point", In::referenced, "15ListenerCommand"},
    {"Redraw Transitional Boundary Lines Closest Point", In::referenced, "13RedrawCommand"},
    {"Transitional Boundary Lines Closest Point at point", In::referenced,
     "13AtTypeCommandIN6VecMat11FixedVectorIdLm2EEEE"},
    {"Transitional Boundary Lines Closest Point at provided point", In::referenced, "13ResultCommand"},
    {"Transitional Boundary Lines Correspondence", In::referenced, "15ListenerCommand"},
    {"Redraw Transitional Boundary Lines Correspondence", In::referenced, "13RedrawCommand"},
    {"Transitional Boundary Lines Correspondence at point", In::referenced,
     "13AtTypeCommandIN6VecMat11FixedVectorIdLm2EEEE"},
    {"Transitional Boundary Lines Correspondence at provided point", In::referenced, "13ResultCommand"},
    {"Transitional Boundary Lines Flow Correspondence", In::referenced, "15ListenerCommand"},
    {"Redraw Transitional Boundary Lines Flow Correspondence", In::referenced, "13RedrawCommand"},
    {"Transitional Boundary Lines Flow Correspondence at point", In::referenced,
     "13AtTypeCommandIN6VecMat11FixedVectorIdLm2EEEE"},
    {"Transitional Boundary Lines Flow Correspondence at provided point", In::referenced, "13ResultCommand"},
    {"Transitional Boundary Lines Invariant Manifolds Correspondence", In::referenced, "15ListenerCommand"},
    {"Redraw Transitional Boundary Lines Invariant Manifolds Correspondence", In::referenced, "13RedrawCommand"},
    {"Transitional Boundary Lines Invariant Manifolds Correspondence at point", In::referenced,
     "13AtTypeCommandIN6VecMat11FixedVectorIdLm2EEEE"},
    {"Transitional Boundary Lines Invariant Manifolds Correspondence at provided point", In::referenced,
     "13ResultCommand"},
};

// The host's command groups for the loci of the results object; the four
// results that read the current point also have an " at point" command.
struct Group {
  char const* name;
  bool atPoint;
};

const Group resultGroups[] = {
    {"Unclassified Hugoniot", true},
    {"Hugoniot", true},
    {"Coincidence", false},
    {"Bogdanov-Takens", false},
    {"Unclassified Inflection", false},
    {"Inflection", false},
    {"Unclassified Double Sonic", false},
    {"Double Sonic", false},
    {"Double Sonic Correspondence", true},
    {"Unclassified Sec. Bif.", false},
    {"Sec. Bif.", false},
    {"Sec. Bif. Correspondence", true},
    {"Sec. Bif. Extension", false},
};

// The settings the model leaves to the host, enrolled by the host after the
// groups: the results object's, then the extra object's.
std::vector<std::string> leftToHostNames() {
  return {"Sec. Bif. Sense", "Trans. Boundary Lines Projection", "Trans. Boundary Lines Attributes"};
}

std::vector<std::string> resultGroupNames() {
  std::vector<std::string> names;
  for (Group const& g : resultGroups) {
    names.push_back(g.name);
    names.push_back(std::string("Redraw ") + g.name);
    if (g.atPoint) names.push_back(std::string(g.name) + " at point");
  }
  return names;
}

// Names 'first' to 'last' of the table, counted from 1.
std::vector<std::string> modelNamesOf(std::size_t first, std::size_t last) {
  std::vector<std::string> names;
  for (std::size_t k = first; k <= last; ++k) names.push_back(modelNames[k - 1].name);
  return names;
}

std::vector<std::string> modelNamesIn(In factory) {
  std::vector<std::string> names;
  for (ModelName const& entry : modelNames)
    if (entry.factory == factory) names.push_back(entry.name);
  return names;
}

template <class F>
std::vector<std::string> inEnrolmentOrder(F const& factory) {
  std::vector<std::string> names;
  for (auto const& entry : factory.enrolmentOrder()) names.push_back(entry.second);
  return names;
}

std::vector<std::string> concat(std::vector<std::vector<std::string>> const& parts) {
  std::vector<std::string> all;
  for (auto const& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::string> linesOf(std::string const& text) {
  std::vector<std::string> lines;
  std::istringstream is(text);
  for (std::string line; std::getline(is, line);) lines.push_back(line);
  return lines;
}

// A debug name switched on for the guard's lifetime.
class DebugName {
 public:
  explicit DebugName(std::string name) : name_(std::move(name)) { Debug::add(name_, ""); }
  ~DebugName() { Debug::remove(name_); }

 private:
  std::string name_;
};

// The enrolment traces written between two points, checked line by line
// against names first..last of the table.
void expectTraces(std::string const& text, std::size_t first, std::size_t last) {
  static const std::regex trace(R"(^(Factory|FactoryShared)<P, D>::enroll\(\): name = '([^']*)', )"
                                R"(creatorMap_\[name\]\.target_type\(\)\.name\(\) = ([^*\s]\S*)$)");
  const std::vector<std::string> lines = linesOf(text);
  ASSERT_EQ(lines.size(), last - first + 1) << text;
  for (std::size_t k = first; k <= last; ++k) {
    ModelName const& want = modelNames[k - 1];
    std::string const& line = lines[k - first];
    SCOPED_TRACE(line);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, trace));
    EXPECT_EQ(m[1].str(), want.factory == In::results ? "FactoryShared" : "Factory");
    EXPECT_EQ(m[2].str(), want.name);
    EXPECT_TRUE(std::regex_search(m[3].str(), std::regex(std::string("6enrollI") + want.product)));
  }
}

// Counts the notifications of a scene, that is what was drawn into it.
class SceneWatch : public Subscriber {
 public:
  explicit SceneWatch(grafon::SourceScene& scene) { subscribe(scene); }
  void receive(Publisher&) override { ++count; }
  std::string subscriberId() const override { return "scene watch"; }
  std::size_t count = 0;
};

const grafon::Space stateSpace("Quad state space: (u, v)-space", 2);

// A host with the model's objects set up as the command-line host does.
// Two scenes of the state space, one only in the redraw scene list and
// one only in the transitional-lines scene list, tell the lists apart;
// they outlive everything that may have drawn into them.
class QuadRegistration : public ::testing::Test {
 protected:
  QuadRegistration() : host(model, io), interpreter(host), hostOwnNames(inEnrolmentOrder(host.commandFactory())) {
    setupModelObjects(model, host, io);
    extra = &dynamic_cast<QuadModelExtra&>(model.modelExtra(host, io));
    results = &dynamic_cast<QuadModelResults&>(host.results());
  }

  // The host's lists after the set-up: the source scene, then the TORS
  // scene; the watched scenes come last.
  void addWatchedScenes() {
    host.redrawSceneList().push_back(redrawOnly);
    host.transLinesSceneList().push_back(transLinesOnly);
  }

  // A state of the transitional boundary lines made now, as the searches
  // see it with sense Forward and projection Both (the right state).
  ClassShockPoint<2> linesPoint(std::size_t step = 0) {
    extra->lines().make();
    auto const& curves = extra->lines().classification().plCurve_;
    std::list<ClassShockPoint<2>> const* longest = nullptr;
    for (auto const& component : curves)
      if (longest == nullptr || component.size() > longest->size()) longest = &component;
    EXPECT_NE(longest, nullptr);
    EXPECT_GE(longest->size(), 8u);
    return *std::next(longest->begin(), longest->size() / 2 + step);
  }

  grafon::SourceScene redrawOnly{stateSpace};
  grafon::SourceScene transLinesOnly{stateSpace};
  QuadModel model;
  IOControl io;
  Nerin host;
  CommandInterpreter interpreter;
  // The host's own commands, enrolled when the host object was built.
  const std::vector<std::string> hostOwnNames;
  QuadModelExtra* extra = nullptr;
  QuadModelResults* results = nullptr;
};

DVec<2> rightState(ClassShockPoint<2> const& p) { return DVec<2>{p.coords.data_[2], p.coords.data_[3]}; }

std::string pointText(DVec<2> const& p) {
  std::ostringstream os;
  os.precision(17);
  os << p.data_[0] << " " << p.data_[1];
  return os.str();
}

TEST_F(QuadRegistration, EveryNameIsInItsFactoryInEnrolmentOrder) {
  ASSERT_FALSE(hostOwnNames.empty());
  EXPECT_EQ(inEnrolmentOrder(host.resultFactory()), modelNamesIn(In::results));
  EXPECT_EQ(inEnrolmentOrder(host.referencedCommandFactory()), modelNamesIn(In::referenced));
  EXPECT_EQ(inEnrolmentOrder(host.commandFactory()),
            concat({hostOwnNames, modelNamesIn(In::host), resultGroupNames(), leftToHostNames()}));
  // Across the factories: the host's own, the model's 1 to 28, the groups,
  // the settings left to the host.
  EXPECT_EQ(host.enrolledNames(), concat({hostOwnNames, modelNamesOf(1, 28), resultGroupNames(), leftToHostNames()}));
}

// The model's objects set up by hand, with the results object handed to the
// host first.
class QuadEnrolment : public ::testing::Test {
 protected:
  QuadEnrolment() : host(model, io) { host.setResults(model.modelResults(host)); }

  QuadModel model;
  IOControl io;
  Nerin host;
};

TEST_F(QuadEnrolment, TracesEachNewNameInEnrolmentOrder) {
  ModelExtra& extra = model.modelExtra(host, io);
  DebugName factory("Factory");
  {
    StreamCapture err(std::cerr);
    extra.setupResultFactory();
    expectTraces(err.text(), 1, 1);
  }
  {
    StreamCapture err(std::cerr);
    extra.setupConfigurationCommands();
    expectTraces(err.text(), 2, 10);
  }
  {
    StreamCapture err(std::cerr);
    extra.setupResultCommands();
    expectTraces(err.text(), 11, 28);
  }
  StreamCapture err(std::cerr);
  extra.setupTableCommands();
  EXPECT_EQ(err.text(), "");
}

// What the bad casts leave enrolled: nothing for a foreign law, the four
// law and extra-object settings (names 2 to 7) for a results object that is
// not the Quad model's.
class TestResults : public ModelResults {
 public:
  using ModelResults::ModelResults;
  Result& modelUnclassifiedHugoniot() override { return none_; }
  Result& modelHugoniot() override { return none_; }
  Result& modelCoincidence() override { return none_; }
  Result& modelBogdanovTakens() override { return none_; }
  Result& modelUnclassifiedInflection() override { return none_; }
  Result& modelInflection() override { return none_; }
  Result& modelUnclassifiedDoubleSonic() override { return none_; }
  Result& modelDoubleSonic() override { return none_; }
  Result& modelDoubleSonicCorrespResult() override { return none_; }
  Result& modelUnclassifiedSecBif() override { return none_; }
  Result& modelSecBif() override { return none_; }
  Result& modelSecBifCorrespResult() override { return none_; }
  Result& modelSecBifExtension() override { return none_; }

 private:
  PlaceholderResult none_{"none"};
};

TEST_F(QuadEnrolment, AForeignLawStopsTheConfigurationCommandsBeforeAnyName) {
  quadtest::OtherLawModel other;
  Nerin otherHost(other, io);
  TestResults otherResults(otherHost);
  otherHost.setResults(otherResults);
  const std::vector<std::string> hostOwnNames = inEnrolmentOrder(otherHost.commandFactory());
  QuadModelExtra extra(otherHost, io, model.law());
  DebugName factory("Factory");
  StreamCapture err(std::cerr);
  EXPECT_THROW(extra.setupConfigurationCommands(), std::bad_cast);
  EXPECT_EQ(err.text(), "");
  EXPECT_TRUE(otherHost.referencedCommandFactory().names().empty());
  EXPECT_EQ(inEnrolmentOrder(otherHost.commandFactory()), hostOwnNames);
}

TEST(QuadEnrolmentCasts, AForeignResultsObjectStopsThemAfterTheSettings) {
  QuadModel model;
  IOControl io;
  Nerin host(model, io);
  const std::vector<std::string> hostOwnNames = inEnrolmentOrder(host.commandFactory());
  TestResults otherResults(host);
  host.setResults(otherResults);
  ModelExtra& extra = model.modelExtra(host, io);
  DebugName factory("Factory");
  StreamCapture err(std::cerr);
  EXPECT_THROW(extra.setupConfigurationCommands(), std::bad_cast);
  expectTraces(err.text(), 2, 7);
  EXPECT_EQ(inEnrolmentOrder(host.referencedCommandFactory()), modelNamesOf(2, 7));
  EXPECT_EQ(inEnrolmentOrder(host.commandFactory()), hostOwnNames);
}

// The products of the lines commands and the quartets: class and bound
// objects, where the product shows them.
void expectBindings(Nerin& host, QuadModelExtra& extra) {
  Nerin::CommandFactory& hostFactory = host.commandFactory();
  Nerin::CommandFactory& referenced = host.referencedCommandFactory();
  grafon::SourceSceneRefList const* transLines = &host.transLinesSceneList();
  struct Quartet {
    std::string group;
    PointListener* listener;
    Result* result;
    grafon::SourceSceneRefList const* list;  // null: the host's source scene alone
  };
  const Quartet quartets[] = {
      {"Transitional Boundary Lines Closest Point", &extra.closestPointListener(), &extra.closestPoint(), transLines},
      {"Transitional Boundary Lines Correspondence", &extra.correspondenceListener(), &extra.lines(), transLines},
      {"Transitional Boundary Lines Flow Correspondence", &extra.flowListener(), &extra.flowCompound(), nullptr},
      {"Transitional Boundary Lines Invariant Manifolds Correspondence", &host.invariantManifoldsListener(),
       &host.invariantManifoldsResult(), nullptr},
  };
  auto expectScenes = [&](grafon::SourceSceneRefList const& scenes, grafon::SourceSceneRefList const* list) {
    if (list != nullptr) {
      EXPECT_EQ(&scenes, list);
    } else {
      ASSERT_EQ(scenes.size(), 1u);
      EXPECT_EQ(&scenes[0], &host.sourceScene());
    }
  };

  {
    auto made = hostFactory.make("Transitional Boundary Lines");
    auto* command = dynamic_cast<ResultCommand*>(made.get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(&command->scenes(), transLines);
    EXPECT_EQ(&command->result(), static_cast<Result*>(&extra.lines()));
  }
  {
    auto made = hostFactory.make("Redraw Transitional Boundary Lines");
    auto* command = dynamic_cast<RedrawCommand*>(made.get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(&command->scenes(), &host.redrawSceneList());
    EXPECT_EQ(&command->result(), static_cast<Result*>(&extra.lines()));
  }
  for (Quartet const& q : quartets) {
    SCOPED_TRACE(q.group);
    auto listenerMade = referenced.make(q.group);
    auto* listener = dynamic_cast<ListenerCommand*>(listenerMade.get());
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(&listener->view(), &host.view2d());
    EXPECT_EQ(&listener->listener(), q.listener);

    auto redrawMade = referenced.make("Redraw " + q.group);
    auto* redraw = dynamic_cast<RedrawCommand*>(redrawMade.get());
    ASSERT_NE(redraw, nullptr);
    EXPECT_EQ(&redraw->result(), q.result);
    expectScenes(redraw->scenes(), q.list);

    auto atPointMade = referenced.make(q.group + " at point");
    auto* atPoint = dynamic_cast<AtTypeCommand<DVec<2>>*>(atPointMade.get());
    ASSERT_NE(atPoint, nullptr);
    expectScenes(atPoint->scenes(), q.list);

    auto providedMade = referenced.make(q.group + " at provided point");
    auto* provided = dynamic_cast<ResultCommand*>(providedMade.get());
    ASSERT_NE(provided, nullptr);
    EXPECT_EQ(&provided->result(), q.result);
    expectScenes(provided->scenes(), q.list);
  }
}

TEST_F(QuadRegistration, TheCommandsAreBoundToTheExtraObjectsResults) { expectBindings(host, *extra); }

// A second registration finds every name taken: one warning per name, no
// trace, and the first creators stay, also when the second comes from
// another extra object on the same host.
TEST_F(QuadRegistration, ASecondRegistrationWarnsOncePerNameAndKeepsTheFirst) {
  std::string duplicates;
  for (std::string const& name : modelNamesOf(11, 28))
    duplicates += "WARNING: Factory<7Command>: duplicate product '" + name + "'\n";

  QuadModelExtra other(host, io, model.law());
  DebugName factory("Factory");
  for (QuadModelExtra* second : {extra, &other}) {
    StreamCapture err(std::cerr);
    second->setupResultCommands();
    EXPECT_EQ(err.take(), duplicates);
    second->setupResultFactory();
    EXPECT_EQ(err.take(), "WARNING: FactoryShared<6Result>: duplicate product 'Model Unclassified Hugoniot'\n");
  }
  EXPECT_EQ(host.enrolledNames(), concat({hostOwnNames, modelNamesOf(1, 28), resultGroupNames(), leftToHostNames()}));
  expectBindings(host, *extra);
}

TEST_F(QuadRegistration, EveryCreatorCallMakesANewProduct) {
  for (ModelName const& entry : modelNames) {
    SCOPED_TRACE(entry.name);
    if (entry.factory == In::results) {
      auto first = host.resultFactory().make(entry.name);
      auto second = host.resultFactory().make(entry.name);
      EXPECT_NE(dynamic_cast<StandaloneQuadUnclassifiedHugoniot*>(first.get()), nullptr);
      EXPECT_NE(first.get(), second.get());
    } else {
      Nerin::CommandFactory& factory =
          entry.factory == In::host ? host.commandFactory() : host.referencedCommandFactory();
      auto first = factory.make(entry.name);
      auto second = factory.make(entry.name);
      EXPECT_NE(first.get(), second.get());
    }
  }
  // An " at point" command on a source scene holds a list of its own.
  const std::string name = "Transitional Boundary Lines Flow Correspondence at point";
  auto first = host.referencedCommandFactory().make(name);
  auto second = host.referencedCommandFactory().make(name);
  EXPECT_NE(&dynamic_cast<AtTypeCommand<DVec<2>>&>(*first).scenes(),
            &dynamic_cast<AtTypeCommand<DVec<2>>&>(*second).scenes());
}

// The setting commands change the law's and the model's own notifiers: the
// flux follows a family triple by the family's formulas, a plain name and
// its " at parameters" twin set the same notifier.
TEST_F(QuadRegistration, SettingCommandsChangeTheirNotifiers) {
  struct Case {
    std::string line;
    std::string echo;  // the first line echoed
    std::vector<double> flux;
  };
  const Case cases[] = {
      {"Duke Flux Params at parameters: 3 3 -1 0.001",
       "Duke Flux Params: 3 3 -1 0.001",
       {3, -1, 1, 0, 0.001, -1, 1, 0, -0.001, 0}},
      {"Duke Flux Params: 3 2 0.5 0.25", "Duke Flux Params: 3 2 0.5 0.25", {2, 0.5, 1, 0, 0.25, 0.5, 1, 0, -0.25, 0}},
      {"Unbounded Flux Params: 3 2 0.5 0.25",
       "Unbounded Flux Params: 3 2 0.5 0.25",
       {2, 0.5, 1, 0, 0.25, -0.5, -1, 0.75, 0.25, 0}},
      {"Unbounded Flux Params at parameters: 3 -1 2 0",
       "Unbounded Flux Params: 3 -1 2 0",
       {-1, 2, 1, 0, 0, -2, -1, 3, 0, 0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.line);
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    EXPECT_TRUE(interpreter.runLine(c.line));
    EXPECT_EQ(linesOf(out.text()).at(0), c.echo);
    const std::span<double> p = host.law().params();
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(p[k], c.flux[k]) << "parameter " << k;
  }

  StreamCapture out(std::cout);
  for (char const* line : {"Parameters Mode: Unbounded", "Transitional Region: T1", "Sec. Bif. Line Label: B2"})
    EXPECT_TRUE(interpreter.runLine(line));
  EXPECT_EQ(out.text(), "Parameters Mode: Unbounded\nTransitional Region: T1\nSec. Bif. Line Label: B2\n");
  EXPECT_EQ(extra->paramsModeNotifier().values()[0], QuadParamsMode::Unbounded);
  EXPECT_EQ(extra->regionNotifier().values()[0], QuadTransitionalRegion::T1);
  EXPECT_EQ(results->secBifLineLabelNotifier().values()[0], QuadSecBifLineLabel::B2);
}

// "TORS WorkArea at points" writes both corners of the TORS box in place
// and shows the change: the corner notifiers and the window's map follow.
TEST_F(QuadRegistration, TheTORSCornerCommandWritesTheBox) {
  StreamCapture out(std::cout);
  EXPECT_TRUE(interpreter.runLine("TORS WorkArea at points: 0.5 -2 -4 2.5 2 4"));
  EXPECT_EQ(extra->torsBox().lower(), (DVec<3>{0.5, -2.0, -4.0}));
  EXPECT_EQ(extra->torsBox().upper(), (DVec<3>{2.5, 2.0, 4.0}));
  EXPECT_EQ(out.text(), "TORS WorkArea at points: 0.5 -2 -4 2.5 2 4\n");
  double const corner[3] = {2.5, 2.0, 4.0};
  double image[3];
  extra->torsWindow().waveManifoldMap().apply(corner, image);
  for (double q : image) EXPECT_NEAR(q, 1.0, 1e-15);
}

// Which list each command draws into, told apart by the scene that only the
// redraw list holds and the one that only the transitional-lines list
// holds.  The groups on the host's source scene draw into neither.
TEST_F(QuadRegistration, EachCommandDrawsIntoItsSceneList) {
  addWatchedScenes();
  const std::string at = pointText(rightState(linesPoint()));
  struct Case {
    std::string line;
    bool redrawList;
    bool transLinesList;
  };
  const Case cases[] = {
      {"Transitional Boundary Lines", false, true},
      {"Redraw Transitional Boundary Lines", true, false},
      {"Transitional Boundary Lines Closest Point at point: " + at, false, true},
      {"Redraw Transitional Boundary Lines Closest Point", false, true},
      {"Transitional Boundary Lines Closest Point at provided point", false, true},
      {"Transitional Boundary Lines Correspondence at point: " + at, false, true},
      {"Redraw Transitional Boundary Lines Correspondence", false, true},
      {"Transitional Boundary Lines Correspondence at provided point", false, true},
      {"Transitional Boundary Lines Flow Correspondence at point: " + at, false, false},
      {"Transitional Boundary Lines Flow Correspondence at provided point", false, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.line);
    SceneWatch redraw(redrawOnly), transLines(transLinesOnly);
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    EXPECT_TRUE(interpreter.runLine(c.line)) << err.text();
    EXPECT_EQ(redraw.count > 0, c.redrawList);
    EXPECT_EQ(transLines.count > 0, c.transLinesList);
  }
}

// The correspondence group's " at point" moves the host's point and remakes,
// draws and stores the lines; the correspondence result itself is left as
// it was (no new search, no new shock wave for the host).
TEST_F(QuadRegistration, CorrespondenceAtPointRemakesTheLinesOnly) {
  addWatchedScenes();
  ClassShockPoint<2> const picked = linesPoint();
  host.currentPoint() = rightState(picked);
  extra->correspondence().make();
  ASSERT_TRUE(extra->correspondence().ok());
  const ShockWaveRecord shock = extra->correspondence().shockWave();
  auto& shockWaveResult = dynamic_cast<PlaceholderResult&>(host.shockWaveResult());
  const std::size_t shockWaveMakes = shockWaveResult.makes();

  DVec<2> const elsewhere = rightState(linesPoint(3));
  const std::size_t stored = Table<GeomRepresentable>::tableList().size();
  SceneWatch transLines(transLinesOnly);
  StreamCapture out(std::cout);
  EXPECT_TRUE(interpreter.runLine("Transitional Boundary Lines Correspondence at point: " + pointText(elsewhere)));

  EXPECT_EQ(host.currentPoint(), elsewhere);
  ASSERT_EQ(Table<GeomRepresentable>::tableList().size(), stored + 1);
  auto const& entry = Table<GeomRepresentable>::tableList().back();
  EXPECT_EQ(entry.first, "Transitional Boundary Lines");
  EXPECT_NE(dynamic_cast<QuadTransBdryLines*>(entry.second.get()), nullptr);
  EXPECT_GT(transLines.count, 0u);

  EXPECT_TRUE(extra->correspondence().ok());
  EXPECT_EQ(extra->correspondence().shockWave().firstState, shock.firstState);
  EXPECT_EQ(extra->correspondence().shockWave().secondState, shock.secondState);
  EXPECT_EQ(extra->correspondence().shockWave().shockSpeed, shock.shockSpeed);
  EXPECT_EQ(shockWaveResult.makes(), shockWaveMakes);
}

// A listener command makes its listener the view's active one; a click then
// runs it.  The closest-point listener leaves the host's point on the lines.
TEST_F(QuadRegistration, ListenerCommandsActivateTheirListeners) {
  const struct {
    char const* group;
    grafon::GuiListener2d* listener;
  } cases[] = {
      {"Transitional Boundary Lines Correspondence", &extra->correspondenceListener()},
      {"Transitional Boundary Lines Flow Correspondence", &extra->flowListener()},
      {"Transitional Boundary Lines Invariant Manifolds Correspondence", &host.invariantManifoldsListener()},
      {"Transitional Boundary Lines Closest Point", &extra->closestPointListener()},
  };
  for (auto const& c : cases) {
    EXPECT_TRUE(interpreter.runLine(c.group));
    EXPECT_EQ(host.view2d().activeListener(), c.listener) << c.group;
  }

  DVec<2> const target = rightState(linesPoint());
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  EXPECT_TRUE(interpreter.runLine("Click: " + pointText(target))) << err.text();
  EXPECT_TRUE(extra->closestPoint().found());
  EXPECT_EQ(extra->closestPoint().minDistance(), 0.0);
  EXPECT_EQ(host.currentPoint(), target);
}

// The host's Hugoniot group: the locus through the point given, stored once;
// each of its points U is a shock from U0 = (0.3, 0.4) with its speed s,
// F(U) - F(U0) = s (U - U0), by the flux written out from its formulas.
TEST_F(QuadRegistration, HugoniotAtPointStoresTheLocusThroughThePoint) {
  const std::size_t stored = Table<GeomRepresentable>::tableList().size();
  StreamCapture out(std::cout);
  StreamCapture err(std::cerr);
  EXPECT_TRUE(interpreter.runLine("Hugoniot at point: 0.3 0.4")) << err.text();
  EXPECT_EQ(host.currentPoint(), (DVec<2>{0.3, 0.4}));
  ASSERT_EQ(Table<GeomRepresentable>::tableList().size(), stored + 1);
  auto const& entry = Table<GeomRepresentable>::tableList().back();
  EXPECT_EQ(entry.first, "Hugoniot at point: 0.3 0.4");
  auto* locus = dynamic_cast<Hugoniot<2>*>(entry.second.get());
  ASSERT_NE(locus, nullptr);

  EXPECT_EQ(locus->refState(), (DVec<2>{0.3, 0.4}));

  const quadtest::Params p = locitest::paramsOf(model.law());
  auto const f0 = quadtest::flux(p, 0.3, 0.4);
  std::size_t checked = 0;
  for (auto const& component : locus->plCurve()) {
    std::size_t i = 0;
    for (ClassPoint<2> const& point : component) {
      // A component ends at a change of type, found by bisection on the
      // chord between two samples (h apart) and left there when its ray
      // from U0 does not meet the locus close by: O(h^2) off the locus.
      bool const end = i == 0 || i + 1 == component.size();
      double const tolerance = end ? 1e-4 : 1e-9;
      ++i;
      double const u = point.coords.data_[0], v = point.coords.data_[1];
      auto const f = quadtest::flux(p, u, v);
      double const s = point.shockSpeed;
      double const scale = 1 + std::fabs(s) * std::hypot(u - 0.3, v - 0.4) + std::hypot(f[0] - f0[0], f[1] - f0[1]);
      EXPECT_LE(std::fabs(f[0] - f0[0] - s * (u - 0.3)) / scale, tolerance) << u << " " << v;
      EXPECT_LE(std::fabs(f[1] - f0[1] - s * (v - 0.4)) / scale, tolerance) << u << " " << v;
      if (!end) ++checked;
    }
  }
  EXPECT_GT(checked, 10u);
}

}  // namespace
