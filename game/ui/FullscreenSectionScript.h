// FullscreenSectionScript: the settings screen's fullscreen switch, kept in step with F11 and Alt+Enter.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

namespace engine {
class UISlider;
}

namespace game {

/// A slider used as an on/off switch over the window's fullscreen state (the platform's
/// FullscreenSwitch, which also remembers it with the window's size). Every frame the slider
/// shows the window's state, so a shortcut pressed while the screen is open moves it too; a
/// change by the player asks for the other state. Without a window to switch (a windowless
/// run) the row is put away.
class FullscreenSectionScript : public engine::Component {
 public:
  engine::Ref<engine::UISlider> fullscreenSlider;
  /// Hidden when there is no window to switch.
  engine::Ref<engine::GameObject> row;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnSliderChanged(float value);
  void ShowState();
};

}  // namespace game
