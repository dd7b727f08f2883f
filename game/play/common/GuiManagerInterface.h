// GuiManagerInterface: what the play pieces ask of the GUI manager: the power-up relays and the HUD.
#pragma once

#include <cstdint>

#include "engine/runtime/Event.h"
#include "game/play/common/PowerUpInfo.h"

namespace game {

/// The GUI manager as the play pieces see it. GuiManagerInterface implements it; the pieces reach
/// it through PlayManagerInterface::CurrentGuiManagerScript().
class GuiManagerInterface {
 public:
  using POWERUP_TYPE = PowerUpInfo::POWERUP_TYPE;

  /// The HUD's drawing animation steps, as the line manager reports them.
  enum class PLAY_HUD_MENU_ANIMATION_STATES : std::int32_t {
    OPEN_COMPLETED = 0,
    DRAWING_STARTED = 1,
    START_DRAWING_ANIMATION_COMPLETED = 2,
    DRAWING_STOPPED = 3,
    STOP_DRAWING_ANIMATION_COMPLETED = 4,
  };

  // Power-up relays that play elements raise or query.
  engine::Event<void(const PowerUpInfo&)> OnCaughtAPowerUp;
  /// True while the gauge holds at least one unit of the kind (the last handler's answer).
  engine::Event<bool(POWERUP_TYPE)> OnRequestPowerUpStatus;
  engine::Event<void(POWERUP_TYPE)> OnUsedUpAPowerUp;

  virtual ~GuiManagerInterface() = default;

  /// Hands a drawing step to the play HUD's animation handler. Skipped while the HUD is not
  /// on screen (or any step to it is missing).
  virtual void TellPlayHud(PLAY_HUD_MENU_ANIMATION_STATES state) = 0;
};

}  // namespace game
