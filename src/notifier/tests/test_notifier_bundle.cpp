// NotifierBundle<T>: naming, the value view, the order of the standard
// subscribers, and unlinking on destruction.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Notifier.h>
#include "StreamCapture.h"
#include "enum/QuadDoubleSonicLineLabel.h"
#include "enum/QuadParamsMode.h"
#include "enum/QuadSecBifLineLabel.h"
#include "enum/QuadTransitionalRegion.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "notifier/InfoMessage.h"
#include "notifier/NotifierBundle.h"

namespace {

// Calls insert() directly, which gives the same text that operator<< gives.
template <class T>
std::string textOf(Notifier<T> const &notifier) {
  std::ostringstream os;
  notifier.insert(os);
  return os.str();
}

// Notes a tag whenever its publisher notifies.
struct Tagger : Subscriber {
  Tagger(Publisher &publisher, std::function<void(std::string const &)> note, std::string tag)
      : note_(std::move(note)), tag_(std::move(tag)) {
    subscribe(publisher);
  }
  void receive(Publisher &) override { note_(tag_); }
  std::function<void(std::string const &)> note_;
  std::string tag_;
};

// Logs, in the order they happen, the echo lines (as they reach standard
// output), the JSON hand-offs and the tags of other subscribers.
class Bundles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each JSON hand-off becomes a log entry "json <name> <compact JSON>". TearDown puts back
    // doNothing so the hook does not outlive this fixture.
    NotifierJSONHandler::handler_ = [this](std::string name, nlohmann::json const &j) {
      note("json " + name + " " + j.dump());
    };
  }
  void TearDown() override { NotifierJSONHandler::handler_ = doNothing; }

  void note(std::string const &entry) {
    // Captured standard output is flushed into the log first, so an echo written before this entry
    // also appears before it.
    takeEcho();
    log.push_back(entry);
  }
  void takeEcho() {
    const std::string echo = out.take();
    if (!echo.empty()) log.push_back("echo " + echo);
  }
  std::function<void(std::string const &)> noter() {
    return [this](std::string const &entry) { note(entry); };
  }

  std::vector<std::string> log;
  StreamCapture out{std::cout};
};

TEST_F(Bundles, AFreshParametersModeBundle) {
  NotifierBundle<QuadParamsMode> mode(QuadParamsMode::Duke, "");
  Notifier<QuadParamsMode> const &n = mode.notifier();
  EXPECT_EQ(mode.value(), QuadParamsMode::Duke);
  EXPECT_EQ(textOf(n), "Parameters Mode: Duke\n");
  EXPECT_EQ(n.name(), "Parameters Mode");
  EXPECT_EQ(n.elementNames(), std::vector<std::string>{"Parameters Mode"});
  EXPECT_EQ(n.size(), 1u);
  // value() refers to the notifier's storage itself, not a copy.
  EXPECT_EQ(n.values().data(), &mode.value());

  // echo, JSON, info, in that order
  const std::vector<Subscriber *> subscribers = n.subscribers();
  // Subscribers are listed in construction order: echo, JSON, info. Each of them is linked to this
  // notifier only.
  ASSERT_EQ(subscribers.size(), 3u);
  EXPECT_NE(dynamic_cast<NotifierInserter<QuadParamsMode> *>(subscribers[0]), nullptr);
  EXPECT_NE(dynamic_cast<NotifierJSON<QuadParamsMode> *>(subscribers[1]), nullptr);
  EXPECT_NE(dynamic_cast<InfoMessageNotifier<QuadParamsMode> *>(subscribers[2]), nullptr);
  for (Subscriber *s : subscribers) EXPECT_EQ(s->publishers(), std::vector<Publisher *>{&mode.notifier()});
  EXPECT_EQ(out.text(), "");  // building notifies nobody
}

TEST_F(Bundles, NamesFromPrefixAndDescription) {
  NotifierBundle<Sense> doubleSonicSense(Sense::Forward, "Double Sonic ");
  NotifierBundle<QuadDoubleSonicLineLabel> doubleSonicLabel(QuadDoubleSonicLineLabel::All, "");
  NotifierBundle<Sense> secBifSense(Sense::Backward, "Sec. Bif. ");
  NotifierBundle<QuadSecBifLineLabel> secBifLabel(QuadSecBifLineLabel::All, "");
  NotifierBundle<QuadTransitionalRegion> region(QuadTransitionalRegion::All, "");
  NotifierBundle<Projection> projection(Projection::Both, "Trans. Boundary Lines ");
  // This CurveAttributes bundle takes its name and five element names as given. The default value
  // prints as 11111.
  NotifierBundle<CurveAttributes> attributes("Trans. Boundary Lines Attributes", CurveAttributes(),
                                             CurveAttributes::names());

  EXPECT_EQ(textOf(doubleSonicSense.notifier()), "Double Sonic Sense: Forward\n");
  EXPECT_EQ(textOf(doubleSonicLabel.notifier()), "Double Sonic Line Label: All\n");
  EXPECT_EQ(textOf(secBifSense.notifier()), "Sec. Bif. Sense: Backward\n");
  EXPECT_EQ(textOf(secBifLabel.notifier()), "Sec. Bif. Line Label: All\n");
  EXPECT_EQ(textOf(region.notifier()), "Transitional Region: All\n");
  EXPECT_EQ(textOf(projection.notifier()), "Trans. Boundary Lines Projection: Both\n");
  EXPECT_EQ(textOf(attributes.notifier()), "Trans. Boundary Lines Attributes: 11111\n");

  EXPECT_EQ(projection.notifier().elementNames(), std::vector<std::string>{"Trans. Boundary Lines Projection"});
  EXPECT_EQ(attributes.notifier().elementNames(), CurveAttributes::names());
  EXPECT_EQ(attributes.notifier().elementNames().size(), 5u);
}

// A panel subscribed after the bundle runs last. The info subscriber posts to "Info", whose own
// subscriber (infoWatcher) runs inside that post and so before "panel".
TEST_F(Bundles, AChangeReachesEchoJsonInfoAndLaterSubscribersInOrder) {
  NotifierBundle<QuadTransitionalRegion> region(QuadTransitionalRegion::All, "");
  Tagger panel(region.notifier(), noter(), "panel");
  Tagger infoWatcher(InfoMessage::infoNotifier(), noter(), "info");
  // A reference held into values() sees the change because the notifier stores the bundle's value,
  // not a copy.
  QuadTransitionalRegion const &seenByLocus = region.notifier().values()[0];

  region.notifier().values()[0] = QuadTransitionalRegion::T1;
  region.notifier().notify();
  // Flushes any output written after the last note. Here the echo was already logged at the "json"
  // entry.
  takeEcho();

  EXPECT_EQ(log, (std::vector<std::string>{"echo Transitional Region: T1\n", "json Transitional Region \"T1\"",
                                           "info", "panel"}));
  EXPECT_EQ(InfoMessage::infoNotifier().values()[0], "Transitional Region: T1\n");
  EXPECT_EQ(seenByLocus, QuadTransitionalRegion::T1);
  EXPECT_EQ(region.value(), QuadTransitionalRegion::T1);
}

// The bundle copies the initial value and the element names, so clearing or changing the caller's
// objects later changes nothing. Setting markers turns 10011 into 10111, and the info post carries
// the same text as the echo.
TEST_F(Bundles, CurveAttributesBundleCopiesItsArguments) {
  std::vector<std::string> names{"one", "two"};
  CurveAttributes initial(0x13);
  NotifierBundle<CurveAttributes> attributes("Attrs", initial, names);
  names.clear();
  initial = CurveAttributes(0);
  EXPECT_EQ(attributes.value(), CurveAttributes(0x13));
  EXPECT_EQ(attributes.notifier().elementNames(), (std::vector<std::string>{"one", "two"}));

  attributes.value().set(CurveAttributes::markers, true);
  attributes.notifier().notify();
  takeEcho();
  EXPECT_EQ(log, (std::vector<std::string>{"echo Attrs: 10111\n", "json Attrs \"10111\""}));
  EXPECT_EQ(InfoMessage::infoNotifier().values()[0], "Attrs: 10111\n");
}

TEST_F(Bundles, DestroyingABundleLeavesNoLink) {
  auto region = std::make_unique<NotifierBundle<QuadTransitionalRegion>>(QuadTransitionalRegion::T0, "");
  Tagger panel(region->notifier(), noter(), "panel");
  const std::size_t infoSubscribers = InfoMessage::infoNotifier().subscribers().size();
  ASSERT_EQ(panel.publishers().size(), 1u);
  // Destroying the bundle unlinks the panel from the notifier and leaves the subscriber count of
  // "Info" as it was. A later post therefore reaches no logged subscriber.
  region.reset();
  EXPECT_TRUE(panel.publishers().empty());
  EXPECT_EQ(InfoMessage::infoNotifier().subscribers().size(), infoSubscribers);
  InfoMessage::post("after");
  EXPECT_TRUE(log.empty());
}

}  // namespace
