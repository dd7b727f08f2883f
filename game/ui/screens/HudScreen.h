// HudScreen: the play HUD: time score, diamonds, the ink bar, the power-up gauge row and the pause button.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace engine {
class UIImage;
class UIText;
}

namespace game {

/// GAME_PLAY_GUI. Play shows through it and takes every touch but the pause button's.
///
/// Carries PlayHudMenuUIScript (the tap-to-jump hint and the score-multiplier section) and
/// PlayHudMenuAnimationHandleScript; besides opening and closing, its controller has the
/// drawing states the line manager drives: while a line is drawn the ink bar swells and the
/// scores step back.
struct HudScreen {
  engine::GameObject* root = nullptr;
  /// The time score ("00000000") and the diamond count the GUI manager writes.
  engine::UIText* timeCountText = nullptr;
  engine::UIText* diamondsCountText = nullptr;
  /// The diamond beside the count, where caught diamonds' sparks fly.
  engine::UIImage* diamondsIcon = nullptr;
  /// The ink bar: its child "Fill" is a horizontal-fill image (1 full).
  engine::GameObject* inkBar = nullptr;
  /// The power-up gauge: a row laid out left to right, empty until power-ups are caught.
  engine::GameObject* powerUpGauge = nullptr;
};

HudScreen BuildHudScreen(const ScreenContext& context);

}  // namespace game
