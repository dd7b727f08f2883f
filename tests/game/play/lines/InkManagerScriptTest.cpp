// Tests of the ink bar: the fill follows OnInkUpdate from the bar's start.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/ui/UIImage.h"
#include "game/play/lines/InkManagerScript.h"

namespace game {
namespace {

TEST(InkBar, FillFollowsTheLevelFromTheStart) {
  engine::Runtime runtime;
  engine::GameObject* bar = runtime.CreateObject("InkBar");
  auto* ink = bar->AddComponent<InkManagerScript>();
  auto* fill = runtime.CreateObject("Fill", bar)->AddComponent<engine::UIImage>();
  ink->fillImage = fill;
  EXPECT_FALSE(ink->OnInkUpdate.HasHandlers());  // listens from its start
  runtime.Frame(0.02);
  ASSERT_TRUE(ink->OnInkUpdate.HasHandlers());
  ink->OnInkUpdate.Raise(0.35f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.35f);

  ink->fillImage = nullptr;
  ink->OnInkUpdate.Raise(0.8f);  // no image, nothing to fill
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.35f);
}

}  // namespace
}  // namespace game
