// Tests of the attraction affector: particles reach it, and only registered systems follow it.
#include "engine/particles/ParticleAttractor.h"

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Places an attractor at (6, 2, 0) and watches what it does to the particles of systems near the
// origin. The tests create a ParticleSystem, hand it to Register, run frames on the shared runtime
// and read the particles back. Between them they cover arrival with and without absorption, the
// enabled switch, and registrations that end by Unregister or by destruction of the system.
class ParticleAttractorTest : public ::testing::Test {
 protected:
  ParticleAttractorTest() {
    GameObject* target = runtime.CreateObject("gauge entry");
    target->GetTransform().SetPosition({6, 2, 0});
    attractor = target->AddComponent<ParticleAttractor>();
  }

  // A still particle at the origin, from a system that emits nothing by itself.
  ParticleSystem* StillParticle() {
    ParticleSystemDef def;
    def.playOnEnable = false;
    // With no speed of its own the particle moves just when something pulls it, and a 100 second
    // life outlasts the frames run here.
    def.speedMin = def.speedMax = 0.0f;
    def.lifetimeMin = def.lifetimeMax = 100.0f;
    ParticleSystem* ps = runtime.CreateObject("still")->AddComponent<ParticleSystem>(def);
    ps->Emit(1);
    return ps;
  }

  // Members are initialised before the constructor body runs, so the runtime is ready when the
  // body creates the target in it.
  Runtime runtime;
  ParticleAttractor* attractor = nullptr;
};

TEST_F(ParticleAttractorTest, ABurstFliesToTheAttractorAndIsAbsorbed) {
  ParticleSystemDef def;
  def.duration = 0.1f;
  def.rateOverTime = 0.0f;
  // With a rate of 0 these 20 particles are the whole emission.
  def.bursts = {{0.0f, 20}};
  def.spreadDegrees = 180.0f;
  def.speedMin = def.speedMax = 3.0f;
  def.lifetimeMin = def.lifetimeMax = 10.0f;  // only arriving can end them in time
  ParticleSystem* burst = runtime.CreateObject("diamond burst")->AddComponent<ParticleSystem>(def);
  int stopped = 0;
  burst->OnStopped.Add(this, [&] { ++stopped; });
  runtime.Frame(1.0 / 60.0);
  ASSERT_EQ(burst->ParticleCount(), 20u);
  attractor->Register(burst);

  double seconds = 0.0;
  // The limit of 4 seconds is well below the 10 second lifetime, so an empty system means the
  // particles were absorbed and did not die of age.
  while (burst->ParticleCount() > 0 && seconds < 4.0) {
    runtime.Frame(1.0 / 60.0);
    seconds += 1.0 / 60.0;
  }
  EXPECT_EQ(burst->ParticleCount(), 0u) << "every particle arrived within " << seconds << " s";
  EXPECT_FALSE(burst->IsAlive());
  runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleAttractorTest, OnlyPullsRegisteredSystemsWhileEnabled) {
  ParticleSystem* registered = StillParticle();
  ParticleSystem* other = StillParticle();
  attractor->Register(registered);
  // The system stays registered while the attractor is disabled; it is just not pulled during
  // these 0.5 seconds.
  attractor->SetEnabled(false);
  for (int i = 0; i < 10; ++i) runtime.Frame(0.05);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(registered->Particles()[0].position, (Vec3{0, 0, 0}));

  attractor->SetEnabled(true);
  for (int i = 0; i < 10; ++i) runtime.Frame(0.05);
  const Vec3 moved = registered->Particles()[0].position;
  EXPECT_GT(moved.x, 0.5f);
  // The straight line from the origin to (6, 2) has y / x = 0.333.
  EXPECT_NEAR(moved.y / moved.x, 2.0f / 6.0f, 0.05f) << "straight at the attractor";
  EXPECT_EQ(other->Particles()[0].position, (Vec3{0, 0, 0}));

  attractor->Unregister(registered);
  // Unregistering does not stop the particle: it keeps this velocity and flies on.
  const Vec3 velocity = registered->Particles()[0].velocity;
  runtime.Frame(0.05);
  EXPECT_EQ(registered->Particles()[0].velocity, velocity) << "no longer steered";
}

TEST_F(ParticleAttractorTest, RegistrationsAreSingleAndDropDestroyedSystems) {
  ParticleSystem* ps = StillParticle();
  attractor->Register(ps);
  attractor->Register(ps);
  EXPECT_EQ(attractor->RegisteredCount(), 1u);
  EXPECT_TRUE(attractor->IsRegistered(ps));
  // No Unregister is called: the attractor has to drop the destroyed system by itself.
  runtime.Destroy(&ps->GetGameObject());
  runtime.Frame(0.05);
  EXPECT_EQ(attractor->RegisteredCount(), 0u);
}

TEST_F(ParticleAttractorTest, WithoutAbsorbingParticlesGatherOnTheAttractor) {
  ParticleAttractorDef def = attractor->Def();
  def.absorbOnArrival = false;
  attractor->SetDef(def);
  ParticleSystem* ps = StillParticle();
  attractor->Register(ps);
  for (int i = 0; i < 120; ++i) runtime.Frame(1.0 / 60.0);
  ASSERT_EQ(ps->ParticleCount(), 1u);
  // After 2 seconds the particle is exactly on the attractor, neither circling it nor past it.
  EXPECT_EQ(ps->Particles()[0].position, (Vec3{6, 2, 0}));
}

}  // namespace
}  // namespace engine
