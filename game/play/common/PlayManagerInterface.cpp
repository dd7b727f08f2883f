// PlayManagerInterface: the lookup of the play manager for the pieces below it.
#include "game/play/common/PlayManagerInterface.h"

#include "game/core/MyInterfaceLookup.h"

namespace game {

PlayManagerInterface* PlayManagerInterface::Instance() { return MyInterfaceLookup<PlayManagerInterface>::Find(); }

}  // namespace game
