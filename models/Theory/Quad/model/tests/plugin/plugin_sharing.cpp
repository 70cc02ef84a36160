// The plug-in inside a host process: it loads with every symbol resolved
// (immediate binding), hands out its model through setupModel(), and its
// own compiled copies of the framework code reach the host's one result
// table, JSON table, echo-control stack, "Info" notifier and shock-point-map
// registry, and the utility library's one debug registry.
//
// The plug-in's own copy of a function is found by the host function's
// symbol name in the plug-in; calling that copy runs the plug-in's code,
// whose calls to the accessors of the process-wide objects are bound by
// the dynamic linker to the host's definitions.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Debug.h>
#include <tessik/PubSub.h>
#include "concept/ClassShockPoint.h"
#include "framework/law/ConsLaw.h"
#include "framework/model/Model.h"
#include "framework/model/PlugInEntry.h"
#include "notifier/InfoMessage.h"
#include "notifier/NotifierInserterControl.h"
#include "notifier/tests/StreamCapture.h"
#include "results/GeomRepresentable.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "space/SpaceType.h"

namespace {

class PlugIn : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    handle_ = dlopen(SARVEL_PLUGIN_PATH, RTLD_NOW | RTLD_GLOBAL);
    if (handle_ == nullptr) error_ = dlerror();
  }

  void SetUp() override { ASSERT_NE(handle_, nullptr) << error_; }

  // The plug-in's own definition of the host function f.
  template <class F>
  static F* pluginCopy(F* f) {
    Dl_info info{};
    void const* address = reinterpret_cast<void const*>(f);
    if (dladdr(address, &info) == 0 || info.dli_sname == nullptr || info.dli_saddr != address) {
      ADD_FAILURE() << "the host function has no symbol of its own";
      return nullptr;
    }
    void* own = dlsym(handle_, info.dli_sname);
    EXPECT_NE(own, nullptr) << info.dli_sname << " is not defined by the plug-in";
    EXPECT_NE(own, address) << info.dli_sname << " is the host's definition";
    return reinterpret_cast<F*>(own);
  }

  static inline void* handle_ = nullptr;
  static inline std::string error_;
};

TEST_F(PlugIn, GivesTheHostItsModel) {
  void* entry = dlsym(handle_, setupModelSymbol);
  ASSERT_NE(entry, nullptr);
  Model& model = reinterpret_cast<Model& (*)()>(entry)();
  EXPECT_EQ(&model, &reinterpret_cast<Model& (*)()>(entry)());
  EXPECT_EQ(model.modelConsLaw().name(), "Quad");
  EXPECT_EQ(model.modelConsLaw().params()[0], -1.0);
}

TEST_F(PlugIn, StoresIntoTheHostsResultTable) {
  auto insert = pluginCopy(&Table<GeomRepresentable>::insert);
  ASSERT_NE(insert, nullptr);
  const std::size_t before = Table<GeomRepresentable>::tableList().size();
  auto stored = std::make_shared<GeomRepresentable>();
  insert("Inflection", stored);
  ASSERT_EQ(Table<GeomRepresentable>::tableList().size(), before + 1);
  EXPECT_EQ(Table<GeomRepresentable>::tableList().back().first, "Inflection");
  EXPECT_EQ(Table<GeomRepresentable>::tableList().back().second, stored);
}

TEST_F(PlugIn, StoresIntoTheHostsJSONTableAndReadsTheHostsDebugNames) {
  auto insert = pluginCopy<void(std::string const&, nlohmann::json const&)>(&JSONTable::insert);
  auto insertWritten = pluginCopy(&JSONTable::insertWritten);
  ASSERT_NE(insert, nullptr);
  ASSERT_NE(insertWritten, nullptr);
  // The plug-in has no copy of the debug registry: it uses the utility
  // library's, as the host does.
  EXPECT_EQ(dlsym(handle_, "_ZN5Debug11debug_namesEv"), nullptr);

  JSONTable::table().clear();
  insert("Coincidence", nlohmann::json(1));
  ASSERT_EQ(JSONTable::table().size(), 1u);
  EXPECT_EQ(JSONTable::table()[0].label(), "Coincidence");

  Debug::add("JSONTable", "");
  StreamCapture err(std::cerr);
  insert("Inflection", nlohmann::json(2));
  Debug::remove("JSONTable");
  EXPECT_EQ(
      err.text(),
      "JSONTable:\nvvvvv table():\n-----\n'Coincidence'\t1\n-----\n'Inflection'\t2\n-----\n^^^^^ end table()\n");

  // A value stored as the text its writer writes, as the results store
  // theirs.
  insertWritten("BogdanovTakens", [](JSONWriter& writer) { writer.number(3.5); });
  ASSERT_EQ(JSONTable::table().size(), 3u);
  EXPECT_EQ(JSONTable::table()[2].label(), "BogdanovTakens");
  EXPECT_EQ(JSONTable::table()[2].value(), nlohmann::json(3.5));
  JSONTable::table().clear();
}

TEST_F(PlugIn, SharesTheEchoControlStack) {
  auto suppress = pluginCopy(&NotifierInserterControl::suppress);
  auto pop = pluginCopy(&NotifierInserterControl::pop);
  ASSERT_NE(suppress, nullptr);
  ASSERT_NE(pop, nullptr);
  ASSERT_TRUE(NotifierInserterControl::enabled());
  suppress();
  EXPECT_FALSE(NotifierInserterControl::enabled());
  EXPECT_EQ(NotifierInserterControl::stack().size(), 1u);
  pop();
  EXPECT_TRUE(NotifierInserterControl::enabled());
  EXPECT_TRUE(NotifierInserterControl::stack().empty());
}

TEST_F(PlugIn, PostsToTheHostsInfoNotifier) {
  struct Recorder : Subscriber {
    Recorder() { subscribe(InfoMessage::infoNotifier()); }
    void receive(Publisher&) override { texts.push_back(InfoMessage::infoNotifier().values()[0]); }
    std::vector<std::string> texts;
  } recorder;
  auto post = pluginCopy(&InfoMessage::post);
  ASSERT_NE(post, nullptr);
  post("WARNING: no closest point was found; target curve is empty\n");
  EXPECT_EQ(recorder.texts, std::vector<std::string>{"WARNING: no closest point was found; target curve is empty\n"});
}

TEST_F(PlugIn, EnrolsIntoTheHostsShockPointMapRegistry) {
  auto enroll = pluginCopy(&SpaceType::enrollShockPointMap);
  ASSERT_NE(enroll, nullptr);
  const std::string name = "plug-in test space";
  bool called = false;
  enroll(name, [&](ClassShockPoint<2> const&, std::span<double>, ConsLaw<2> const&) { called = true; });
  ASSERT_EQ(SpaceType::spaceToShockPointMapAssoc<2>().count(name), 1u);
  Model& model = reinterpret_cast<Model& (*)()>(dlsym(handle_, setupModelSymbol))();
  double out[3] = {};
  SpaceType::shockPointMap(name)(ClassShockPoint<2>(), out, model.modelConsLaw());
  EXPECT_TRUE(called);
  SpaceType::spaceToShockPointMapAssoc<2>().erase(name);
}
}  // namespace
