// RenderFixture: a runtime drawing into a small offscreen target, with one orthographic camera.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Runtime.h"

namespace engine::testing {

/// Paints through the render system's layer pass, as the canvas does.
class FunctionLayer final : public PaintLayer {
 public:
  explicit FunctionLayer(std::function<void(Painter&)> paint, int order = 0)
      : paint_(std::move(paint)), order_(order) {}
  int PaintOrder() const override { return order_; }
  void Paint(Painter& painter) override { paint_(painter); }

 private:
  std::function<void(Painter&)> paint_;
  int order_;
};

/// 270 x 480 view, camera at z = -10 looking along +z with half height 5: 48 pixels a world
/// unit, the world origin at pixel (135, 240).
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;
  static constexpr Color kClear = Color::Hex(0x102030);

  void SetUp() override {
    render = std::make_unique<RenderSystem>(runtime, RenderTarget::CreateSoftware(kWidth, kHeight));
    ASSERT_EQ(render->Target().GetKind(), RenderTarget::Kind::SOFTWARE);
    cameraObject = runtime.CreateObject("Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetClearColor(kClear);
  }
  void TearDown() override { render.reset(); }

  /// Draws one frame and reads back the view.
  RgbPicture Draw() {
    render->DrawFrame();
    auto picture = Screenshot::CaptureView(render->Target());
    EXPECT_TRUE(picture.has_value());
    return picture.value_or(RgbPicture{});
  }

  /// Draws one frame with `paint` as the only layer over the scene and reads back the view.
  RgbPicture DrawPainted(std::function<void(Painter&)> paint) {
    FunctionLayer layer(std::move(paint));
    render->AddPaintLayer(&layer);
    RgbPicture picture = Draw();
    render->RemovePaintLayer(&layer);
    return picture;
  }

  /// How many pixels differ between two pictures of one size; `first` gets the first one's place.
  static int DifferingPixels(const RgbPicture& a, const RgbPicture& b, std::string* first = nullptr) {
    int differing = 0;
    for (int y = 0; y < a.h; ++y) {
      for (int x = 0; x < a.w; ++x) {
        if (a.At(x, y) == b.At(x, y)) continue;
        if (differing++ == 0 && first) *first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
    return differing;
  }

  /// The backdrop the pixel-for-pixel tests draw their shapes over: a pixel blended twice, or
  /// missed, shows on it.
  static void FillTestGradient(Painter& painter) {
    painter.FillGradient({0, 0, kWidth, kHeight}, Color::Hex(0x203060), Color::Hex(0xC08040));
  }
  /// `actual` is `expected` pixel for pixel, and differs from the bare test gradient in more than
  /// `drawnAtLeast` pixels (the shapes did draw); a negative count for shapes that may leave none.
  void ExpectSameOverGradient(const RgbPicture& actual, const RgbPicture& expected, int drawnAtLeast,
                              const std::string& what = {}) {
    ASSERT_EQ(expected.w, actual.w);
    ASSERT_EQ(expected.h, actual.h);
    std::string first;
    EXPECT_EQ(DifferingPixels(actual, expected, &first), 0) << what << (what.empty() ? "" : ": ") << first;
    if (drawnAtLeast < 0) return;
    const RgbPicture background = DrawPainted([](Painter& painter) { FillTestGradient(painter); });
    EXPECT_GT(DifferingPixels(actual, background), drawnAtLeast) << what;
  }

  static RgbPicture::Pixel Rgb(Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b)};
  }

  Runtime runtime;
  std::unique_ptr<RenderSystem> render;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
};

/// Channels within `tolerance` of each other; cheap enough for loops over every pixel.
inline bool Close(RgbPicture::Pixel a, RgbPicture::Pixel b, int tolerance = 2) {
  auto within = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return within(a.r, b.r) && within(a.g, b.g) && within(a.b, b.b);
}

/// Channels within `tolerance` of each other, with the pixels in the failure message.
inline ::testing::AssertionResult Near(RgbPicture::Pixel actual, RgbPicture::Pixel expected, int tolerance = 2) {
  auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
