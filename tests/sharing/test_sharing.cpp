// The host side and a library loaded at run time share one debug registry,
// one echo-control stack, one "Info" notifier and one copy of each
// enumeration table, although the library carries its own compiled copy of
// the framework code.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tessik/Debug.h>
#include <tessik/PubSub.h>
#include "enum/QuadParamsMode.h"
#include "notifier/InfoMessage.h"
#include "notifier/NotifierInserterControl.h"

namespace {

class Probe : public ::testing::Test {
 protected:
  void SetUp() override {
    handle_ = dlopen(SHARING_PROBE_PATH, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }

  // The library's own definition of a symbol (nullptr when it has none): a
  // handle's lookup covers the library and what it depends on, and the
  // library depends on neither the host layer nor the utility library.
  void* own(char const* symbol) const { return dlsym(handle_, symbol); }

  template <class F>
  F* probe(char const* name) const {
    void* address = dlsym(handle_, name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<F*>(address);
  }

  void* handle_ = nullptr;
};

// Records each text the "Info" notifier carries.
struct InfoRecorder : Subscriber {
  InfoRecorder() { subscribe(InfoMessage::infoNotifier()); }
  void receive(Publisher&) override { texts.push_back(InfoMessage::infoNotifier().values()[0]); }
  std::vector<std::string> texts;
};

TEST_F(Probe, IsBuiltLikeThePlugIn) {
  // Its own copies of the framework functions that hold the statics ...
  void* ownStack = own("_ZN23NotifierInserterControl5stackEv");
  void* ownInfo = own("_ZN11InfoMessage12infoNotifierB5cxx11Ev");
  ASSERT_NE(ownStack, nullptr);
  ASSERT_NE(ownInfo, nullptr);
  using StackFn = std::stack<bool>&();
  using InfoFn = Notifier<std::string>&();
  EXPECT_NE(reinterpret_cast<void*>(static_cast<StackFn*>(&NotifierInserterControl::stack)), ownStack);
  EXPECT_NE(reinterpret_cast<void*>(static_cast<InfoFn*>(&InfoMessage::infoNotifier)), ownInfo);
  // ... and none of the utility library's.
  EXPECT_EQ(own("_ZN5Debug9debuggingERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"), nullptr);
}

TEST_F(Probe, SeesDebugNamesAddedOnTheHostSide) {
  auto debugging = probe<bool(char const*)>("probe_debugging");
  EXPECT_FALSE(debugging("SharingProbe"));
  Debug::add("SharingProbe", "");
  EXPECT_TRUE(debugging("SharingProbe"));
  Debug::remove("SharingProbe");
  EXPECT_FALSE(debugging("SharingProbe"));
}

TEST_F(Probe, SharesTheEchoControlStack) {
  auto suppress = probe<void()>("probe_suppress");
  auto pop = probe<void()>("probe_pop");
  auto enabled = probe<bool()>("probe_enabled");
  auto stack = probe<void const*()>("probe_echo_stack");

  EXPECT_EQ(stack(), &NotifierInserterControl::stack());
  ASSERT_TRUE(NotifierInserterControl::enabled());
  suppress();
  EXPECT_FALSE(NotifierInserterControl::enabled());
  NotifierInserterControl::pop();
  EXPECT_TRUE(enabled());
  NotifierInserterControl::suppress();
  EXPECT_FALSE(enabled());
  pop();
  EXPECT_TRUE(NotifierInserterControl::enabled());
}

TEST_F(Probe, SharesTheInfoNotifier) {
  auto info = probe<void const*()>("probe_info_notifier");
  EXPECT_EQ(info(), &InfoMessage::infoNotifier());
}

TEST_F(Probe, SharesTheEnumerationTables) {
  auto names = probe<void const*()>("probe_params_mode_names");
  EXPECT_EQ(names(), &EnumIO<QuadParamsMode>::enum_names());
}

TEST_F(Probe, SettingsChangedInTheLibraryReachTheHostSide) {
  auto change = probe<void(bool)>("probe_change_params_mode");
  InfoRecorder recorder;

  testing::internal::CaptureStdout();
  change(false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Parameters Mode: General\n");

  testing::internal::CaptureStdout();
  change(true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(NotifierInserterControl::enabled());

  EXPECT_EQ(recorder.texts, (std::vector<std::string>{"Parameters Mode: General\n", "Parameters Mode: General\n"}));
}

}  // namespace
