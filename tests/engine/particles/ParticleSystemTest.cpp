// Tests of particle emission, life, motion, determinism and the stopped notice.
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Fills in a ParticleSystemDef, adds a system built from it, advances the runtime by chosen steps
// and checks the particles against sums done by hand. The fixture raises the maximum delta time to
// 10 seconds, since a clipped step would spoil the counts of tests that pass half a second or more
// in one frame. RunSeeded stands apart from the fixture, because each run needs a fresh runtime
// with its own seed.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() { runtime.GetTime().SetMaximumDeltaTime(10.0f); }

  // Takes the definition by value, so a caller can change its own copy and make another system
  // from it. A second call leaves object pointing at the newer one.
  ParticleSystem* Make(ParticleSystemDef def) {
    object = runtime.CreateObject("effect");
    return object->AddComponent<ParticleSystem>(std::move(def));
  }

  Runtime runtime;
  GameObject* object = nullptr;
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitTheirCountsAndACycleEnds) {
  ParticleSystemDef def;
  def.duration = 1.0f;
  def.rateOverTime = 10.0f;
  // The second burst falls exactly on the end of the cycle and must still be emitted.
  def.bursts = {{0.0f, 5}, {1.0f, 2}};
  def.lifetimeMin = def.lifetimeMax = 10.0f;
  ParticleSystem* ps = Make(def);
  EXPECT_TRUE(ps->IsPlaying()) << "plays when enabled by default";

  runtime.Frame(0.5);
  EXPECT_EQ(ps->ParticleCount(), 10u);  // the burst at 0 and half a second of rate
  runtime.Frame(0.75);                  // past the end: the rest of the rate and the closing burst
  // The step reaches 1.25 s but emission ends at 1.0 s: 10 so far, 5 from the remaining half
  // second of rate, and 2 from the closing burst.
  EXPECT_EQ(ps->ParticleCount(), 17u);
  EXPECT_FALSE(ps->IsPlaying());
  // Playing ends with the cycle, but alive lasts as long as there are particles, here 10 seconds
  // each.
  EXPECT_TRUE(ps->IsAlive());
  runtime.Frame(0.5);
  EXPECT_EQ(ps->ParticleCount(), 17u);
}

TEST_F(ParticleSystemTest, LoopingCyclesRepeatTheirBursts) {
  ParticleSystemDef def;
  def.duration = 0.5f;
  def.looping = true;
  def.rateOverTime = 0.0f;
  def.bursts = {{0.25f, 1}};
  def.lifetimeMin = def.lifetimeMax = 10.0f;
  ParticleSystem* ps = Make(def);
  // One long step crosses several cycles and must emit the burst of each; the next would come at
  // 1.75 s.
  runtime.Frame(1.6);  // passes 0.25, 0.75, 1.25
  EXPECT_EQ(ps->ParticleCount(), 3u);
  EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, AliveAfterStopUntilTheLastParticleDies) {
  ParticleSystemDef def;
  def.looping = true;
  def.rateOverTime = 0.0f;
  def.bursts = {{0.0f, 3}};
  def.lifetimeMin = def.lifetimeMax = 1.0f;
  ParticleSystem* ps = Make(def);
  int stopped = 0;
  // As the line debris does: gone as soon as the effect is over.
  ps->OnStopped.Add(this, [&] {
    ++stopped;
    // Destroys the object from inside its own system's notice, so ps must not be used after that.
    runtime.Destroy(object);
  });

  runtime.Frame(0.1);
  ASSERT_EQ(ps->ParticleCount(), 3u);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  // The particles are now about 0.7 s old, short of their 1 second. The next step takes them to
  // 1.3 s, and the last one dying brings the notice.
  runtime.Frame(0.6);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_EQ(stopped, 0);
  runtime.Frame(0.6);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(runtime.ObjectCount(), 0u);
  // One more frame shows that the notice is not repeated.
  runtime.Frame(0.6);
  EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleSystemTest, StopWithClearEndsAtOnce) {
  ParticleSystemDef def;
  def.bursts = {{0.0f, 4}};
  ParticleSystem* ps = Make(def);
  int stopped = 0;
  ps->OnStopped.Add(this, [&] { ++stopped; });
  runtime.Frame(0.1);
  ps->Stop(true);
  // Clearing removes the particles at once, so the system is dead before the next frame; the
  // notice is counted after that frame.
  EXPECT_FALSE(ps->IsAlive());
  runtime.Frame(0.1);
  EXPECT_EQ(stopped, 1);
}

std::vector<Particle> RunSeeded(std::uint64_t seed) {
  Runtime runtime;
  // Seeding comes before the system exists, so whatever it draws comes from the seeded sequence.
  runtime.GetRandom().Seed(seed);
  ParticleSystemDef def;
  def.rateOverTime = 30.0f;
  def.spreadDegrees = 180.0f;
  def.speedMin = 1.0f;
  def.speedMax = 4.0f;
  def.shapeRadius = 0.5f;
  def.sizeMin = 0.1f;
  def.sizeMax = 0.3f;
  ParticleSystem* ps = runtime.CreateObject("effect")->AddComponent<ParticleSystem>(def);
  for (int i = 0; i < 20; ++i) runtime.Frame(1.0 / 60.0);
  // Returned by value, because the runtime and its system end with this function.
  return ps->Particles();
}

TEST(ParticleSystemSeeds, ASeededRunRepeatsParticleForParticle) {
  const auto a = RunSeeded(7);
  const auto b = RunSeeded(7);
  const auto c = RunSeeded(8);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].size, b[i].size);
  }
  // A different seed has to give a different start; otherwise the equal runs above would prove
  // nothing about seeding.
  EXPECT_NE(a[0].position, c[0].position);
}

TEST_F(ParticleSystemTest, ParticlesFlyInTheWorldTurnedWithTheEmitterAndUnderGravity) {
  ParticleSystemDef def;
  def.playOnEnable = false;
  def.speedMin = def.speedMax = 2.0f;
  def.direction = {0, 1, 0};
  def.gravity = {0, -10, 0};
  def.lifetimeMin = def.lifetimeMax = 5.0f;
  ParticleSystem* ps = Make(def);
  object->GetTransform().SetRotation(Quat::AngleAxis(90.0f, Vec3::Forward()));  // up turns to the left
  ps->Emit(1);
  // A quarter turn about the forward axis takes up (0, 1, 0) to (-1, 0, 0), so the speed of 2
  // shows as x = -2.
  EXPECT_NEAR(ps->Particles()[0].velocity.x, -2.0f, 1e-5f);

  for (int i = 0; i < 5; ++i) runtime.Frame(0.1);
  object->GetTransform().SetPosition({100, 0, 0});  // world space: the particle stays behind
  for (int i = 0; i < 5; ++i) runtime.Frame(0.1);
  const Particle& p = ps->Particles()[0];
  EXPECT_NEAR(p.velocity.y, -10.0f, 1e-4f);
  EXPECT_NEAR(p.position.x, -2.0f, 1e-4f);
  // Speeds after each step are -1, -2 and so on to -10, which add up to -55; times 0.1 s that is
  // -5.5. Moving before updating the velocity would give -4.5.
  EXPECT_NEAR(p.position.y, -5.5f, 1e-4f);  // velocity first, then position, each 0.1 s step
  EXPECT_FALSE(ps->IsPlaying()) << "Emit plays nothing";
}

TEST_F(ParticleSystemTest, SpreadStaysWithinItsAngle) {
  ParticleSystemDef def;
  def.playOnEnable = false;
  def.direction = {1, 0, 0};
  def.spreadDegrees = 30.0f;
  ParticleSystem* ps = Make(def);
  ps->Emit(200);
  float widest = 0.0f;
  for (const Particle& p : ps->Particles()) {
    // The emission direction is +x, so the angle of the velocity from that axis is the particle's
    // deviation in degrees.
    const float angle = std::atan2(p.velocity.y, p.velocity.x) / Quat::kDegToRad;
    widest = std::max(widest, std::fabs(angle));
  }
  EXPECT_LE(widest, 30.0f + 1e-3f);
  // The lower bound catches a spread that is far too narrow, which the upper bound alone would let
  // pass.
  EXPECT_GT(widest, 20.0f) << "and uses it";
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirLifeAndTheCapHolds) {
  ParticleSystemDef def;
  def.playOnEnable = false;
  def.speedMin = def.speedMax = 0.0f;
  def.lifetimeMin = def.lifetimeMax = 2.0f;
  def.sizeMin = def.sizeMax = 0.4f;
  // Both start colours are the same, so a choice between them cannot affect the result.
  def.startColor = def.startColorAlt = Color(1, 0, 0, 1);
  def.sizeOverLifetime = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  def.colorOverLifetime = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}};
  def.maxParticles = 4;
  ParticleSystem* ps = Make(def);
  ps->Emit(10);
  // Ten were asked for; the cap of 4 drops the rest.
  EXPECT_EQ(ps->ParticleCount(), 4u);
  runtime.Frame(1.0);
  const Particle& p = ps->Particles()[0];
  // One second of a 2 second life is the midpoint, so the curve gives 0.5 and 0.4 * 0.5 = 0.2.
  // Alpha is halfway from 1 to 0 in the same way.
  EXPECT_NEAR(p.size, 0.2f, 1e-5f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
  EXPECT_EQ(p.color.g, 0.0f);
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileThePauseFreezesTheOthers) {
  ParticleSystemDef def;
  def.rateOverTime = 10.0f;
  ParticleSystem* frozen = Make(def);
  // Changes just the second system, since the first was made from a copy.
  def.useUnscaledTime = true;
  ParticleSystem* menu = Make(def);
  runtime.GetTime().SetTimeScale(0.0f);
  runtime.Frame(0.5);
  EXPECT_EQ(frozen->ParticleCount(), 0u);
  // Half a second of real time at 10 per second gives 5, while the scaled system saw no time pass.
  EXPECT_EQ(menu->ParticleCount(), 5u);
}

}  // namespace
}  // namespace engine
