// Rounded rectangle benchmarks: a second-chance-like card of panels and buttons on the software target at 540 x 960.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/Tessellator.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace engine;

// The way rounded rectangles were filled before: one fan of triangles from the centre.
void FanFill(ShapePainter& painter, const PixelRect& r, float radius, Color color) {
  const int corner = std::max(2, Tessellator::SegmentsFor(radius * painter.CurrentTransform().UniformScale()) / 4);
  const std::vector<Vec2> outline = Tessellator::RoundedRectOutline(r.x, r.y, r.w, r.h, radius, corner);
  const Vec2 center{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  std::vector<PaintVertex> fan;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    fan.push_back({center, color, {}});
    fan.push_back({outline[i], color, {}});
    fan.push_back({outline[(i + 1) % outline.size()], color, {}});
  }
  painter.FillTriangles(fan);
}

// The second-chance card: a dimmed view, the card with its shadow and frame, the quote panel,
// two buttons with their rims, as the screen lays them out at 540 x 960.
class CardLayer final : public PaintLayer {
 public:
  explicit CardLayer(bool fan) : fan_(fan) {}
  void Paint(Painter& painter) override {
    auto& p = dynamic_cast<ShapePainter&>(painter);
    auto fill = [&](PixelRect r, float radius, Color c) {
      if (fan_) FanFill(p, r, radius, c);
      else p.FillRoundedRect(r, radius, c);
    };
    p.FillRect({0, 0, 540, 960}, Color(0.0f, 0.0f, 0.05f, 0.6f));
    fill({46.5f, 166.5f, 455, 640}, 36, Color(0.0f, 0.0f, 0.0f, 0.35f));  // shadow
    fill({40.5f, 160.5f, 459, 640}, 36, Color::Hex(0x2A3A6A));            // card
    fill({52.5f, 172.5f, 435, 616}, 28, Color(1.0f, 1.0f, 1.0f, 0.08f));  // frame sheen
    fill({70.25f, 220.25f, 400, 230}, 22, Color(0.0f, 0.0f, 0.0f, 0.25f));  // quote panel
    for (float y : {560.0f, 680.0f}) {
      fill({90.5f, y + 4, 360, 90}, 45, Color(0.0f, 0.0f, 0.0f, 0.3f));  // button shadow
      fill({90.5f, y, 360, 90}, 45, Color::Hex(0xF0B030));               // button
      fill({98.5f, y + 8, 344, 40}, 20, Color(1.0f, 1.0f, 1.0f, 0.2f));  // highlight
    }
  }

 private:
  bool fan_;
};

struct Scene {
  Scene() : render(runtime, RenderTarget::CreateSoftware(540, 960)) {
    GameObject* cam = runtime.CreateObject("Camera");
    cam->GetTransform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetMain(true);
  }
  Runtime runtime;
  RenderSystem render;
};

// Arg 1: the card filled the old way (one fan from each rectangle's centre); arg 0: the painter's
// fill (bands and corner fans).
void BM_SecondChanceCardSoftware(benchmark::State& state) {
  Scene scene;
  CardLayer layer(state.range(0) != 0);
  scene.render.AddPaintLayer(&layer);
  for (auto _ : state) scene.render.DrawFrame();
  scene.render.RemovePaintLayer(&layer);
}
BENCHMARK(BM_SecondChanceCardSoftware)->ArgName("fan")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The frame with nothing painted, the floor under the card figures.
void BM_EmptyFrameSoftware540(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.render.DrawFrame();
}
BENCHMARK(BM_EmptyFrameSoftware540)->Unit(benchmark::kMillisecond);

}  // namespace
