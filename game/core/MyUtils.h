// MyUtils: the game's camera lookup, screen extent, animator-parameter test and enumeration walk.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/runtime/Object.h"
#include "game/core/ScreenInfo.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace game {

/// Lists every value of an enumeration, for MyUtils::GetValues. The owner of an enumeration
/// specialises it beside the enumeration:
///   template <> struct MyEnumValueList<PowerUpManagerScript::POWERUP_TYPE> {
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
};

}  // namespace game
