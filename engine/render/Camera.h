// Camera: a view of the world from its object's pose, orthographic or perspective, mapped to view pixels.
#pragma once

#include <cstdint>

#include "engine/render/Mat4.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// Looks along its transform's forward (+z), y up. Screen positions are view pixels: (0, 0) at
/// the top left of the game's view, y down; the view size comes from the RenderSystem service
/// (or SetViewSize when there is none, as in tests).
///
/// Active means enabled on an active object. Every active camera draws, in increasing depth;
/// Main() is the first active camera marked main in discovery order.
class Camera : public Component {
 public:
  enum class Projection { ORTHOGRAPHIC, PERSPECTIVE };

  /// The first active camera marked main in Runtime::Current(), or nullptr.
  static Camera* Main();

  Projection GetProjection() const { return projection_; }
  void SetProjection(Projection p) { projection_ = p; }
  bool Orthographic() const { return projection_ == Projection::ORTHOGRAPHIC; }

  /// Half the view's height in world units (orthographic).
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { if (size > 0.0f) orthographicSize_ = size; }
  /// Vertical field of view in degrees (perspective).
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float NearClip() const { return near_; }
  float FarClip() const { return far_; }
  void SetClipPlanes(float nearClip, float farClip);

  /// Width over height: the view's own unless set explicitly (0 returns to the view's).
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect > 0.0f ? aspect : 0.0f; }

  /// The view size in pixels this camera maps to.
  Vec2 ViewSize() const;
  /// Used when no RenderSystem service exists; ignored otherwise.
  void SetViewSize(Vec2 pixels) { fallbackViewSize_ = pixels; }

  /// Draw order among cameras, lowest first.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  bool IsMain() const { return main_; }
  void SetMain(bool main) { main_ = main; }
  /// With clearing on, the camera fills the view with the clear colour before drawing.
  bool Clears() const { return clears_; }
  void SetClears(bool clears) { clears_ = clears; }
  Color ClearColor() const { return clearColor_; }
  void SetClearColor(Color c) { clearColor_ = c; }
  /// Renderers draw only when their layer's bit (1 << layer) is in the mask.
  std::uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

  /// World to view space (x right, y up, z forward, camera at the origin).
  Mat4 ViewMatrix() const;
  /// View space to clip space.
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  /// A world point to view pixels; z is its depth along the camera's forward (negative: behind).
  Vec3 WorldToScreen(Vec3 world) const;
  /// The world point at view pixel (x, y) and `distance` in front of the camera.
  Vec3 ScreenToWorld(Vec2 pixel, float distance) const;
  /// The world point at view pixel (x, y) on the plane z = `planeZ` (where the game's play
  /// happens); for a camera looking along the plane, the point at the camera's near clip.
  Vec3 ScreenToWorldOnPlane(Vec2 pixel, float planeZ = 0.0f) const;
  /// The world-space half width and half height that an orthographic camera shows.
  Vec2 OrthographicHalfExtent() const { return {orthographicSize_ * Aspect(), orthographicSize_}; }

 private:
  Projection projection_ = Projection::ORTHOGRAPHIC;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float aspect_ = 0.0f;
  Vec2 fallbackViewSize_{1080.0f, 1920.0f};
  float depth_ = 0.0f;
  bool main_ = false;
  bool clears_ = true;
  Color clearColor_ = Color::Hex(0x0B1330);
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
};

}  // namespace engine
