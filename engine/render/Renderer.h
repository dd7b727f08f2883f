// Renderer: the base of every world drawable: sorting order, layer, tint, and a draw through a camera.
#pragma once

#include <vector>

#include "engine/anim/Tintable.h"
#include "engine/render/Affine2.h"
#include "engine/render/Mat4.h"
#include "engine/render/Painter.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Vec3.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class RenderSystem;
class SdlPainter;
struct DirectionalLight;

/// What a renderer needs to draw one camera's view. Positions handed to the painter are view
/// pixels.
struct RenderContext {
  const Camera* camera = nullptr;
  Mat4 viewProjection;
  Mat4 view;
  Vec2 viewSize;
  SdlPainter* painter = nullptr;
  RenderSystem* system = nullptr;
  const DirectionalLight* light = nullptr;

  /// A world point to view pixels (z: depth along the camera's forward).
  Vec3 ToScreen(Vec3 world) const;
  /// The affine map from an object's local xy plane to view pixels, exact for orthographic
  /// cameras and taken at the object's origin for perspective ones.
  Affine2 LocalToScreen(const Mat4& localToWorld) const;
};

/// Drawn by every active camera whose culling mask has its layer, in increasing sorting order;
/// equal orders go far to near, then in discovery order. Nothing is drawn while the component
/// is disabled or its object inactive. The colour a renderer draws is its own colour times its
/// tint, so fades can drive the tint alone.
class Renderer : public Component, public Tintable {
 public:
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// 0..31; selects the culling-mask bit.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

  Color GetTint() const override { return tint_; }
  void SetTint(Color color) override { tint_ = color; }

  /// Draws through the context's camera and painter.
  virtual void Draw(RenderContext& context) = 0;
  /// The depth used to order equal sorting orders (default: the object's origin).
  virtual float SortDepth(const RenderContext& context) const;
  /// Whether this frame's Draw will paint every pixel of the view opaquely, so that the
  /// camera's clear under it can be left out. False unless known for sure.
  virtual bool CoversView(const RenderContext& /*context*/) const { return false; }

 private:
  int sortingOrder_ = 0;
  int layer_ = 0;
  Color tint_ = Color::White();
};

}  // namespace engine
