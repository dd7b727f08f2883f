// Tests of the boundary planes: the side planes just outside the view for the camera's shape, the top one under the HUD.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/Camera.h"
#include "game/core/HudLayout.h"
#include "game/play/common/BoundaryPlanesScript.h"
#include "tests/game/flow/FieldFixture.h"

namespace game {
namespace {

class BoundaryPlanesTest : public FieldFixture {
 protected:
  BoundaryPlanesScript* MakePlanes() {
    auto* planes = MakeObject("BoundaryPlanes", {})->AddComponent<BoundaryPlanesScript>();
    planes->topPlane = MakeObject("TopPlane", {0.0f, 12.5f, 0.0f});
    planes->bottomPlane = MakeObject("BottomPlane", {0.0f, -12.5f, 0.0f});
    planes->leftPlane = MakeObject("LeftPlane", {-1.0f, 3.0f, 2.0f});
    planes->rightPlane = MakeObject("RightPlane", {1.0f, 3.0f, 2.0f});
    return planes;
  }
};

struct ViewShape {
  const char* name;
  float aspect;
  float side;  // where the side planes belong
};
void PrintTo(const ViewShape& shape, std::ostream* out) { *out << shape.name; }

class BoundaryPlanesShapeTest : public BoundaryPlanesTest, public ::testing::WithParamInterface<ViewShape> {};

TEST_P(BoundaryPlanesShapeTest, SidePlanesSitHalfAUnitOutsideTheVisibleWidth) {
  const ViewShape shape = GetParam();
  MakeCamera(8.0f, shape.aspect);
  BoundaryPlanesScript* planes = MakePlanes();
  Frames();
  EXPECT_EQ(planes->leftPlane->GetTransform().Position(), engine::Vec3(-shape.side, 0.0f, 0.0f));
  EXPECT_EQ(planes->rightPlane->GetTransform().Position(), engine::Vec3(shape.side, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(planes->bottomPlane->GetTransform().Position().y, -12.5f);
  EXPECT_FLOAT_EQ(planes->GetScreenInfo().ScreenWidth(), 2.0f * (shape.side - 0.5f));
}

TEST_P(BoundaryPlanesShapeTest, TheTopPlaneFollowsTheCameraAtTheHudBandsBottomEdge) {
  const ViewShape shape = GetParam();
  engine::Camera* camera = MakeCamera(8.0f, shape.aspect);
  camera->SetViewSize({540.0f, 540.0f / shape.aspect});
  BoundaryPlanesScript* planes = MakePlanes();
  // The view is at least as wide as 9:16, so the canvas scales by height: the band is the same
  // share of the view's 16 units as of the canvas's 1920 pixels.
  const float band = 16.0f * HudLayout::BandBottom() / HudLayout::kReferenceHeight;
  for (const float cameraY : {-4.0f, -2.5f, 0.0f, 1.0f, 4.0f}) {
    SCOPED_TRACE("camera at " + std::to_string(cameraY));
    camera->GetTransform().SetPosition({0.0f, cameraY, -10.0f});
    Frames();
    EXPECT_NEAR(planes->topPlane->GetTransform().Position().y, cameraY + 8.0f - band, 1e-3f);
  }
}

// A 16-unit-tall view 10 units wide, and the game's 9:16.
INSTANTIATE_TEST_SUITE_P(TwoShapes, BoundaryPlanesShapeTest,
                         ::testing::Values(ViewShape{"TenWide", 10.0f / 16.0f, 5.5f},
                                           ViewShape{"NineWide", 9.0f / 16.0f, 5.0f}),
                         [](const ::testing::TestParamInfo<ViewShape>& info) { return std::string(info.param.name); });

TEST_F(BoundaryPlanesTest, WithoutACameraTheSidePlanesStay) {
  BoundaryPlanesScript* planes = MakePlanes();
  Frames();
  EXPECT_EQ(planes->leftPlane->GetTransform().Position(), engine::Vec3(-1.0f, 3.0f, 2.0f));
  EXPECT_EQ(planes->rightPlane->GetTransform().Position(), engine::Vec3(1.0f, 3.0f, 2.0f));
}

}  // namespace
}  // namespace game
