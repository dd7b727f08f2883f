// GameRestartedTimerUIScript: at "Go!" it lets the restarted run begin.
#include "game/ui/GameRestartedTimerUIScript.h"

#include "game/ui/GuiManagerScript.h"

namespace game {

void GameRestartedTimerUIScript::CountdownOver(GuiManagerScript& gui) { gui.GameAboutToRestartAfterRestartTimer(); }

}  // namespace game
