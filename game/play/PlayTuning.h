// PlayTuning: the designer values of the play pieces (input, difficulty, diamonds, enemies), from the tuning file.
#pragma once

#include <optional>
#include <string>

#include "engine/runtime/Json.h"
#include "game/play/diamonds/DiamondTemplates.h"
#include "game/play/enemies/EnemyTemplates.h"
#include "game/play/hero/HeroTemplates.h"
#include "game/play/input/InputTemplates.h"
#include "game/play/lines/LineTemplates.h"
#include "game/play/powerups/PowerUpTemplates.h"

namespace game {

/// Read from the same file as GameTuning, by the same reader, once at start. Sections:
/// "input", "lines", "hero", "difficulty", "diamonds", "enemies", "powerUps"; curves are indexed by the difficulty level
/// (or seconds / diamonds for the difficulty's own two).
struct PlayTuning {
  InputManagerSettings input;
  LineTemplateDef lines;
  HeroTemplateDef hero;
  DifficultyManagerDef difficulty;
  DiamondManagerDef diamonds;
  EnemyManagerDef enemies;
  PowerUpManagerDef powerUps;

  static std::optional<PlayTuning> FromJson(const engine::Json& root, const std::string& fileName,
                                            std::string* error);

  /// The values in force; the code's defaults until SetCurrent.
  static const PlayTuning& Current();
  static void SetCurrent(const PlayTuning& tuning);
};

}  // namespace game
