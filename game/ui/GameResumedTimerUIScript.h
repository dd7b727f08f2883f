// GameResumedTimerUIScript: the countdown shown before play resumes after a second chance.
#pragma once

#include "game/ui/CountdownTimerUIScript.h"

namespace game {

/// On its countdown screen; when the count is over it calls the GUI manager's GameAboutToResumeAfterResumeTimer.
class GameResumedTimerUIScript : public CountdownTimerUIScript {
 protected:
  void CountdownOver(GuiManagerScript& gui) override;
};

}  // namespace game
