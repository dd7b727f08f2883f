// Tests of the general helpers: camera lookup, screen extent, enumeration walk, vector conversions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyUtils.h"
#include "game/core/MyVectorDimensionConverter.h"
#include "game/core/ScreenInfo.h"

namespace game {
namespace {

// Checks the static helpers against hand-worked values, building a fresh runtime wherever a test
// needs cameras or an animator. The enumeration has values out of order, one of them negative, and
// the specialisation after it gives the enumeration walk its list. The secondary camera source is
// kept by MyUtils rather than by a runtime, so the lookup test clears it before its first
// question.
enum class SCATTERED : std::int32_t { HIGH = 7, LOW = -2, MIDDLE = 3 };

}  // namespace

// Stands outside the unnamed namespace because a specialisation has to be declared in a namespace
// enclosing its primary template. The list runs 7, -2, 3, so a walk that merely copied it would
// fail the ascending-order test.
template <>
struct MyEnumValueList<SCATTERED> {
  static constexpr std::array values{SCATTERED::HIGH, SCATTERED::LOW, SCATTERED::MIDDLE};
};

namespace {

TEST(ScreenExtent, FromAnOrthographicCamera) {
  engine::Runtime runtime;
  auto* camera = runtime.CreateObject("Camera")->AddComponent<engine::Camera>();
  // The orthographic size is half the height: 5 gives a height of 10, and the aspect of 0.5 a
  // width of 5. The bounds lie half of each to either side of zero.
  camera->SetOrthographicSize(5.0f);
  camera->SetAspect(0.5f);
  const ScreenInfo info = MyUtils::GetScreenInfo(camera);
  EXPECT_FLOAT_EQ(info.ScreenHeight(), 10.0f);
  EXPECT_FLOAT_EQ(info.ScreenWidth(), 5.0f);
  EXPECT_FLOAT_EQ(info.MinX(), -2.5f);
  EXPECT_FLOAT_EQ(info.MaxX(), 2.5f);
  EXPECT_FLOAT_EQ(info.MinY(), -5.0f);
  EXPECT_FLOAT_EQ(info.MaxY(), 5.0f);
  EXPECT_EQ(info.WorldWidth(), 0.0f);
  EXPECT_EQ(info.WorldHeight(), 0.0f);

  EXPECT_EQ(MyUtils::GetScreenInfo(nullptr).ScreenHeight(), 0.0f);
}

TEST(ScreenExtent, OnlyTheSizeSettersMoveTheBounds) {
  ScreenInfo info;
  // A width of 4 puts the side bounds at -2 and 2. The next call replaces only the right one, so
  // the width stays 4 although the bounds are then 5 apart.
  info.SetScreenWidth(4.0f);
  info.SetMaxX(3.0f);
  info.SetWorldWidth(9.0f);
  EXPECT_FLOAT_EQ(info.ScreenWidth(), 4.0f);
  EXPECT_FLOAT_EQ(info.MaxX(), 3.0f);
  EXPECT_FLOAT_EQ(info.MinX(), -2.0f);
  EXPECT_FLOAT_EQ(info.MaxY(), 0.0f);
}

TEST(CameraLookup, MainCameraThenThePlayManagersSecondaryThenNone) {
  engine::Runtime runtime;
  MyUtils::SetSecondaryCameraSource(nullptr, nullptr);
  EXPECT_EQ(MyUtils::GetCamera(), nullptr);

  auto* secondary = runtime.CreateObject("SecondaryCamera")->AddComponent<engine::Camera>();
  engine::GameObject* playManager = runtime.CreateObject("PlayManager");
  MyUtils::SetSecondaryCameraSource(playManager, [secondary] { return secondary; });
  EXPECT_EQ(MyUtils::GetCamera(), secondary);

  auto* main = runtime.CreateObject("MainCamera")->AddComponent<engine::Camera>();
  main->SetMain(true);
  EXPECT_EQ(MyUtils::GetCamera(), main);

  // Only the main camera goes here. The secondary one still exists and the registered function
  // could still return it, so the null at the end shows that the play manager's existence decides.
  runtime.Destroy(main->GetGameObject().GetComponent<engine::Camera>());
  runtime.Destroy(playManager);  // a gone play manager is never asked
  EXPECT_EQ(MyUtils::GetCamera(), nullptr);
}

TEST(AnimatorParameters, MatchedByExactName) {
  engine::Runtime runtime;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddTrigger("spawn").AddBool("isHighscore").AddState("Idle");
  auto* animator = runtime.CreateObject("Menu")->AddComponent<engine::Animator>(controller);
  EXPECT_TRUE(MyUtils::ContainsParam(animator, "spawn"));
  EXPECT_TRUE(MyUtils::ContainsParam(animator, "isHighscore"));
  EXPECT_FALSE(MyUtils::ContainsParam(animator, "isHighScore"));
  EXPECT_FALSE(MyUtils::ContainsParam(animator, "Spawn"));
  EXPECT_FALSE(MyUtils::ContainsParam(animator, "open"));
  EXPECT_FALSE(MyUtils::ContainsParam(nullptr, "spawn"));
}

TEST(EnumerationWalk, EveryValueInAscendingOrder) {
  EXPECT_EQ(MyUtils::GetValues<SCATTERED>(),
            (std::vector<SCATTERED>{SCATTERED::LOW, SCATTERED::MIDDLE, SCATTERED::HIGH}));
}

TEST(VectorDimensions, DropAndRestoreDepth) {
  const std::vector<engine::Vec3> points{{1, 2, 3}, {-4, 5, -6}};
  const std::vector<engine::Vec2> flat = MyVectorDimensionConverter::ToVector2Array(points);
  EXPECT_EQ(flat, (std::vector<engine::Vec2>{{1, 2}, {-4, 5}}));
  // Depth is dropped for good: the 3 and the -6 both come back as 0.
  EXPECT_EQ(MyVectorDimensionConverter::ToVector3Array(flat), (std::vector<engine::Vec3>{{1, 2, 0}, {-4, 5, 0}}));
  EXPECT_TRUE(MyVectorDimensionConverter::ToVector3Array({}).empty());
  EXPECT_TRUE(MyVectorDimensionConverter::ToVector2Array({}).empty());
}

}  // namespace
}  // namespace game
