// InternetConnectionListenerTemplates: the template of the boot-time connectivity listener object.
#pragma once

#include "engine/runtime/Template.h"

namespace game {

/// "InternetConnectionListener": one object with an InternetConnectionListenerScript that is
/// kept across scene loads, so the play manager's offline rule at game over can ask it. Given
/// to the game manager's internetConnectionListener.
engine::Template MakeInternetConnectionListenerTemplate();

}  // namespace game
