// PickupAnimation: the root controller diamonds and power-ups share, and the clips they build alike.
#pragma once

#include <memory>

namespace engine {
class AnimationClip;
class AnimatorController;
}  // namespace engine

namespace game {

/// A pickup's root plays "Hidden" (the default), "Spawn", "Move" (looping while it waits),
/// "Burst" (caught) and "Expire" (run out). The kinds bring their own clips, trigger names and
/// animation events; the graph between the states is the same for all.
class PickupAnimation {
 public:
  struct Triggers {
    const char* spawn;
    const char* move;
    const char* burst;
    const char* expire;
  };
  struct Clips {
    std::shared_ptr<engine::AnimationClip> hidden, spawn, move, burst, expire;
  };

  /// The five states; spawn: Hidden -> Spawn, move: Spawn -> Move, burst and expire from any
  /// state.
  static std::shared_ptr<const engine::AnimatorController> MakeController(const Triggers& triggers, const Clips& clips);

  /// "hidden": `object` held at scale 0.
  static std::shared_ptr<engine::AnimationClip> HiddenClip(const char* object);
  /// "burst": the `burst` object switched on for `seconds`.
  static std::shared_ptr<engine::AnimationClip> BurstClip(const char* burst, float seconds);
  /// "expire": the `ghost` husk switched on, shrinking from 1 to `endScale` and fading out from
  /// 0.8 alpha over `seconds`.
  static std::shared_ptr<engine::AnimationClip> ExpireClip(const char* ghost, float seconds, float endScale);
};

}  // namespace game
