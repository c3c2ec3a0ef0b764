/*
 * Drives SdlPlatform's real event loop end to end and checks what reaches the engine side. Each
 * test queues SDL events or parses an input script, then calls Run for a bounded number of frames.
 * The fixture's callbacks record the pause notifications, input events and draw-list builds that
 * result, and the assertions read those records. Events have to be queued before Run, which
 * handles them and returns.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlSceneRenderer.h"

namespace engine {
namespace {

// A real platform on SDL's offscreen video driver (chosen explicitly, so it is accepted):
// events pushed into SDL's queue go through the same loop as a desktop session's.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver when video starts, so this has to come before Create; the 1
    // replaces a value already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlPlatformConfig config;
    config.windowWidth = 360;
    config.windowHeight = 640;
    config.safeTop = 40;
    config.safeBottom = 20;
    std::string error;
    platform = SdlPlatform::Create(config, error);
    ASSERT_TRUE(platform) << error;
    auto renderer = std::make_unique<SdlSceneRenderer>(platform->renderer(), [this](Engine&, DrawList& list) {
      ++builds;
      list.clearColor = Color{0.2f, 0.4f, 0.6f, 1};
    });
    // Taken before the move, which leaves the unique_ptr empty; the engine owns the renderer and
    // this pointer only borrows it.
    scene = renderer.get();
    engine.SetRenderer(std::move(renderer));
    engine.onApplicationPause.Add([this](bool paused) { pauses.push_back(paused); });
    platform->onInput = [this](const InputEvent& e) { inputs.push_back(e); };
  }
  void TearDown() override {
    platform.reset();
    // The environment belongs to the whole process, so a later test would otherwise inherit the
    // driver.
    unsetenv("SDL_VIDEODRIVER");
  }
  void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(platform->window());
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  // SDL_Event is a union, so the type decides which member is filled; a type other than motion is
  // written as a left-button event.
  void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(platform->window());
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(platform->window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  int Run(long frames, InputScript* script = nullptr) {
    SdlRunConfig run;
    // The frame limit ends the loop in tests that never queue a quit event.
    run.maxFrames = frames;
    run.script = script;
    return platform->Run(engine, *scene, run);
  }

  LogCapture log;
  Engine engine;
  std::unique_ptr<SdlPlatform> platform;
  SdlSceneRenderer* scene = nullptr;
  std::vector<bool> pauses;
  std::vector<InputEvent> inputs;
  int builds = 0;
};

TEST_F(SdlPlatformTest, ReportsSizeAndSafeArea) {
  EXPECT_EQ(platform->pixelWidth(), 360);
  EXPECT_EQ(platform->pixelHeight(), 640);
  PixelRect safe = platform->safeArea();
  EXPECT_FLOAT_EQ(safe.y, 40);
  // 640 high less 40 at the top and 20 at the bottom leaves 580.
  EXPECT_FLOAT_EQ(safe.h, 580);
  float x, y;
  platform->DesignToPixel(360, 640, x, y);  // the design centre is the window centre
  EXPECT_FLOAT_EQ(x, 180);
  EXPECT_FLOAT_EQ(y, 320);
  platform->DesignToPixel(0, 0, x, y);  // 9:16 exactly: the design corner is the window corner
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
}

TEST_F(SdlPlatformTest, FocusAndMinimiseArePauseAndClosingPausesBeforeQuitting) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // already running: no notification
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // still paused: no second notification
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_EQ(Run(2), 0);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true})) << "the run ends with the pause the game saves on";

  pauses.clear();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The first run left the game paused, so gaining focus reports false; the quit then adds the
  // closing true.
  EXPECT_EQ(Run(1000), 0);
  EXPECT_EQ(pauses, (std::vector<bool>{false, true}));
}

TEST_F(SdlPlatformTest, MouseAndKeysBecomeInputEvents) {
  PushMouse(SDL_MOUSEMOTION, 5, 5);  // hovering: nothing
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  PushMouse(SDL_MOUSEMOTION, 110, 230);
  PushMouse(SDL_MOUSEBUTTONUP, 120, 240);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_z;
  key.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&key);
  Run(2);
  // Five events were pushed, but the hover before the button went down is dropped, leaving four.
  ASSERT_EQ(inputs.size(), 4u);
  EXPECT_EQ(inputs[0].type, InputEvent::Type::PointerDown);
  EXPECT_FLOAT_EQ(inputs[0].position.x, 100);
  EXPECT_EQ(inputs[1].type, InputEvent::Type::PointerMove);
  EXPECT_FLOAT_EQ(inputs[1].position.y, 230);
  EXPECT_EQ(inputs[2].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(inputs[3].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(inputs[3].key, Key::Z);
  EXPECT_EQ(inputs[3].modifiers, ModCtrl);
}

TEST_F(SdlPlatformTest, ScriptedInputArrivesInWindowPixels) {
  std::string error;
  auto script = InputScript::Parse("tap 360 640\nback", error);
  ASSERT_TRUE(script) << error;
  Run(5, &*script);
  // The tap yields a press and a release, the back line a single key event.
  ASSERT_EQ(inputs.size(), 3u);
  EXPECT_EQ(inputs[0].type, InputEvent::Type::PointerDown);
  EXPECT_FLOAT_EQ(inputs[0].position.x, 180);  // half the design scale
  EXPECT_FLOAT_EQ(inputs[0].position.y, 320);
  EXPECT_EQ(inputs[1].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(inputs[2].key, Key::Back);
}

TEST_F(SdlPlatformTest, DrawsOnlyWhenTheSceneIsDirty) {
  Run(10);
  EXPECT_EQ(builds, 1) << "an unchanged scene is drawn once";
  // A change in the middle of a run (here: the back key marks the scene) draws one more frame.
  platform->onInput = [this](const InputEvent&) { engine.MarkDirty(); };
  std::string error;
  auto script = InputScript::Parse("wait 50\nback", error);
  // Forgets the first run's build. Of the two expected below, the back key's MarkDirty accounts
  // for one, and the new run draws the other by itself.
  builds = 0;
  Run(12, &*script);
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace engine
