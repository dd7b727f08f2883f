// PlayManagerScript: the play states' entry actions, the per-run objects and the additive scenes.
#include "game/flow/PlayManagerScript.h"

#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MyPrefs.h"
#include "game/core/MyUtils.h"
#include "game/flow/GameManagerScript.h"
#include "game/services/AdsManagerCommonScript.h"
#include "game/services/InternetConnectionListenerScript.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/diamonds/DiamondManagerScript.h"
#include "game/play/enemies/EnemyManagerScript.h"
#include "game/play/input/CleanInputManagerScript.h"
#include "game/play/lines/LineManagerScript.h"
#include "game/play/powerups/ParticleAttractorsScript.h"
#include "game/play/hero/HeroAnimationManagerScript.h"
#include "game/play/hero/HeroScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/core/MyConstants.h"
#include "game/services/GameServicesManagerScript.h"

namespace game {
namespace {

// Null when the reference is empty, its object is gone or the object has no camera, so callers
// need just one test.
engine::Camera* CameraOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o ? o->GetComponent<engine::Camera>() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// The reference is emptied at once, so later tests such as "if (!currentLineManager)" see it as
// missing without depending on when the object itself goes away.
void DestroyObject(engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* o = object.Get()) engine::Destroy(o);
  object.Reset();
}

// Lets a state be entered repeatedly without its handler being called twice per event. It looks
// for this exact owner and handler, whereas SubscribeActions stays off an event that has any
// handler at all.
template <class C, class R>
void AttachOnce(engine::Event<R()>& event, C* owner, R (C::*handler)()) {
  if (!event.Contains(owner, handler)) event.Add(owner, handler);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Properties

namespace {

template <class T>
T* ComponentOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// This getter and those after it look the component up on every call instead of keeping a pointer.
// They return null before the object is made and after it is destroyed, so each result has to be
// tested.
CleanInputManagerScript* PlayManagerScript::CurrentInputManagerScript() const {
  return ComponentOf<CleanInputManagerScript>(currentInputManager);
}
DifficultyManagerScript* PlayManagerScript::CurrentDifficultyManagerScript() const {
  return ComponentOf<DifficultyManagerScript>(currentDifficultyManager);
}
LineManagerScript* PlayManagerScript::CurrentLineManagerScript() const {
  return ComponentOf<LineManagerScript>(currentLineManager);
}
DiamondManagerScript* PlayManagerScript::CurrentDiamondManagerScript() const {
  return ComponentOf<DiamondManagerScript>(currentDiamondManager);
}
EnemyManagerScript* PlayManagerScript::CurrentEnemyManagerScript() const {
  return ComponentOf<EnemyManagerScript>(currentEnemyManager);
}
// The game:: prefix is needed because the method has the same name as the class and hides it
// inside this scope.
game::ParticleAttractorsScript* PlayManagerScript::ParticleAttractorsScript() const {
  return ComponentOf<game::ParticleAttractorsScript>(particleAttractors);
}

GuiManagerScript* PlayManagerScript::CurrentGuiManagerScript() const {
  engine::GameObject* o = currentGuiManager.Get();
  return o ? o->GetComponent<GuiManagerScript>() : nullptr;
}

engine::Camera* PlayManagerScript::PrimaryGameCameraScript() const { return CameraOf(primaryGameCamera); }
engine::Camera* PlayManagerScript::SecondaryGameCameraScript() const { return CameraOf(secondaryGameCamera); }

// ---------------------------------------------------------------------------------------------
// Lifecycle

void PlayManagerScript::OnAwake() {
  // Touches are converted with the secondary game camera when the scene has no main camera.
  MyUtils::SetSecondaryCameraSource(this, [this] { return SecondaryGameCameraScript(); });
}

// The first run of the game opens with the intro. Otherwise, or when there is no game manager to
// ask, play begins in startState. The state is set directly and its entry actions are then run,
// just as ChangeState does.
void PlayManagerScript::Start() {
  GameManagerScript* gameManager = GameManagerScript::Instance();
  currentPlayState = gameManager && gameManager->IsGameRunningForTheFirstTime() ? PLAY_STATE::PLAYING_INTRO : startState;
  OnStateChanged();
}

// The trackers advance only here, so leaving play is enough to hold them still. GAME_RESUMED
// passes straight on to GAME_PLAYING inside OnStateChanged, so the second test covers just that
// brief moment.
void PlayManagerScript::FixedUpdate() {
  if (currentPlayState != PLAY_STATE::GAME_PLAYING && currentPlayState != PLAY_STATE::GAME_RESUMED) return;
  const float step = GetTime().FixedDeltaTime();
  if (gameplayTimeTracker) gameplayTimeTracker->OnUpdate(step);
  if (drawingInkTracker) drawingInkTracker->OnUpdate(step);
  engine::GameObject* attractors = particleAttractors.Get();
  engine::GameObject* camera = secondaryGameCamera.Get();
  // The attractors are kept on the secondary camera's position, so they travel with the view.
  if (attractors && camera) attractors->GetTransform().SetPosition(camera->GetTransform().Position());
}

// Acts only during play. Once losing focus has led to GAME_PAUSE, the return of focus ends at the
// first line and the game stays paused until the player resumes it. The time scale is put back
// here only if play was stopped without a pause screen.
void PlayManagerScript::OnApplicationFocus(bool hasFocus) {
  if (currentPlayState != PLAY_STATE::GAME_PLAYING) return;
  if (hasFocus) {
    SetTimeScale(1.0f);
    return;
  }
  GuiManagerScript* gui = CurrentGuiManagerScript();
  // The event returns an answer, so it is raised only when there is a handler to give one.
  if (gui && OnRequestIfGameHasStarted.HasHandlers() && OnRequestIfGameHasStarted.Raise()) {
    gui->OnPauseButtonPress();
  } else {
    // No pause screen to show: at least nothing moves while the player is away.
    SetTimeScale(0.0f);
  }
}

// UnSubscribeActions takes off the handlers of a run; the removals after it cover those attached
// by the intro, title and ready states. Two events appear in both places, because either route may
// have attached them.
void PlayManagerScript::OnDestroy() {
  UnSubscribeActions();
  OnCutSceneOver.Remove(this, &PlayManagerScript::CutSceneOver);
  OnTitleRevealed.Remove(this, &PlayManagerScript::TitleRevealed);
  OnGameStarted.Remove(this, &PlayManagerScript::GameStarted);
  OnRequestIfGameHasStarted.Remove(this, &PlayManagerScript::HasGameStarted);
  OnCanBeRestarted.Remove(this, &PlayManagerScript::CanBeRestarted);
  gameplayTimeTracker.reset();
  diamondCountTracker.reset();
  // The ink tracker is told to stop before it is freed, as in DestroyAllPlayElements; the other
  // two trackers are simply released.
  if (drawingInkTracker) drawingInkTracker->OnStop();
  drawingInkTracker.reset();
}

// ---------------------------------------------------------------------------------------------
// State machine

void PlayManagerScript::ChangeState(PLAY_STATE state) {
  // There is no check for a change: asking for the current state runs its entry actions again. The
  // new state is stored first, so everything called during the entry already sees it.
  currentPlayState = state;
  OnStateChanged();
}

// Some entries call ChangeState themselves, so this method can run inside itself. Lines after such
// a call run once the next state's entry is complete. GAME_RESUMED, for example, asks for
// difficulty to resume only after the whole GAME_PLAYING entry.
void PlayManagerScript::OnStateChanged() {
  // Raised before the entry actions, so listeners hear chained states in order: a restart is
  // announced as GAME_RESTARTED, then GAME_RESTARTED_STARTING, and GAME_PLAYING follows after the
  // countdown.
  if (OnPlayStateEntered.HasHandlers()) OnPlayStateEntered.Raise(currentPlayState);
  switch (currentPlayState) {
    case PLAY_STATE::PLAYING_INTRO:
      if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->PlayingGameIntro();
      SetActive(boundaryPlanes, false);
      AttachOnce(OnCutSceneOver, this, &PlayManagerScript::CutSceneOver);
      break;

    case PLAY_STATE::TITLE_REVEAL:
      SwitchToGameMusic();
      // Leaving the story later, from the menus, must not reveal the title again.
      OnCutSceneOver.Remove(this, &PlayManagerScript::CutSceneOver);
      AttachOnce(OnTitleRevealed, this, &PlayManagerScript::TitleRevealed);
      MoveCameraToCenter();
      if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->TitleReveal();
      SetActive(boundaryPlanes, true);
      break;

    case PLAY_STATE::READY_TO_START:
      if (GameManagerScript* gameManager = GameManagerScript::Instance();
          gameManager && gameManager->OnInitializeGameServicesRequest.HasHandlers()) {
        gameManager->OnInitializeGameServicesRequest.Raise();
      }
      // The title's handler is needed just once per reveal; TITLE_REVEAL attaches it again after a
      // run is quit.
      OnTitleRevealed.Remove(this, &PlayManagerScript::TitleRevealed);
      AttachOnce(OnRequestIfGameHasStarted, this, &PlayManagerScript::HasGameStarted);
      AttachOnce(OnGameStarted, this, &PlayManagerScript::GameStarted);
      // Input and lines have to exist before the run does, because it is the player's drawing that
      // starts it. The rest is made in GAME_STARTING.
      InstantiateInputAndLineManagers();
      if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->ReadyToStart();
      currentChancesForExtraLifeUsed = 0;
      UnlockLordOfDriftwinkIfDue();
      break;

    case PLAY_STATE::GAME_STARTING:
      MyPrefs::IncrementGamePlayedCount();
      currentChancesForExtraLifeUsed = 0;
      // Later lines must not start another run.
      OnGameStarted.Remove(this, &PlayManagerScript::GameStarted);
      if (OnCanBeRestarted.HasHandlers()) OnCanBeRestarted.Remove(this, &PlayManagerScript::CanBeRestarted);
      SubscribeActions();
      // False means the hero is made here as well; a restart makes him earlier and passes true.
      InitializePlayElements(false);
      // The whole GAME_PLAYING entry runs before the timer starts.
      ChangeState(PLAY_STATE::GAME_PLAYING);
      if (gameplayTimeTracker) gameplayTimeTracker->ChangeState(GameplayTimeTrackerScript::STATE::START_TIMER);
      if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->StartedPlaying();
      RequestDifficulty(DifficultyRequest::CAN_START);
      break;

    // A restart comes in two halves. This one makes only the hero and shows the countdown;
    // CanBeRestarted then makes the managers and trackers. In between, the trackers are null,
    // since GAME_RESTARTED has released them.
    case PLAY_STATE::GAME_RESTARTED_STARTING:
      MyPrefs::IncrementGamePlayedCount();
      // A restart does not pass through READY_TO_START, so the used chances have to be cleared
      // here too.
      currentChancesForExtraLifeUsed = 0;
      if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->ShowRestartTimer();
      if (!OnCanBeRestarted.HasHandlers()) OnCanBeRestarted.Add(this, &PlayManagerScript::CanBeRestarted);
      SubscribeActions();
      // The new hero waits, frozen where its template puts it, until the countdown ends.
      currentHero = CreateFromTemplate(heroTemplate);
      // Kept so that a second chance can stand the hero upright again after physics has turned
      // him.
      if (engine::GameObject* hero = currentHero.Get()) heroTemplateRotation = hero->GetTransform().Rotation();
      FreezeHero(true);
      RequestDifficulty(DifficultyRequest::CAN_START);
      break;

    case PLAY_STATE::GAME_PLAYING:
      // Every way into play ends here, so the normal time scale and the diamond count are restored
      // in one place. The gameplay timer is left to the callers, because starting, resuming and a
      // second chance treat it differently.
      SetTimeScale(1.0f);
      if (diamondCountTracker) diamondCountTracker->ChangeState(DiamondCountTrackerScript::STATE::LISTENING);
      break;

    case PLAY_STATE::GAME_PAUSE:
      // The ink tracker needs no call of its own, as FixedUpdate stops feeding it once the state
      // is no longer a playing one.
      if (gameplayTimeTracker) gameplayTimeTracker->ChangeState(GameplayTimeTrackerScript::STATE::PAUSE_TIMER);
      if (diamondCountTracker) diamondCountTracker->ChangeState(DiamondCountTrackerScript::STATE::NOT_LISTENING);
      if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->PauseGame();
      RequestDifficulty(DifficultyRequest::PAUSE);
      SetTimeScale(0.0f);
      break;

    case PLAY_STATE::GAME_RESUMED:
      if (gameplayTimeTracker) gameplayTimeTracker->ChangeState(GameplayTimeTrackerScript::STATE::RESUME_TIMER);
      if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->ResumeGame();
      // The stored state ends up as GAME_PLAYING, and that entry sets the diamond tracker
      // listening again after the pause.
      ChangeState(PLAY_STATE::GAME_PLAYING);
      SetTimeScale(1.0f);
      RequestDifficulty(DifficultyRequest::RESUME);
      break;

    case PLAY_STATE::GAME_RESTARTED:
      // A restart can come from the pause, which leaves the time scale at 0.
      // GAME_RESTARTED_STARTING does not set it, so without this line it would still be 0 during
      // the countdown.
      SetTimeScale(1.0f);
      DestroyLines();
      DestroyAllPlayElements();
      // Takes the run's handlers off so that GAME_RESTARTED_STARTING can attach them afresh.
      UnSubscribeActions();
      RequestDifficulty(DifficultyRequest::STOP);
      ChangeState(PLAY_STATE::GAME_RESTARTED_STARTING);
      break;

    case PLAY_STATE::GAME_OVER:
      // Paused rather than stopped, since a second chance may carry the run on;
      // GAME_OVER_CONFIRMED does the stopping. The gameplay timer stands still meanwhile, because
      // FixedUpdate does nothing in this state.
      RequestDifficulty(DifficultyRequest::PAUSE);
      // With a maximum of 1, the first death compares 0 with 1 and the chance is offered. Once it
      // has been used, the next death compares 1 with 1 and goes straight to the confirmed end.
      if (OfflineWithoutReadyAd() || currentChancesForExtraLifeUsed >= maxChancesForExtraLife) {
        ChangeState(PLAY_STATE::GAME_OVER_CONFIRMED);
      } else if (GuiManagerScript* gui = CurrentGuiManagerScript()) {
        gui->GameOver();
      }
      break;

    case PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED:
      // Counted when the chance is taken, not when it is offered.
      ++currentChancesForExtraLifeUsed;
      if (engine::GameObject* hero = currentHero.Get()) {
        // The same hero is used again: put back at the origin, turned as his template had him and
        // switched on, in case his death left him inactive.
        hero->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        hero->GetTransform().SetRotation(heroTemplateRotation);
        hero->SetActive(true);
      }
      // Held in place while the resume timer runs; CanBeResumedForSecondChance lets him go.
      FreezeHero(true);
      if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->ShowSecondChanceUsedGameResumeTimer();
      engine::Log::Info("PlayManager ReShow");
      // The second chance has two steps for the hero: ReShow now, while he is frozen, and ReSpawn
      // when the countdown is over.
      HeroReShow();
      RequestDifficulty(DifficultyRequest::RESUME);
      break;

    case PLAY_STATE::GAME_OVER_CONFIRMED:
      if (gameplayTimeTracker) gameplayTimeTracker->ChangeState(GameplayTimeTrackerScript::STATE::STOP_TIMER);
      if (diamondCountTracker) diamondCountTracker->ChangeState(DiamondCountTrackerScript::STATE::NOT_LISTENING);
      HeroDieConfirmed();
      if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->GameOverConfirmed();
      RequestDifficulty(DifficultyRequest::STOP);
      break;

    case PLAY_STATE::GAME_QUIT:
      // As for a restart, the scale may still be 0 from the pause, and neither TITLE_REVEAL nor
      // READY_TO_START sets it.
      SetTimeScale(1.0f);
      DestroyLines();
      DestroyAllPlayElements();
      UnSubscribeActions();
      RequestDifficulty(DifficultyRequest::STOP);
      // Goes back to the title instead of to READY_TO_START, so the title's handler is attached
      // again and leads on from there. The input, line and difficulty managers are kept for the
      // next run.
      ChangeState(PLAY_STATE::TITLE_REVEAL);
      break;
  }
}

// The second half of a restart, run when the countdown ends. The elements come first because the
// GAME_PLAYING entry and the timer start both need the new trackers; with null ones they would be
// skipped silently.
void PlayManagerScript::CanBeRestarted() {
  InitializePlayElements(true);
  FreezeHero(false);
  ChangeState(PLAY_STATE::GAME_PLAYING);
  if (gameplayTimeTracker) gameplayTimeTracker->ChangeState(GameplayTimeTrackerScript::STATE::START_TIMER);
  if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->StartedPlaying();
  // Done for this restart; the next one attaches the handler again.
  if (OnCanBeRestarted.HasHandlers()) OnCanBeRestarted.Remove(this, &PlayManagerScript::CanBeRestarted);
}

// Unlike CanBeRestarted this makes nothing new: the managers and trackers are the ones the run
// already had, so the time and diamond count are not begun again.
void PlayManagerScript::CanBeResumedForSecondChance() {
  FreezeHero(false);
  engine::Log::Info("PlayManager ReSpawn");
  HeroReSpawn();
  if (GuiManagerScript* gui = CurrentGuiManagerScript()) gui->ResumeGame();
  ChangeState(PLAY_STATE::GAME_PLAYING);
}

void PlayManagerScript::HeroCaughtADiamond() {
  // The tutorial's diamonds are caught for show: a run paused under it earns nothing from them.
  if (tutorialOpen) return;
  if (OnADiamondEarnedUpdate.HasHandlers()) OnADiamondEarnedUpdate.Raise();
}

bool PlayManagerScript::IsGamePaused() { return currentPlayState == PLAY_STATE::GAME_PAUSE; }

// Defined by exclusion, so a paused game, a countdown and a game over all count as started.
// OnApplicationFocus uses this answer, through the event, to choose between the pause screen and
// merely stopping time.
bool PlayManagerScript::HasGameStarted() {
  return currentPlayState != PLAY_STATE::PLAYING_INTRO && currentPlayState != PLAY_STATE::TITLE_REVEAL &&
         currentPlayState != PLAY_STATE::READY_TO_START;
}

// ---------------------------------------------------------------------------------------------
// Play elements

engine::GameObject* PlayManagerScript::CreateFromTemplate(const engine::Template& tpl) {
  // An empty template gives null, which leaves that piece out; the code that uses the pieces tests
  // for this.
  return tpl.IsEmpty() ? nullptr : GetRuntime().Instantiate(tpl);
}

// Makes only what is missing, so it may be called at the ready state and again at each start.
// These three managers outlive restarts and quits.
void PlayManagerScript::InstantiateInputAndLineManagers() {
  if (!currentDifficultyManager) currentDifficultyManager = CreateFromTemplate(difficultyManagerTemplate);
  if (!currentInputManager) currentInputManager = CreateFromTemplate(inputManagerTemplate);
  if (!currentLineManager) currentLineManager = CreateFromTemplate(lineManagerTemplate);
}

// The diamond, enemy and power-up references are overwritten without a check. The earlier objects
// must have been destroyed first, as GAME_RESTARTED and GAME_QUIT do, or they would stay in the
// scene with nothing here pointing to them.
void PlayManagerScript::InitializePlayElements(bool doNotInitializeHero) {
  InstantiateInputAndLineManagers();
  currentDiamondManager = CreateFromTemplate(diamondManagerTemplate);
  currentEnemyManager = CreateFromTemplate(enemyManagerTemplate);
  currentPowerUpManager = CreateFromTemplate(powerUpManagerTemplate);
  if (!doNotInitializeHero) {
    currentHero = CreateFromTemplate(heroTemplate);
    if (engine::GameObject* hero = currentHero.Get()) heroTemplateRotation = hero->GetTransform().Rotation();
  }
  // New trackers for every run, so nothing counted in the last one carries over.
  gameplayTimeTracker = std::make_unique<GameplayTimeTrackerScript>(2);
  diamondCountTracker = std::make_unique<DiamondCountTrackerScript>();
  drawingInkTracker = std::make_unique<DrawingInkTrackerScript>();
}

// Clears what belongs to a single run. The lines are removed separately by DestroyLines, because
// they hang under the line manager, which stays.
void PlayManagerScript::DestroyAllPlayElements() {
  DestroyObject(currentDiamondManager);
  DestroyObject(currentEnemyManager);
  DestroyObject(currentPowerUpManager);
  DestroyObject(currentHero);
  gameplayTimeTracker.reset();
  diamondCountTracker.reset();
  if (drawingInkTracker) drawingInkTracker->OnStop();
  drawingInkTracker.reset();
}

void PlayManagerScript::DestroyLines() {
  engine::GameObject* lineManager = currentLineManager.Get();
  if (!lineManager) return;
  // A copy of the child list, so destroying lines cannot disturb the list being walked.
  const std::vector<engine::GameObject*> lines = lineManager->Children();
  for (engine::GameObject* line : lines) engine::Destroy(line);
}

// Called at the beginning of each run. The helper is generic because the handlers differ in type:
// most return nothing, while the two questions about the game's state return a bool.
void PlayManagerScript::SubscribeActions() {
  // Only onto an event with no handler at all: a stand-in (the tutorial's, say) keeps its own.
  const auto attach = [this](auto& event, auto handler) {
    if (!event.HasHandlers()) event.Add(this, handler);
  };
  attach(OnHeroCaughtADiamond, &PlayManagerScript::HeroCaughtADiamond);
  attach(OnGamePaused, &PlayManagerScript::GamePaused);
  attach(OnGameResumed, &PlayManagerScript::GameResumed);
  attach(OnGameRestarted, &PlayManagerScript::GameRestarted);
  attach(OnCanBeRestarted, &PlayManagerScript::CanBeRestarted);
  attach(OnGameQuit, &PlayManagerScript::GameQuit);
  attach(OnGameOver, &PlayManagerScript::GameOver);
  attach(OnGameOverConfirmed, &PlayManagerScript::GameOverConfirmed);
  attach(OnGameOverSecondChanceUsed, &PlayManagerScript::GameOverSecondChanceUsed);
  attach(OnRequestIfGameIsPaused, &PlayManagerScript::IsGamePaused);
  attach(OnRequestIfGameHasStarted, &PlayManagerScript::HasGameStarted);
  attach(OnCanBeResumedForSecondChance, &PlayManagerScript::CanBeResumedForSecondChance);
}

// Mirrors SubscribeActions pair for pair, so an event added to one list belongs in the other as
// well. Only this object's handlers are removed; those of others stay.
void PlayManagerScript::UnSubscribeActions() {
  const auto detach = [this](auto& event, auto handler) {
    if (event.HasHandlers()) event.Remove(this, handler);
  };
  detach(OnHeroCaughtADiamond, &PlayManagerScript::HeroCaughtADiamond);
  detach(OnGamePaused, &PlayManagerScript::GamePaused);
  detach(OnGameResumed, &PlayManagerScript::GameResumed);
  detach(OnGameRestarted, &PlayManagerScript::GameRestarted);
  detach(OnCanBeRestarted, &PlayManagerScript::CanBeRestarted);
  detach(OnGameQuit, &PlayManagerScript::GameQuit);
  detach(OnGameOver, &PlayManagerScript::GameOver);
  detach(OnGameOverConfirmed, &PlayManagerScript::GameOverConfirmed);
  detach(OnGameOverSecondChanceUsed, &PlayManagerScript::GameOverSecondChanceUsed);
  detach(OnRequestIfGameIsPaused, &PlayManagerScript::IsGamePaused);
  detach(OnRequestIfGameHasStarted, &PlayManagerScript::HasGameStarted);
  detach(OnCanBeResumedForSecondChance, &PlayManagerScript::CanBeResumedForSecondChance);
}

// A kinematic body is not moved by gravity or collisions, so the hero hangs where he is. Inactive
// children are searched too, because his parts may be hidden when this is called.
void PlayManagerScript::FreezeHero(bool frozen) {
  engine::GameObject* hero = currentHero.Get();
  if (!hero) return;
  if (auto* body = hero->GetComponentInChildren<engine::RigidBody>(true)) body->SetKinematic(frozen);
}

void PlayManagerScript::SetTimeScale(float scale) { GetTime().SetTimeScale(scale); }

void PlayManagerScript::SetInputManagerActive(bool active) { SetActive(currentInputManager, active); }

// ---------------------------------------------------------------------------------------------
// Cameras and additive scenes

void PlayManagerScript::MoveCameraToCenter() {
  // Only the UI and primary cameras are centred; the secondary camera keeps its place. The z of
  // -10 keeps them in front of the scene's plane.
  for (const auto* camera : {&uiGameCamera, &primaryGameCamera}) {
    if (engine::GameObject* o = camera->Get()) o->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  }
}

// Leaves the secondary camera on, despite the name: WaitForSceneToLoad switches it off once the
// new scene is ready, so there is still a picture during loading.
void PlayManagerScript::HideAllCameras() {
  SetActive(primaryGameCamera, false);
  SetActive(uiGameCamera, false);
}

void PlayManagerScript::UnHideAllCameras() {
  SetActive(primaryGameCamera, true);
  SetActive(uiGameCamera, true);
}

// First half of opening a scene over the play scene: it hides two cameras, holds back input and
// starts the load. WaitForSceneToLoad does the rest once the scene is in, and
// AdditiveSceneToBeClosed undoes both halves.
void PlayManagerScript::AdditiveSceneToBeLoaded(const std::string& sceneName) {
  engine::SceneManager& scenes = GetRuntime().Scenes();
  if (!scenes.IsRegistered(sceneName)) {
    // Nothing would ever come to take the play scene's cameras back.
    engine::Log::Warning("Scene '" + sceneName + "' is not registered; the play scene stays as it is");
    return;
  }
  HideAllCameras();
  if (sceneName == kIntroCutSceneName) {
    SetInputManagerActive(false);
    SetActive(boundaryPlanes, false);
  } else if (sceneName == kHowToPlaySceneName) {
    SetInputManagerActive(false);
    HoldRunForTutorial();
  }
  // Remembered so that closing can make it active again. A scene that is already active under the
  // requested name is not recorded, since it would then be returned to itself.
  if (engine::Scene* active = scenes.ActiveScene(); active && active->Name() != sceneName) {
    sceneActiveBeforeAdditive = active->Name();
  }
  scenes.LoadScene(sceneName, engine::SceneManager::LoadMode::ADDITIVE);
  // One wait at a time: an older one left running could still put the play scene's canvas away
  // later.
  StopRoutine(additiveSceneWait);
  // Lets AdditiveSceneToBeClosed tell whether the running wait belongs to the scene being closed.
  additiveSceneLoading = sceneName;
  additiveSceneWait = StartRoutine(WaitForSceneToLoad(sceneName));
}

// The name is taken by value because the routine goes on after its caller has returned, when a
// reference might no longer be valid.
engine::Routine PlayManagerScript::WaitForSceneToLoad(std::string sceneName) {
  engine::SceneManager& scenes = GetRuntime().Scenes();
  while (!scenes.IsLoaded(sceneName)) co_await engine::NextFrame();
  engine::Log::Info("Setting active scene..");
  scenes.SetActiveScene(sceneName);
  // The canvas and the last camera go only now that the new scene can take over the screen.
  SetActive(canvas, false);
  SetActive(secondaryGameCamera, false);
}

// Used when a scene is closed before its load has finished: it waits for the load and then
// unloads, without ever making the scene active or hiding the canvas.
engine::Routine PlayManagerScript::UnloadSceneOnceLoaded(std::string sceneName) {
  engine::SceneManager& scenes = GetRuntime().Scenes();
  while (!scenes.IsLoaded(sceneName)) co_await engine::NextFrame();
  scenes.UnloadSceneAsync(sceneName);
}

void PlayManagerScript::AdditiveSceneToBeClosed(const std::string& sceneName) {
  engine::SceneManager& scenes = GetRuntime().Scenes();
  // Closed before it finished loading: it must neither put the play scene away once loaded nor
  // stay loaded behind it.
  const bool stillLoading = additiveSceneWait.IsRunning() && additiveSceneLoading == sceneName &&
                            !scenes.IsLoaded(sceneName);
  // Stopped only after stillLoading has been worked out, since that test asks whether the wait is
  // running. Left going, it would hide the canvas and camera that are switched on next.
  StopRoutine(additiveSceneWait);
  SetActive(canvas, true);
  SetActive(secondaryGameCamera, true);
  if (stillLoading) {
    additiveSceneWait = StartRoutine(UnloadSceneOnceLoaded(sceneName));
  } else {
    scenes.UnloadSceneAsync(sceneName);
  }
  // Objects made from now on belong with the play scene, not with the one going away.
  if (!sceneActiveBeforeAdditive.empty() && sceneActiveBeforeAdditive != sceneName) {
    scenes.SetActiveScene(sceneActiveBeforeAdditive);
  }
  // Reverses the steps taken for the same scene in AdditiveSceneToBeLoaded; a scene given special
  // handling there needs its counterpart here.
  if (sceneName == kIntroCutSceneName) {
    SetInputManagerActive(true);
    SetActive(boundaryPlanes, true);
    SwitchToGameMusic();
  } else if (sceneName == kHowToPlaySceneName) {
    SetInputManagerActive(true);
    ReleaseRunAfterTutorial();
  }
  UnHideAllCameras();
}

// Remembers how the run stood and freezes the hero. The guard matters if the tutorial is opened
// twice: the second call would otherwise record the already frozen hero as his normal state, and
// he would never be let go.
void PlayManagerScript::HoldRunForTutorial() {
  if (tutorialOpen) return;
  tutorialOpen = true;
  timeScaleBeforeTutorial = GetTime().TimeScale();
  engine::GameObject* hero = currentHero.Get();
  auto* body = hero ? hero->GetComponentInChildren<engine::RigidBody>(true) : nullptr;
  // He may be frozen already, for instance during a restart countdown, and then has to stay so
  // when the tutorial closes.
  heroKinematicBeforeTutorial = body && body->IsKinematic();
  FreezeHero(true);
}

// Puts back the remembered values instead of fixed ones. Opened from the pause, the remembered
// scale is 0, so the game is still paused after closing. The flag makes a call without a matching
// hold do nothing.
void PlayManagerScript::ReleaseRunAfterTutorial() {
  if (!tutorialOpen) return;
  tutorialOpen = false;
  SetTimeScale(timeScaleBeforeTutorial);
  FreezeHero(heroKinematicBeforeTutorial);
}

// ---------------------------------------------------------------------------------------------
// Calls into the run's pieces and the services. Each is skipped while its piece is missing.

void PlayManagerScript::RequestDifficulty(DifficultyRequest request) {
  // The four events have the same type, so the switch only picks one and a single test and raise
  // at the end serves them all.
  DifficultyManagerScript* manager = CurrentDifficultyManagerScript();
  if (!manager) return;
  engine::Event<void()>* event = nullptr;
  switch (request) {
    case DifficultyRequest::CAN_START: event = &manager->OnCanStartEvaluatingDifficulty; break;
    case DifficultyRequest::PAUSE: event = &manager->OnPauseEvaluatingDifficulty; break;
    case DifficultyRequest::RESUME: event = &manager->OnResumeEvaluatingDifficulty; break;
    case DifficultyRequest::STOP: event = &manager->OnStopEvaluatingDifficulty; break;
  }
  if (event && event->HasHandlers()) event->Raise();
}

void PlayManagerScript::HeroReShow() {
  engine::GameObject* hero = currentHero.Get();
  // HeroScript is looked for on the hero object itself, not among its children.
  if (HeroScript* script = hero ? hero->GetComponent<HeroScript>() : nullptr) script->ReShow();
}

void PlayManagerScript::HeroReSpawn() {
  engine::GameObject* hero = currentHero.Get();
  if (HeroScript* script = hero ? hero->GetComponent<HeroScript>() : nullptr) script->ReSpawn();
}

void PlayManagerScript::HeroDieConfirmed() {
  engine::GameObject* hero = currentHero.Get();
  // Its parts may be hidden by now, so inactive children count too.
  auto* animation = hero ? hero->GetComponentInChildren<HeroAnimationManagerScript>(true) : nullptr;
  if (animation) animation->HandleAnimationEvents(HeroAnimationManagerScript::HERO_ANIMATION_STATE::DIE_CONFIRMED);
}

void PlayManagerScript::SwitchToGameMusic() {
  AudioManagerScript* audio = AudioManagerScript::Current();
  if (!audio) return;
  // The cut scene's music is stopped before the game's begins, so the two do not overlap.
  audio->OnStopPlayingCutSceneMusic.Raise();
  audio->OnStartPlayingGameMusic.Raise();
}

void PlayManagerScript::UnlockLordOfDriftwinkIfDue() {
  // Checked on each arrival at READY_TO_START, so it is reported as soon as the saved progress
  // says it is due.
  if (!MyPrefs::ShouldUnlockTheLordOfDriftwinkAchievement()) return;
  GameServicesManagerScript::ReportAchievement(MyConstants::ACHIEVEMENT_LORD_OF_DRIFTWINK);
}

bool PlayManagerScript::OfflineWithoutReadyAd() const {
  // Only a connectivity listener can say the device is offline: without one the second chance
  // is offered. Offline, the offer still stands when an ad is loaded and ready to be shown.
  const GameManagerInterface* gameManager = GameManagerInterface::Instance();
  InternetConnectionListenerScript* listener = gameManager ? gameManager->CurrentInternetConnectionListenerScript() : nullptr;
  if (!listener) return false;
  engine::Event<bool()>& connected = listener->IsConnectedToInternet;
  // A listener whose question has no handler cannot confirm a connection, so it counts as offline
  // and the ad decides.
  if (connected.HasHandlers() && connected.Raise()) return false;
  // The game manager needs no second test, because the listener above could only have come from
  // it.
  const AdsManagerCommonScript* ads = gameManager->CurrentAdManagerScript();
  // Offline with no ads manager, or with an ad in any state but loaded and ready, gives true, and
  // GAME_OVER then skips the offer.
  return !ads || ads->RewardingAdState() != AdsManagerCommonScript::REWARDING_AD_STATE::AD_LOADED_AND_READY;
}

}  // namespace game
