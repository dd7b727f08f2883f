// MyUtils: the game's camera lookup, screen extent, animator-parameter test, enumeration walk and line geometry.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"
#include "game/core/ScreenInfo.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace game {

class MeshBuilder;

/// Lists every value of an enumeration, for MyUtils::GetValues. The owner of an enumeration
/// specialises it beside the enumeration:
///   template <> struct MyEnumValueList<PowerUpInfo::POWERUP_TYPE> {
///     static constexpr std::array values{POWERUP_TYPE::MAGNET, ...};
///   };
template <class E>
struct MyEnumValueList;

class MyUtils {
 public:
  MyUtils() = delete;

  /// The camera to convert touch and world positions with: the scene's main camera, else the
  /// camera of the play manager's secondary game camera (through the source it registered),
  /// else nullptr.
  static engine::Camera* GetCamera();

  /// Answers the secondary game camera, or nullptr; must not create anything.
  using CameraSource = std::function<engine::Camera*()>;
  /// The play manager registers its secondary camera here; the source is consulted only while
  /// `owner` is alive, so a destroyed play manager is never called. An empty source clears it.
  static void SetSecondaryCameraSource(const engine::Object* owner, CameraSource source);

  /// The visible extent of the camera: height twice its orthographic size, width that times
  /// its aspect, min/max the half-extents around the centre, world size left 0. All zeros for
  /// a missing camera.
  static ScreenInfo GetScreenInfo(const engine::Camera* camera);

  /// Whether the animator declares a parameter of exactly this name (case matters). False for a
  /// missing animator. Test before setting a parameter an animator may lack.
  static bool ContainsParam(const engine::Animator* animator, std::string_view paramName);

  /// Every value of the enumeration, in ascending order of value.
  template <class T>
    requires std::is_enum_v<T>
  static std::vector<T> GetValues() {
    std::vector<T> values(std::begin(MyEnumValueList<T>::values), std::end(MyEnumValueList<T>::values));
    std::sort(values.begin(), values.end(), [](T a, T b) {
      return static_cast<std::underlying_type_t<T>>(a) < static_cast<std::underlying_type_t<T>>(b);
    });
    return values;
  }

  /// Smooths a drawn polyline. Each coordinate follows cubic Hermite pieces through the points
  /// (key t = i at point i), with slopes (P[i+1] - P[i-1]) / 2 inside and the one neighbouring
  /// segment's slope at the two ends; for two points that is the straight segment.
  class LineSmoother {
   public:
    LineSmoother() = delete;

    /// Every input point, unchanged and in order; after point i, for a segment of length d
    /// and count = d / segmentSize truncated, the count - 1 curve points at t = i + j / count
    /// (j = 1 .. count - 1) when count >= 2. Segments shorter than 2 x segmentSize get none.
    /// A segment size that is not a positive number inserts nothing.
    static std::vector<engine::Vec3> SmoothLine(std::span<const engine::Vec3> inputPoints, float segmentSize);

    /// The part of SmoothLine's output that point i gives: the point, then the points
    /// inserted after it, appended to `output`. It depends on points i-1 to i+2 only (and on
    /// whether i and i+1 are the ends), which lets a growing line re-smooth its end alone.
    static void AppendPiece(std::span<const engine::Vec3> inputPoints, std::size_t i, float segmentSize,
                            std::vector<engine::Vec3>& output);
  };

  /// LineSmoother::SmoothLine.
  static std::vector<engine::Vec3> GetSmoothedPointsIn3D(std::span<const engine::Vec3> actualPoints,
                                                         float lineSegmentSize);
  /// LineSmoother::SmoothLine, each point reduced to its x and y.
  static std::vector<engine::Vec2> GetSmoothedPointsIn2D(std::span<const engine::Vec3> actualPoints,
                                                         float lineSegmentSize);

  /// The solid of a drawn line: per segment a box from `meshYExtrusion` below the path up to
  /// it and `meshZExtrusion` either side of the path's depth, as flat-shaded quads: bottom,
  /// (start cap on the first segment), near side, top, (end cap on the last), far side. For
  /// n >= 2 points that is 4(n - 1) + 2 quads of 4 vertices and 6 indices; fewer points give a
  /// mesh with no vertices.
  static engine::MeshPtr BuildMesh(std::span<const engine::Vec3> pathPoints, float meshZExtrusion,
                                   float meshYExtrusion);
  /// BuildMesh's quads for segments [firstSegment, endSegment) of the path, appended to the
  /// builder; the caps follow the whole path's ends. BuildMesh is this over every segment.
  static void BuildMeshSegments(MeshBuilder& meshBuilder, std::span<const engine::Vec3> pathPoints,
                                std::size_t firstSegment, std::size_t endSegment, float meshZExtrusion,
                                float meshYExtrusion);

  /// One quad at `offset` spanned by the two directions, facing along
  /// normalize(lengthDir x widthDir): vertices offset, +lengthDir, +lengthDir+widthDir,
  /// +widthDir with UVs (0,0) (0,1) (1,1) (1,0), and the triangles (0,1,2) and (0,2,3) of them.
  static void BuildQuad(MeshBuilder& meshBuilder, engine::Vec3 offset, engine::Vec3 widthDir,
                        engine::Vec3 lengthDir);
};

}  // namespace game
