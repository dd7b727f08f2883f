// Tests of the environment overlay: both slides, and the spikes' tap tags in a run, the tutorial and the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/MyConstants.h"
#include "game/flow/EnvironmentScript.h"
#include "game/flow/PlayScreenCameraScript.h"
#include "tests/game/flow/FieldFixture.h"

namespace game {
namespace {

// Tests the overlay in two steps: first the two slide formulas on plain numbers, then the
// component over frames with four bare objects as spikes. What the component does depends on the
// fixture's state: a started run, a simulated hero for the tutorial, or neither for the title. The
// two tags here tell whether a tap on the spikes counts as a play touch or an interface tap, and
// tests set the opposite one first where a switch must show.
const std::string kIgnore = MyConstants::TAG_UI_TAP_IGNORE;
const std::string kConsidered = MyConstants::TAG_UI_TAP_CONSIDERED;

TEST(EnvironmentSlideTest, ClampedSlideRunsFromTheUpperToTheLowerLimitOverTheField) {
  struct Case {
    float heroY, low, high, overlayY;
  };
  // The hero's range from 12 down to -12 maps onto the range from low to high: at 6 a quarter is
  // covered, so -4 + 0.25 * 8 = -2. Crossed limits do not reverse the slide, which would give 0 at
  // mid-field; the result is held at the first limit.
  for (const Case c : {
           Case{12.0f, -4.0f, 4.0f, -4.0f},   // top of the field: the first limit
           Case{-12.0f, -4.0f, 4.0f, 4.0f},   // bottom: the second
           Case{0.0f, -4.0f, 4.0f, 0.0f},
           Case{6.0f, -4.0f, 4.0f, -2.0f},    // a third of a unit per unit
           Case{20.0f, -4.0f, 4.0f, -4.0f},   // above the field: clamped
           Case{-30.0f, -4.0f, 4.0f, 4.0f},
           Case{12.0f, 2.0f, 10.0f, 2.0f},
           Case{0.0f, 4.0f, -4.0f, 4.0f},     // crossed limits: the first wins
       }) {
    EXPECT_FLOAT_EQ(EnvironmentScript::ClampedOverlayY(c.heroY, c.low, c.high), c.overlayY)
        << "hero " << c.heroY << " limits " << c.low << ", " << c.high;
  }
}

TEST(EnvironmentSlideTest, ScreenSlideUsesWholePixelsPerUnit) {
  struct Case {
    float heroY;
    int screenHeight;
    float overlayY;
  };
  // The overlay stands at (12 - heroY) times the whole pixels per unit. For 1000 pixels that is 12
  // * 41 = 492 at mid-field and 24 * 41 = 984 at the bottom, 16 short of the full height because
  // the fraction was cut off.
  for (const Case c : {
           Case{0.0f, 1920, 960.0f},    // q = -80
           Case{12.0f, 1920, 0.0f},
           Case{-12.0f, 1920, 1920.0f},
           Case{20.0f, 1920, 0.0f},     // clamped at 0
           Case{-20.0f, 1920, 1920.0f}, // and at the screen's height
           Case{0.0f, 1000, 492.0f},    // 1000 / 24 truncates to 41
           Case{-12.0f, 1000, 984.0f},
       }) {
    EXPECT_FLOAT_EQ(EnvironmentScript::ScreenOverlayY(c.heroY, c.screenHeight), c.overlayY)
        << "hero " << c.heroY << " screen " << c.screenHeight;
  }
}

class EnvironmentTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    // No slide expected below ends at a height of 0.5, so that value means the overlay was not
    // moved. The odd x and depth show that a slide changes the height alone.
    overlay = MakeObject("Environment", {1.0f, 0.5f, 3.0f});
    environment = overlay->AddComponent<EnvironmentScript>();
    // The order of the names is relied on by index, here and in the tests: spikes[2] is the top
    // one.
    for (const char* name : {"LeftSpikes", "RightSpikes", "TopSpikes", "BottomSpikes"}) {
      spikes.push_back(MakeObject(name, {}));
    }
    environment->leftSpikes = spikes[0];
    environment->rightSpikes = spikes[1];
    environment->topSpikes = spikes[2];
    environment->bottomSpikes = spikes[3];
  }
  void TagAll(const std::string& tag) {
    for (engine::GameObject* s : spikes) s->SetTag(tag);
  }
  void ExpectAllTagged(const std::string& tag) {
    for (const engine::GameObject* s : spikes) EXPECT_EQ(s->Tag(), tag) << s->Name();
  }
  engine::Vec3 OverlayAt() const { return overlay->GetTransform().Position(); }

  engine::GameObject* overlay = nullptr;
  EnvironmentScript* environment = nullptr;
  std::vector<engine::GameObject*> spikes;
};

TEST_F(EnvironmentTest, DuringARunSpikeTapsArePlayTouchesAndTheOverlaySlides) {
  TagAll(kConsidered);
  StartRun({0.0f, 6.0f, 0.0f});
  Frames();
  ExpectAllTagged(kIgnore);
  EXPECT_FLOAT_EQ(OverlayAt().y, -2.0f);
  EXPECT_FLOAT_EQ(OverlayAt().x, 1.0f);
  EXPECT_FLOAT_EQ(OverlayAt().z, 3.0f);

  // The screen slide reads the camera's view height.
  MakeCamera(8.0f, 9.0f / 16.0f)->SetViewSize({540.0f, 1000.0f});
  // Switches to the screen slide. With a view 1000 pixels high and the hero at 0, the overlay goes
  // to 12 * 41 = 492.
  environment->moveByCameraOverlayClamped = false;
  playManager->CurrentHero()->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  Frames();
  EXPECT_FLOAT_EQ(OverlayAt().y, 492.0f);
}

TEST_F(EnvironmentTest, DoNotMoveHoldsTheOverlayButStillSwitchesTheTags) {
  environment->doNotMove = true;
  // At this hero height the clamped slide would put the overlay at 4.
  StartRun({0.0f, -12.0f, 0.0f});
  Frames();
  EXPECT_FLOAT_EQ(OverlayAt().y, 0.5f);
  ExpectAllTagged(kIgnore);
}

TEST_F(EnvironmentTest, OnlyTheTopSpikesTagIsTested) {
  TagAll(kConsidered);
  // The top spikes' tag stands for all four: when it already matches, the others are not touched.
  // Code that retags spikes therefore has to keep the four in step.
  spikes[2]->SetTag(kIgnore);
  StartRun({0.0f, 0.0f, 0.0f});
  Frames();
  EXPECT_EQ(spikes[0]->Tag(), kConsidered) << "the top spikes already carried the tag";
}

TEST_F(EnvironmentTest, InTheTutorialTheUnclampedSlideMakesSpikeTapsInterfaceTaps) {
  TagAll(kIgnore);
  environment->moveByCameraOverlayClamped = false;
  environment->doNotMove = true;  // consulted only during a run
  MakeCamera(8.0f, 9.0f / 16.0f)->SetViewSize({1080.0f, 1920.0f});
  // A simulated hero without a started run is what makes this the tutorial. The screen slide gives
  // 12 * 80 = 960 for the view of 1920 pixels.
  MakeSimulatedHero({0.0f, 0.0f, 0.0f});
  Frames();
  ExpectAllTagged(kConsidered);
  EXPECT_FLOAT_EQ(OverlayAt().y, 960.0f);
}

TEST_F(EnvironmentTest, InTheTutorialTheClampedSlideLeavesTheTags) {
  TagAll(kIgnore);
  MakeSimulatedHero({0.0f, -12.0f, 0.0f});
  Frames();
  ExpectAllTagged(kIgnore);
  EXPECT_FLOAT_EQ(OverlayAt().y, 4.0f);
}

TEST_F(EnvironmentTest, WhenTheTutorialHeroGoesTheOverlayIsPutBackWhereItWas) {
  // One frame passes with the overlay at rest before the hero appears, and that height of 0.5 is
  // the one it must return to.
  Frames();
  engine::GameObject* hero = MakeSimulatedHero({0.0f, -12.0f, 0.0f});
  Frames(2);
  ASSERT_FLOAT_EQ(OverlayAt().y, 4.0f);
  // The finder holds a reference to the object rather than a bare pointer, so after this it no
  // longer yields a hero.
  runtime->Destroy(hero);
  Frames(2);
  EXPECT_FLOAT_EQ(OverlayAt().y, 0.5f) << "the ready screen's backdrop as it was before the tutorial";
  EXPECT_FLOAT_EQ(OverlayAt().x, 1.0f);

  // A run started after the tutorial slides from there as usual.
  MakeSimulatedHero({0.0f, 12.0f, 0.0f});
  Frames();
  // Ends the tutorial by clearing the finder while its hero object still exists. The run's hero at
  // 6 must then give -2, whatever height the tutorial left behind.
  PlayScreenCameraScript::SetSimulatedHeroFinder({});
  StartRun({0.0f, 6.0f, 0.0f});
  Frames();
  EXPECT_FLOAT_EQ(OverlayAt().y, -2.0f);
}

TEST_F(EnvironmentTest, OnTheTitleTheOverlayStaysAndTheTagsAreLeft) {
  TagAll(kConsidered);
  // With a run in progress this hero would pull the overlay to 4, so a current hero alone is not
  // enough to start the slide.
  playManager->SetCurrentHero(MakeObject("Hero", {0.0f, -12.0f, 0.0f}));  // no game started
  Frames(3);
  ExpectAllTagged(kConsidered);
  EXPECT_FLOAT_EQ(OverlayAt().y, 0.5f);
}

}  // namespace
}  // namespace game
