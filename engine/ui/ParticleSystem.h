#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Random;

// A value drawn uniformly from [min, max] once per particle.
struct FloatRange {
  float min = 0, max = 0;
};

// What an emitter makes and how its pieces move. Lengths are in the node's local units (y up),
// angles in degrees (counter-clockwise, 0 pointing along +x), times in seconds.
struct ParticleSettings {
  // One picked at random per piece; empty draws plain squares of the piece's colour.
  std::vector<std::string> sprites;
  // Pieces per second while emitting, from Play for `duration` seconds (for ever with `loop`).
  float rate = 0;
  float duration = 1;
  bool loop = false;
  // Groups of pieces at fixed times after Play (repeated every `duration` with `loop`).
  struct Burst {
    float time = 0;
    int count = 0;
  };
  std::vector<Burst> bursts;
  // Further pieces are not made while this many live.
  int maxParticles = 200;

  // Where pieces appear: uniformly in a box of this size centred on `origin`.
  Vec2 origin;
  Vec2 area;
  FloatRange lifetime{1, 1};
  FloatRange speed;
  FloatRange direction{0, 360};
  // Constant acceleration, and the share of velocity air takes away per second.
  Vec2 gravity;
  float drag = 0;

  FloatRange startRotation;
  FloatRange spin;  // degrees per second
  // Turns per second about the piece's own upright axis (a tumbling paper piece shows its edge
  // twice a turn); 0 keeps pieces flat.
  FloatRange tumble;

  // Width of a piece; its height follows the sprite's own aspect (square without a sprite).
  FloatRange size{10, 10};
  // Multiplies the size over the piece's life (t from 0 to 1); an empty curve keeps it.
  AnimationCurve sizeOverLife;
  // One picked at random per piece (white when empty), times the graphic's own colour.
  std::vector<Color> colors;
  // Multiplies the colour over the piece's life, interpolated between keys; empty keeps it.
  struct ColorKey {
    float time = 0;
    Color color;
  };
  std::vector<ColorKey> colorOverLife;
  // A colour-over-life that keeps pieces opaque until `hold` of their life, then fades them out.
  static std::vector<ColorKey> FadeOut(float hold);

  // Play when the node becomes active (a celebration shown by activating its panel).
  bool playOnEnable = false;
};

// One piece in flight.
struct Particle {
  Vec2 position, velocity;
  float age = 0, lifetime = 1;
  float rotation = 0, spin = 0;
  float tumblePhase = 0, tumbleRate = 0;  // radians, radians per second
  float size = 0, aspect = 1;
  Color color;
  int sprite = -1;  // index into the settings' sprites, -1 for a plain square
};

// Pieces emitted, moved and drawn in the node's local space: confetti, sparks, glows. Each
// piece is one sprite command of the draw list, not a node, so hundreds cost little; an
// emitter with nothing alive does no work per frame and adds nothing to draw, so an idle scene
// stays idle. Randomness comes from a generator seeded from the engine's random service at
// each Play, so a seeded service replays the same effect.
class ParticleSystem : public Graphic {
 public:
  ParticleSystem() : Graphic(Type::Particles, false) {}

  ParticleSettings settings;

  // Starts emitting from the beginning (pieces still alive keep flying).
  void Play();
  // Ends emission; live pieces finish their lives.
  void Stop();
  // Removes every live piece at once (emission is unchanged).
  void Clear();
  // Emits count pieces now, even when stopped (still within maxParticles).
  void Emit(int count);
  // Runs the emitter for dt seconds (Update does this with the frame time).
  void Simulate(float dt);

  bool isEmitting() const { return emitting_; }
  // Emitting or with pieces in flight.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds since Play, or since the current loop began.
  float elapsed() const { return elapsed_; }

  // The generator used instead of the engine's random service (tests; null restores it).
  void SetRandom(Random* random) { random_ = random; }

  // The colour of a piece now: its own, the life tint and the graphic's colour.
  Color ColorOf(const Particle& particle) const;
  // The width and height of a piece now (tumble and size over life applied).
  Vec2 SizeOf(const Particle& particle) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Spawn(float age);
  float Draw(FloatRange range);
  // Height over width of each sprite, looked up once per play rather than per piece.
  void ReadAspects();
  void Reseed();

  std::vector<Particle> particles_;
  std::vector<float> aspects_;  // per sprite, read once per Play
  Random* random_ = nullptr;
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
  bool emitting_ = false;
  float elapsed_ = 0;      // since Play, within the current loop
  float rateCarry_ = 0;    // fraction of a piece owed by the rate
  size_t nextBurst_ = 0;   // first burst of the current loop not yet fired
};

}  // namespace engine
