// NoviceBotScript: a bot that plays as a first-time player with a mouse does: late, with short straight strokes and quick clicks.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/runtime/Random.h"
#include "engine/runtime/Vec3.h"
#include "game/play/bot/PointerBotScript.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace game {

/// The novice: a bot (PointerBotScript) held to a first-time player's limits, which are fixed
/// here and are not settings, so that its survival measures the game and not the bot:
/// - it sees only what is on the screen, and acts on what it saw kReactionSeconds ago; after
///   each gesture it waits to see its outcome before the next;
/// - a line is one straight stroke of kStrokeMinPixels to kStrokeMaxPixels of the 540×960 view,
///   drawn at kStrokePixelsPerSecond below the hero, a little sloped toward the middle;
/// - every tap (a jump on empty space, an enemy) is a click held kTapSeconds;
/// - it never takes the second chance.
/// What it does in a run, first need first: taps a spiked enemy near the hero; draws a stroke
/// under a falling hero with no line below it; clicks to jump for a diamond just above, or when
/// the hero is falling onto the field's bottom. Its stroke lengths come from its own random
/// stream, seeded from the game's, so a seeded game plays the same every time.
class NoviceBotScript : public PointerBotScript {
 public:
  static constexpr float kReactionSeconds = 0.25f;
  static constexpr float kStrokeMinPixels = 150.0f;
  static constexpr float kStrokeMaxPixels = 300.0f;
  static constexpr float kStrokePixelsPerSecond = 1000.0f;
  static constexpr float kTapSeconds = 0.08f;
  /// The view its pixels are counted in.
  static constexpr float kViewWidthPixels = 540.0f;
  static constexpr float kViewHeightPixels = 960.0f;

  /// Makes a root object "NoviceBot" holding a bot that survives scene loads.
  static NoviceBotScript* Create(engine::Runtime& runtime);

  void Start() override;

 protected:
  void Observe(PlayManagerInterface& play) override;
  void PlayReady(PlayManagerInterface& play) override;
  void PlayRun(PlayManagerInterface& play) override;
  void PlayOffer(PlayManagerInterface& play) override;

 private:
  /// What was on the screen in one frame of a run.
  struct Sight {
    double time = 0.0;
    engine::Vec3 hero;
    engine::Vec3 velocity;
    float heroRadius = 0.45f;
    /// How far below the hero's middle the nearest line on screen is, if any.
    std::optional<float> lineBelow;
    std::vector<engine::Vec3> diamonds;
    std::vector<engine::Vec3> enemies;
  };

  /// The newest sight at least kReactionSeconds old and taken after the last gesture ended.
  const Sight* Seen() const;
  bool TryTapEnemy(PlayManagerInterface& play, const Sight& seen);
  bool TryStroke(PlayManagerInterface& play, const Sight& seen);
  bool TryJump(PlayManagerInterface& play, const Sight& seen);
  /// A straight stroke of `pixels` centred on `centre`, rising `slope` per unit across.
  bool QueueStroke(PlayManagerInterface& play, engine::Vec3 centre, float pixels, float slope);
  /// A click held kTapSeconds at the world point, as the screen shows it now.
  bool QueueClick(PlayManagerInterface& play, engine::Vec3 world);
  /// Frames the queue will take from now, as seconds.
  double QueuedSeconds() const;
  float StrokePixels();

  std::deque<Sight> sights;
  engine::Random strokes;
  double gestureEnds = -1.0;
};

}  // namespace game
