// AnalyticsManagerTemplates: the template of the game manager's analytics manager object.
#pragma once

#include "engine/runtime/Template.h"

namespace game {

/// "AnalyticsManager": one object with an AnalyticsManagerScript. Given to the game manager's
/// analyticsManager template, which places it under the game manager at start-up.
engine::Template MakeAnalyticsManagerTemplate();

}  // namespace game
