// Render benchmarks: a drawn line's solid on the software target, the backdrop, the title dissolve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/DissolveSprite.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"

namespace {

using namespace engine;
using game::ArtLibrary;

void AddQuad(std::vector<Vec3>& v, std::vector<int>& t, std::vector<Vec3>& n, Vec3 offset, Vec3 widthDir,
             Vec3 lengthDir) {
  const Vec3 normal = Vec3::Cross(lengthDir, widthDir).Normalized();
  v.insert(v.end(), {offset, offset + lengthDir, offset + lengthDir + widthDir, offset + widthDir});
  n.insert(n.end(), 4, normal);
  const int c = static_cast<int>(v.size());
  t.insert(t.end(), {c - 4, c - 3, c - 2, c - 4, c - 2, c - 1});
}

// The solid a drawn line becomes: a box per segment (bottom, near, top, far; caps at the ends),
// here along a wavy stroke of `count` points across the play field.
MeshPtr LineSolid(int count) {
  const float d = 0.25f, th = 0.12f;
  std::vector<Vec3> pts;
  for (int i = 0; i < count; ++i) {
    const float s = static_cast<float>(i) / static_cast<float>(count - 1);
    pts.push_back({-2.6f + 5.2f * s, 2.0f * std::sin(s * 12.0f), 0});
  }
  std::vector<Vec3> v, n;
  std::vector<int> t;
  for (int i = 0; i + 1 < count; ++i) {
    const Vec3 p0 = pts[static_cast<std::size_t>(i)], p1 = pts[static_cast<std::size_t>(i + 1)];
    const Vec3 a = p0 + Vec3{0, -th, -d}, b = p1 + Vec3{0, 0, d};
    const Vec3 w{0, 0, 2 * d}, h{0, th, 0}, l = p1 - p0;
    const bool left = p1.x < p0.x;
    AddQuad(v, t, n, a, left ? l : w, left ? w : l);
    if (i == 0) AddQuad(v, t, n, a, left ? w : h, left ? h : w);
    AddQuad(v, t, n, a, left ? h : l, left ? l : h);
    AddQuad(v, t, n, b, left ? -w : -l, left ? -l : -w);
    if (i + 2 == count) AddQuad(v, t, n, b, left ? -w : -h, left ? -h : -w);
    AddQuad(v, t, n, b, left ? -l : -h, left ? -h : -l);
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(v);
  mesh->SetTriangles(t);
  mesh->SetNormals(n);
  return mesh;
}

struct Scene {
  explicit Scene(int w = 540, int h = 960) : render(runtime, RenderTarget::CreateSoftware(w, h)) {
    GameObject* cam = runtime.CreateObject("Camera");
    cam->GetTransform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->SetMain(true);
  }
  Runtime runtime;
  RenderSystem render;
  Camera* camera = nullptr;
};

// A frame with nothing but the camera's clear: the floor under the frames below.
void BM_EmptyFrameSoftware(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.render.DrawFrame();
}
BENCHMARK(BM_EmptyFrameSoftware)->Unit(benchmark::kMillisecond);

// The headless frame with one 500-point line: clear, project, cull, shade, sort, one geometry call.
void BM_LineMeshSoftware(benchmark::State& state) {
  Scene scene;
  auto* line = scene.runtime.CreateObject("Line")->AddComponent<MeshRenderer>();
  line->SetMesh(LineSolid(static_cast<int>(state.range(0))));
  line->SetMaterial(std::make_shared<Material>("Line", Color::White()));
  for (auto _ : state) scene.render.DrawFrame();
  state.counters["faces"] = line->LastDrawnTriangles();
}
BENCHMARK(BM_LineMeshSoftware)->Arg(500)->Unit(benchmark::kMillisecond);

// The same line seen by a turned perspective camera, as in the intro: more faces survive culling.
void BM_LineMeshPerspective(benchmark::State& state) {
  Scene scene;
  scene.camera->SetProjection(Camera::Projection::PERSPECTIVE);
  scene.camera->GetTransform().SetRotation(Quat::Euler(12, -10, 0));
  auto* line = scene.runtime.CreateObject("Line")->AddComponent<MeshRenderer>();
  line->SetMesh(LineSolid(500));
  line->SetMaterial(std::make_shared<Material>("Line", Color::White()));
  for (auto _ : state) scene.render.DrawFrame();
  state.counters["faces"] = line->LastDrawnTriangles();
}
BENCHMARK(BM_LineMeshPerspective)->Unit(benchmark::kMillisecond);

class SpriteLayer final : public PaintLayer {
 public:
  explicit SpriteLayer(std::vector<SpritePtr> sprites) : sprites_(std::move(sprites)) {}
  void Paint(Painter& painter) override {
    const Vec2 size = painter.ViewSize();
    for (const auto& s : sprites_) s->Draw(painter, {0, 0, size.x, size.y}, Color::White());
  }

 private:
  std::vector<SpritePtr> sprites_;
};

// The night backdrop with its three parallax layers, full view, every frame.
void BM_BackdropSoftware(benchmark::State& state) {
  Scene scene;
  ArtLibrary art;
  SpriteLayer layer({art.Find(ArtLibrary::kBackdrop), art.Find(ArtLibrary::kBackdropClouds),
                     art.Find(ArtLibrary::kBackdropStars), art.Find(ArtLibrary::kBackdropHills)});
  scene.render.AddPaintLayer(&layer);
  for (auto _ : state) scene.render.DrawFrame();
  scene.render.RemovePaintLayer(&layer);
}
BENCHMARK(BM_BackdropSoftware)->Unit(benchmark::kMillisecond);

// One step of the title dissolve: a new threshold re-masks the cached title picture.
void BM_TitleDissolveStep(benchmark::State& state) {
  Scene scene;
  ArtLibrary art;
  auto material = std::make_shared<Material>("Title");
  auto title = std::make_shared<DissolveSprite>(art.Find(ArtLibrary::kTitleLogo), material);
  SpriteLayer layer({title});
  scene.render.AddPaintLayer(&layer);
  float threshold = 0.01f;
  for (auto _ : state) {
    material->SetFloat(DissolveSprite::kThreshold, threshold);
    threshold = threshold > 0.95f ? 0.01f : threshold + 0.01f;
    scene.render.DrawFrame();
  }
  scene.render.RemovePaintLayer(&layer);
}
BENCHMARK(BM_TitleDissolveStep)->Unit(benchmark::kMillisecond);

// Building the art library at start-up.
void BM_ArtLibraryBuild(benchmark::State& state) {
  for (auto _ : state) {
    ArtLibrary art;
    benchmark::DoNotOptimize(art.All().size());
  }
}
BENCHMARK(BM_ArtLibraryBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
