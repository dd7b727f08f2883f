// AudioManagerTemplates: the audio manager object with one sound source child per effect and track.
#pragma once

#include "engine/runtime/Template.h"

namespace game {

/// An "AudioManager" object holding the AudioManagerScript, with one child per sound source,
/// named after its field, carrying an AudioSource with its clip from the ClipLibrary and the
/// volume and looping the library gives it; the script's fields point at them. The clips are
/// synthesized on the first build and shared by every later one, and handed to the runtime's
/// AudioSystem, when there is one, to be converted for the device before anything plays.
engine::Template MakeAudioManagerTemplate();

}  // namespace game
