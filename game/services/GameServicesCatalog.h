// GameServicesCatalog: the game's two leaderboards and 22 achievements, their titles and what earns each, for the game service.
#pragma once

#include "engine/platform/GameServiceContent.h"

namespace game {

class GameServicesCatalog {
 public:
  /// Handed to the game service when the engine is built: the boards and achievements under
  /// MyConstants' identifiers (achievements in MyPrefs::ListOfAvailableAchievements' order),
  /// the views' words and the game's colours.
  static engine::GameServiceContent Content();
};

}  // namespace game
