// RenderSystem tests: a headless frame saved as PNG, camera and layer order, what is skipped.
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "RenderFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
namespace {

using testing::Close;
using testing::FunctionLayer;
using testing::Near;
using testing::RenderFixture;

// Drives whole frames through the render system into the 270 x 480 software view and judges them
// by single pixels, mostly (135, 240), where the world origin falls. AddSquare puts a flat shape
// there at a chosen depth and sorting order, so the colour that shows tells which one was drawn
// last. Most tests draw straight away through Draw or DrawFrame; screenshot requests and the
// minimised state are checked through runtime.Frame instead. Paint layers are locals registered by
// address, so they are removed once their pixels have been checked.
class RenderSystemTest : public RenderFixture {
 protected:
  // The returned renderer stays attached to its object, so a test can change its order, tint or
  // enabled state between frames.
  ShapeRenderer* AddSquare(Vec3 at, Color color, int order = 0) {
    GameObject* o = runtime.CreateObject("Square");
    o->GetTransform().SetPosition(at);
    auto* s = o->AddComponent<ShapeRenderer>();
    s->SetRoundedRect({2, 2}, 0);
    s->SetColor(color);
    s->SetSortingOrder(order);
    return s;
  }
};

TEST_F(RenderSystemTest, HeadlessFrameSavedAsPngKeepsMeshTextAndPie) {
  // A camera-facing quad two units above the origin (pixels 111..159 x 120..144).
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-0.5f, 2, 0}, {-0.5f, 2.5f, 0}, {0.5f, 2.5f, 0}, {0.5f, 2, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  auto* meshRenderer = runtime.CreateObject("Line")->AddComponent<MeshRenderer>();
  meshRenderer->SetMesh(mesh);
  const Color lineColor = Color::Hex(0xFF8040);
  // Unlit, so the material colour reaches the view unchanged and can be compared with
  // Rgb(lineColor).
  meshRenderer->SetMaterial(std::make_shared<Material>("Line", lineColor, Material::Shading::UNLIT));

  TextStyle style;
  style.sizePx = 30;
  style.color = Color::Hex(0xFFFF00);
  FunctionLayer ui(
      [&](Painter& p) {
        p.DrawText("Score", {10, 300, 250, 40}, style);
        p.FillPie({135, 420}, 40, 0, 90, Color::Hex(0x00FF00));  // a radial fill at 25 %
      },
      0);
  render->AddPaintLayer(&ui);
  render->DrawFrame();
  const auto frame = Screenshot::CaptureView(render->Target());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->w, kWidth);
  EXPECT_EQ(frame->h, kHeight);

  const std::string path = ::testing::TempDir() + "render_system_frame.png";
  ASSERT_TRUE(Screenshot::SavePng(*frame, path));
  const auto png = Screenshot::LoadImage(path);
  // Removed before the load is asserted, so a failed decode does not leave the file behind.
  std::remove(path.c_str());
  ASSERT_TRUE(png);
  ASSERT_EQ(png->w, kWidth);
  ASSERT_EQ(png->h, kHeight);
  // PNG is lossless, so the bytes must match exactly, with no tolerance.
  EXPECT_EQ(png->bytes, frame->bytes);

  EXPECT_TRUE(Near(png->At(135, 132), Rgb(lineColor)));
  EXPECT_TRUE(Near(png->At(135, 150), Rgb(kClear)));
  // Counts only nearly pure yellow: smoothed glyph edges mix with the dark clear colour and fall
  // outside the tolerance of 30. The limit of 50 is a floor that shows the text was drawn, not a
  // measured size.
  int yellow = 0;
  for (int y = 300; y < 340; ++y) {
    for (int x = 10; x < 260; ++x) yellow += Close(png->At(x, y), {255, 255, 0}, 30) ? 1 : 0;
  }
  EXPECT_GT(yellow, 50);
  // 20 right and 20 up of the pie's centre is about 28 pixels out, inside the radius of 40. The
  // next two points mirror it to the left and downwards, outside the quarter.
  EXPECT_TRUE(Near(png->At(155, 400), {0, 255, 0}));
  EXPECT_TRUE(Near(png->At(115, 400), Rgb(kClear)));
  EXPECT_TRUE(Near(png->At(155, 440), Rgb(kClear)));
  render->RemovePaintLayer(&ui);
}

TEST_F(RenderSystemTest, CamerasDrawByDepthAndLayersByPaintOrder) {
  // A second, deeper camera clears the first one's picture away.
  AddSquare({0, 0, 0}, Color::Hex(0xFF0000));
  auto* overlay = runtime.CreateObject("Overlay")->AddComponent<Camera>();
  overlay->GetTransform().SetPosition({0, 0, -10});
  overlay->SetDepth(5);
  overlay->SetClearColor(Color::Hex(0x0000FF));
  overlay->SetCullingMask(0);  // sees nothing, only clears
  EXPECT_TRUE(Near(Draw().At(135, 240), {0, 0, 255}));
  // Now the overlay clears first, and the main camera's own clear and red square replace its blue.
  overlay->SetDepth(-5);
  EXPECT_TRUE(Near(Draw().At(135, 240), {255, 0, 0}));

  FunctionLayer top([](Painter& p) { p.FillRect({0, 0, 270, 480}, Color::Hex(0x00FF00)); }, 10);
  FunctionLayer bottom([](Painter& p) { p.FillRect({0, 0, 270, 480}, Color::Hex(0xFFFFFF)); }, -10);
  // The top layer is added first on purpose: if layers painted in the order they were added, white
  // would cover green.
  render->AddPaintLayer(&top);
  render->AddPaintLayer(&bottom);
  EXPECT_TRUE(Near(Draw().At(135, 240), {0, 255, 0}));
  render->RemovePaintLayer(&top);
  EXPECT_TRUE(Near(Draw().At(135, 240), {255, 255, 255}));
  render->RemovePaintLayer(&bottom);
}

TEST_F(RenderSystemTest, RenderersSortByOrderAndSkipWhenInactiveOrDisabled) {
  ShapeRenderer* red = AddSquare({0, 0, 0}, Color::Hex(0xFF0000), 1);
  ShapeRenderer* green = AddSquare({0, 0, -1}, Color::Hex(0x00FF00), 0);  // nearer, but lower order
  EXPECT_TRUE(Near(Draw().At(135, 240), {255, 0, 0}));
  red->SetSortingOrder(0);  // equal orders: the nearer one covers
  EXPECT_TRUE(Near(Draw().At(135, 240), {0, 255, 0}));
  green->SetEnabled(false);
  EXPECT_TRUE(Near(Draw().At(135, 240), {255, 0, 0}));
  // The other way to hide a shape: the whole object goes inactive while its component stays
  // enabled.
  red->GetGameObject().SetActive(false);
  EXPECT_TRUE(Near(Draw().At(135, 240), Rgb(kClear)));
  green->SetEnabled(true);
  green->SetTint(Color(1, 1, 1, 0.5f));  // half over the clear colour
  const RgbPicture::Pixel mixed = Draw().At(135, 240);
  // The clear colour is (16, 32, 48) and the square (0, 255, 0), so half of each gives (8, 143.5,
  // 24).
  EXPECT_TRUE(Near(mixed, {8, 143, 24}, 3));
}

TEST_F(RenderSystemTest, ScreenshotRequestsGetTheDrawnViewOnce) {
  AddSquare({0, 0, 0}, Color::Hex(0xFF0000));
  int calls = 0;
  RgbPicture shot;
  render->RequestScreenshot([&](const RgbPicture& p) {
    ++calls;
    shot = p;
  });
  // Two frames follow one request, so a callback that stayed registered would raise calls to 2.
  runtime.Frame(1.0 / 60.0);
  runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shot.w, kWidth);
  EXPECT_TRUE(Near(shot.At(135, 240), {255, 0, 0}));
}

TEST_F(RenderSystemTest, NothingIsDrawnWhileMinimisedOrWithoutATarget) {
  AddSquare({0, 0, 0}, Color::Hex(0xFF0000));
  render->SetMinimised(true);
  int calls = 0;
  render->RequestScreenshot([&](const RgbPicture&) { ++calls; });
  runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(calls, 0);
  // A skipped frame reports zero triangles rather than keeping an earlier count.
  EXPECT_EQ(render->LastFrameTriangles(), 0);
  render->SetMinimised(false);
  runtime.Frame(1.0 / 60.0);
  EXPECT_GT(render->LastFrameTriangles(), 0);

  render->SetTarget(RenderTarget::CreateNone(90, 160));
  EXPECT_EQ(render->GetSdlPainter(), nullptr);
  EXPECT_EQ(render->ViewSize().x, 90.0f);
  // 90 / 160 and 270 / 480 are both 0.5625, so it is the width check above that shows the new size
  // has taken effect.
  EXPECT_NEAR(camera->Aspect(), 90.0f / 160.0f, 1e-6f);
  runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(render->LastFrameTriangles(), 0);
  EXPECT_FALSE(Screenshot::CaptureView(render->Target()));
}

}  // namespace
}  // namespace engine
