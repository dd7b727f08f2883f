// PolylineRenderer: a line of a given width through a list of points, with round joins.
#include "engine/render/PolylineRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SdlPainter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

void PolylineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  const Vec3 fill = points_.empty() ? Vec3{} : points_.back();
  points_.resize(static_cast<std::size_t>(count), fill);
}

void PolylineRenderer::SetPosition(int index, Vec3 point) {
  if (index >= 0 && index < PositionCount()) points_[static_cast<std::size_t>(index)] = point;
}

Vec3 PolylineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return points_[static_cast<std::size_t>(index)];
}

void PolylineRenderer::Draw(RenderContext& context) {
  SdlPainter* painter = context.painter;
  if (!painter || points_.empty() || width_ <= 0.0f) return;
  const Transform& t = GetTransform();
  const Mat4 model = Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale());
  screen_.clear();
  screen_.reserve(points_.size());
  Vec3 firstWorld;
  const bool perspective = context.camera && !context.camera->Orthographic();
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const Vec3 world = worldSpace_ ? points_[i] : model.TransformPoint(points_[i]);
    if (i == 0) firstWorld = world;
    const Vec3 s = context.ToScreen(world);
    if (perspective && s.z <= 0.0f) continue;  // behind the camera
    screen_.push_back({s.x, s.y});
  }
  // The width is in world units: measure how many pixels one unit covers where the line starts.
  float pixelsPerUnit = context.LocalToScreen(Mat4::Translation(firstWorld)).UniformScale();
  if (!worldSpace_) {
    const Vec3 s = t.LossyScale();
    pixelsPerUnit *= std::sqrt(std::fabs(s.x * s.y));
  }
  painter->PushTint(GetTint());
  painter->StrokePolyline(screen_, width_ * pixelsPerUnit, color_, loop_ && screen_.size() > 2);
  painter->PopTint();
}

}  // namespace engine
