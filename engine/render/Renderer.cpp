// Renderer: the base of every world drawable: sorting order, layer, tint, and a draw through a camera.
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

Vec3 RenderContext::ToScreen(Vec3 world) const {
  const Vec4 clip = viewProjection * Vec4{world.x, world.y, world.z, 1.0f};
  const float depth = view.At(2, 0) * world.x + view.At(2, 1) * world.y + view.At(2, 2) * world.z + view.At(2, 3);
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f * viewSize.x, (1.0f - clip.y / w) * 0.5f * viewSize.y, depth};
}

Affine2 RenderContext::LocalToScreen(const Mat4& localToWorld) const {
  // Small steps keep the linearisation close for perspective cameras; for orthographic ones
  // the map is affine and any step gives the same answer.
  constexpr float kStep = 0.01f;
  const Vec3 o = ToScreen(localToWorld.TransformPoint({0, 0, 0}));
  const Vec3 ex = ToScreen(localToWorld.TransformPoint({kStep, 0, 0}));
  const Vec3 ey = ToScreen(localToWorld.TransformPoint({0, kStep, 0}));
  return {(ex.x - o.x) / kStep, (ex.y - o.y) / kStep, (ey.x - o.x) / kStep, (ey.y - o.y) / kStep, o.x, o.y};
}

float Renderer::SortDepth(const RenderContext& context) const {
  return context.ToScreen(GetTransform().Position()).z;
}

}  // namespace engine
