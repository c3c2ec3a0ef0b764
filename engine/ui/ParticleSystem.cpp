#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

// An edge-on tumbling piece still shows as a sliver, as paper does.
constexpr float kThinnestTumble = 0.15f;
// Frame times summed in floats fall a hair short of a round time; a burst at 0.5 s still fires
// on the thirtieth 1/60 s frame, as the routine waits do.
constexpr float kTimeTolerance = 1e-5f;

// SplitMix64: a few instructions per draw, and any seed gives a good sequence.
uint64_t NextBits(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color LerpColor(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Color Gradient(const std::vector<ParticleSettings::ColorKey>& keys, float t) {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    if (t <= b.time) return LerpColor(a.color, b.color, b.time > a.time ? (t - a.time) / (b.time - a.time) : 1);
  }
  return keys.back().color;
}

}  // namespace

std::vector<ParticleSettings::ColorKey> ParticleSettings::FadeOut(float hold) {
  return {{0, Color::White()}, {hold, Color::White()}, {1, Color::White().WithAlpha(0)}};
}

void ParticleSystem::Play() {
  Reseed();
  std::stable_sort(settings.bursts.begin(), settings.bursts.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  ReadAspects();
  emitting_ = true;
  elapsed_ = 0;
  rateCarry_ = 0;
  nextBurst_ = 0;
  MarkDirty();
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() {
  if (particles_.empty()) return;
  particles_.clear();
  MarkDirty();
}

void ParticleSystem::Emit(int count) {
  if (aspects_.size() != settings.sprites.size()) ReadAspects();
  for (int i = 0; i < count; ++i) Spawn(0);
  MarkDirty();
}

void ParticleSystem::OnEnable() {
  if (settings.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  // A hidden effect leaves nothing behind to pop up when it is shown again.
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::Update() {
  if (!IsAlive()) return;  // the idle case: no work, no redraw
  const bool drawn = !particles_.empty();
  Simulate(engine()->time().deltaTime);
  if (drawn || !particles_.empty()) MarkDirty();
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;
  const float keep = settings.drag > 0 ? std::exp(-settings.drag * dt) : 1;
  for (Particle& p : particles_) {
    p.velocity += settings.gravity * dt;
    p.velocity = p.velocity * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    p.tumblePhase += p.tumbleRate * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // Emission in segments that end at the loop's end, so a long frame wraps a looping emitter.
  float remaining = dt;
  while (emitting_ && remaining > 0) {
    const float loopEnd = std::max(settings.duration, 0.0f);
    const float step = std::clamp(loopEnd - elapsed_, 0.0f, remaining);
    const float end = elapsed_ + step;
    remaining -= step;
    const bool loopDone = end + kTimeTolerance >= loopEnd;
    // A burst fires in the frame that reaches its time.
    const auto& bursts = settings.bursts;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end + kTimeTolerance) {
      const float age = end - std::max(bursts[nextBurst_].time, elapsed_) + remaining;
      for (int i = 0; i < bursts[nextBurst_].count; ++i) Spawn(age);
      ++nextBurst_;
    }
    if (settings.rate > 0 && step > 0) {
      rateCarry_ += settings.rate * step;
      const int due = static_cast<int>(rateCarry_ + kTimeTolerance);
      rateCarry_ -= static_cast<float>(due);
      // Spread over the segment so a steady stream does not come in clumps of a frame.
      for (int i = 0; i < due; ++i) Spawn(step * (static_cast<float>(due - i) - 0.5f) / static_cast<float>(due) + remaining);
    }
    elapsed_ = end;
    // Bursts alone: done once the last has fired, however long the duration.
    if (settings.rate <= 0 && !settings.loop && nextBurst_ == bursts.size()) emitting_ = false;
    if (!loopDone) continue;
    if (settings.loop && loopEnd > 0) {
      elapsed_ = 0;
      nextBurst_ = 0;
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::Spawn(float age) {
  if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
  const ParticleSettings& s = settings;
  Particle p;
  p.position = s.origin + Vec2{Draw({-0.5f, 0.5f}) * s.area.x, Draw({-0.5f, 0.5f}) * s.area.y};
  const float speed = Draw(s.speed);
  const float direction = Draw(s.direction) * kDeg2Rad;
  p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
  p.lifetime = std::max(Draw(s.lifetime), 1e-3f);
  p.rotation = Draw(s.startRotation);
  p.spin = Draw(s.spin);
  p.tumbleRate = Draw(s.tumble) * 2 * kPi;
  p.tumblePhase = Draw({0, 2 * kPi});
  p.size = Draw(s.size);
  if (!s.sprites.empty()) {
    p.sprite = static_cast<int>(NextBits(state_) % s.sprites.size());
    p.aspect = aspects_[static_cast<size_t>(p.sprite)];
  }
  p.color = s.colors.empty() ? Color::White() : s.colors[NextBits(state_) % s.colors.size()];
  if (age >= p.lifetime) return;  // its whole life passed within the frame
  if (age > 0) {
    // Caught up by the same rule the live pieces follow, in one step.
    const float keep = s.drag > 0 ? std::exp(-s.drag * age) : 1;
    p.velocity = (p.velocity + s.gravity * age) * keep;
    p.position += p.velocity * age;
    p.rotation += p.spin * age;
    p.tumblePhase += p.tumbleRate * age;
    p.age = age;
  }
  particles_.push_back(p);
}

float ParticleSystem::Draw(FloatRange range) {
  // 24 bits are plenty for a piece's looks.
  const float unit = static_cast<float>(NextBits(state_) >> 40) / static_cast<float>(1u << 24);
  return range.min + (range.max - range.min) * unit;
}

void ParticleSystem::ReadAspects() {
  aspects_.clear();
  for (const std::string& sprite : settings.sprites) {
    const auto native = Resources::SpriteSize(sprite);
    aspects_.push_back(native && native->width > 0 ? native->height / native->width : 1);
  }
}

void ParticleSystem::Reseed() {
  Random* random = random_ ? random_ : Services::Current().random;
  // One draw per play: the effect follows the seeded service without using it up.
  if (random) state_ = static_cast<uint64_t>(random->Range(0, INT_MAX)) * 0x9E3779B97F4A7C15ull;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  const float t = particle.age / particle.lifetime;
  return Multiply(Multiply(particle.color, Gradient(settings.colorOverLife, t)), color());
}

Vec2 ParticleSystem::SizeOf(const Particle& particle) const {
  const float t = particle.age / particle.lifetime;
  const float scale = settings.sizeOverLife.keys().empty() ? 1 : settings.sizeOverLife.Evaluate(t);
  float width = particle.size * scale;
  const float height = width * particle.aspect;
  if (particle.tumbleRate != 0) width *= std::max(std::fabs(std::cos(particle.tumblePhase)), kThinnestTumble);
  return {width, height};
}

}  // namespace engine
