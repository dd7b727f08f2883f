// DiamondCountTrackerScript: counts the diamonds the hero catches during one run.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"

namespace game {

class PlayManagerInterface;

/// A plain per-run object owned by the play manager. While LISTENING it counts every
/// OnADiamondEarnedUpdate of the play manager; every change of the count is announced as text.
class DiamondCountTrackerScript {
 public:
  enum class STATE : std::int32_t {
    INITIALIZE = 0,
    LISTENING = 1,
    NOT_LISTENING = 2,
    HERO_CAUGHT_A_DIAMOND = 3,
  };

  /// The count in decimal, raised on every state change (when it has handlers).
  engine::Event<void(const std::string&)> OnDiamondCountUpdate;
  /// Answers GetDiamondCount.
  engine::Event<std::int64_t()> RequestDiamondCount;

  /// Starts at zero, NOT_LISTENING, tied to the play manager of the scene.
  DiamondCountTrackerScript();
  /// Stops listening to the play manager.
  ~DiamondCountTrackerScript();
  DiamondCountTrackerScript(const DiamondCountTrackerScript&) = delete;
  DiamondCountTrackerScript& operator=(const DiamondCountTrackerScript&) = delete;

  STATE CurrentState() const { return currentState; }
  /// LISTENING attaches the catch handler to the play manager (never twice); NOT_LISTENING
  /// detaches it; both announce the count.
  void ChangeState(STATE state);

  std::int64_t GetDiamondCount() const { return diamondCount; }
  /// One catch: counts it, announces it and reports the lifetime-total achievement it reaches.
  void HeroCaughtADiamond();
  void BroadcastDiamondCount();
  void OnUpdate(float /*fixedDeltaTime*/) {}

  /// The achievement the current count reaches on top of the stored lifetime total (which grows
  /// only when a run's game over is confirmed), or nullptr; what a catch reports.
  const char* AchievementForCatch() const;
  /// The achievement a lifetime total of exactly `total` diamonds unlocks, or nullptr.
  static const char* AchievementForTotal(std::int64_t total);

 private:
  void OnStateChanged();
  void Listen(bool listen);
  void ReportAchievement(const char* achievementId);

  STATE currentState = STATE::INITIALIZE;
  std::int32_t diamondCount = 0;
  engine::Ref<PlayManagerInterface> playManager;
};

}  // namespace game
