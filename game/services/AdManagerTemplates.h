// AdManagerTemplates: the template of the game manager's ad manager object.
#pragma once

#include "engine/runtime/Template.h"

namespace game {

/// "AdManager": one object with an AdsManagerCommonScript. Given to the game manager's
/// adManager template, which places it under the game manager at start-up.
engine::Template MakeAdManagerTemplate();

}  // namespace game
