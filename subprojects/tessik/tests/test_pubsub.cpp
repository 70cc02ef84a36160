// Publish/subscribe: call order, changes during a walk, lifetimes, traces.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <tessik/Debug.h>
#include <tessik/Log.h>
#include <tessik/Notifier.h>
#include <tessik/PubSub.h>

namespace {

// Unlike the log tests' Record, this one has no ==, so tests compare its fields one by one.
struct Record {
  int verbosity;
  std::string text;
};

// Captures every record written by the logging layer while it lives.
class RecordCapture {
 public:
  // The sink lambda captures this; the destructor removes the sink, so the object must outlive
  // every record it should collect.
  RecordCapture() {
    tlog::setSink([this](int verbosity, std::string_view text) {
      records.push_back({verbosity, std::string(text)});
    });
  }
  ~RecordCapture() { tlog::setSink({}); }
  std::vector<Record> records;

  // Texts with the elapsed time of scope-close records replaced by "T".
  std::vector<std::string> texts() const {
    // Static, so the regex is compiled once. Each time such as "} 0.003 s: " becomes "} T s: ",
    // which lets traces be compared exactly.
    static const std::regex seconds(R"(\} [0-9]+\.[0-9]{3} s: )");
    std::vector<std::string> result;
    for (Record const& r : records) result.push_back(std::regex_replace(r.text, seconds, "} T s: "));
    return result;
  }
};

// Formats a pointer the way operator<< does, which matches the addresses that appear in trace ids.
std::string addr(void const* p) {
  std::ostringstream os;
  os << p;
  return os.str();
}

// Appends its name to a shared call log; runs an optional action first.
class Recorder : public Subscriber {
 public:
  // calls_ is a reference, so the shared vector must outlive the Recorder.
  Recorder(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
  // The name is recorded before the action runs, and nothing touches members afterwards. That is
  // what lets an action unsubscribe or even delete this Recorder.
  void receive(Publisher& publisher) override {
    calls_.push_back(name_);
    if (action) action(publisher);
  }
  std::function<void(Publisher&)> action;

 private:
  std::string name_;
  std::vector<std::string>& calls_;
};

// Overrides subscriberId so traces show a fixed name instead of the type-based default.
class NamedSubscriber : public Recorder {
 public:
  using Recorder::Recorder;
  std::string subscriberId() const override { return "Notifier of X"; }
};

class PubSubTest : public ::testing::Test {
 protected:
  // Debug::add entries turn traces on, so clearing them before and after each test keeps them from
  // leaking into others.
  void SetUp() override { Debug::clear(); }
  void TearDown() override { Debug::clear(); }
  std::vector<std::string> calls;
};

using Strings = std::vector<std::string>;

// stranger never subscribes, so notifyAllExcept(stranger) calls everyone and notifyOnly(stranger)
// calls no one.
TEST_F(PubSubTest, WalksCallSubscribersInRegistrationOrder) {
  Publisher p;
  Recorder s1("S1", calls), s2("S2", calls), s3("S3", calls), stranger("X", calls);
  s1.subscribe(p);
  s2.subscribe(p);
  s3.subscribe(p);

  struct Case {
    char const* what;
    std::function<void()> call;
    Strings expected;
  } cases[] = {
      {"notify", [&] { p.notify(); }, {"S1", "S2", "S3"}},
      {"notifyAllExcept(S2)", [&] { p.notifyAllExcept(s2); }, {"S1", "S3"}},
      {"notifyAllExcept(unlisted)", [&] { p.notifyAllExcept(stranger); }, {"S1", "S2", "S3"}},
      {"notifyOnly(S3)", [&] { p.notifyOnly(s3); }, {"S3"}},
      {"notifyOnly(unlisted)", [&] { p.notifyOnly(stranger); }, {}},
  };
  for (Case const& c : cases) {
    calls.clear();
    c.call();
    EXPECT_EQ(calls, c.expected) << c.what;
  }
}

// Each notifyAllExcept(i) must equal the full notify order with element i erased, for every
// position, including the first and last.
TEST_F(PubSubTest, NotifyAllExceptEqualsNotifyWithTheExceptionDeleted) {
  Publisher p;
  std::vector<std::unique_ptr<Recorder>> subs;
  for (int i = 0; i < 6; ++i) {
    subs.push_back(std::make_unique<Recorder>("S" + std::to_string(i), calls));
    subs.back()->subscribe(p);
  }
  p.notify();
  const Strings all = calls;
  for (int i = 0; i < 6; ++i) {
    calls.clear();
    p.notifyAllExcept(*subs[i]);
    Strings expected = all;
    expected.erase(expected.begin() + i);
    EXPECT_EQ(calls, expected);
  }
}

// A subscriber added mid-walk is called in that same walk. One removed or destroyed later in the
// list is skipped. One that re-subscribes itself goes to the end and is called again.
TEST_F(PubSubTest, ChangesDuringAWalk) {
  // Each case: S1's receive changes the list; the calls of that walk and of
  // the next one.
  struct Case {
    char const* what;
    Strings firstWalk, secondWalk;
  };
  const Case cases[] = {
      {"subscribe S4", {"S1", "S2", "S3", "S4"}, {"S1", "S2", "S3", "S4"}},
      {"unsubscribe S3", {"S1", "S2"}, {"S1", "S2"}},
      {"unsubscribe itself", {"S1", "S2", "S3"}, {"S2", "S3"}},
      {"destroy S2", {"S1", "S3"}, {"S1", "S3"}},
      {"unsubscribe and resubscribe itself", {"S1", "S2", "S3", "S1"}, {"S2", "S3", "S1"}},
  };
  for (Case const& c : cases) {
    calls.clear();
    Publisher p;
    auto s1 = std::make_unique<Recorder>("S1", calls);
    auto s2 = std::make_unique<Recorder>("S2", calls);
    auto s3 = std::make_unique<Recorder>("S3", calls);
    Recorder s4("S4", calls);
    for (Recorder* s : {s1.get(), s2.get(), s3.get()}) s->subscribe(p);
    const std::string what = c.what;
    // done makes the change happen once. Without it, S1's second call in the re-subscribe case and
    // the second walk would repeat it.
    bool done = false;
    s1->action = [&](Publisher& publisher) {
      if (done) return;
      done = true;
      if (what == "subscribe S4") s4.subscribe(publisher);
      if (what == "unsubscribe S3") s3->unsubscribe(publisher);
      if (what == "unsubscribe itself") s1->unsubscribe(publisher);
      if (what == "destroy S2") s2.reset();
      if (what == "unsubscribe and resubscribe itself") {
        s1->unsubscribe(publisher);
        s1->subscribe(publisher);
      }
    };
    p.notify();
    EXPECT_EQ(calls, c.firstWalk) << what;
    calls.clear();
    p.notify();
    EXPECT_EQ(calls, c.secondWalk) << what;
    // The list size must equal the second walk, showing that removed entries were compacted out.
    EXPECT_EQ(p.subscribers().size(), c.secondWalk.size()) << what;
  }
}

TEST_F(PubSubTest, ASubscriberMayDestroyItselfInReceive) {
  Publisher p;
  Recorder first("first", calls), last("last", calls);
  first.subscribe(p);
  auto* victim = new Recorder("victim", calls);
  victim->subscribe(p);
  last.subscribe(p);
  // The pointer is captured by value, because the lambda belongs to the object it deletes.
  victim->action = [victim](Publisher&) { delete victim; };
  p.notify();
  EXPECT_EQ(calls, (Strings{"first", "victim", "last"}));
  EXPECT_EQ(p.subscribers(), (std::vector<Subscriber*>{&first, &last}));
}

// S2 is called once by the nested notifyOnly and once by the outer walk. S3, unsubscribed after
// the nested walk returns, is not called by the outer one.
TEST_F(PubSubTest, NestedWalksCompactOnlyWhenTheOutermostEnds) {
  Publisher p;
  Recorder s1("S1", calls), s2("S2", calls), s3("S3", calls);
  for (Recorder* s : {&s1, &s2, &s3}) s->subscribe(p);
  int depth = 0;
  s1.action = [&](Publisher& publisher) {
    // depth stops a second entry into S1's action.
    if (depth++ > 0) return;
    publisher.notifyOnly(s2);  // nested walk
    s3.unsubscribe(publisher);
  };
  p.notify();
  EXPECT_EQ(calls, (Strings{"S1", "S2", "S2"}));
  EXPECT_EQ(p.subscribers(), (std::vector<Subscriber*>{&s1, &s2}));
}

// The exception leaves notify. S1, removed during that walk, is still gone afterwards, and the
// next notify behaves normally.
TEST_F(PubSubTest, AnExceptionFromReceivePropagatesAndKeepsTheLists) {
  Publisher p;
  Recorder s1("S1", calls), s2("S2", calls), s3("S3", calls);
  for (Recorder* s : {&s1, &s2, &s3}) s->subscribe(p);
  s2.action = [&](Publisher& publisher) {
    s1.unsubscribe(publisher);  // removed during the walk, compacted on the way out
    throw std::runtime_error("boom");
  };
  EXPECT_THROW(p.notify(), std::runtime_error);
  EXPECT_EQ(calls, (Strings{"S1", "S2"}));
  EXPECT_EQ(p.subscribers(), (std::vector<Subscriber*>{&s2, &s3}));
  s2.action = nullptr;
  calls.clear();
  p.notify();
  EXPECT_EQ(calls, (Strings{"S2", "S3"}));
}

// Destroying publishers empties the subscribers' lists without any receive. Destroying a
// subscriber takes it off the publisher's list.
TEST_F(PubSubTest, DestructionUnlinksWithoutReceive) {
  Recorder s1("S1", calls), s2("S2", calls);
  {
    Publisher p, q;
    s1.subscribe(p);
    s1.subscribe(q);
    s2.subscribe(p);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(s1.publishers().empty());
  EXPECT_TRUE(s2.publishers().empty());

  Publisher p;
  {
    Recorder gone("gone", calls);
    gone.subscribe(p);
    s1.subscribe(p);
  }
  EXPECT_EQ(p.subscribers(), (std::vector<Subscriber*>{&s1}));
  p.notify();
  EXPECT_EQ(calls, (Strings{"S1"}));
}

// Copy construction and copy assignment both yield objects with no links, while the source keeps
// its own link.
TEST_F(PubSubTest, CopiesStartUnlinked) {
  Publisher p;
  Recorder s("S", calls);
  s.subscribe(p);
  Publisher pCopy(p);
  Recorder sCopy(s);
  EXPECT_TRUE(pCopy.subscribers().empty());
  EXPECT_TRUE(sCopy.publishers().empty());
  Publisher assigned;
  assigned = p;
  EXPECT_TRUE(assigned.subscribers().empty());
  EXPECT_EQ(p.subscribers(), (std::vector<Subscriber*>{&s}));
}

TEST_F(PubSubTest, RandomOperationsKeepBothSidesInStep) {
  // The fixed seed makes the 2000-step sequence repeatable.
  std::mt19937 rng(20261215);
  std::vector<std::unique_ptr<Publisher>> pubs;
  std::vector<std::unique_ptr<Recorder>> subs;
  for (int i = 0; i < 4; ++i) pubs.push_back(std::make_unique<Publisher>());
  for (int i = 0; i < 5; ++i) subs.push_back(std::make_unique<Recorder>("S", calls));
  RecordCapture capture;  // duplicate warnings are expected here
  for (int step = 0; step < 2000; ++step) {
    auto& pub = pubs[rng() % pubs.size()];
    auto& sub = subs[rng() % subs.size()];
    // Subscribe has two of the six cases, so it is twice as likely. Cases 3 and 4 destroy the old
    // object by replacing it.
    switch (rng() % 6) {
      case 0:
      case 1: sub->subscribe(*pub); break;
      case 2: sub->unsubscribe(*pub); break;
      case 3: pub = std::make_unique<Publisher>(); break;
      case 4: sub = std::make_unique<Recorder>("S", calls); break;
      case 5: pub->notify(); break;
    }
    // After every step, no publisher lists a subscriber twice, and each pair is either linked on
    // both sides or on neither.
    for (auto& p : pubs) {
      auto list = p->subscribers();
      auto sorted = list;
      std::sort(sorted.begin(), sorted.end());
      ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "duplicate subscriber";
      for (auto& s : subs) {
        auto pl = s->publishers();
        bool const sInP = std::find(list.begin(), list.end(), s.get()) != list.end();
        bool const pInS = std::find(pl.begin(), pl.end(), p.get()) != pl.end();
        ASSERT_EQ(sInP, pInS);
      }
    }
  }
}

// A second subscribe writes one warning per side with the same text, leaves both lists at one
// entry, and results in a single receive.
TEST_F(PubSubTest, DuplicateSubscriptionWarnsOnEachSide) {
  Publisher p;
  Recorder s("S", calls);
  s.subscribe(p);
  RecordCapture capture;
  s.subscribe(p);
  ASSERT_EQ(capture.records.size(), 2u);
  for (Record const& r : capture.records) {
    EXPECT_EQ(r.verbosity, tlog::Verbosity_WARNING);
    EXPECT_EQ(r.text, "subscriber is already on the subcriber list");
  }
  EXPECT_EQ(p.subscribers().size(), 1u);
  EXPECT_EQ(s.publishers().size(), 1u);
  p.notify();
  EXPECT_EQ(calls, (Strings{"S"}));
}

// With no Debug names, no call writes a record, including notifyOnly for a subscriber that has
// already left.
TEST_F(PubSubTest, NoRecordsWithoutDebugNames) {
  RecordCapture capture;
  Publisher p;
  Recorder s1("S1", calls), s2("S2", calls);
  s1.subscribe(p);
  s2.subscribe(p);
  p.notify();
  p.notifyAllExcept(s1);
  p.notifyOnly(s1);
  s2.unsubscribe(p);
  p.notifyOnly(s2);
  EXPECT_TRUE(capture.records.empty());
}

// Scope records name the function as the compiler spells it ("add(Subscriber&)"
// or "add(Subscriber &)"); the texts compared here drop a blank before '&'.
static Strings oneSpelling(Strings texts) {
  // Erasing one blank at each " &" turns "add(Subscriber &)" into "add(Subscriber&)".
  for (std::string& text : texts)
    for (std::size_t at = text.find(" &"); at != std::string::npos; at = text.find(" &", at)) text.erase(at, 1);
  return texts;
}

// Only subscribe gets no scope. Both add calls open scopes with one indented line inside, and
// notify lines for each subscriber start with a tab. notifyAllExcept(s) shows no receive line
// because s is the only subscriber. Every record is at INFO.
TEST_F(PubSubTest, TracesOfBothSides) {
  Debug::add("Publisher", "");
  Debug::add("Subscriber", "");
  Publisher p;
  NamedSubscriber s("S", calls);
  Recorder stranger("X", calls);
  const std::string pid = "publisher type 9Publisher (" + addr(&p) + ")";
  // Addresses are taken through Subscriber*, the same pointer the traces print, which can differ
  // from the Recorder's address.
  const std::string sid = "Notifier of X (" + addr(static_cast<Subscriber*>(&s)) + ")";
  const std::string xid = stranger.subscriberId() + " (" + addr(static_cast<Subscriber*>(&stranger)) + ")";

  RecordCapture capture;
  s.subscribe(p);
  p.notify();
  p.notifyAllExcept(s);
  p.notifyOnly(stranger);
  s.unsubscribe(p);
  const Strings expected = {
      "Subscriber::subscribe(): " + sid + " will be subscribed to " + pid + "\n",
      "{ void Publisher::add(Subscriber&)\n",
      ".   Publisher::add(): " + sid + " will be added to " + pid + "\n",
      "} T s: void Publisher::add(Subscriber&)\n",
      "{ void Subscriber::add(Publisher&)\n",
      ".   Subscriber::add(): " + pid + " will be added to " + sid + "\n",
      "} T s: void Subscriber::add(Publisher&)\n",
      "notify() was called for " + pid + "\n",
      "\tcalling receive() for " + sid + "\n",
      "notifyAllExcept(const Subscriber& exception) was called for " + pid + "\n",
      "notifyOnly(const Subscriber& subscriber) was called for " + pid + "\n",
      "\tfailed to find " + xid + " on subscriber list\n",
      "Subscriber::unsubscribe(): " + sid + " will be unsubscribed from " + pid + "\n",
  };
  EXPECT_EQ(oneSpelling(capture.texts()), expected);
  for (Record const& r : capture.records) EXPECT_EQ(r.verbosity, tlog::Verbosity_INFO);
}

// With only "Publisher" named, the four records are the Publisher::add scope and its contents. The
// duplicate warning falls inside the scope and is indented.
TEST_F(PubSubTest, DuplicateWarningInsideTheAddScopeIsIndented) {
  Publisher p;
  Recorder s("S", calls);
  s.subscribe(p);
  Debug::add("Publisher", "");
  RecordCapture capture;
  p.add(s);
  const Strings texts = oneSpelling(capture.texts());
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2], ".   subscriber is already on the subcriber list");
  EXPECT_EQ(texts[3], "} T s: void Publisher::add(Subscriber&)\n");
}

// Each id is a fixed prefix followed by the typeid name of the object's type.
TEST_F(PubSubTest, IdsNameTheDynamicType) {
  Publisher p;
  Recorder s("S", calls);
  EXPECT_EQ(p.publisherId(), "publisher type 9Publisher");
  EXPECT_EQ(p.publisherId(), std::string("publisher type ") + typeid(p).name());
  EXPECT_EQ(s.subscriberId(), std::string("subscriber type ") + typeid(s).name());
}

// handler_ starts as a callable that does nothing and may be replaced. Once set to nullptr,
// calling it throws bad_function_call. It is shared global state, so the test puts doNothing back.
TEST(NotifierJSONHandlerTest, HoldsDoNothingUntilReplaced) {
  ASSERT_TRUE(static_cast<bool>(NotifierJSONHandler::handler_));
  EXPECT_NO_THROW(NotifierJSONHandler::handler_("Flux Params", nlohmann::json{{"value_", 1}}));

  std::vector<std::string> seen;
  NotifierJSONHandler::handler_ = [&](std::string name, nlohmann::json const& j) {
    seen.push_back(name + "=" + j.dump());
  };
  NotifierJSONHandler::handler_("a", nlohmann::json(2.5));
  EXPECT_EQ(seen, (Strings{"a=2.5"}));

  NotifierJSONHandler::handler_ = nullptr;
  EXPECT_THROW(NotifierJSONHandler::handler_("a", nlohmann::json()), std::bad_function_call);
  NotifierJSONHandler::handler_ = doNothing;
}

}  // namespace
