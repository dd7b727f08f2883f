// GameManagerInterface: the lookup of the game manager for the pieces below it.
#include "game/core/GameManagerInterface.h"

#include "game/core/MyInterfaceLookup.h"

namespace game {

GameManagerInterface* GameManagerInterface::Instance() { return MyInterfaceLookup<GameManagerInterface>::Find(); }

}  // namespace game
