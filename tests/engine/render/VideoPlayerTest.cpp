// VideoPlayer tests: playback on unscaled time, one end notification, painting only while shown.
#include "engine/render/VideoPlayer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine {
namespace {

using testing::Near;
using testing::RenderFixture;

// Runs a one-second clip through runtime frames and checks the clock, the end event and the
// pixels. The clip paints the whole view red and notes the time it was given, so a red pixel means
// the player painted and the clear colour means it did not.
class VideoPlayerTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    player = runtime.CreateObject("Video")->AddComponent<VideoPlayer>();
    player->SetClip({"red", 1.0f, [this](Painter& p, float t) {
                       lastTime = t;
                       p.FillRect({0, 0, p.ViewSize().x, p.ViewSize().y}, Color::Hex(0xFF0000));
                     }});
    player->OnEnded.Add(this, [this] { ++ended; });
  }
  VideoPlayer* player = nullptr;
  // Negative until the clip is first painted, a time the playback itself does not reach.
  float lastTime = -1.0f;
  int ended = 0;
};

TEST_F(VideoPlayerTest, PlaysOnUnscaledTimeAndTellsTheEndOnce) {
  runtime.GetTime().SetTimeScale(0.0f);  // a paused game does not freeze the video
  runtime.Frame(0.1);
  EXPECT_TRUE(Near(Draw().At(10, 10), Rgb(kClear)));  // not playing: nothing painted
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  for (int i = 0; i < 5; ++i) runtime.Frame(0.1);
  EXPECT_NEAR(player->Time(), 0.5, 1e-6);
  // Read before the next Draw call, so the frames themselves must have run the paint function.
  EXPECT_NEAR(lastTime, 0.5f, 1e-5f);
  EXPECT_TRUE(Near(Draw().At(10, 10), {255, 0, 0}));
  // Eight more frames bring the total to 1.3 seconds, past the one-second end, so a repeated
  // notification would show in the count.
  for (int i = 0; i < 8; ++i) runtime.Frame(0.1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(Near(Draw().At(10, 10), Rgb(kClear)));

  player->SetHoldLastFrame(true);
  player->Play();  // starts over
  for (int i = 0; i < 12; ++i) runtime.Frame(0.1);
  // The count carries on from the first playback, so 2 means one more end. Holding keeps the red
  // picture until Stop.
  EXPECT_EQ(ended, 2);
  EXPECT_TRUE(Near(Draw().At(10, 10), {255, 0, 0}));
  player->Stop();
  EXPECT_EQ(player->Time(), 0.0);
  EXPECT_TRUE(Near(Draw().At(10, 10), Rgb(kClear)));
}

TEST_F(VideoPlayerTest, DisabledPlayerLeavesThePaintLayers) {
  player->Play();
  EXPECT_TRUE(render->HasPaintLayer(player));
  // Deactivating stops playback and removes the layer, but it is not an end: the count stays 0.
  player->GetGameObject().SetActive(false);
  EXPECT_FALSE(render->HasPaintLayer(player));
  EXPECT_FALSE(player->IsPlaying());
  runtime.Destroy(&player->GetGameObject());
  runtime.Frame(0.1);
  EXPECT_FALSE(render->HasPaintLayer(player));
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace engine
