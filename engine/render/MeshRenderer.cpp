// MeshRenderer: draws a mesh through the camera with back faces culled and faces shaded by one light.
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

namespace {

// Vertices closer than this to the camera plane of a perspective camera are treated as behind
// it; their faces are skipped rather than clipped, which is enough for the intro's camera turns.
constexpr float kMinClipW = 1e-3f;

Mat4 LocalToWorld(const Transform& t) { return Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale()); }

}  // namespace

float MeshRenderer::SortDepth(const RenderContext& context) const {
  if (!mesh_) return Renderer::SortDepth(context);
  return context.ToScreen(LocalToWorld(GetTransform()).TransformPoint(mesh_->GetBounds().center)).z;
}

void MeshRenderer::Draw(RenderContext& context) {
  lastDrawn_ = 0;
  if (!mesh_ || !context.painter) return;
  const std::vector<Vec3>& vertices = mesh_->Vertices();
  const std::vector<int>& triangles = mesh_->Triangles();
  if (vertices.empty() || triangles.size() < 3) return;

  const Transform& transform = GetTransform();
  const Quat rotation = transform.Rotation();
  const Vec3 scale = transform.LossyScale();
  const Mat4 model = LocalToWorld(transform);
  const Mat4 mvp = context.viewProjection * model;
  const Mat4 mv = context.view * model;
  const Vec2 size = context.viewSize;

  // Project every vertex once; z keeps the view depth, NaN marks "behind the camera".
  // The rows needed, unpacked once: this loop runs for every vertex of every line each frame.
  const float x0 = mvp.At(0, 0), x1 = mvp.At(0, 1), x2 = mvp.At(0, 2), x3 = mvp.At(0, 3);
  const float y0 = mvp.At(1, 0), y1 = mvp.At(1, 1), y2 = mvp.At(1, 2), y3 = mvp.At(1, 3);
  const float w0 = mvp.At(3, 0), w1 = mvp.At(3, 1), w2 = mvp.At(3, 2), w3 = mvp.At(3, 3);
  const float d0 = mv.At(2, 0), d1 = mv.At(2, 1), d2 = mv.At(2, 2), d3 = mv.At(2, 3);
  const float halfW = 0.5f * size.x, halfH = 0.5f * size.y;
  screen_.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& v = vertices[i];
    const float w = w0 * v.x + w1 * v.y + w2 * v.z + w3;
    if (w < kMinClipW) {
      screen_[i] = {NAN, NAN, NAN};
      continue;
    }
    const float inv = 1.0f / w;
    const float cx = x0 * v.x + x1 * v.y + x2 * v.z + x3;
    const float cy = y0 * v.x + y1 * v.y + y2 * v.z + y3;
    screen_[i] = {(cx * inv + 1.0f) * halfW, (1.0f - cy * inv) * halfH, d0 * v.x + d1 * v.y + d2 * v.z + d3};
  }

  const Material* material = material_.get();
  const Color base = (material ? material->GetColor() : Color::White()) * GetTint();
  if (base.a <= 0.0f) return;
  const bool lit = !material || material->GetShading() == Material::Shading::LIT;
  const DirectionalLight light = context.light ? *context.light : DirectionalLight{};
  const Vec3 toLight = -light.direction.Normalized();
  const bool hasNormals = mesh_->HasNormals();
  const std::vector<Vec3>& normals = mesh_->Normals();
  const Vec3 inverseScale{scale.x != 0.0f ? 1.0f / scale.x : 0.0f, scale.y != 0.0f ? 1.0f / scale.y : 0.0f,
                          scale.z != 0.0f ? 1.0f / scale.z : 0.0f};
  const float minArea2 = edgeOnArea_ * 2.0f;

  faces_.clear();
  faceVertices_.clear();
  faces_.reserve(triangles.size() / 3);
  faceVertices_.reserve(triangles.size());
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const auto ia = static_cast<std::size_t>(triangles[t]);
    const auto ib = static_cast<std::size_t>(triangles[t + 1]);
    const auto ic = static_cast<std::size_t>(triangles[t + 2]);
    if (ia >= screen_.size() || ib >= screen_.size() || ic >= screen_.size()) continue;
    const Vec3& a = screen_[ia];
    const Vec3& b = screen_[ib];
    const Vec3& c = screen_[ic];
    if (std::isnan(a.x) || std::isnan(b.x) || std::isnan(c.x)) continue;
    // On a y-down screen a face the camera sees clockwise (y up) has a positive cross product.
    const float area2 = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const bool front = area2 > 0.0f;
    if (!front && !twoSided_) continue;
    if (std::fabs(area2) < minArea2) continue;

    Color color = base;
    if (lit) {
      Vec3 n;
      if (hasNormals) {
        n = normals[ia] + normals[ib] + normals[ic];
      } else {
        n = Vec3::Cross(vertices[ib] - vertices[ia], vertices[ic] - vertices[ia]);
      }
      // Normals go through the inverse transpose of rotation * scale.
      n = (rotation * Vec3::Scale(n, inverseScale)).Normalized();
      if (!front) n = -n;
      const float intensity = light.ambient + light.diffuse * std::max(0.0f, Vec3::Dot(n, toLight));
      color = {std::min(base.r * intensity, 1.0f), std::min(base.g * intensity, 1.0f),
               std::min(base.b * intensity, 1.0f), base.a};
    }
    faces_.push_back({(a.z + b.z + c.z) * (1.0f / 3.0f), static_cast<int>(faceVertices_.size())});
    faceVertices_.push_back({{a.x, a.y}, color, {}});
    faceVertices_.push_back({{b.x, b.y}, color, {}});
    faceVertices_.push_back({{c.x, c.y}, color, {}});
  }
  if (faces_.empty()) return;

  std::stable_sort(faces_.begin(), faces_.end(), [](const Face& l, const Face& r) { return l.depth > r.depth; });
  sorted_.resize(faceVertices_.size());
  std::size_t out = 0;
  for (const Face& f : faces_) {
    const auto first = static_cast<std::size_t>(f.first);
    sorted_[out++] = faceVertices_[first];
    sorted_[out++] = faceVertices_[first + 1];
    sorted_[out++] = faceVertices_[first + 2];
  }
  context.painter->Submit(sorted_.data(), static_cast<int>(sorted_.size()), nullptr);
  lastDrawn_ = static_cast<int>(faces_.size());
}

}  // namespace engine
