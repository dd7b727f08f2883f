// ParticleSystem: emits and simulates world-space particles (bursts, debris, sparkles) from its object.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// One live particle, in world space. The render module draws each as a `size`-wide sprite of
/// `color`.
struct Particle {
  Vec3 position;
  Vec3 velocity;      ///< world units per second
  float size = 0.0f;  ///< current diameter in world units
  Color color;        ///< current colour
  float age = 0.0f;   ///< seconds since emitted
  float lifetime = 1.0f;
  float startSize = 0.0f;
  Color startColor;
};

/// `count` particles at once when the emission cycle reaches `time` seconds.
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

/// A colour at a point of a particle's life (0 born, 1 dead).
struct ParticleColorKey {
  float time = 0.0f;
  Color color;
};

/// How a system emits and moves its particles; ranges are drawn uniformly per particle.
struct ParticleSystemDef {
  float duration = 1.0f;       ///< seconds of one emission cycle
  bool looping = false;        ///< cycles again at the end instead of stopping
  bool playOnEnable = true;    ///< starts playing whenever its object becomes active
  float rateOverTime = 10.0f;  ///< particles per second while playing
  std::vector<ParticleBurst> bursts;
  float lifetimeMin = 1.0f, lifetimeMax = 1.0f;  ///< seconds
  float speedMin = 1.0f, speedMax = 1.0f;        ///< world units per second
  float sizeMin = 0.1f, sizeMax = 0.1f;          ///< world units
  Color startColor = Color::White();
  Color startColorAlt = Color::White();  ///< each particle's colour lies between the two
  /// Emission direction in the object's local space (turned with it), spread by up to
  /// `spreadDegrees` either way about the z axis: 180 sprays all round the play plane.
  Vec3 direction{0.0f, 1.0f, 0.0f};
  float spreadDegrees = 0.0f;
  float shapeRadius = 0.0f;        ///< particles start at random within this radius (xy plane)
  Vec3 gravity{0.0f, 0.0f, 0.0f};  ///< world acceleration, units per second squared
  float drag = 0.0f;               ///< fraction of velocity lost per second (0..)
  Curve sizeOverLifetime;          ///< multiplies the start size over life 0..1; empty: 1
  std::vector<ParticleColorKey> colorOverLifetime;  ///< multiplies the start colour; empty: white
  int maxParticles = 1000;
  bool useUnscaledTime = false;  ///< simulate on real time (effects over a paused game)
};

/// Particles live in world space: once emitted they no longer follow the object. Randomness is
/// the runtime's Random, so a seeded run repeats its effects exactly.
///
/// Each frame (Update): particles age, die at the end of their lifetime, take gravity and drag
/// and move; then, while playing, bursts whose time the cycle passes and the rate's share of the
/// frame are emitted at the object's current position. A non-looping system stops playing at
/// the end of its cycle. A system is alive while it plays or any particle remains; OnStopped is
/// raised once when it stops being alive (its handler may destroy the object).
class ParticleSystem : public Component {
 public:
  explicit ParticleSystem(ParticleSystemDef def = {});

  const ParticleSystemDef& Def() const { return def_; }
  /// Changes the settings; particles already emitted keep their start values.
  void SetDef(ParticleSystemDef def) { def_ = std::move(def); }

  /// Starts a new emission cycle; does nothing while already playing. Live particles are kept.
  void Play();
  /// Stops emitting; live particles play out their lives unless `clear` removes them now.
  void Stop(bool clear = false);
  /// Removes every live particle.
  void Clear() { particles_.clear(); }
  /// Emits `count` particles now, playing or not (up to maxParticles).
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  /// Playing, or particles remain. This hides Object::IsAlive; whether the component itself
  /// still exists is what a Ref<ParticleSystem> answers.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  std::size_t ParticleCount() const { return particles_.size(); }

  /// The live particles, for drawing.
  const std::vector<Particle>& Particles() const { return particles_; }
  /// For affectors that steer particles (velocity, position). Do not add particles here.
  std::vector<Particle>& MutableParticles() { return particles_; }
  /// Removes one particle (an affector absorbing it); the last particle takes its index.
  void RemoveParticle(std::size_t index);

  /// Runs one step of `seconds` now; Update calls it with the frame's time.
  void Simulate(float seconds);

  Event<void()> OnStopped;

  void OnEnable() override;
  void Update() override;

 private:
  void Integrate(float dt);
  void EmitDue(float dt);
  Particle Spawn();
  Color ColorAt(float life) const;

  ParticleSystemDef def_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool wasAlive_ = false;   // alive after the last step, so stopping is noticed once
  double cycleTime_ = 0.0;  // seconds into the current emission cycle
  double rateCarry_ = 0.0;  // fraction of a particle owed by the rate
};

}  // namespace engine
