// GameServicesPlayerInfoModel: the signed-in player as the game service describes them.
#pragma once

#include <string>

namespace game {

struct GameServicesPlayerInfoModel {
  std::string Id;
  std::string Alias;
  std::string DisplayName;
};

}  // namespace game
