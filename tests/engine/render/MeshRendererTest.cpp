// MeshRenderer tests: back faces and edge-on faces culled, faces shaded by the light, far to near.
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

using testing::Near;
using testing::RenderFixture;

// One flat quad as the line builder makes them: four vertices, two clockwise triangles.
void AddQuad(std::vector<Vec3>& v, std::vector<int>& t, std::vector<Vec3>& n, Vec3 offset, Vec3 widthDir,
             Vec3 lengthDir) {
  const Vec3 normal = Vec3::Cross(lengthDir, widthDir).Normalized();
  v.insert(v.end(), {offset, offset + lengthDir, offset + lengthDir + widthDir, offset + widthDir});
  n.insert(n.end(), 4, normal);
  const int c = static_cast<int>(v.size());
  t.insert(t.end(), {c - 4, c - 3, c - 2, c - 4, c - 2, c - 1});
}

// The solid of a drawn segment from (-1, 0) to (1, 0): half a unit deep each way, half a unit thick.
MeshPtr SegmentBox() {
  const Vec3 a{-1, -0.5f, -0.5f}, b{1, 0, 0.5f}, w{0, 0, 1}, h{0, 0.5f, 0}, l{2, 0, 0};
  std::vector<Vec3> v, n;
  std::vector<int> t;
  AddQuad(v, t, n, a, w, l);     // bottom
  AddQuad(v, t, n, a, h, w);     // start cap
  AddQuad(v, t, n, a, l, h);     // near side
  AddQuad(v, t, n, b, -l, -w);   // top
  AddQuad(v, t, n, b, -h, -w);   // end cap
  AddQuad(v, t, n, b, -h, -l);   // far side
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(v);
  mesh->SetTriangles(t);
  mesh->SetNormals(n);
  return mesh;
}

class MeshRendererTest : public RenderFixture {
 protected:
  MeshRenderer* AddMesh(MeshPtr mesh, Color color = Color::White()) {
    auto* r = runtime.CreateObject("Mesh")->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetMaterial(std::make_shared<Material>("Line", color));
    return r;
  }
  // The colour a face of this normal gets from the render system's light.
  RgbPicture::Pixel Shade(Color base, Vec3 normal) {
    const DirectionalLight& light = render->Light();
    const float k = light.ambient + light.diffuse * std::max(0.0f, Vec3::Dot(normal, -light.direction.Normalized()));
    return Rgb({std::min(base.r * k, 1.0f), std::min(base.g * k, 1.0f), std::min(base.b * k, 1.0f)});
  }
};

TEST_F(MeshRendererTest, OrthographicViewDrawsOnlyTheNearFaceShadedByTheLight) {
  MeshRenderer* r = AddMesh(SegmentBox());
  const RgbPicture picture = Draw();
  // Far side faces away; bottom, top and caps are seen edge-on.
  EXPECT_EQ(r->LastDrawnTriangles(), 2);
  EXPECT_TRUE(Near(picture.At(135, 252), Shade(Color::White(), {0, 0, -1})));
  EXPECT_TRUE(Near(picture.At(135, 235), Rgb(kClear)));  // above the line's top edge
}

TEST_F(MeshRendererTest, BackFacesAreCulledUnlessTwoSided) {
  // The near side alone, wound the other way: it now faces away from the camera.
  std::vector<Vec3> v, n;
  std::vector<int> t;
  AddQuad(v, t, n, {-1, -0.5f, -0.5f}, {0, 0.5f, 0}, {2, 0, 0});
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(v);
  mesh->SetTriangles(t);
  MeshRenderer* r = AddMesh(mesh);
  RgbPicture picture = Draw();
  EXPECT_EQ(r->LastDrawnTriangles(), 0);
  EXPECT_TRUE(Near(picture.At(135, 252), Rgb(kClear)));

  r->SetTwoSided(true);
  picture = Draw();
  EXPECT_EQ(r->LastDrawnTriangles(), 2);
  EXPECT_TRUE(Near(picture.At(135, 252), Shade(Color::White(), {0, 0, -1})));  // lit as seen
}

TEST_F(MeshRendererTest, TiltedCameraShowsTheTopFaceInItsOwnShade) {
  const Color base = Color::Hex(0xF0F0F0);
  MeshRenderer* r = AddMesh(SegmentBox(), base);
  cameraObject->GetTransform().SetPosition({0, 3.6f, -10});
  cameraObject->GetTransform().SetRotation(Quat::Euler(20, 0, 0));  // looking down at the line
  const RgbPicture picture = Draw();
  EXPECT_EQ(r->LastDrawnTriangles(), 4);
  const Vec3 top = camera->WorldToScreen({0, 0, 0});
  const Vec3 near = camera->WorldToScreen({0, -0.3f, -0.5f});
  EXPECT_TRUE(Near(picture.At(static_cast<int>(top.x), static_cast<int>(top.y)), Shade(base, {0, 1, 0})));
  EXPECT_TRUE(Near(picture.At(static_cast<int>(near.x), static_cast<int>(near.y)), Shade(base, {0, 0, -1})));
}

TEST_F(MeshRendererTest, NearFacesCoverFarOnesWhateverTheTriangleOrder) {
  // A big far quad listed after a small near one; their normals give them different shades.
  std::vector<Vec3> v, n;
  std::vector<int> t;
  AddQuad(v, t, n, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0});
  AddQuad(v, t, n, {-2, -2, 3}, {4, 0, 0}, {0, 4, 0});
  std::fill(n.begin() + 4, n.end(), Vec3{0, 1, 0});
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(v);
  mesh->SetTriangles(t);
  mesh->SetNormals(n);
  AddMesh(mesh);
  const RgbPicture picture = Draw();
  EXPECT_TRUE(Near(picture.At(135, 240), Shade(Color::White(), {0, 0, -1})));
  EXPECT_TRUE(Near(picture.At(135 + 72, 240), Shade(Color::White(), {0, 1, 0})));
}

TEST(MeshTest, TrianglesOutsideTheVerticesAreRejected) {
  ScopedLogCapture log;
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_TRUE(mesh.SetTriangles({0, 2, 1}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  EXPECT_EQ(mesh.TriangleCount(), 0u);
  EXPECT_EQ(log.Warnings(), 2);
  EXPECT_FLOAT_EQ(mesh.GetBounds().extents.x, 0.5f);
  EXPECT_FLOAT_EQ(mesh.GetBounds().center.y, 0.5f);
}

}  // namespace
}  // namespace engine
