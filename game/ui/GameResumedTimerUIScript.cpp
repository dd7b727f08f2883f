// GameResumedTimerUIScript: at "Go!" it lets play resume after a second chance.
#include "game/ui/GameResumedTimerUIScript.h"

#include "game/ui/GuiManagerScript.h"

namespace game {

void GameResumedTimerUIScript::CountdownOver(GuiManagerScript& gui) { gui.GameAboutToResumeAfterResumeTimer(); }

}  // namespace game
