// PowerUpInfo: what one power-up kind tells the gauge when it is caught.
#pragma once

#include <array>
#include <cstdint>

#include "engine/render/Sprite.h"
#include "game/core/MyUtils.h"

namespace game {

/// One record per power-up template, set with the template and handed to the gauge on a
/// catch. Countable kinds are spent one unit per use; the others drain over time.
struct PowerUpInfo {
  /// The four kinds; PowerUpManagerScript::POWERUP_TYPE and GuiManagerInterface::POWERUP_TYPE name
  /// this type.
  enum class POWERUP_TYPE : std::int32_t { MAGNET = 0, INK_REFILL = 1, SHIELD = 2, TIME_MULTIPLIER = 3 };

  POWERUP_TYPE type = POWERUP_TYPE::MAGNET;
  bool countable = false;
  /// The picture the gauge shows for this kind; may be empty.
  engine::SpritePtr powerUpGUIImage;
};

template <>
struct MyEnumValueList<PowerUpInfo::POWERUP_TYPE> {
  static constexpr std::array values{
      PowerUpInfo::POWERUP_TYPE::MAGNET,
      PowerUpInfo::POWERUP_TYPE::INK_REFILL,
      PowerUpInfo::POWERUP_TYPE::SHIELD,
      PowerUpInfo::POWERUP_TYPE::TIME_MULTIPLIER,
  };
};

}  // namespace game
