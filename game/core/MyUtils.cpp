// MyUtils: camera lookup with the play manager's fallback, the orthographic screen extent, and the
// smoothing and solid mesh of drawn lines.
#include "game/core/MyUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyVectorDimensionConverter.h"
#include "game/core/MeshBuilder.h"

namespace game {
namespace {

struct SecondaryCamera {
  std::weak_ptr<engine::Lifetime> owner;
  MyUtils::CameraSource source;
};

SecondaryCamera& Secondary() {
  static SecondaryCamera secondary;
  return secondary;
}

using engine::Vec3;

// Far more points than any drawn segment needs; keeps a wild segment size or a stray far point
// from asking for billions.
constexpr float kMostPointsPerSegment = 65536.0f;

// The slope at key i: the mean of its two segments inside, the one segment at either end.
Vec3 KeySlope(std::span<const Vec3> p, std::size_t i) {
  const std::size_t n = p.size();
  if (n < 2) return {};
  if (i == 0) return p[1] - p[0];
  if (i == n - 1) return p[n - 1] - p[n - 2];
  return (p[i + 1] - p[i - 1]) * 0.5f;
}

// The cubic Hermite curve from a (slope ma) to b (slope mb) at s in 0..1.
Vec3 Hermite(Vec3 a, Vec3 ma, Vec3 b, Vec3 mb, float s) {
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return a * h00 + ma * h10 + b * h01 + mb * h11;
}

// How many equal steps of about segmentSize the segment a-b is cut into (0 when none fits).
int SegmentCount(Vec3 a, Vec3 b, float segmentSize) {
  if (!(segmentSize > 0.0f)) return 0;
  const float count = Vec3::Distance(a, b) / segmentSize;
  if (!(count >= 2.0f)) return 0;  // also NaN
  return static_cast<int>(std::fmin(count, kMostPointsPerSegment));
}

}  // namespace

engine::Camera* MyUtils::GetCamera() {
  if (!engine::Runtime::CurrentOrNull()) return nullptr;
  if (engine::Camera* main = engine::Camera::Main()) return main;
  const SecondaryCamera& secondary = Secondary();
  const std::shared_ptr<engine::Lifetime> owner = secondary.owner.lock();
  if (!owner || !owner->alive || !secondary.source) return nullptr;
  return secondary.source();
}

void MyUtils::SetSecondaryCameraSource(const engine::Object* owner, CameraSource source) {
  SecondaryCamera& secondary = Secondary();
  if (!owner || !source) {
    secondary = {};
    return;
  }
  secondary.owner = owner->Life();
  secondary.source = std::move(source);
}

ScreenInfo MyUtils::GetScreenInfo(const engine::Camera* camera) {
  ScreenInfo info;
  if (!camera) return info;
  info.SetScreenHeight(2.0f * camera->OrthographicSize());
  info.SetScreenWidth(info.ScreenHeight() * camera->Aspect());
  return info;
}

bool MyUtils::ContainsParam(const engine::Animator* animator, std::string_view paramName) {
  return animator && animator->HasParameter(paramName);
}

// ---------------------------------------------------------------------------------------------
// Line geometry

std::vector<Vec3> MyUtils::LineSmoother::SmoothLine(std::span<const Vec3> inputPoints, float segmentSize) {
  std::vector<Vec3> output;
  output.reserve(inputPoints.size());
  for (std::size_t i = 0; i < inputPoints.size(); ++i) AppendPiece(inputPoints, i, segmentSize, output);
  return output;
}

void MyUtils::LineSmoother::AppendPiece(std::span<const Vec3> inputPoints, std::size_t i, float segmentSize,
                                        std::vector<Vec3>& output) {
  if (i >= inputPoints.size()) return;
  output.push_back(inputPoints[i]);
  if (i + 1 >= inputPoints.size()) return;
  const Vec3 a = inputPoints[i];
  const Vec3 b = inputPoints[i + 1];
  const int count = SegmentCount(a, b, segmentSize);
  if (count < 2) return;
  const Vec3 ma = KeySlope(inputPoints, i);
  const Vec3 mb = KeySlope(inputPoints, i + 1);
  const float steps = static_cast<float>(count);
  for (int j = 1; j < count; ++j) output.push_back(Hermite(a, ma, b, mb, static_cast<float>(j) / steps));
}

std::vector<Vec3> MyUtils::GetSmoothedPointsIn3D(std::span<const Vec3> actualPoints, float lineSegmentSize) {
  return LineSmoother::SmoothLine(actualPoints, lineSegmentSize);
}

std::vector<engine::Vec2> MyUtils::GetSmoothedPointsIn2D(std::span<const Vec3> actualPoints, float lineSegmentSize) {
  return MyVectorDimensionConverter::ToVector2Array(LineSmoother::SmoothLine(actualPoints, lineSegmentSize));
}

engine::MeshPtr MyUtils::BuildMesh(std::span<const Vec3> pathPoints, float meshZExtrusion, float meshYExtrusion) {
  MeshBuilder builder;
  if (pathPoints.size() >= 2) {
    const std::size_t vertices = 4 * (4 * (pathPoints.size() - 1) + 2);
    builder.Vertices().reserve(vertices);
    builder.Normals().reserve(vertices);
    builder.UVs().reserve(vertices);
    BuildMeshSegments(builder, pathPoints, 0, pathPoints.size() - 1, meshZExtrusion, meshYExtrusion);
  }
  return builder.CreateMesh();
}

void MyUtils::BuildMeshSegments(MeshBuilder& meshBuilder, std::span<const Vec3> pathPoints, std::size_t firstSegment,
                                std::size_t endSegment, float meshZExtrusion, float meshYExtrusion) {
  const std::size_t n = pathPoints.size();
  if (n < 2) return;
  endSegment = std::min(endSegment, n - 1);
  const float d = meshZExtrusion;
  const float t = meshYExtrusion;
  const Vec3 W{0.0f, 0.0f, 2.0f * d};
  const Vec3 H{0.0f, t, 0.0f};
  for (std::size_t i = firstSegment; i < endSegment; ++i) {
    const Vec3 from = pathPoints[i];
    const Vec3 to = pathPoints[i + 1];
    const Vec3 A = from + Vec3{0.0f, -t, -d};  // lower near corner at the segment's start
    const Vec3 B = to + Vec3{0.0f, 0.0f, d};   // upper far corner at its end
    const Vec3 L = to - from;
    // Drawn right to left, the two directions of every face swap so that the faces still turn
    // outward: the same normals, only the corners in another order.
    const bool leftward = to.x < from.x;
    const auto quad = [&](Vec3 offset, Vec3 first, Vec3 second) {
      if (leftward) BuildQuad(meshBuilder, offset, second, first);
      else BuildQuad(meshBuilder, offset, first, second);
    };
    quad(A, W, L);                              // bottom
    if (i == 0) quad(A, H, W);                  // start cap
    quad(A, L, H);                              // near side, toward the camera
    quad(B, -L, -W);                            // top
    if (i == n - 2) quad(B, -H, -W);            // end cap
    quad(B, -H, -L);                            // far side
  }
}

void MyUtils::BuildQuad(MeshBuilder& meshBuilder, Vec3 offset, Vec3 widthDir, Vec3 lengthDir) {
  const Vec3 normal = Vec3::Cross(lengthDir, widthDir).Normalized();
  std::vector<Vec3>& vertices = meshBuilder.Vertices();
  vertices.push_back(offset);
  vertices.push_back(offset + lengthDir);
  vertices.push_back(offset + lengthDir + widthDir);
  vertices.push_back(offset + widthDir);
  std::vector<Vec3>& normals = meshBuilder.Normals();
  normals.insert(normals.end(), 4, normal);
  std::vector<engine::Vec2>& uvs = meshBuilder.UVs();
  uvs.push_back({0.0f, 0.0f});
  uvs.push_back({0.0f, 1.0f});
  uvs.push_back({1.0f, 1.0f});
  uvs.push_back({1.0f, 0.0f});
  const int c = static_cast<int>(vertices.size());
  meshBuilder.AddTriangle(c - 4, c - 3, c - 2);
  meshBuilder.AddTriangle(c - 4, c - 2, c - 1);
}

}  // namespace game
