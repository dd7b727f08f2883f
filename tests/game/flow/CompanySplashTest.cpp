// CompanySplash tests: the logo sequence plays as a video clip and draws its mark and name.
#include "game/flow/CompanySplash.h"

#include <gtest/gtest.h>

#include "engine/render/VideoPlayer.h"
#include "tests/engine/render/RenderFixture.h"

namespace game {
namespace {

class CompanySplashTest : public engine::testing::RenderFixture {};

TEST_F(CompanySplashTest, AnimatesOverAboutThreeSeconds) {
  auto* player = runtime.CreateObject("Video")->AddComponent<engine::VideoPlayer>();
  const engine::VideoClip clip = CompanySplash::Clip();
  ASSERT_TRUE(clip.Valid());
  EXPECT_NEAR(clip.duration, 3.0f, 0.5f);
  player->SetClip(clip);
  player->Play();
  auto brightPixels = [this] {
    const engine::RgbPicture p = Draw();
    int n = 0;
    for (int y = 0; y < p.h; y += 2) {
      for (int x = 0; x < p.w; x += 2) n += p.At(x, y).r > 200 ? 1 : 0;
    }
    return n;
  };
  const int atStart = brightPixels();
  player->SetTime(2.4);
  const int whole = brightPixels();
  EXPECT_GT(whole, atStart + 100);  // mark and name drawn by now
}

}  // namespace
}  // namespace game
