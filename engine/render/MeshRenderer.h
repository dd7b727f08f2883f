// MeshRenderer: draws a mesh through the camera with back faces culled and faces shaded by one light.
#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Projects the mesh's vertices (local space of the object) through the camera and keeps the
/// faces that turn toward it: a face is front-facing when its corners run clockwise on screen
/// as the camera sees the world (y up), the scene's convention. Faces seen edge-on (screen area
/// under EdgeOnArea square pixels) are dropped too; under an orthographic camera that is most
/// of a drawn line's solid. Each kept face gets one colour: the material's colour times the
/// light (LIT) from its normal (the mesh's normals when present, the face's own otherwise),
/// times the tint. Faces are sorted back to front and drawn with one geometry call.
class MeshRenderer : public Renderer {
 public:
  const MeshPtr& GetMesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
  const MaterialPtr& GetMaterial() const { return material_; }
  void SetMaterial(MaterialPtr material) { material_ = std::move(material); }

  /// Faces with less screen area than this (square pixels) count as edge-on.
  float EdgeOnArea() const { return edgeOnArea_; }
  void SetEdgeOnArea(float area) { edgeOnArea_ = area < 0.0f ? 0.0f : area; }
  /// Draw back faces too (off by default).
  bool TwoSided() const { return twoSided_; }
  void SetTwoSided(bool twoSided) { twoSided_ = twoSided; }

  /// Faces handed to SDL in the last draw.
  int LastDrawnTriangles() const { return lastDrawn_; }

  void Draw(RenderContext& context) override;
  float SortDepth(const RenderContext& context) const override;

 private:
  struct Face {
    float depth;
    int first;  // index into faceVertices_
  };

  MeshPtr mesh_;
  MaterialPtr material_;
  float edgeOnArea_ = 0.05f;
  bool twoSided_ = false;
  int lastDrawn_ = 0;
  // Scratch kept between frames so drawing does not allocate.
  std::vector<Vec3> screen_;
  std::vector<Face> faces_;
  std::vector<PaintVertex> faceVertices_;
  std::vector<PaintVertex> sorted_;
};

}  // namespace engine
