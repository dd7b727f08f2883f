// ClipLibrary: the game's sound effects and music, synthesized by name on first use.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
}  // namespace engine

namespace game {

/// How the game uses a clip, for whoever sets up its source.
struct ClipInfo {
  std::string_view name;
  bool loops;    ///< started and stopped explicitly, repeating seamlessly in between
  float volume;  ///< source volume that balances the clips against each other
  bool music;    ///< follows the music switch rather than the sound switch
};

class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate = 44100);

  /// Every clip the game has: the two themes first, then the effects.
  static std::span<const ClipInfo> Catalogue();
  /// nullptr for a name not in the catalogue.
  static const ClipInfo* Find(std::string_view name);

  /// The clip of that name, made on the first request and shared after; nullptr and a warning
  /// for an unknown name. Every clip is deterministic.
  std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
  /// Makes every clip now, at start-up, so that no first play waits for synthesis.
  void MakeAll();

 private:
  int sampleRate_;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> made_;
};

}  // namespace game
