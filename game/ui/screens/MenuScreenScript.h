// MenuScreenScript: keeps a menu screen's touches and its animator in step with being shown.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class Animator;
class UICanvasGroup;
}  // namespace engine

namespace game {

/// On the root of every menu screen, beside its Animator and UICanvasGroup.
///
/// - Touches: the screen takes presses only while its "open" bool is true. A screen playing its
///   close animation is still drawn (often over the screen that replaces it), and a second tap
///   on its button would otherwise run the button's handler again, one screen too late.
/// - Hiding: when the screen object stops being active before its close animation has ended
///   (the menu stack clears every screen at once, or the whole canvas is switched off while a
///   scene plays over it), the animator is put back in its hidden rest state, so the next
///   opening plays the open animation from the start instead of popping in at full alpha.
class MenuScreenScript : public engine::Component {
 public:
  /// Whether the screen takes presses right now.
  bool AcceptsTouches() const;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void ApplyTouches();

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::UICanvasGroup> group;
};

}  // namespace game
