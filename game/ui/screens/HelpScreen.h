// HelpScreen: the how-to-play frame opened from the settings: every rule a first-time player needs, each with a moving picture.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_HELP_GUI, one row per rule with its picture drawn from the game's art: drawing a line
/// ("DrawRow"), tapping and holding to jump ("JumpRow"), ink ("InkRow"), diamonds and their
/// blink ("DiamondRow"), the score ("ScoreRow"), enemies and their three taps ("EnemyRow"),
/// the four power-ups by their icons ("PowerUpRow"), the second chance ("SecondChanceRow"),
/// and a back button.
///
/// The root carries HelpMenuUIScript (the draw, jump and ink pictures are looping timelines on
/// unscaled time; the diamond and score rows are its plain demonstrations, the sample score
/// counting in "ScoreText" and "DiamondsText") and AnimatedDescriptionText (the hands of the
/// draw and jump pictures turn through their flip-book pictures).
engine::GameObject* BuildHelpScreen(const ScreenContext& context);

}  // namespace game
