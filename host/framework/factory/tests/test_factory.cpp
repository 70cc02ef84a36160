// The host's factories: products bound by reference to the enrolled
// objects, the enrolment rule with its exact warning and "Factory" trace
// texts, and the default products for names no one enrolled.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tessik/Debug.h>
#include "commands/Command.h"
#include "framework/commands/UnrecognizedCommand.h"
#include "framework/factory/Factory.h"
#include "framework/factory/FactoryShared.h"
#include "framework/results/UnrecognizedResult.h"
#include "grafon/Space.h"
#include "notifier/tests/StreamCapture.h"
#include "results/Result.h"

namespace {

// Adds its step to a counter it is bound to.
class Step : public Command {
 public:
  // Both members are references, so the caller's counter and step must outlive every product, and
  // changes made to them after enrolment show in later execute calls.
  Step(int& counter, int const& step) : counter_(counter), step_(step) {}
  void execute(std::string const&) override { counter_ += step_; }

 private:
  int& counter_;
  int const& step_;
};

class Named : public Result {
 public:
  explicit Named(std::string const& name) : name_(name) {}
  std::string const& name() const override { return name_; }

 private:
  // The name is held by reference, so the caller's string must outlive each Named made from it.
  std::string const& name_;
};

using CommandFactory = Factory<Command, UnrecognizedCommand>;
using ResultFactory = FactoryShared<Result, UnrecognizedResult>;

TEST(Factory, MakesAFreshProductBoundToTheEnrolledObjects) {
  CommandFactory factory;
  int counter = 0;
  int step = 1;
  factory.enroll<Step>("Step", counter, step);
  EXPECT_TRUE(factory.contains("Step"));
  EXPECT_FALSE(factory.contains("step"));

  std::unique_ptr<Command> first = factory.make("Step");
  std::unique_ptr<Command> second = factory.make("Step");
  EXPECT_NE(first.get(), second.get());
  first->execute("");
  step = 10;  // seen by products made before and after: references, not copies
  second->execute("");
  factory.make("Step")->execute("");
  // The first product adds 1 before step becomes 10, then the second and a third fresh product add
  // 10 each: 1 + 10 + 10 = 21.
  EXPECT_EQ(counter, 21);
}

TEST(Factory, ADuplicateNameIsReportedAndTheFirstCreatorKept) {
  CommandFactory factory;
  int counter = 0, one = 1, hundred = 100;
  StreamCapture err(std::cerr);
  factory.enroll<Step>("Step", counter, one);
  factory.enroll<Step>("Step", counter, hundred);
  // The warning names the factory kind with its product type as type_info gives it, with a length
  // prefix before "Command", and is written once, for the second enrolment only.
  EXPECT_EQ(err.text(), "WARNING: Factory<7Command>: duplicate product 'Step'\n");
  factory.make("Step")->execute("");
  // A result of 1 rather than 100 shows that make still uses the first creator, and names() lists
  // the name once.
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(factory.names(), std::vector<std::string>{"Step"});
}

TEST(FactoryShared, ADuplicateNameIsReportedAndTheFirstCreatorKept) {
  ResultFactory factory;
  const std::string first = "first", second = "second";
  StreamCapture err(std::cerr);
  factory.enroll<Named>("Locus", first);
  factory.enroll<Named>("Locus", second);
  EXPECT_EQ(err.text(), "WARNING: FactoryShared<6Result>: duplicate product 'Locus'\n");
  std::shared_ptr<Result> made = factory.make("Locus");
  // "first" shows that the shared factory also keeps the first creator and binds the product to
  // the first string.
  EXPECT_EQ(made->name(), "first");
}

class FactoryTrace : public ::testing::Test {
 protected:
  // Turning on the "Factory" debug channel makes each new enrolment write a trace line, and
  // TearDown removes it so other tests see no trace.
  void SetUp() override { Debug::add("Factory", ""); }
  void TearDown() override { Debug::remove("Factory"); }

  // The creator's type name in a trace line, after checking the rest.
  static std::string creatorType(std::string const& line, std::string const& kind, std::string const& name) {
    // The expected prefix of a trace line; everything after it, up to the final newline, is the
    // creator's type name.
    const std::string head =
        kind + "<P, D>::enroll(): name = '" + name + "', creatorMap_[name].target_type().name() = ";
    EXPECT_EQ(line.substr(0, head.size()), head);
    EXPECT_EQ(line.back(), '\n');
    return line.substr(head.size(), line.size() - head.size() - 1);
  }
};

TEST_F(FactoryTrace, EachNewNameIsTracedWithItsCreatorsType) {
  CommandFactory commands;
  ResultFactory results;
  int counter = 0, step = 1;
  const std::string locus = "locus";

  StreamCapture err(std::cerr);
  commands.enroll<Step>("Step", counter, step);
  const std::string commandType = creatorType(err.take(), "Factory", "Step");
  results.enroll<Named>("Locus", locus);
  const std::string resultType = creatorType(err.take(), "FactoryShared", "Locus");

  for (std::string const& type : {commandType, resultType}) {
    ASSERT_FALSE(type.empty());
    // The traced type name must not start with '*'.
    EXPECT_NE(type[0], '*');
    EXPECT_EQ(type.find('\n'), std::string::npos);
  }
  // The trace shows target_type().name() with a leading '*' removed, if there is one.
  EXPECT_EQ(commandType, std::string(commands.creatorMap().at("Step").target_type().name())
                             .substr(commands.creatorMap().at("Step").target_type().name()[0] == '*' ? 1 : 0));

  // A duplicate writes its warning only.
  commands.enroll<Step>("Step", counter, step);
  // Each take() clears the capture, so this holds only what the duplicate enrolment wrote: its
  // warning, with no trace line.
  EXPECT_EQ(err.take(), "WARNING: Factory<7Command>: duplicate product 'Step'\n");
}

TEST(DefaultProducts, AnUnknownNameWarnsWhenUsed) {
  CommandFactory commands;
  ResultFactory results;
  StreamCapture err(std::cerr);

  std::unique_ptr<Command> command = commands.make("Duke Flux Parms");
  // Making a product for an unknown name writes nothing; the warning comes only when the default
  // product is used.
  EXPECT_EQ(err.take(), "");
  command->execute(" 1 2 3");
  EXPECT_EQ(err.take(), "WARNING: unrecognized command 'Duke Flux Parms'\n");

  std::shared_ptr<Result> result = results.make("Model Hugoniot");
  result->make();
  EXPECT_EQ(err.take(), "WARNING: unrecognized result 'Model Hugoniot'\n");
  // The default result also yields no actual geometric object for a space.
  EXPECT_FALSE(result->geomObj(grafon::Space("Quad state space: (u, v)-space", 2)).has_actual());
}

}  // namespace
