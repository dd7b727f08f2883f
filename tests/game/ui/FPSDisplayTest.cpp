// Tests of the frame-time overlay: smoothing on unscaled time, the text, and F3.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "game/ui/FPSDisplay.h"

namespace game {
namespace {

TEST(FPSDisplay, FollowsTheUnscaledFrameTimeAndF3ShowsAndHidesIt) {
  engine::Runtime runtime;
  engine::Input input(runtime);
  auto* display = runtime.CreateObject("FPS")->AddComponent<FPSDisplay>();
  runtime.GetTime().SetTimeScale(0.0f);  // paused: the frames still take their time
  runtime.Frame(1.0 / 60.0);
  EXPECT_NEAR(display->deltaTime, 0.1f / 60.0f, 1e-6f);  // a tenth of the way from 0
  for (int i = 0; i < 200; ++i) runtime.Frame(1.0 / 60.0);
  EXPECT_NEAR(display->deltaTime, 1.0f / 60.0f, 1e-5f);
  EXPECT_EQ(FPSDisplay::Format(1.0f / 60.0f), "16.7 ms (60 fps)");
  EXPECT_EQ(FPSDisplay::Format(0.0333f), "33.3 ms (30 fps)");

  EXPECT_FALSE(display->Shown());
  for (bool expected : {true, false}) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::KEY;
    e.key = FPSDisplay::kToggleKey;
    input.Push(e);
    e.released = true;
    input.Push(e);
    runtime.Frame(1.0 / 60.0);
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(display->Shown(), expected);
  }
}

}  // namespace
}  // namespace game
