// ReadyToStartUIScript: the drag-to-draw hint of the ready-to-start screen, for new players and idle ones.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

namespace game {

/// On the ready-to-start screen. The hint shows when the screen opens while the player has
/// played at most maxTimeToForceHintFromFirstLaunch games, and otherwise once the screen has
/// sat idle for cooldownPeriodForHintDisplay seconds.
///
/// The idle count runs only while no hint has been shown, and is never reset: once its time
/// has been reached, any later moment it runs shows the hint straight away. Hiding the hint
/// does not count as "no hint shown".
class ReadyToStartUIScript : public engine::Component {
 public:
  /// The drag-to-draw hint; without it the hint rules do nothing.
  engine::Ref<engine::GameObject> dragToDrawObject;
  /// The text and images that go with the hint: shown and hidden with it, so a hint that comes
  /// back on a later opening reads whole.
  engine::Ref<engine::GameObject> howToDrawTextHintImages;
  /// Played games up to which the hint shows as soon as the screen opens.
  float maxTimeToForceHintFromFirstLaunch = 3.0f;
  /// Idle seconds on the screen (game time) after which the hint shows anyway.
  float cooldownPeriodForHintDisplay = 6.0f;

  float CurrentTime() const { return currentTime; }
  bool CoolDownPeriodReached() const { return coolDownPeriodReached; }
  bool ShowingHint() const { return showingHint; }

  /// Shows the hint with its text and images: always with `ignorePlayCount`, otherwise only for
  /// a player who has played at most maxTimeToForceHintFromFirstLaunch games (anyone else gets
  /// HideDragToDraw).
  void ShowDragToDraw(bool ignorePlayCount);
  /// Hides the hint and its text and images (when the hint is set).
  void HideDragToDraw();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float currentTime = 0.0f;
  bool coolDownPeriodReached = false;
  bool showingHint = false;
};

}  // namespace game
