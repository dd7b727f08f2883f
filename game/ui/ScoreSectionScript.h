// ScoreSectionScript: marks the help screen's sample score section; it has no behaviour of its own.
#pragma once

#include "engine/runtime/Component.h"

namespace game {

/// On the help screen's score demonstration. The counting is HelpMenuUIScript's.
class ScoreSectionScript : public engine::Component {};

}  // namespace game
