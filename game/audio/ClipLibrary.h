// ClipLibrary: the game's sound effects and music, synthesized by name on first use.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  /// Waits for any clip still being made in the background.
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  /// Every clip the game has: the two themes first, then the effects.
  static std::span<const ClipInfo> Catalogue();
  /// nullptr for a name not in the catalogue.
  static const ClipInfo* Find(std::string_view name);

  /// The clip of that name, made on the first request and shared after; nullptr and a warning
  /// for an unknown name. Every clip is deterministic.
  std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
  /// The clip of that name as it is being made: ready at once for a clip made already or not
  /// started (which is made now), else ready when its worker is done. Invalid for an unknown name.
  std::shared_future<std::shared_ptr<const engine::AudioClip>> Pending(std::string_view name);
  /// Makes every clip now, at start-up, so that no first play waits for synthesis.
  void MakeAll();
  /// Starts making every clip not yet made on two worker threads (the main theme, the longest,
  /// on one; the effects first on the other, the story's theme after them), so that the game's start, which asks for them all, waits for little more than
  /// the longest rather than for them all one after another. Get then takes a clip from its worker, waiting for it if it is not done.
  /// Every clip comes out the same as one made on request.
  void StartMakingAll();

 private:
  int sampleRate_;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> made_;
  std::map<std::string, std::shared_future<std::shared_ptr<const engine::AudioClip>>, std::less<>> making_;
  std::vector<std::future<void>> workers_;
};

}  // namespace game
