/*
 * Tests the base class that gives a component type one shared instance. Instance() returns the
 * known instance, otherwise looks for one in the current scene, and otherwise creates it on a node
 * of its own. It returns null once the instance has been destroyed or when there is no scene. This
 * state is static and can outlive a scene, so the fixture resets the registry around each case and
 * makes a fresh engine current. The last case goes through GameSaveData, a singleton used in
 * practice to store records.
 */
#include "game/foundation/Singleton.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/Services.h"
#include "game/foundation/GameSaveData.h"

namespace {

using engine::LogChannel;

class SoundManager : public Singleton<SoundManager> {
 public:
  int awakeCount = 0;
  bool sawItselfInAwake = false;

 protected:
  void Awake() override {
    ++awakeCount;
    // Asks for the instance while it is still being created. If it were not yet known at this
    // point, the call would start a second one.
    sawItselfInAwake = Instance() == this;
  }
};

// A second type with no code of its own, to show that each type has its own instance.
class DataLevelCsv : public Singleton<DataLevelCsv> {};

// A fresh scene per case, with every singleton forgotten before and after.
class SingletonTest : public ::testing::Test {
 protected:
  // The registry is reset before the new scene becomes current, so nothing from an earlier scene
  // is taken for its instance.
  void SetUp() override {
    SingletonRegistry::ResetAll();
    scene_ = std::make_unique<engine::Engine>();
    previous_ = engine::Engine::SetCurrent(scene_.get());
  }
  void TearDown() override {
    // The scene goes first, because components destroyed with it may still call Instance(), as
    // ShutdownProbe does. The reset then clears whatever that left behind.
    EndScene();
    SingletonRegistry::ResetAll();
  }
  void EndScene() {
    // Some cases end the scene themselves, and TearDown then calls this a second time.
    if (!scene_) return;
    engine::Engine::SetCurrent(previous_);
    scene_.reset();
  }
  std::unique_ptr<engine::Engine> scene_;
  engine::Engine* previous_ = nullptr;
};

TEST_F(SingletonTest, CreatedOnFirstUseOnItsOwnObject) {
  engine::LogCapture log;
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->node()->name(), "(singleton) SoundManager");
  EXPECT_EQ(scene_->Find("(singleton) SoundManager"), sound->node());
  EXPECT_EQ(sound->awakeCount, 1);
  EXPECT_TRUE(sound->sawItselfInAwake);  // reachable from its own Awake, no second instance
  EXPECT_EQ(log.Texts(LogChannel::Info),
            std::vector<std::string>{"[Singleton] An instance of SoundManager is needed in the scene, so '(singleton) "
                                     "SoundManager' was created to survive scene changes."});
  // Cleared so that the next check shows that a repeated call returns the same pointer without
  // logging anything.
  log.Clear();
  EXPECT_EQ(SoundManager::Instance(), sound);
  EXPECT_EQ(log.Lines().size(), 0u);
  // The two pointer types are unrelated and cannot be compared directly, hence the casts.
  EXPECT_NE(static_cast<void*>(DataLevelCsv::Instance()), static_cast<void*>(sound));
}

TEST_F(SingletonTest, FindsAnInstanceAlreadyInTheScene) {
  engine::Node* node = scene_->CreateNode("Managers");
  // Placed by hand on a node with another name, so finding it cannot depend on the "(singleton)"
  // naming.
  DataLevelCsv* placed = node->AddComponent<DataLevelCsv>();
  engine::LogCapture log;
  EXPECT_EQ(DataLevelCsv::Instance(), placed);
  EXPECT_EQ(log.Texts(LogChannel::Info),
            std::vector<std::string>{"[Singleton] Using instance already created: Managers"});
  EXPECT_EQ(scene_->Find("(singleton) DataLevelCsv"), nullptr);
}

TEST_F(SingletonTest, TwoInstancesInTheSceneAreAnErrorAndTheFirstIsUsed) {
  DataLevelCsv* first = scene_->CreateNode("A")->AddComponent<DataLevelCsv>();
  scene_->CreateNode("B")->AddComponent<DataLevelCsv>();
  engine::LogCapture log;
  // The duplicate is reported, but the caller still gets a usable instance: the one created first.
  EXPECT_EQ(DataLevelCsv::Instance(), first);
  EXPECT_EQ(log.Texts(LogChannel::Error),
            std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be more than 1 "
                                     "singleton! Reopenning the scene might fix it."});
}

// Asks for the sound manager while it is being destroyed itself, as shutdown code does.
class ShutdownProbe : public engine::Component {
 public:
  // Static because the engine destroys the component together with the scene, and the case reads
  // the answer afterwards.
  static inline bool asked = false;
  static inline SoundManager* answer = nullptr;

 protected:
  void OnDestroy() override {
    asked = true;
    answer = SoundManager::Instance();
  }
};

TEST_F(SingletonTest, QuittingSceneGetsNullAndANewSceneStartsAfresh) {
  SoundManager* first = SoundManager::Instance();
  ASSERT_NE(first, nullptr);
  scene_->CreateNode("Probe")->AddComponent<ShutdownProbe>();
  first->node()->Destroy();
  // Destroy() is followed by a frame so that the manager is really gone before the scene ends.
  scene_->RunFrame(1.0f / 60);
  // The probe's own destruction is still to come, so a true value below can only have been set by
  // EndScene.
  ShutdownProbe::asked = false;
  {
    engine::LogCapture log;
    EndScene();  // application end: the probe asks after the manager has gone
    EXPECT_TRUE(ShutdownProbe::asked);
    // Creating a new manager here would add a node to a scene that is being taken down, so the
    // probe gets null and a warning.
    EXPECT_EQ(ShutdownProbe::answer, nullptr);
    EXPECT_EQ(log.Texts(LogChannel::Warning),
              std::vector<std::string>{"[Singleton] Instance 'SoundManager' already destroyed on application quit. "
                                       "Won't create again - returning null."});
    EXPECT_FALSE(log.Contains("was created"));
  }
  // Once that scene is gone entirely, the next one gets its own instance.
  engine::Engine next;
  engine::Engine* previous = engine::Engine::SetCurrent(&next);
  SoundManager* second = SoundManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(next.Find("(singleton) SoundManager"), second->node());
  // The engine next is a local of this case, so it must stop being current before it is destroyed.
  engine::Engine::SetCurrent(previous);
}

TEST_F(SingletonTest, ResetAllForgetsInstancesAndQuitting) {
  SoundManager* sound = SoundManager::Instance();
  sound->node()->Destroy();
  scene_->RunFrame(1.0f / 60);
  ASSERT_EQ(SoundManager::Instance(), nullptr);
  // Drops the mark left by the destruction as well as the instance, so the same scene can create a
  // new one.
  SingletonRegistry::ResetAll();
  SoundManager* again = SoundManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->node(), nullptr);
}

TEST_F(SingletonTest, DestroyingTheObjectMidRunAlsoQuits) {
  SoundManager* sound = SoundManager::Instance();
  sound->node()->Destroy();
  scene_->RunFrame(1.0f / 60);
  engine::LogCapture log;
  // The scene is still running here, yet destroying the object counts as quitting: the instance is
  // not created again.
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogChannel::Warning), 1u);
}

TEST_F(SingletonTest, NoSceneGivesNullWithAnErrorLine) {
  EndScene();
  engine::LogCapture log;
  // Without a scene there is no place for a node, so the caller gets null and has to check for it.
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "SoundManager"));
}

struct UserSave {
  int coins = 0;
  float ratio = 0.95f;
  QB_FIELDS(coins, ratio)
};

TEST_F(SingletonTest, GameSaveDataStoresRecordsInThePreferenceStore) {
  engine::MemoryPreferenceStore prefs;
  engine::Services services = engine::Services::Current();
  services.prefs = &prefs;
  // Installed before the first access, so all reads and writes below go to the local store.
  const engine::Services before = engine::Services::Install(services);
  GameSaveData* save = GameSaveData::Instance();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->node()->name(), "(singleton) GameSaveData");
  EXPECT_FALSE(save->Exist("DataGameUserSave"));
  EXPECT_EQ(save->Load<UserSave>("DataGameUserSave"), std::nullopt);
  engine::LogCapture log;
  save->Save("DataGameUserSave", UserSave{250, 0.95f});
  // Save writes silently, unlike QBPlayerPrefs::SaveJsonData, which logs the text.
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_EQ(save->GetData("DataGameUserSave"), R"({"coins":250,"ratio":0.95})");
  EXPECT_EQ(save->Load<UserSave>("DataGameUserSave")->coins, 250);
  // The installed services point at the local prefs, so the earlier ones go back before it is
  // destroyed.
  engine::Services::Install(before);
}

}  // namespace
