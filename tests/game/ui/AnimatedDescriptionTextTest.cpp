// Tests of the help screen's flip-book: the first turn, the pace and the wrap.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/ui/UIImage.h"
#include "game/art/ArtLibrary.h"
#include "game/ui/AnimatedDescriptionText.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 100.0;

TEST(AnimatedDescriptionText, ShowsPictureOneFirstAfterATenthAndWrapsToPictureZero) {
  engine::Runtime runtime;
  ArtLibrary art;
  engine::GameObject* object = runtime.CreateObject("FlipBook");
  auto* book = object->AddComponent<AnimatedDescriptionText>();
  auto* drag = runtime.CreateObject("Drag", object)->AddComponent<engine::UIImage>();
  auto* tap = runtime.CreateObject("Tap", object)->AddComponent<engine::UIImage>();
  for (int i = 0; i < 3; ++i) {
    book->dragFrames.push_back(art.Find(ArtLibrary::kHandDragFrames[static_cast<std::size_t>(i)]));
    book->tapFrames.push_back(art.Find(ArtLibrary::kHandTapFrames[static_cast<std::size_t>(i)]));
  }
  book->dragImageHolder = drag;
  book->tapImageHolder = tap;
  book->frameRate = 0.25f;
  // Paused: the pictures turn all the same.
  runtime.GetTime().SetTimeScale(0.0f);

  auto shows = [&](int index) {
    return book->currentImage == index && drag->GetSprite() == book->dragFrames[static_cast<std::size_t>(index)] &&
           tap->GetSprite() == book->tapFrames[static_cast<std::size_t>(index)];
  };
  auto run = [&](double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) runtime.Frame(kFrame);
  };
  run(0.09);
  EXPECT_TRUE(shows(0));
  run(0.02);  // 0.11 s
  EXPECT_TRUE(shows(1));
  run(0.22);  // 0.33 s
  EXPECT_TRUE(shows(1));
  run(0.04);  // 0.37 s
  EXPECT_TRUE(shows(2));
  run(0.25);  // 0.62 s: past the last picture, back to the first
  EXPECT_TRUE(shows(0));
  run(0.25);
  EXPECT_TRUE(shows(1));
}

}  // namespace
}  // namespace game
