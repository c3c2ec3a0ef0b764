/*
 * Runs a particle emitter through its life in a simulated UI scene and checks the pieces it holds,
 * the sprites it draws and the redraws it causes. A case takes an emitter from the fixture, fills
 * in its settings, starts it with Play, Emit or by enabling its node, lets time pass through the
 * harness or Simulate, then reads the pieces back. Settings are ranges in many places, and equal
 * ends such as {0.5, 0.5} take chance out of the expected numbers. Tests that need several
 * emitters destroy each one and run a frame before making the next, because they share one canvas.
 */
#include "engine/ui/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/SeededRandom.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::testing {
namespace {

class Particles : public UiScene {
 protected:
  // An emitter on a rect under the canvas at (x, y); pieces live long unless a case says not.
  ParticleSystem* Emitter(float x = 0, float y = 0) {
    Node* node = canvas->AddChild("Emitter");
    auto* rt = node->AddComponent<RectTransform>();
    rt->SetSize({10, 10});
    rt->SetAnchoredPosition({x, y});
    auto* system = node->AddComponent<ParticleSystem>();
    // At 100 seconds no piece dies during the short runs here, so a count of pieces equals the
    // number born unless a test sets a shorter life.
    system->settings.lifetime = {100, 100};
    return system;
  }
};

TEST_F(Particles, RateAndBurstsMakeTheirCountsOnTime) {
  using Burst = ParticleSettings::Burst;
  struct Case {
    const char* name;
    float rate, duration;
    bool loop;
    std::vector<Burst> bursts;
    int maxParticles;
    float seconds;
    size_t expected;
    bool emitting;  // still going afterwards
  };
  // Expected counts follow from rate times emitting time plus the bursts reached. The first row
  // runs 2 seconds but emits for only 1, giving 10. Looping bursts with a 0.5 second duration fire
  // at 0, 0.5 and 1.0 within 1.2 seconds, so 3 times 2 gives 6. The row listing the 0.5 burst
  // before the 0 burst shows that bursts need not be sorted by time. With no rate, emitting ends
  // at the last burst and not at the end of the duration.
  const Case cases[] = {
      {"rate for the whole duration", 10, 1, false, {}, 200, 2, 10, false},
      {"rate half way", 10, 1, false, {}, 200, 0.5f, 5, true},
      {"bursts only: done once the last fired", 0, 1, false, {{0, 5}}, 200, 1.0f / 60, 5, false},
      {"later burst not yet", 0, 1, false, {{0, 5}, {0.5f, 3}}, 200, 0.5f - 1.0f / 60, 5, true},
      {"later burst on time", 0, 1, false, {{0.5f, 3}, {0, 5}}, 200, 0.5f, 8, false},
      {"burst past the duration never fires", 0, 1, false, {{1.5f, 3}}, 200, 3, 0, false},
      {"looping bursts repeat each duration", 0, 0.5f, true, {{0, 2}}, 200, 1.2f, 6, true},
      {"looping rate keeps going", 20, 0.5f, true, {}, 200, 2, 40, true},
      {"capped by maxParticles", 0, 1, false, {{0, 10}}, 4, 1, 4, false},
  };
  for (const Case& c : cases) {
    ParticleSystem* system = Emitter();
    system->settings.rate = c.rate;
    system->settings.duration = c.duration;
    system->settings.loop = c.loop;
    system->settings.bursts = c.bursts;
    system->settings.maxParticles = c.maxParticles;
    system->Play();
    harness.RunSeconds(c.seconds);
    EXPECT_EQ(system->particles().size(), c.expected) << c.name;
    EXPECT_EQ(system->isEmitting(), c.emitting) << c.name;
    system->node()->Destroy();
    harness.RunFrame();
  }
}

TEST_F(Particles, PiecesDieAtTheEndOfTheirLifeAndTheEmitterGoesQuiet) {
  ParticleSystem* system = Emitter();
  // These bursts stay in the settings for the second Play below, which therefore starts with 12
  // pieces too.
  system->settings.bursts = {{0, 12}};
  system->settings.lifetime = {0.5f, 0.5f};
  system->settings.duration = 0.2f;
  system->Play();
  harness.RunSeconds(0.5f - 1.0f / 60);
  EXPECT_EQ(system->particles().size(), 12u) << "alive one frame before the end";
  harness.RunFrame();
  EXPECT_TRUE(system->particles().empty());
  // Dead pieces alone are not enough for this: the emitter must also have finished emitting, which
  // the 0.2 second duration ensures.
  EXPECT_FALSE(system->IsAlive());

  // Lives drawn from a range end one by one, each within it.
  system->settings.lifetime = {0.2f, 0.8f};
  system->Play();
  // Starts at the burst's size, so the count may fall from 12 but may not rise from one frame to
  // the next.
  size_t last = 12;
  bool fewer = false;
  // 48 frames at 60 a second make 0.8 seconds, the longest life the range allows, so nothing may
  // be left after the loop.
  for (int frame = 0; frame < 48; ++frame) {
    harness.RunFrame();
    for (const Particle& p : system->particles()) {
      EXPECT_GE(p.lifetime, 0.2f);
      EXPECT_LE(p.lifetime, 0.8f);
      EXPECT_LT(p.age, p.lifetime);
    }
    EXPECT_LE(system->particles().size(), last);
    // Set only when some pieces have gone while others remain. If the whole burst vanished in one
    // frame it would stay false.
    fewer = fewer || (system->particles().size() < last && !system->particles().empty());
    last = system->particles().size();
  }
  EXPECT_TRUE(fewer) << "pieces of different lives end at different times";
  EXPECT_TRUE(system->particles().empty());
}

TEST_F(Particles, MotionFollowsVelocityGravityDragAndSpin) {
  struct Case {
    const char* name;
    float speed, direction;
    Vec2 gravity;
    float drag, spin, seconds;
    Vec2 position;
    float rotation, speedAfter, tolerance;
  };
  // With a drag of 1, speed falls as exp(-t). After one second about 0.368 of it is left, and the
  // distance covered is 100 * (1 - 0.368), about 63.2 units.
  const float decay = std::exp(-1.0f);
  // Directions are in degrees, counter-clockwise from the x axis. The thrown piece rises 300 * 1
  // and falls 600 / 2, ending at height 0 with a velocity of 300 - 600 = -300. Its tolerance of 6
  // leaves room for stepping: updating velocity and then position at 60 frames a second drifts by
  // 600 / 60 / 2 = 5 units. Rotation is not wrapped, so -90 for 2 seconds is expected as -180.
  const Case cases[] = {
      {"straight line", 100, 0, {}, 0, 0, 1, {100, 0}, 0, 100, 1e-2f},
      {"thrown up, falls back", 300, 90, {0, -600}, 0, 0, 1, {0, 0}, 0, 300, 6},
      {"air slows it", 100, 180, {}, 1, 0, 1, {-100 * (1 - decay), 0}, 0, 100 * decay, 1},
      {"spins at its rate", 0, 0, {}, 0, -90, 2, {0, 0}, -180, 0, 1e-2f},
  };
  for (const Case& c : cases) {
    ParticleSystem* system = Emitter();
    auto& s = system->settings;
    s.speed = {c.speed, c.speed};
    s.direction = {c.direction, c.direction};
    s.gravity = c.gravity;
    s.drag = c.drag;
    s.spin = {c.spin, c.spin};
    // Emit makes a piece at once without Play, so its age must equal the time run below.
    system->Emit(1);
    harness.RunSeconds(c.seconds);
    // Stops the test here if the piece is missing, since the next line indexes the first one.
    ASSERT_EQ(system->particles().size(), 1u) << c.name;
    const Particle& p = system->particles()[0];
    EXPECT_NEAR(p.position.x, c.position.x, c.tolerance) << c.name;
    EXPECT_NEAR(p.position.y, c.position.y, c.tolerance) << c.name;
    EXPECT_NEAR(p.rotation, c.rotation, 1e-2f) << c.name;
    EXPECT_NEAR(p.velocity.Length(), c.speedAfter, c.tolerance) << c.name;
    EXPECT_NEAR(p.age, c.seconds, 1e-4f) << c.name;
    system->node()->Destroy();
    harness.RunFrame();
  }
}

TEST_F(Particles, PiecesBornWithinAFrameAreCaughtUpToIt) {
  // A long frame (a stall) must not bunch a stream's pieces at the spawn point.
  ParticleSystem* system = Emitter();
  system->settings.rate = 100;
  system->settings.speed = {60, 60};
  system->settings.direction = {0, 0};
  system->Play();
  // One single step of 0.1 seconds, not several frames, gives 100 * 0.1 = 10 births inside the
  // same step.
  system->Simulate(0.1f);
  ASSERT_EQ(system->particles().size(), 10u);
  float nearest = 1e9f, farthest = 0;
  for (const Particle& p : system->particles()) {
    nearest = std::min(nearest, p.position.x);
    farthest = std::max(farthest, p.position.x);
    EXPECT_NEAR(p.position.x, 60 * p.age, 1e-3f) << "where its age says";
  }
  // Births 0.01 seconds apart at speed 60 leave the pieces 0.6 units apart. The newest is
  // therefore under 1 unit from the start, and the oldest is near 60 * 0.1 = 6.
  EXPECT_LT(nearest, 1);
  EXPECT_GT(farthest, 5);
}

TEST_F(Particles, StopLetsPiecesLiveOutClearRemovesThem) {
  ParticleSystem* system = Emitter();
  system->settings.rate = 30;
  system->settings.loop = true;
  system->settings.lifetime = {0.5f, 0.5f};
  system->Play();
  harness.RunSeconds(1);
  // About 30 * 0.5 = 15 pieces are in flight once births and deaths balance.
  const size_t flying = system->particles().size();
  EXPECT_GT(flying, 10u);

  system->Stop();
  EXPECT_FALSE(system->isEmitting());
  harness.RunFrame();
  EXPECT_GT(system->particles().size(), 0u) << "stopping keeps the pieces in flight";
  // With no births after Stop, the count can only stay or fall.
  EXPECT_LE(system->particles().size(), flying);
  // Half a second is a whole life, so even a piece born just before Stop is gone by now.
  harness.RunSeconds(0.5f);
  EXPECT_FALSE(system->IsAlive());

  system->Play();
  harness.RunSeconds(0.3f);
  system->Clear();
  EXPECT_TRUE(system->particles().empty());
  EXPECT_TRUE(system->isEmitting()) << "clearing leaves the emitter running";
  // The loop goes on after Clear, and 0.1 seconds at 30 a second is enough for new pieces.
  harness.RunSeconds(0.1f);
  EXPECT_FALSE(system->particles().empty());
}

TEST_F(Particles, HidingClearsAndShowingReplaysAPlayOnEnableEffect) {
  ParticleSystem* system = Emitter();
  system->settings.playOnEnable = true;
  system->settings.bursts = {{0, 7}};
  Node* node = system->node();
  // The component was enabled before playOnEnable was set, so the node is switched off and on
  // again to enable it with the setting in place.
  node->SetActive(false);
  node->SetActive(true);
  harness.RunFrame();
  EXPECT_EQ(system->particles().size(), 7u);
  node->SetActive(false);
  // No frame runs between hiding and this check, so the pieces must go during SetActive itself.
  EXPECT_FALSE(system->IsAlive()) << "a hidden effect keeps nothing for later";
  node->SetActive(true);
  harness.RunFrame();
  EXPECT_EQ(system->particles().size(), 7u) << "played afresh, not added to old pieces";
}

TEST_F(Particles, TheSameSeedReplaysTheSameEffect) {
  // Plays one effect with many random ranges and returns its pieces. Seeding comes first so that
  // each run starts from the same point in the sequence. A null generator leaves the engine's
  // seeded service in charge.
  auto run = [&](uint64_t seed, Random* own) {
    harness.Seed(seed);
    ParticleSystem* system = Emitter();
    system->SetRandom(own);
    auto& s = system->settings;
    s.bursts = {{0, 20}};
    s.rate = 15;
    s.speed = {50, 400};
    s.direction = {0, 360};
    s.spin = {-360, 360};
    s.size = {8, 20};
    s.area = {100, 40};
    s.colors = {Color::White(), Color::Black(), Color{1, 0, 0, 1}};
    system->Play();
    harness.RunSeconds(0.5f);
    // Copied into a vector of its own, because the system that holds the pieces is destroyed next.
    std::vector<Particle> pieces = system->particles();
    system->node()->Destroy();
    harness.RunFrame();
    return pieces;
  };
  // Compares floats exactly and in order: the same draws through the same steps must give the same
  // bits, so a tolerance would only hide an extra or reordered draw. Sizes are compared first so
  // that the index fits both lists.
  auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!(a[i].position == b[i].position) || a[i].rotation != b[i].rotation || a[i].size != b[i].size ||
          !(a[i].color == b[i].color))
        return false;
    return true;
  };
  const auto first = run(7, nullptr);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(same(first, run(7, nullptr))) << "the engine's seeded service decides";
  EXPECT_FALSE(same(first, run(8, nullptr)));
  SeededRandom own(99);
  const auto mine = run(7, &own);
  // The first run used up part of the sequence, so the generator is put back to its start. The
  // service's seeds differ, 7 and 8, so equal pieces show that it had no say.
  own.Seed(99);
  EXPECT_TRUE(same(mine, run(8, &own))) << "a generator of its own overrides the service";
  EXPECT_FALSE(same(first, mine));
}

TEST_F(Particles, EachPieceIsASpriteInTheNodesFrame) {
  driver.ui().Configure(1080, 1920);  // 1.5 px per design unit
  harness.RunFrame();
  ParticleSystem* system = Emitter(100, 200);
  Node* node = system->node();
  node->SetLocalEulerAngles({0, 0, 90});
  node->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto& s = system->settings;
  s.sprites = {"Img/Piece"};
  // The size is drawn between 10 and 20, so the checks below read it from the piece instead of
  // expecting a fixed number.
  s.size = {10, 20};
  s.speed = {60, 60};
  s.direction = {0, 0};
  s.startRotation = {30, 30};
  s.lifetime = {2, 2};
  s.colors = {Color{1, 0, 0, 1}};
  s.colorOverLife = {{0, Color::White()}, {1, Color::Clear()}};
  system->Emit(1);
  // One second of a two second life puts the colour half way along colorOverLife.
  harness.RunSeconds(1);

  const DrawList& list = driver.Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawSprite& d = list.commands[0].sprite;
  const Particle& p = system->particles()[0];
  EXPECT_EQ(d.sprite, "Img/Piece");
  // 60 units along the node's x, which the 90 degree turn points up the screen.
  const float cx = 540 + 100 * 1.5f, cy = 960 - (200 + 60) * 1.5f;
  // Canvas units count from the centre with y up, pixels from the top left with y down. That gives
  // 540 + 150 = 690 across and 960 - 260 * 1.5 = 570 down.
  EXPECT_NEAR(d.dest.x + d.dest.w / 2, cx, 0.05f);
  EXPECT_NEAR(d.dest.y + d.dest.h / 2, cy, 0.05f);
  EXPECT_NEAR(d.dest.w, p.size * 1.5f, 1e-3f);
  // The node's 90 and the piece's 30 add up to 120 counter-clockwise, and the sign flips because
  // screen y points down.
  EXPECT_NEAR(d.rotationDegrees, -120, 1e-3f) << "node and piece turns add, clockwise on screen";
  EXPECT_NEAR(d.color.r, 0.5f, 1e-3f) << "half way from its own red to clear";
  // Half the life gives 0.5, and the group's 0.5 makes 0.25. The group's alpha does not touch red,
  // which stays at 0.5 above.
  EXPECT_NEAR(d.color.a, 0.5f * 0.5f, 1e-3f) << "life tint times the group's alpha";
  EXPECT_TRUE(d.drawAtRest);
  // Taken from the top of the size range, 20 * 1.5 = 30 pixels, and not from this piece's own
  // size.
  EXPECT_FLOAT_EQ(d.restWidth, 20 * 1.5f) << "one picture, at the largest start size";

  // Tumbling narrows a piece without moving it.
  s.tumble = {0.25f, 0.25f};
  // Removes the old piece so that index 0 below is the one born with tumble set.
  system->Clear();
  system->Emit(1);
  const float before = system->SizeOf(system->particles()[0]).x;
  system->Simulate(0.5f);
  EXPECT_NE(system->SizeOf(system->particles()[0]).x, before);
  // Width never falls below 0.15 of the piece's size, so a tumbling piece does not vanish edge-on.
  // The small slack covers rounding.
  EXPECT_GE(system->SizeOf(system->particles()[0]).x, 0.15f * system->particles()[0].size - 1e-4f);
}

TEST_F(Particles, AnEmitterWithNothingAliveNeitherDrawsNorRedraws) {
  ParticleSystem* system = Emitter();
  system->settings.bursts = {{0, 3}};
  system->settings.lifetime = {0.2f, 0.2f};
  // Lets the redraws caused by building the scene happen before the idle count is taken.
  harness.RunFrames(2);
  const long idle = harness.renderer().redraws;
  harness.RunFrames(10);
  EXPECT_EQ(harness.renderer().redraws, idle) << "before playing";

  system->Play();
  harness.RunFrames(5);
  // The exact count matters both ways: a missed redraw would freeze the pieces for a frame, and a
  // second one in a frame would be wasted work.
  EXPECT_EQ(harness.renderer().redraws, idle + 5) << "every frame while pieces fly";
  EXPECT_EQ(driver.Draw().commands.size(), 3u);
  harness.RunSeconds(0.5f);
  const long done = harness.renderer().redraws;
  harness.RunFrames(10);
  EXPECT_EQ(harness.renderer().redraws, done) << "quiet again once the last piece is gone";
  EXPECT_TRUE(driver.Draw().commands.empty());
}

}  // namespace
}  // namespace engine::testing
