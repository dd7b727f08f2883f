// GameServicesManagerTemplates: the template of the game manager's game services object.
#pragma once

#include "engine/runtime/Template.h"

namespace game {

/// "GameServicesManager": one object with a GameServicesManagerScript. Given to the game
/// manager's gameServicesManager template, which places it under the game manager the first
/// time the play manager is ready to start.
engine::Template MakeGameServicesManagerTemplate();

}  // namespace game
