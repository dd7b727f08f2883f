// HouseAdCard: the game's own house ad: its colours, tips on how to play, and the hero among diamonds and tokens.
#pragma once

#include "engine/platform/HouseAdContent.h"

namespace game {

class HouseAdCard {
 public:
  /// Handed to the house ad service when the engine is built. The pictures come from the
  /// runtime's ArtLibrary when the game has shared one by the time a card is shown, else from
  /// one of the card's own: the title, a ring of diamonds around the happy hero (hopping), and
  /// the four power-up tokens beneath.
  static engine::HouseAdContent Content();
};

}  // namespace game
