// Tests of tint cross-fades on real and scaled time.
#include "engine/anim/TintFader.h"

#include <gtest/gtest.h>

#include "FakeTint.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Steps the runtime by hand and reads the resulting tint back from a FakeTint on the same object.
// The first and last tests go through CrossFadeTint and then look up the TintFader found on the
// object, while the middle one adds the fader itself and calls FadeTo. The checks depend on the
// frames run before them, as the elapsed time adds up.
TEST(TintFader, FadesOverRealTimeWhileTheGameIsPaused) {
  Runtime runtime;
  GameObject* quote = runtime.CreateObject("quote");
  FakeTint* tint = quote->AddComponent<FakeTint>();
  runtime.GetTime().SetTimeScale(0.0f);

  CrossFadeTint(*quote, Color::Hex(0x000000, 0.0f), 0.0f);  // at once
  EXPECT_EQ(tint->GetTint(), Color(0, 0, 0, 0));
  CrossFadeTint(*quote, Color::Hex(0x000000, 1.0f), 0.1f);
  runtime.Frame(0.05);
  EXPECT_NEAR(tint->GetTint().a, 0.5f, 1e-5f);
  // 0.05 + 0.06 = 0.11 s overshoots the 0.1 s fade, so the alpha has to stop at exactly 1.
  runtime.Frame(0.06);
  EXPECT_EQ(tint->GetTint(), Color(0, 0, 0, 1)) << "ends exactly on the target";
  EXPECT_FALSE(quote->GetComponent<TintFader>()->IsFading());
  EXPECT_EQ(quote->GetComponents<TintFader>().size(), 1u) << "one fader serves every fade";
}

TEST(TintFader, ScaledFadeWaitsForTheGameAndANewFadeStartsWhereTheTintIs) {
  Runtime runtime;
  GameObject* text = runtime.CreateObject("text");
  FakeTint* tint = text->AddComponent<FakeTint>(Color(1, 1, 1, 0));
  TintFader* fader = text->AddComponent<TintFader>();
  fader->FadeTo(Color(1, 1, 1, 1), 1.0f, AnimationTimeMode::SCALED);
  runtime.GetTime().SetTimeScale(0.0f);
  runtime.Frame(0.5);
  EXPECT_EQ(tint->GetTint().a, 0.0f);
  runtime.GetTime().SetTimeScale(1.0f);
  runtime.Frame(0.25);
  EXPECT_NEAR(tint->GetTint().a, 0.25f, 1e-5f);

  // Starts from alpha 0.25, so half way it is 0.125; starting from the old target would give 0.5.
  fader->FadeTo(Color(1, 1, 1, 0), 0.5f);
  runtime.Frame(0.25);
  EXPECT_NEAR(tint->GetTint().a, 0.125f, 1e-5f);
}

TEST(TintFader, NothingToTintDoesNothing) {
  Runtime runtime;
  GameObject* bare = runtime.CreateObject("bare");
  CrossFadeTint(*bare, Color::Black(), 1.0f);
  runtime.Frame(0.5);
  EXPECT_FALSE(bare->GetComponent<TintFader>()->IsFading());
}

}  // namespace
}  // namespace engine
