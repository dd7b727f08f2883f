// GameRestartedTimerUIScript: the countdown shown before a restarted run begins.
#pragma once

#include "game/ui/CountdownTimerUIScript.h"

namespace game {

/// On its countdown screen; when the count is over it calls the GUI manager's GameAboutToRestartAfterRestartTimer.
class GameRestartedTimerUIScript : public CountdownTimerUIScript {
 protected:
  void CountdownOver(GuiManagerScript& gui) override;
};

}  // namespace game
