// ShareManagerTemplates: the template of the game manager's share manager object.
#pragma once

#include "engine/runtime/Template.h"

namespace game {

/// "ShareManager": one object with a ShareManagerScript. Given to the game manager's
/// shareManager template, which places it under the game manager at start-up.
engine::Template MakeShareManagerTemplate();

}  // namespace game
