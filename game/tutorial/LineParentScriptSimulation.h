// LineParentScriptSimulation: the root of a scripted line, exactly as a drawn line's root.
#pragma once

#include "game/play/lines/LineParentScript.h"

namespace game {

/// Identical to LineParentScript: once the line child is gone it outlives it by
/// selfDestructTime and goes.
class LineParentScriptSimulation : public LineParentScript {};

}  // namespace game
