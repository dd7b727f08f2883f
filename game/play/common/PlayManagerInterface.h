// PlayManagerInterface: what the play scene's pieces ask of the play manager, without depending on it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/Event.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CleanInputManagerScript;
class DiamondCountTrackerScript;
class DiamondManagerScript;
class DifficultyManagerScript;
class DrawingInkTrackerScript;
class EnemyManagerScript;
class GameplayTimeTrackerScript;
class GuiManagerInterface;
class LineManagerScript;
class ParticleAttractorsScript;

/// The play manager as the pieces below it see it: the play states, the run's events (raised
/// by those pieces, each after testing HasHandlers()), and read-only access to the run's shared
/// objects. PlayManagerScript implements it; the pieces of play/, ui/ and the bot reach it
/// through Instance() and never include the play manager itself, so the layers stay one-way.
class PlayManagerInterface {
 public:
  enum class PLAY_STATE : std::int32_t {
    PLAYING_INTRO = 0,
    TITLE_REVEAL = 1,
    READY_TO_START = 2,
    GAME_STARTING = 3,
    GAME_RESTARTED_STARTING = 4,
    GAME_PLAYING = 5,
    GAME_PAUSE = 6,
    GAME_RESUMED = 7,
    GAME_RESTARTED = 8,
    GAME_OVER = 9,
    GAME_OVER_SECOND_CHANCE_USED = 10,
    GAME_OVER_CONFIRMED = 11,
    GAME_QUIT = 12,
  };

  static constexpr const char* kIntroCutSceneName = "IntroCutScene";
  static constexpr const char* kHowToPlaySceneName = "HowToPlayScene";

  engine::Event<void()> OnADiamondEarnedUpdate;
  engine::Event<void()> OnHeroCaughtADiamond;
  engine::Event<void()> OnGamePaused;
  engine::Event<void()> OnGameResumed;
  engine::Event<void()> OnGameRestarted;
  engine::Event<void()> OnGameQuit;
  engine::Event<void()> OnGameStarted;
  engine::Event<void()> OnGameOver;
  engine::Event<void()> OnCanBeRestarted;
  engine::Event<void()> OnGameOverSecondChanceUsed;
  engine::Event<void()> OnGameOverConfirmed;
  engine::Event<void()> OnCanBeResumedForSecondChance;
  engine::Event<void()> OnCutSceneOver;
  engine::Event<void()> OnTitleRevealed;
  /// Query events: the last handler's answer.
  engine::Event<bool()> OnRequestIfGameIsPaused;
  engine::Event<bool()> OnRequestIfGameHasStarted;
  /// For watchers such as the run report: raised with each state as it is entered, before its
  /// entry actions (so a nested state is reported after the state that entered it).
  engine::Event<void(PLAY_STATE)> OnPlayStateEntered;

  virtual ~PlayManagerInterface() = default;

  /// The play manager of the loaded scenes, or nullptr when there is none (or while quitting).
  /// It is found, never created: only the play scene makes one. Cached while it lives.
  static PlayManagerInterface* Instance();

  virtual PLAY_STATE CurrentPlayState() const = 0;

  // The run's shared objects; each may be missing.
  virtual engine::GameObject* CurrentInputManager() const = 0;
  virtual engine::GameObject* CurrentDifficultyManager() const = 0;
  virtual engine::GameObject* CurrentLineManager() const = 0;
  virtual engine::GameObject* CurrentDiamondManager() const = 0;
  virtual engine::GameObject* CurrentEnemyManager() const = 0;
  virtual engine::GameObject* CurrentPowerUpManager() const = 0;
  virtual engine::GameObject* CurrentHero() const = 0;
  virtual engine::GameObject* ParticleAttractors() const = 0;
  virtual engine::GameObject* BoundaryPlanes() const = 0;
  virtual engine::GameObject* Canvas() const = 0;
  virtual engine::GameObject* EventSystem() const = 0;
  // Their components, for the callers that want the component; each nullptr without it.
  virtual CleanInputManagerScript* CurrentInputManagerScript() const = 0;
  virtual DifficultyManagerScript* CurrentDifficultyManagerScript() const = 0;
  virtual LineManagerScript* CurrentLineManagerScript() const = 0;
  virtual DiamondManagerScript* CurrentDiamondManagerScript() const = 0;
  virtual EnemyManagerScript* CurrentEnemyManagerScript() const = 0;
  virtual game::ParticleAttractorsScript* ParticleAttractorsScript() const = 0;
  /// The scene's GUI manager, or nullptr.
  virtual GuiManagerInterface* CurrentGuiManagerScript() const = 0;
  /// The Camera component of the secondary game camera, or nullptr.
  virtual engine::Camera* SecondaryGameCameraScript() const = 0;

  /// The run's trackers; nullptr outside a run.
  virtual GameplayTimeTrackerScript* GameplayTimeTracker() const = 0;
  virtual DiamondCountTrackerScript* DiamondCountTracker() const = 0;
  virtual DrawingInkTrackerScript* DrawingInkTracker() const = 0;

  /// Points each caught diamond adds to the final score.
  virtual int DiamondScoreMultiplier() const = 0;
  /// Second chances used in the current run.
  virtual int CurrentChancesForExtraLifeUsed() const = 0;

  /// Opens "IntroCutScene" or "HowToPlayScene" over the play scene, and closes it again.
  virtual void AdditiveSceneToBeLoaded(const std::string& sceneName) = 0;
  virtual void AdditiveSceneToBeClosed(const std::string& sceneName) = 0;
};

}  // namespace game
