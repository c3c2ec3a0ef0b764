#include "game/screens/WinCelebrationTemplate.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/ui/ParticleSystem.h"
#include "game/screens/UIGame.h"
#include "game/framework/DialogParts.h"

namespace ui = engine::ui;
using engine::AnimationCurve;
using engine::Color;
using engine::ParticleSettings;

namespace {

const std::vector<std::string> kConfetti = {"Effects/Win/Confetti_1", "Effects/Win/Confetti_2", "Effects/Win/Confetti_3",
                                            "Effects/Win/Confetti_4", "Effects/Win/Confetti_5", "Effects/Win/Confetti_6"};
const std::vector<std::string> kStreamers = {"Effects/Win/Streamer_1", "Effects/Win/Streamer_2",
                                             "Effects/Win/Streamer_3"};
constexpr float kBannerY = 200;

// An emitter that plays whenever its celebration is shown.
ui::NodeSpec Emitter(const std::string& name, std::function<void(ParticleSettings&)> setup) {
  return ui::Particles(name, [setup = std::move(setup)](ParticleSettings& s) {
    s.playOnEnable = true;
    setup(s);
  });
}


// Paper pieces: they spin, tumble and float down slowly, as air holds them back.
void Paper(ParticleSettings& s) {
  s.gravity = {0, -700};
  s.drag = 1.8f;
  s.startRotation = {0, 360};
  s.spin = {-420, 420};
  s.tumble = {0.6f, 1.8f};
  // Most pieces are still in the air when the win dialog hides the celebration.
  s.lifetime = {UIGame::WinDialogDelay - 0.6f, UIGame::WinDialogDelay};
  s.colorOverLife = ParticleSettings::FadeOut(0.85f);
  s.maxParticles = 240;
  s.size = {24, 36};  // one size range, so every emitter's pieces share their pictures
}

// A cannon at a lower corner shooting up and in; `inward` is its aim, in degrees from straight up.
ui::NodeSpec Cannon(const std::string& name, float anchorX, float inward, bool streamers) {
  const float aim = 90 + (anchorX < 0.5f ? -inward : inward);
  return Emitter(name, [aim, streamers](ParticleSettings& s) {
           Paper(s);
           s.area = {30, 30};
           s.speed = {1500, 2900};
           s.direction = {aim - 16, aim + 16};
           if (streamers) {
             s.sprites = kStreamers;
             s.bursts = {{0, 8}, {0.3f, 6}};
             s.size = {12, 17};  // streamers are four times as tall as wide
             s.spin = {-200, 200};
             s.tumble = {0.3f, 0.9f};
           } else {
             s.sprites = kConfetti;
             s.bursts = {{0, 70}, {0.3f, 45}, {0.65f, 30}};
           }
         })
      .Anchor(anchorX, 0);
}

// Pieces drifting down from above the top edge for most of the wait.
ui::NodeSpec Rain(float rate) {
  return Emitter("Rain", [rate](ParticleSettings& s) {
           Paper(s);
           s.sprites = kConfetti;
           s.rate = rate;
           s.duration = 1.6f;
           s.origin = {0, 30};
           s.area = {760, 20};
           s.speed = {0, 160};
           s.direction = {240, 300};
           s.gravity = {0, -400};
           s.drag = 1.6f;
         })
      .Anchor(0.5f, 1);
}

// A flash of rays behind the banner that opens and turns as it fades.
ui::NodeSpec Flash(const std::string& name, const std::string& sprite, float x, float y, float at, float size) {
  return Emitter(name, [sprite, at, size](ParticleSettings& s) {
           s.sprites = {sprite};
           s.bursts = {{at, 1}};
           s.duration = at + 0.1f;
           s.lifetime = {1.1f, 1.1f};
           s.size = {size, size};
           s.spin = {-40, 40};
           s.sizeOverLife = AnimationCurve{{0, 0.3f, 4, 4}, {0.5f, 1, 0.2f, 0.2f}, {1, 1.1f, 0, 0}};
           s.colorOverLife = ParticleSettings::FadeOut(0.45f);
         })
      .Pos(x, y);
}

// One firework: a flash and a ring of sparks in its colour that slow, droop and fade.
ui::NodeSpec Shell(int index, float x, float y, float at) {
  static const Color kColours[] = {Color::FromRgba(0xFFD43BFF), Color::FromRgba(0xFF6B6BFF),
                                   Color::FromRgba(0x4DABF7FF), Color::FromRgba(0x69DB7CFF)};
  const int kind = index % 4;
  const Color colour = kColours[kind];
  return ui::Panel("Shell" + std::to_string(index))
      .Size(10, 10)
      .Pos(x, y)
      .Child(Flash("Flash", "Effects/Win/Burst_" + std::to_string(kind + 1), 0, 0, at, 300))
      .Child(Emitter("Sparks", [colour, at](ParticleSettings& s) {
        s.sprites = {"Effects/Particles/Sparkle", "Effects/Particles/Star", "Effects/Particles/Glow"};
        s.bursts = {{at, 60}};
        s.duration = at + 0.1f;
        s.lifetime = {0.9f, 1.4f};
        s.speed = {240, 560};
        s.drag = 1.8f;
        s.gravity = {0, -240};
        s.size = {16, 32};
        s.spin = {-300, 300};
        s.colors = {colour, colour, Color::White()};
        s.sizeOverLife = AnimationCurve{{0, 1, 0, 0}, {1, 0.45f, 0, 0}};
        s.colorOverLife = ParticleSettings::FadeOut(0.5f);
      }));
}

// The ribbon with the win title across its middle band.
ui::NodeSpec Banner() {
  return ui::Image("Banner")
      .Sprite("Effects/Win/Banner")
      .Size(600, 200)
      .Pos(0, kBannerY)
      .RaycastTarget(false)
      .Child(ui::Text("Title")
                 .Label(DialogParts::Term("TIP_WIN_TITLE", "You Win!"))
                 .Size(420, 70)
                 .Pos(0, -4)
                 .FontSize(50)
                 .Outline(Color::FromRgba(0x7A0C14FF), 3));
}

}  // namespace

ui::NodeSpec WinCelebrationTemplate::Confetti(const std::string& name) {
  return ui::Panel(name)
      .Stretch()
      .Active(false)
      .Child(Flash("Burst", "Effects/Win/Burst_1", 0, kBannerY, 0, 560))
      .Child(Rain(50))
      .Child(Cannon("CannonLeft", 0, 22, false))
      .Child(Cannon("StreamersLeft", 0, 18, true))
      .Child(Cannon("CannonRight", 1, 22, false))
      .Child(Cannon("StreamersRight", 1, 18, true))
      .Child(Banner());  // in front, so the title stays readable
}

ui::NodeSpec WinCelebrationTemplate::Fireworks(const std::string& name) {
  struct Launch {
    float x, y, at;
  };
  // Spread over the upper table, one after another until the dialog is near.
  constexpr Launch kShells[] = {{-190, 310, 0},     {180, 390, 0.2f},  {0, 20, 0.45f},  {-210, -120, 0.8f},
                                {200, 80, 1.1f},    {-30, 250, 1.4f},  {150, -200, 1.7f}};
  ui::NodeSpec panel = ui::Panel(name).Stretch().Active(false);
  int index = 0;
  for (const Launch& shell : kShells) panel.Child(Shell(index++, shell.x, shell.y, shell.at));
  return std::move(panel.Child(Rain(30)).Child(Banner()));
}
