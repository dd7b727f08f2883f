// AudioManagerScript: the game's music and sound effects, one sound source per effect.
#pragma once

#include "engine/runtime/Component.h"

namespace game {

/// On the audio manager object under the game manager; raisers reach it through
/// GameManagerScript::CurrentAudioManagerScript() and raise one of its events.
class AudioManagerScript : public engine::Component {
 public:
};

}  // namespace game
