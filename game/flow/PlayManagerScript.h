// PlayManagerScript: runs the play scene's state machine, from the title reveal through every run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Quat.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Template.h"
#include "game/core/MySingleton.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/ui/GuiManagerScript.h"
#include "game/play/diamonds/DiamondCountTrackerScript.h"
#include "game/play/lines/DrawingInkTrackerScript.h"
#include "game/play/common/GameplayTimeTrackerScript.h"

namespace engine {
class Camera;
}

namespace game {

/// The hub of the play scene: other play-scene pieces raise their requests through these events
/// (each after testing HasHandlers()) and read shared objects through its properties.
///
/// It owns the per-run objects: the input, line and difficulty managers are made once and kept
/// across restarts and quits; the diamond, enemy and power-up managers, the hero and the three
/// trackers live for one run. State changes run their entry actions at once and may move on
/// to another state before returning (nested, depth first).
class PlayManagerScript : public MySingleton<PlayManagerScript>, public PlayManagerInterface {
 public:
  /// The singleton lookup (which may create the manager), not the interface's find-only one.
  using MySingleton<PlayManagerScript>::Instance;

  // The play states, the scene names and the run's events are PlayManagerInterface's.

  // Templates of the managers and the hero, set with the scene; an empty one leaves that
  // object out.
  engine::Template inputManagerTemplate;
  engine::Template difficultyManagerTemplate;
  engine::Template lineManagerTemplate;
  engine::Template diamondManagerTemplate;
  engine::Template enemyManagerTemplate;
  engine::Template powerUpManagerTemplate;
  engine::Template heroTemplate;

  // Scene objects, set with the scene; each may be missing.
  engine::Ref<engine::GameObject> primaryGameCamera;
  engine::Ref<engine::GameObject> secondaryGameCamera;
  engine::Ref<engine::GameObject> uiGameCamera;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> eventSystem;
  engine::Ref<engine::GameObject> particleAttractors;
  engine::Ref<engine::GameObject> boundaryPlanes;

  /// The state entered at start on every launch but the first.
  PLAY_STATE startState = PLAY_STATE::TITLE_REVEAL;
  /// Points each caught diamond adds to the final score.
  int diamondScoreMultiplier = 50;
  /// Second chances one run may use.
  int maxChancesForExtraLife = 1;

  // Properties.
  PLAY_STATE CurrentPlayState() const override { return currentPlayState; }
  /// Does not run the state's entry actions.
  void SetCurrentPlayState(PLAY_STATE state) { currentPlayState = state; }

  engine::GameObject* CurrentInputManager() const override { return currentInputManager.Get(); }
  void SetCurrentInputManager(engine::GameObject* object) { currentInputManager = object; }
  engine::GameObject* CurrentDifficultyManager() const override { return currentDifficultyManager.Get(); }
  void SetCurrentDifficultyManager(engine::GameObject* object) { currentDifficultyManager = object; }
  engine::GameObject* CurrentLineManager() const override { return currentLineManager.Get(); }
  void SetCurrentLineManager(engine::GameObject* object) { currentLineManager = object; }
  engine::GameObject* CurrentDiamondManager() const override { return currentDiamondManager.Get(); }
  void SetCurrentDiamondManager(engine::GameObject* object) { currentDiamondManager = object; }
  engine::GameObject* CurrentEnemyManager() const override { return currentEnemyManager.Get(); }
  void SetCurrentEnemyManager(engine::GameObject* object) { currentEnemyManager = object; }
  engine::GameObject* CurrentPowerUpManager() const override { return currentPowerUpManager.Get(); }
  void SetCurrentPowerUpManager(engine::GameObject* object) { currentPowerUpManager = object; }

  CleanInputManagerScript* CurrentInputManagerScript() const override;
  DifficultyManagerScript* CurrentDifficultyManagerScript() const override;
  LineManagerScript* CurrentLineManagerScript() const override;
  DiamondManagerScript* CurrentDiamondManagerScript() const override;
  EnemyManagerScript* CurrentEnemyManagerScript() const override;
  game::ParticleAttractorsScript* ParticleAttractorsScript() const override;

  /// The scene's GUI manager object (set with the scene) and its component, or nullptr.
  engine::GameObject* CurrentGuiManager() const { return currentGuiManager.Get(); }
  void SetCurrentGuiManager(engine::GameObject* object) { currentGuiManager = object; }
  GuiManagerScript* CurrentGuiManagerScript() const override;

  engine::GameObject* CurrentHero() const override { return currentHero.Get(); }
  void SetCurrentHero(engine::GameObject* object) { currentHero = object; }

  /// The run's trackers; nullptr outside a run.
  GameplayTimeTrackerScript* GameplayTimeTracker() const override { return gameplayTimeTracker.get(); }
  DiamondCountTrackerScript* DiamondCountTracker() const override { return diamondCountTracker.get(); }
  DrawingInkTrackerScript* DrawingInkTracker() const override { return drawingInkTracker.get(); }
  void SetDrawingInkTracker(std::unique_ptr<DrawingInkTrackerScript> tracker) {
    drawingInkTracker = std::move(tracker);
  }

  engine::GameObject* PrimaryGameCamera() const { return primaryGameCamera.Get(); }
  void SetPrimaryGameCamera(engine::GameObject* object) { primaryGameCamera = object; }
  engine::GameObject* SecondaryGameCamera() const { return secondaryGameCamera.Get(); }
  void SetSecondaryGameCamera(engine::GameObject* object) { secondaryGameCamera = object; }
  /// The Camera components of the two game cameras, or nullptr.
  engine::Camera* PrimaryGameCameraScript() const;
  engine::Camera* SecondaryGameCameraScript() const override;

  engine::GameObject* ParticleAttractors() const override { return particleAttractors.Get(); }
  void SetParticleAttractors(engine::GameObject* object) { particleAttractors = object; }
  engine::GameObject* BoundaryPlanes() const override { return boundaryPlanes.Get(); }
  engine::GameObject* Canvas() const override { return canvas.Get(); }
  engine::GameObject* EventSystem() const override { return eventSystem.Get(); }

  int DiamondScoreMultiplier() const override { return diamondScoreMultiplier; }
  void SetDiamondScoreMultiplier(int value) { diamondScoreMultiplier = value; }
  int MaxChancesForExtraLife() const { return maxChancesForExtraLife; }
  void SetMaxChancesForExtraLife(int value) { maxChancesForExtraLife = value; }
  /// Second chances used in the current run.
  int CurrentChancesForExtraLifeUsed() const override { return currentChancesForExtraLifeUsed; }

  // State machine.
  void ChangeState(PLAY_STATE state);
  /// Runs the entry actions of the current state.
  void OnStateChanged();

  // Request handlers: each enters one state.
  void GameStarted() { ChangeState(PLAY_STATE::GAME_STARTING); }
  void GamePaused() { ChangeState(PLAY_STATE::GAME_PAUSE); }
  void GameResumed() { ChangeState(PLAY_STATE::GAME_RESUMED); }
  void GameRestarted() { ChangeState(PLAY_STATE::GAME_RESTARTED); }
  void GameQuit() { ChangeState(PLAY_STATE::GAME_QUIT); }
  void GameOver() { ChangeState(PLAY_STATE::GAME_OVER); }
  void GameOverConfirmed() { ChangeState(PLAY_STATE::GAME_OVER_CONFIRMED); }
  void GameOverSecondChanceUsed() { ChangeState(PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED); }
  void CutSceneOver() { ChangeState(PLAY_STATE::TITLE_REVEAL); }
  void TitleRevealed() { ChangeState(PLAY_STATE::READY_TO_START); }

  /// End of the restart countdown: the run's play elements are made, the hero is released and
  /// play begins.
  void CanBeRestarted();
  /// End of the second-chance countdown: the hero is released and play resumes.
  void CanBeResumedForSecondChance();
  /// Relays a catch as OnADiamondEarnedUpdate.
  void HeroCaughtADiamond();

  // Queries, bound to the two query events (not const: events bind plain member functions).
  bool IsGamePaused();
  /// False on the intro, the title and the ready screen; true from the first line on.
  bool HasGameStarted();

  /// The difficulty, input and line managers, each made from its template when absent.
  void InstantiateInputAndLineManagers();
  /// Everything a run needs; the hero too unless `doNotInitializeHero`.
  void InitializePlayElements(bool doNotInitializeHero);
  /// Destroys the run's managers and hero and drops its trackers (the ink tracker stopped first).
  void DestroyAllPlayElements();
  /// Attaches the play manager's own handler to each run event that has no handler at all.
  void SubscribeActions();
  void UnSubscribeActions();
  /// The UI and primary game cameras to (0, 0, -10).
  void MoveCameraToCenter();
  /// Deactivate and activate the primary game and UI cameras.
  void HideAllCameras();
  void UnHideAllCameras();

  /// Opens "IntroCutScene" or "HowToPlayScene" over the play scene: the play cameras go, the
  /// scene loads additively and, once loaded, becomes active while the play canvas and the
  /// secondary camera are put away.
  void AdditiveSceneToBeLoaded(const std::string& sceneName) override;
  /// Closes it again and brings the play scene's cameras, canvas and input back.
  void AdditiveSceneToBeClosed(const std::string& sceneName) override;

  void Start() override;
  /// While the run is played: steps the trackers and keeps the particle attractors at the
  /// secondary camera.
  void FixedUpdate() override;
  /// Only during GAME_PLAYING: losing focus pauses through the pause button (or freezes time
  /// when no run has started); regaining it restores the time scale. Every other state stays
  /// as it is, so a paused game stays paused.
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

 protected:
  void OnAwake() override;

 private:
  engine::Routine WaitForSceneToLoad(std::string sceneName);
  engine::Routine UnloadSceneOnceLoaded(std::string sceneName);
  engine::GameObject* CreateFromTemplate(const engine::Template& tpl);
  void DestroyLines();
  /// Kinematic or not: a frozen hero stays where it is put.
  void FreezeHero(bool frozen);
  /// Around the tutorial: the run's time scale kept and its hero held still, then both put back.
  void HoldRunForTutorial();
  void ReleaseRunAfterTutorial();
  void SetTimeScale(float scale);
  void SetInputManagerActive(bool active);

  // Calls into the run's pieces and the services, each skipped while its piece is missing.
  enum class DifficultyRequest { CAN_START, PAUSE, RESUME, STOP };
  void RequestDifficulty(DifficultyRequest request);
  void HeroReShow();
  void HeroReSpawn();
  void HeroDieConfirmed();
  void SwitchToGameMusic();
  void UnlockLordOfDriftwinkIfDue();
  bool OfflineWithoutReadyAd() const;

  PLAY_STATE currentPlayState = PLAY_STATE::PLAYING_INTRO;
  int currentChancesForExtraLifeUsed = 0;

  engine::Ref<engine::GameObject> currentInputManager;
  engine::Ref<engine::GameObject> currentDifficultyManager;
  engine::Ref<engine::GameObject> currentLineManager;
  engine::Ref<engine::GameObject> currentDiamondManager;
  engine::Ref<engine::GameObject> currentEnemyManager;
  engine::Ref<engine::GameObject> currentPowerUpManager;
  engine::Ref<engine::GameObject> currentGuiManager;
  engine::Ref<engine::GameObject> currentHero;
  /// The hero's rotation as its template makes it, for putting it back after a second chance.
  engine::Quat heroTemplateRotation{};
  /// The wait for an additive scene to finish loading, and that scene's name.
  engine::RoutineHandle additiveSceneWait;
  std::string additiveSceneLoading;
  /// The scene that was active before the additive one took over, made active again on close.
  std::string sceneActiveBeforeAdditive;
  // The tutorial runs at normal speed even over a paused run; what the run had is put back
  // when it closes: the time scale, and the hero's body, held still meanwhile.
  float timeScaleBeforeTutorial = 1.0f;
  bool heroKinematicBeforeTutorial = false;
  bool tutorialOpen = false;

  std::unique_ptr<GameplayTimeTrackerScript> gameplayTimeTracker;
  std::unique_ptr<DiamondCountTrackerScript> diamondCountTracker;
  std::unique_ptr<DrawingInkTrackerScript> drawingInkTracker;
};

}  // namespace game
