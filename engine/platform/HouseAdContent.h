// HouseAdContent: what a house ad card shows (colours, texts, pictures), handed to HouseAdService by the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class Runtime;

/// One picture on the card's panel, pinned like any UI element: `anchor` in the panel (0..1),
/// `size` and `position` in view units from that anchor, centred on its own middle.
struct HouseAdPicture {
  std::string name;
  SpritePtr sprite;
  Vec2 anchor{0.5f, 0.5f};
  Vec2 size{100.0f, 100.0f};
  Vec2 position{};
  /// A hop on the card's (unscaled) clock: |sin(t * hopRate)| * hopHeight upwards; a height of
  /// 0 keeps the picture still. A hopping picture sits in a still "<name>Pivot" holding its place.
  float hopHeight = 0.0f;
  float hopRate = 0.0f;
};

/// The card's look and words. The defaults are a plain grey card with no words or pictures.
struct HouseAdContent {
  Color shade = Color::Hex(0x000000);      ///< the full-view backdrop
  Color panel = Color::Hex(0x202020);
  Color panelEdge = Color::Hex(0x606060);
  Color text = Color::Hex(0xFFFFFF);       ///< tips and the skip label
  Color muted = Color::Hex(0xA0A0A0);      ///< the badge in the corner
  Color accent = Color::Hex(0xFFFFFF);     ///< the countdown
  Color skipButton = Color::Hex(0x404040);

  std::string badge;          ///< the corner mark saying it is an ad
  std::string skipLabel;
  std::string countdownLead;  ///< followed by the whole seconds left
  /// One is shown per card, in turn; none leaves the tip empty.
  std::vector<std::string> tips;
  /// The panel's pictures, asked for each time a card is built; unset: none.
  std::function<std::vector<HouseAdPicture>(Runtime&)> pictures;
};

}  // namespace engine
