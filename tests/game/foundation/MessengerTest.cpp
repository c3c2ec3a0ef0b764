/*
 * Exercises a message bus that maps event names to typed listeners. Listeners are added under a
 * string name with an argument shape, a broadcast calls them with matching arguments, and a
 * different shape ends in an exception on either side. The event table and the list of permanent
 * names are static, so the fixture clears them, and the singleton registry, around each case. Most
 * cases register lambdas that count calls in locals and then check the counts. The last one runs
 * the bus inside an engine scene, where adding a listener creates a helper object and the end of
 * the scene empties the table.
 */
#include "game/foundation/Messenger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/foundation/MessengerHelper.h"
#include "game/foundation/SingletonRegistry.h"

namespace {

// These type names reach the exception text checked below, where they appear as AdBase and
// AdEvent, without the namespace or the enclosing struct.
struct AdBase {
  enum class AdEvent { Loaded, Shown };
  std::string name;
};
struct AdSdkError {
  int code = 0;
};

// Each case starts with an empty bus and no scene.
class MessengerTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Runs after each case as well as before it, because listeners capture locals of the test body
  // by reference. One left in the static table could be called after those locals are gone.
  static void Reset() {
    Messenger::eventTable.clear();
    Messenger::permanentMessages.clear();
    SingletonRegistry::ResetAll();
  }
};

TEST_F(MessengerTest, BroadcastWithoutListenersDoesNothing) {
  EXPECT_NO_THROW(Messenger::Broadcast("MESSAGE_ADCONFIG_READY"));
  EXPECT_NO_THROW(Messenger::Broadcast<AdSdkError>("MESSAGE_ADSDK_ERROR_EVENT", AdSdkError{3}));
  // A broadcast has to look the name up without inserting it. An inserting lookup would leave two
  // empty entries here.
  EXPECT_TRUE(Messenger::eventTable.empty());
}

TEST_F(MessengerTest, ListenersRunInRegistrationOrderWithTheArguments) {
  std::vector<std::string> calls;
  Messenger::AddListener<AdBase, AdBase::AdEvent>("MESSAGE_ADSDK_EVENT", [&](AdBase ad, AdBase::AdEvent event) {
    // Shown is the second enumerator, so its number is 1 and the recorded text becomes "analytics
    // banner1".
    calls.push_back("analytics " + ad.name + std::to_string(static_cast<int>(event)));
  });
  Messenger::AddListener<AdBase, AdBase::AdEvent>(
      "MESSAGE_ADSDK_EVENT", [&](AdBase ad, AdBase::AdEvent) { calls.push_back("app-open " + ad.name); });
  Messenger::Broadcast<AdBase, AdBase::AdEvent>("MESSAGE_ADSDK_EVENT", AdBase{"banner"}, AdBase::AdEvent::Shown);
  EXPECT_EQ(calls, (std::vector<std::string>{"analytics banner1", "app-open banner"}));

  int ready = 0;
  Messenger::AddListener("MESSAGE_REWARDED_VIDEO_COMPLETE", [&] { ++ready; });
  Messenger::Broadcast("MESSAGE_REWARDED_VIDEO_COMPLETE");
  EXPECT_EQ(ready, 1);

  double total = 0;
  Messenger::AddListener<std::string, std::string, double>(
      "Msg_AdAdmob_OnPaidEvent", [&](std::string, std::string, double value) { total += value; });
  // The explicit template arguments fix the shape as string, string, double. The two literals are
  // converted to std::string rather than changing the shape to one the listener does not have.
  Messenger::Broadcast<std::string, std::string, double>("Msg_AdAdmob_OnPaidEvent", "USD", "banner", 0.25);
  EXPECT_DOUBLE_EQ(total, 0.25);
}

TEST_F(MessengerTest, ListenerOfAnotherShapeIsRefusedWithBothTypesNamed) {
  int calls = 0;
  Messenger::AddListener<AdBase, AdBase::AdEvent>("MESSAGE_ADSDK_EVENT", [&](AdBase, AdBase::AdEvent) { ++calls; });
  try {
    // Adds 100 instead of 1, so a call of the refused listener could be told apart from a second
    // call of the accepted one.
    Messenger::AddListener<AdBase>("MESSAGE_ADSDK_EVENT", [&](AdBase) { calls += 100; });
    FAIL() << "no ListenerException";
  } catch (const ListenerException& error) {
    EXPECT_STREQ(error.what(),
                 "Attempting to add listener with inconsistent signature for event type MESSAGE_ADSDK_EVENT. Current "
                 "listeners have type Callback<AdBase,AdEvent> and listener being added has type Callback<AdBase>");
  }
  // The refused listener was not added.
  Messenger::Broadcast<AdBase, AdBase::AdEvent>("MESSAGE_ADSDK_EVENT", AdBase{}, AdBase::AdEvent::Loaded);
  EXPECT_EQ(calls, 1);
  // An empty argument list is a shape of its own and is refused like any other mismatch.
  EXPECT_THROW(Messenger::AddListener("MESSAGE_ADSDK_EVENT", [] {}), ListenerException);
}

TEST_F(MessengerTest, BroadcastOfAnotherShapeCallsNobody) {
  int calls = 0;
  Messenger::AddListener<AdSdkError>("MESSAGE_ADSDK_ERROR_EVENT", [&](AdSdkError) { ++calls; });
  const std::string expected =
      "Broadcasting message \"MESSAGE_ADSDK_ERROR_EVENT\" but listeners have a different signature than the "
      "broadcaster.";
  struct Case {
    const char* name;
    std::function<void()> broadcast;
  };
  // The listener takes exactly one AdSdkError. The cases differ from it in count (none or two) or
  // in type (int), so neither the right count nor the right first argument is enough to match.
  const Case cases[] = {
      {"no arguments", [] { Messenger::Broadcast("MESSAGE_ADSDK_ERROR_EVENT"); }},
      {"other type", [] { Messenger::Broadcast<int>("MESSAGE_ADSDK_ERROR_EVENT", 4); }},
      {"one more argument",
       [] { Messenger::Broadcast<AdSdkError, int>("MESSAGE_ADSDK_ERROR_EVENT", AdSdkError{}, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.broadcast();
      ADD_FAILURE() << "no BroadcastException";
    } catch (const BroadcastException& error) {
      EXPECT_EQ(error.what(), expected);
    }
  }
  EXPECT_EQ(calls, 0);
  // "X" has no entry in the table; the text is built from the name alone.
  EXPECT_EQ(Messenger::CreateBroadcastSignatureException("X").what(),
            std::string("Broadcasting message \"X\" but listeners have a different signature than the broadcaster."));
}

TEST_F(MessengerTest, EntryWithoutCallbackRefusesBroadcasts) {
  // Called on its own, this leaves an entry that has a shape but no callback. An unknown name is
  // silently ignored by Broadcast, whereas this entry makes it throw even though the empty shape
  // matches.
  Messenger::OnListenerAdding("MESSAGE_ANALYTICS_INIT", typeid(Callback<>), Callback<>::ShapeName());
  ASSERT_EQ(Messenger::eventTable.count("MESSAGE_ANALYTICS_INIT"), 1u);
  EXPECT_THROW(Messenger::Broadcast("MESSAGE_ANALYTICS_INIT"), BroadcastException);
}

TEST_F(MessengerTest, AThrowingListenerStopsTheBroadcast) {
  std::vector<int> calls;
  Messenger::AddListener<int>("E", [&](int v) { calls.push_back(v); });
  Messenger::AddListener<int>("E", [](int) { throw std::runtime_error("listener failed"); });
  // Records the negated value, so a call after the throw would show up as {5, -5}.
  Messenger::AddListener<int>("E", [&](int v) { calls.push_back(-v); });
  EXPECT_THROW(Messenger::Broadcast<int>("E", 5), std::runtime_error);
  // The exception reaches the broadcaster unchanged, and what the first listener did before it
  // stays done.
  EXPECT_EQ(calls, std::vector<int>{5});
}

TEST_F(MessengerTest, CleanupKeepsOnlyPermanentEvents) {
  int kept = 0, dropped = 0;
  // Permanence belongs to the event name, not to a listener, so Cleanup keeps whatever is
  // registered under "KEEP".
  Messenger::permanentMessages.push_back("KEEP");
  Messenger::AddListener("KEEP", [&] { ++kept; });
  Messenger::AddListener("MESSAGE_ADSDK_ADITEMS_READY", [&] { ++dropped; });
  Messenger::AddListener<int>("OTHER", [&](int) { ++dropped; });
  Messenger::Cleanup();
  Messenger::Broadcast("KEEP");
  // The dropped names have no entry any more, so these broadcasts are silent instead of raising a
  // signature error.
  Messenger::Broadcast("MESSAGE_ADSDK_ADITEMS_READY");
  Messenger::Broadcast<int>("OTHER", 1);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(dropped, 0);
  // A cleaned name takes a listener of any shape again.
  EXPECT_NO_THROW(Messenger::AddListener<std::string>("OTHER", [](std::string) {}));
}

TEST_F(MessengerTest, HelperObjectEmptiesTheBusWhenTheSceneEnds) {
  int calls = 0;
  {
    engine::Engine scene;
    engine::Engine* previous = engine::Engine::SetCurrent(&scene);
    // The scene must be current before this line, since adding the listener is what puts the
    // MessengerHelper object into it.
    Messenger::AddListener("MESSAGE_ADCONFIG_READY", [&] { ++calls; });
    ASSERT_NE(scene.Find("MessengerHelper"), nullptr);
    EXPECT_NE(scene.Find("MessengerHelper")->GetComponent<MessengerHelper>(), nullptr);
    EXPECT_EQ(Messenger::messengerHelper.Get(), scene.Find("MessengerHelper")->GetComponent<MessengerHelper>());
    Messenger::Broadcast("MESSAGE_ADCONFIG_READY");
    EXPECT_EQ(calls, 1);
    // Put back before the block ends, so the current engine does not point at a destroyed scene.
    engine::Engine::SetCurrent(previous);
  }
  // Destroying the scene took the helper with it, which emptied the table and cleared the static
  // reference to the helper. The next broadcast therefore leaves calls at 1.
  EXPECT_TRUE(Messenger::eventTable.empty());
  EXPECT_FALSE(Messenger::messengerHelper);
  Messenger::Broadcast("MESSAGE_ADCONFIG_READY");
  EXPECT_EQ(calls, 1);

  // The next scene gets its own helper.
  engine::Engine next;
  engine::Engine* previous = engine::Engine::SetCurrent(&next);
  Messenger::AddListener("MESSAGE_ADCONFIG_READY", [] {});
  EXPECT_NE(next.Find("MessengerHelper"), nullptr);
  engine::Engine::SetCurrent(previous);
}

}  // namespace
