// Tests of the background: layer speeds on request, the bounded scroll, the sideways shift and the arrow keys.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "game/flow/BackgroundMetaInfo.h"
#include "game/flow/BackgroundParallaxScript.h"
#include "game/flow/BackgroundScript.h"
#include "game/flow/ParallaxManagerScript.h"
#include "tests/game/flow/FieldFixture.h"

namespace game {
namespace {

using LAYER = BackgroundMetaInfo::LAYER;
using DIRECTION = BackgroundMetaInfo::DIRECTION;

// Runs the background in the fixture's runtime on one object whose layers are child objects, each
// with its own direction and speed factor. Tests add layers before the first frame, because the
// script begins answering speed requests only once it has started, then step frames and read
// positions back. Scrolling moves the layers locally, while the sideways script moves the whole
// object with the hero and the key script only sets the scroll speed.
class BackgroundTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    backgroundObject = MakeObject("Background", {0.0f, 2.0f, 5.0f});
    background = backgroundObject->AddComponent<BackgroundScript>();
  }
  BackgroundMetaInfo* AddLayer(LAYER layer, DIRECTION direction, float moveSpeed, engine::Vec3 at = {}) {
    engine::GameObject* object = runtime->CreateObject("Layer", backgroundObject);
    object->GetTransform().SetLocalPosition(at);
    auto* meta = object->AddComponent<BackgroundMetaInfo>();
    meta->layer = layer;
    meta->direction = direction;
    meta->moveSpeed = moveSpeed;
    // The layer has to be entered in this list by hand as well as parented. The list's order
    // matters: of two layers with the same value, the earlier one answers a speed request.
    background->bgMetaInfos.emplace_back(meta);
    return meta;
  }
  void Seconds(int frames, double dt) {
    // The time that passes is frames times dt, so 5 frames of 0.05 make a quarter second. The
    // round step keeps the expected distances easy to work out.
    for (int i = 0; i < frames; ++i) runtime->Frame(dt);
  }

  engine::GameObject* backgroundObject = nullptr;
  BackgroundScript* background = nullptr;
};

TEST_F(BackgroundTest, AnswersTheFirstMatchingLayersSpeedOnceStarted) {
  AddLayer(LAYER::MIDGROUND, DIRECTION::LEFT, 0.5f);
  AddLayer(LAYER::MIDGROUND, DIRECTION::LEFT, 0.9f);
  AddLayer(LAYER::FOREGROUND, DIRECTION::LEFT, 1.5f);
  // Serves purely as the question: it belongs to no object, and its layer is the one field set
  // before each request.
  BackgroundMetaInfo asked;
  EXPECT_FALSE(background->OnGetBGMoveSpeed.HasHandlers());
  Frames();

  ASSERT_TRUE(background->OnGetBGMoveSpeed.HasHandlers());
  asked.layer = LAYER::MIDGROUND;
  EXPECT_FLOAT_EQ(background->OnGetBGMoveSpeed.Raise(asked), 0.5f);
  asked.layer = LAYER::FOREGROUND;
  EXPECT_FLOAT_EQ(background->OnGetBGMoveSpeed.Raise(asked), 1.5f);
  // No layer of this kind was added, and the answer is then 0 rather than some other layer's
  // speed.
  asked.layer = LAYER::NOISE;
  EXPECT_FLOAT_EQ(background->OnGetBGMoveSpeed.Raise(asked), 0.0f);
}

TEST_F(BackgroundTest, ScrollsEachLayerAlongItsDirectionUpToTheLimit) {
  background->scrollLimit = 1.0f;
  BackgroundMetaInfo* left = AddLayer(LAYER::MIDGROUND, DIRECTION::LEFT, 0.5f, {0.0f, 0.0f, 4.0f});
  BackgroundMetaInfo* up = AddLayer(LAYER::FOREGROUND, DIRECTION::UP, 1.0f, {0.0f, 0.0f, 2.0f});
  BackgroundMetaInfo* still = AddLayer(LAYER::FARTHEST, DIRECTION::NONE, 1.0f, {0.0f, 0.0f, 8.0f});
  Frames();  // starts with no speed: nothing moves
  background->SetSpeed(2.0f);

  Seconds(5, 0.05);  // a quarter second: half a unit at speed 2 for a layer of 0.5
  // The distance is scroll speed times layer speed times time: 2 * 0.5 * 0.25 = 0.25 to the left,
  // and 2 * 1 * 0.25 = 0.5 upwards. A layer without a direction stays put whatever its speed.
  EXPECT_NEAR(left->GetTransform().LocalPosition().x, -0.25f, 1e-5f);
  EXPECT_NEAR(up->GetTransform().LocalPosition().y, 0.5f, 1e-5f);
  EXPECT_EQ(still->GetTransform().LocalPosition(), engine::Vec3(0.0f, 0.0f, 8.0f));

  // After 2.25 seconds in all, the unbounded distances would be 2.25 and 4.5, so both layers end
  // at the limit of 1.
  Seconds(40, 0.05);
  EXPECT_NEAR(left->GetTransform().LocalPosition().x, -1.0f, 1e-5f);
  EXPECT_NEAR(up->GetTransform().LocalPosition().y, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(up->GetTransform().LocalPosition().z, 2.0f);

  // The time spent at the limit must not add up. If the distance had run on to 4.5, half a unit
  // back would still leave the layer at 1 instead of 0.5.
  background->SetSpeed(-2.0f);
  Seconds(5, 0.05);
  EXPECT_NEAR(up->GetTransform().LocalPosition().y, 0.5f, 1e-5f) << "back from the limit at once";
}

TEST(BackgroundParallaxShiftTest, SidewaysShiftFollowsTheFormula) {
  // The four points lie on the line (x - 5.3) / 10.6: the right end gives 0, the middle -0.5 and
  // the left end -1.
  EXPECT_NEAR(BackgroundParallaxScript::SidewaysX(5.3f), 0.0f, 1e-6f);
  EXPECT_NEAR(BackgroundParallaxScript::SidewaysX(0.0f), -0.5f, 1e-6f);
  EXPECT_NEAR(BackgroundParallaxScript::SidewaysX(-5.3f), -1.0f, 1e-6f);
  EXPECT_NEAR(BackgroundParallaxScript::SidewaysX(2.65f), -0.25f, 1e-6f);
}

TEST_F(BackgroundTest, ShiftsSidewaysWithTheHeroKeepingHeightAndDepth) {
  auto* sideways = backgroundObject->AddComponent<BackgroundParallaxScript>();
  sideways->backgroundScript = background;
  Frames();
  EXPECT_FLOAT_EQ(backgroundObject->GetTransform().Position().x, 0.0f) << "no hero: unchanged";

  // At x 5.3 the shift is 0, so the background stays where it was. Moving the hero to x 0 then
  // gives -0.5, and the hero's height has no effect on the background's.
  engine::GameObject* hero = MakeObject("Hero", {5.3f, -7.0f, 0.0f});
  playManager->SetCurrentHero(hero);  // no run needed
  Frames();
  EXPECT_EQ(backgroundObject->GetTransform().Position(), engine::Vec3(0.0f, 2.0f, 5.0f));
  hero->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
  Frames();
  EXPECT_EQ(backgroundObject->GetTransform().Position(), engine::Vec3(-0.5f, 2.0f, 5.0f));
}

TEST_F(BackgroundTest, ArrowKeysSetTheScrollSpeed) {
  engine::Input input(*runtime);
  auto* keys = backgroundObject->AddComponent<ParallaxManagerScript>();
  keys->parallax = background;
  keys->speed = 3.0f;
  // Pushed events wait in the input's queue, so each key change needs a frame before the speed is
  // read.
  auto key = [&](const char* name, bool released) {
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::KEY;
    event.key = name;
    event.released = released;
    input.Push(event);
  };

  key("Left", false);
  Frames();
  EXPECT_FLOAT_EQ(background->Speed(), 3.0f);
  key("Right", false);
  Frames();
  EXPECT_FLOAT_EQ(background->Speed(), 3.0f) << "left wins while both are held";
  // The right key is still held from before, so releasing the left one turns the speed to -3 and
  // not to 0.
  key("Left", true);
  Frames();
  EXPECT_FLOAT_EQ(background->Speed(), -3.0f);
  key("Right", true);
  Frames();
  EXPECT_FLOAT_EQ(background->Speed(), 0.0f);
}

}  // namespace
}  // namespace game
