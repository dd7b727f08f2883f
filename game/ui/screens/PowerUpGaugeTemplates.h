// PowerUpGaugeTemplates: the builder of one power-up gauge entry.
#pragma once

#include "engine/runtime/Template.h"

namespace game {

/// A round entry: a track, a fill bar (full; the entry gives it its kind's colour), the kind's
/// icon inside the ring, a count text (hidden) and an Animator whose "spawn", "live", "add",
/// "subtract", "refill" and "destroy" states are reached by the triggers of the same names;
/// each clip but "live" ends with the entry's animation event.
engine::Template MakePowerUpGaugeItemTemplate();

}  // namespace game
