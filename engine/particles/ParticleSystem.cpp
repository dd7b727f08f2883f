// ParticleSystem: emission cycles with bursts and a rate, and a simple explicit integration.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Quat.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// A cycle shorter than this would make a looping system wrap thousands of times a frame.
constexpr double kShortestCycle = 1e-3;
// Wraps of a looping cycle walked in one step; a longer step drops the rest of its bursts.
constexpr int kMaxWrapsPerStep = 64;

}  // namespace

ParticleSystem::ParticleSystem(ParticleSystemDef def) : def_(std::move(def)) {}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  wasAlive_ = true;
  cycleTime_ = 0.0;
  rateCarry_ = 0.0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  const std::size_t cap = static_cast<std::size_t>(std::max(0, def_.maxParticles));
  for (int i = 0; i < count && particles_.size() < cap; ++i) {
    particles_.push_back(Spawn());
    wasAlive_ = true;
  }
}

void ParticleSystem::RemoveParticle(std::size_t index) {
  if (index >= particles_.size()) return;
  if (index + 1 != particles_.size()) particles_[index] = particles_.back();
  particles_.pop_back();
}

Color ParticleSystem::ColorAt(float life) const {
  const auto& keys = def_.colorOverLifetime;
  if (keys.empty()) return Color::White();
  if (life <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (life <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float u = span > 0.0f ? (life - keys[i - 1].time) / span : 1.0f;
      return Color::Lerp(keys[i - 1].color, keys[i].color, u);
    }
  }
  return keys.back().color;
}

Particle ParticleSystem::Spawn() {
  // The draws happen in a fixed order so a seeded run repeats particle for particle.
  Random& random = GetRandom();
  const Transform& transform = GetTransform();
  Particle p;
  p.position = transform.Position();
  if (def_.shapeRadius > 0.0f) {
    const float angle = random.Range(0.0f, 360.0f) * Quat::kDegToRad;
    const float radius = def_.shapeRadius * std::sqrt(random.Value());
    p.position += Vec3(std::cos(angle), std::sin(angle), 0.0f) * radius;
  }
  Vec3 direction = def_.direction.Normalized();
  if (direction == Vec3{}) direction = Vec3::Up();
  direction = transform.Rotation() * direction;
  if (def_.spreadDegrees > 0.0f) {
    direction =
        Quat::AngleAxis(random.Range(-def_.spreadDegrees, def_.spreadDegrees), Vec3::Forward()) * direction;
  }
  p.velocity = direction * random.Range(def_.speedMin, def_.speedMax);
  p.lifetime = std::max(1e-3f, random.Range(def_.lifetimeMin, def_.lifetimeMax));
  p.startSize = std::max(0.0f, random.Range(def_.sizeMin, def_.sizeMax));
  p.startColor = Color::Lerp(def_.startColor, def_.startColorAlt, random.Value());
  p.size = p.startSize * (def_.sizeOverLifetime.Empty() ? 1.0f : def_.sizeOverLifetime.Evaluate(0.0f));
  p.color = p.startColor * ColorAt(0.0f);
  return p;
}

void ParticleSystem::Integrate(float dt) {
  const float damping = def_.drag > 0.0f ? std::max(0.0f, 1.0f - def_.drag * dt) : 1.0f;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += def_.gravity * dt;
    p.velocity *= damping;
    p.position += p.velocity * dt;
    const float life = p.age / p.lifetime;
    p.size = p.startSize * (def_.sizeOverLifetime.Empty() ? 1.0f : def_.sizeOverLifetime.Evaluate(life));
    p.color = p.startColor * ColorAt(life);
    particles_[kept++] = p;  // compacted in place, so older particles stay first (drawn under)
  }
  particles_.resize(kept);
}

void ParticleSystem::EmitDue(float dt) {
  const double cycle = std::max(static_cast<double>(def_.duration), kShortestCycle);
  double t = cycleTime_;
  double left = dt;
  // Bursts fire when the cycle passes their time: [t, end) of each stretch, plus the very end
  // of a cycle that stops there.
  auto emitSpan = [&](double from, double to, bool closing) {
    for (const ParticleBurst& burst : def_.bursts) {
      if (burst.time >= from && (burst.time < to || (closing && burst.time <= to))) Emit(burst.count);
    }
    rateCarry_ += std::max(0.0f, def_.rateOverTime) * (to - from);
    const double whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    Emit(static_cast<int>(std::min(whole, 1e6)));
  };

  if (!def_.looping) {
    const double end = std::min(cycle, t + left);
    const bool closing = t + left >= cycle;
    emitSpan(t, end, closing);
    cycleTime_ = end;
    if (closing) playing_ = false;
    return;
  }
  for (int wraps = 0; left > 0.0 && wraps < kMaxWrapsPerStep; ++wraps) {
    const double end = std::min(cycle, t + left);
    emitSpan(t, end, false);
    left -= end - t;
    t = end >= cycle ? 0.0 : end;
  }
  cycleTime_ = t;
}

void ParticleSystem::Simulate(float seconds) {
  const float dt = std::max(0.0f, seconds);
  Integrate(dt);
  if (playing_) EmitDue(dt);
  const bool alive = IsAlive();
  if (wasAlive_ && !alive) {
    wasAlive_ = false;
    OnStopped.Raise();  // last: the handler may destroy this object
    return;
  }
  wasAlive_ = alive;
}

void ParticleSystem::OnEnable() {
  if (def_.playOnEnable) Play();
}

void ParticleSystem::Update() {
  const Time& time = GetTime();
  Simulate(def_.useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace engine
