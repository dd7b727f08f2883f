// HudLayout: where the play HUD's pieces sit along the top of the view, shared by the HUD and the play field.
#pragma once

#include <algorithm>

#include "engine/runtime/Vec2.h"

namespace game {

/// In the canvas's reference pixels (1080 x 1920, y down), each piece pinned to the top edge:
/// `offset` moves its centre from the anchor point, as ScreenStyle::Place does. The HUD lays
/// itself out from these; the play field keeps its pieces from spawning under BandBottom().
struct HudLayout {
  struct Slot {
    engine::Vec2 size;
    engine::Vec2 offset;
    constexpr float Bottom() const { return offset.y + size.y * 0.5f; }
  };

  /// The canvas size the numbers are in.
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  // Anchored at the top centre.
  static constexpr Slot kScoreCaption{{500.0f, 44.0f}, {0.0f, 64.0f}};
  static constexpr Slot kTimeScore{{600.0f, 96.0f}, {0.0f, 124.0f}};
  static constexpr Slot kScoreMultiplier{{300.0f, 64.0f}, {0.0f, 208.0f}};
  static constexpr Slot kInkBar{{620.0f, 44.0f}, {30.0f, 300.0f}};
  static constexpr Slot kPowerUpGauge{{900.0f, 120.0f}, {0.0f, 410.0f}};
  // Anchored at the top right.
  static constexpr Slot kDiamonds{{260.0f, 100.0f}, {-160.0f, 114.0f}};
  // Anchored at the top left.
  static constexpr Slot kPauseButton{{132.0f, 132.0f}, {106.0f, 114.0f}};

  /// The lowest edge of the pieces along the top: the HUD band runs from the view's top to here.
  static constexpr float BandBottom() {
    return std::max({kScoreCaption.Bottom(), kTimeScore.Bottom(), kScoreMultiplier.Bottom(), kInkBar.Bottom(),
                     kPowerUpGauge.Bottom(), kDiamonds.Bottom(), kPauseButton.Bottom()});
  }
};

}  // namespace game
