// MusicThemes: the game's two looping music tracks, composed in code.
#pragma once

#include <memory>

namespace engine {
class AudioClip;
}  // namespace engine

namespace game {

/// The calm main theme: eight bars in C major at 84 beats a minute, pad, bass, a soft pulse and
/// a gentle lead. Loops seamlessly: notes that ring past the end carry on from the start.
std::shared_ptr<const engine::AudioClip> MakeMainTheme(int sampleRate);

/// The story theme: eight bars in A minor at 72 beats a minute, a music box over a warm pad.
/// Loops seamlessly.
std::shared_ptr<const engine::AudioClip> MakeStoryTheme(int sampleRate);

}  // namespace game
