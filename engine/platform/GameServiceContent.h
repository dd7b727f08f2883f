// GameServiceContent: the boards, achievements, words and colours the desktop game service is given by the game.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Color.h"

namespace engine {

struct GameServiceBoard {
  std::string id;
  std::string title;
  /// The heading over the board's values ("Time score").
  std::string valueLabel;
};

struct GameServiceAchievement {
  std::string id;
  std::string title;
  /// One line on what earns it.
  std::string description;
};

/// Handed to LocalGameService when the engine is built; a board or an achievement not listed
/// here is unknown to the service and refused.
struct GameServiceContent {
  std::vector<GameServiceBoard> boards;
  std::vector<GameServiceAchievement> achievements;

  std::string leaderboardsTitle = "Leaderboards";
  std::string achievementsTitle = "Achievements";
  std::string closeLabel = "Close";
  std::string bestLabel = "Best";
  std::string lockedLabel = "Locked";
  std::string unlockedLead = "Unlocked ";  ///< followed by the date
  std::string noRunsText = "No runs yet";
  std::string diamondLabel = "diamond";  ///< after a count of one
  std::string diamondsLabel = "diamonds";

  Color shade = Color::Hex(0x000000);
  Color panel = Color::Hex(0x202020);
  Color panelEdge = Color::Hex(0x606060);
  Color text = Color::Hex(0xFFFFFF);
  Color muted = Color::Hex(0xA0A0A0);
  Color accent = Color::Hex(0xFFFFFF);  ///< the all-time best and unlocked marks
  Color button = Color::Hex(0x404040);
};

}  // namespace engine
