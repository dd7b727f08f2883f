// CanvasSpikesScript: marks a picture of spikes in the interface; it has no behaviour of its own.
#pragma once

#include "engine/runtime/Component.h"

namespace game {

/// A marker component: the screen-edge spike pictures carry it so they can be found.
class CanvasSpikesScript : public engine::Component {};

}  // namespace game
