// PlayScene: the play scene's objects, drawn in code, wired to the play and GUI managers.
#include "game/flow/PlayScene.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameTuning.h"
#include "game/flow/FieldTemplates.h"
#include "game/flow/HowToPlayScene.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/PlayScreenCameraScript.h"
#include "game/intro/IntroCutScene.h"
#include "game/play/PlayTuning.h"
#include "game/play/diamonds/DiamondTemplates.h"
#include "game/play/enemies/EnemyTemplates.h"
#include "game/play/hero/HeroTemplates.h"
#include "game/play/input/InputTemplates.h"
#include "game/play/lines/LineTemplates.h"
#include "game/play/powerups/PowerUpTemplates.h"
#include "game/tutorial/HeroScriptSimulation.h"
#include "game/ui/BackButtonScript.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GameTitleScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/AboutScreen.h"
#include "game/ui/screens/ConfirmScreen.h"
#include "game/ui/screens/CountdownScreen.h"
#include "game/ui/screens/ExtrasScreen.h"
#include "game/ui/screens/HelpScreen.h"
#include "game/ui/screens/HudScreen.h"
#include "game/ui/screens/LoadingScreen.h"
#include "game/ui/screens/PauseScreen.h"
#include "game/ui/screens/ReadyScreen.h"
#include "game/ui/screens/RelifeScreen.h"
#include "game/ui/screens/ResultsScreen.h"
#include "game/ui/screens/ScreenStyle.h"
#include "game/ui/screens/SettingsScreen.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

// The title sits high in the view, above the ready screen's hint.
constexpr float kTitleWidth = 7.6f;
constexpr float kTitleHeight = 4.4f;
// The view is 9 across to 16 high.
constexpr float kViewAspect = 9.0f / 16.0f;

// Canvas orders: the play canvas, then each screen above the one before it.
constexpr int kCanvasOrder = 100;
constexpr int kScreenOrderStep = 10;

GameObject* MakeCamera(const char* name, float depth, std::uint32_t mask, bool clears, bool main) {
  GameObject* object = engine::Runtime::Current().CreateObject(name);
  object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(kCameraHalfHeight);
  camera->SetDepth(depth);
  camera->SetCullingMask(mask);
  camera->SetClears(clears);
  camera->SetClearColor(ScreenStyle::kNight);
  camera->SetMain(main);
  return object;
}

// The left and right planes sit just outside the view's width; the top and bottom ones just
// outside the play field (the top plane then goes under the HUD, the field's top wall stays).
GameObject* BuildBoundaryPlanes() {
  engine::Runtime& runtime = engine::Runtime::Current();
  GameObject* planes = runtime.CreateObject("BoundaryPlanes");
  const float side = kCameraHalfHeight * kViewAspect + 0.5f;
  runtime.CreateObject("TopPlane", planes)->GetTransform().SetLocalPosition({0.0f, kWorldHalfHeight + 0.5f, 0.0f});
  runtime.CreateObject("BottomPlane", planes)->GetTransform().SetLocalPosition({0.0f, -kWorldHalfHeight - 0.5f, 0.0f});
  runtime.CreateObject("LeftPlane", planes)->GetTransform().SetLocalPosition({-side, 0.0f, 0.0f});
  runtime.CreateObject("RightPlane", planes)->GetTransform().SetLocalPosition({side, 0.0f, 0.0f});
  return planes;
}

GameObject* BuildCanvas() {
  GameObject* canvas = engine::Runtime::Current().CreateObject("Canvas");
  canvas->AddComponent<engine::UIRect>()->Stretch();
  canvas->AddComponent<engine::UICanvas>()->SetSortOrder(kCanvasOrder);
  canvas->AddComponent<engine::UIRaycaster>();
  return canvas;
}

struct Screens {
  std::vector<engine::Ref<GameObject>> list;
  HudScreen hud;
};

// Every screen in GUIMenuState order; the states no one opens keep an empty entry.
Screens BuildScreens(GameObject* canvas, const ArtLibrary& art, GuiManagerScript* gui) {
  const GameTuning::Screens& tuning = GameTuning::Current().screens;
  Screens screens;
  const std::vector<GUIMenuState> states = MyUtils::GetValues<GUIMenuState>();
  screens.list.resize(states.size());
  for (std::size_t i = 0; i < states.size(); ++i) {
    const ScreenContext context{canvas, &art, gui, kCanvasOrder + kScreenOrderStep * static_cast<int>(i + 1)};
    GameObject* screen = nullptr;
    switch (states[i]) {
      case GUIMenuState::READY_TO_START_GUI: screen = BuildReadyScreen(context); break;
      case GUIMenuState::GAME_PLAY_GUI:
        screens.hud = BuildHudScreen(context);
        screen = screens.hud.root;
        break;
      case GUIMenuState::GAME_PAUSE_GUI: screen = BuildPauseScreen(context); break;
      case GUIMenuState::GAME_SETTINGS_GUI: screen = BuildSettingsScreen(context); break;
      case GUIMenuState::GAME_RESTART_CONFIRM_GUI: screen = BuildRestartConfirmScreen(context); break;
      case GUIMenuState::GAME_QUIT_CONFIRM_GUI: screen = BuildQuitConfirmScreen(context); break;
      case GUIMenuState::GAME_HELP_GUI: screen = BuildHelpScreen(context); break;
      case GUIMenuState::GAME_EXTRAS_GUI: screen = BuildExtrasScreen(context); break;
      case GUIMenuState::GAME_RELIFE_GUI: screen = BuildRelifeScreen(context); break;
      case GUIMenuState::GAME_GAME_OVER_GUI: screen = BuildResultsScreen(context); break;
      case GUIMenuState::GAME_RESTART_TIMER_UI: screen = BuildRestartCountdownScreen(context, tuning.restartCountdownStartAt); break;
      case GUIMenuState::GAME_SECOND_CHANCE_RESUME_TIMER_UI:
        screen = BuildResumeCountdownScreen(context, tuning.secondChanceCountdownStartAt);
        break;
      case GUIMenuState::GAME_LOADING_UI: screen = BuildLoadingScreen(context); break;
      case GUIMenuState::GAME_ABOUT_GUI: screen = BuildAboutScreen(context); break;
      case GUIMenuState::GAME_EXIT_CONFIRM_GUI: screen = BuildExitConfirmScreen(context); break;
      // Declared, never opened: the title is a world object, the rest have no screen.
      case GUIMenuState::GAME_TITLE_GUI:
      case GUIMenuState::GAME_STATS_GUI:
      case GUIMenuState::GAME_RATE_US_GUI:
      case GUIMenuState::GAME_FEEDBACK_GUI:
      case GUIMenuState::GAME_STORY_GUI:
        break;
    }
    screens.list[i] = screen;
  }
  return screens;
}

void BuildPlay(const ArtLibrary& art, const std::shared_ptr<const ArtLibrary>& sharedArt) {
  engine::Runtime& runtime = engine::Runtime::Current();

  GameObject* primary = MakeCamera("PrimaryGameCamera", 0.0f, LayerBit(kBackdropLayer), true, false);
  GameObject* secondary = MakeCamera("SecondaryGameCamera", 1.0f, ~(LayerBit(kBackdropLayer) | LayerBit(kOverlaySceneLayer)),
                                     false, true);
  GameObject* uiCamera = MakeCamera("UIGameCamera", 2.0f, 0u, false, false);

  const GameTuning::Field& fieldTuning = GameTuning::Current().field;
  FieldDef field;
  field.cameraMinY = fieldTuning.cameraMinY;
  field.cameraMaxY = fieldTuning.cameraMaxY;
  field.cameraEaseBackSeconds = fieldTuning.cameraEaseBackSeconds;
  field.overlayTopY = fieldTuning.overlayTopY;
  field.overlayBottomY = fieldTuning.overlayBottomY;
  field.parallaxKeySpeed = fieldTuning.parallaxKeySpeed;
  field.parallaxScrollLimit = fieldTuning.parallaxScrollLimit;
  AddFollowCamera(*secondary, field);
  // The planes keep their four named children (the top wall is added); the spiked, deadly
  // borders hang on the walls.
  GameObject* planes = BuildBoundaryPlanes();
  const SpikedBorders spikes = AddSpikedBorders(*FillBoundaryPlanes(*planes), art);
  GameObject* environment = runtime.CreateObject("Environment");
  FillEnvironment(*environment, art, spikes, field);
  GameObject* attractors = runtime.CreateObject("ParticleAttractors");
  GameTitleScript* title = GameTitleScript::CreateTitleObject(art, kTitleWidth);
  title->GetGameObject().GetTransform().SetPosition({0.0f, kTitleHeight, 0.0f});

  GameObject* canvas = BuildCanvas();
  GameObject* eventSystem = runtime.CreateObject("EventSystem");
  eventSystem->AddComponent<engine::UIEventSystem>();

  // Made before the play manager: both start in the first frame, and the GUI manager must be
  // there (in its initial state) when the play manager's first state drives it.
  GameObject* guiObject = runtime.CreateObject("GuiManager");
  auto* gui = guiObject->AddComponent<GuiManagerScript>();
  Screens screens = BuildScreens(canvas, art, gui);

  // Its own root object, so its close checkers keep running while the canvas is put away.
  GameObject* stackObject = runtime.CreateObject("GameMenuGUIStackManager");
  auto* stack = stackObject->AddComponent<GameMenuGUIStackManagerScript>();
  stack->menuScreenList = screens.list;

  gui->environmentObject = environment;
  gui->powerUpGaugeManager = screens.hud.powerUpGauge;
  gui->inkManager = screens.hud.inkBar;
  gui->gameTitle = &title->GetGameObject();
  gui->timeCountText = screens.hud.timeCountText;
  gui->diamondsCountText = screens.hud.diamondsCountText;
  gui->gameMenuManager = stack;

  GameObject* playObject = runtime.CreateObject("PlayManager");
  auto* play = playObject->AddComponent<PlayManagerScript>();
  // It belongs to the play scene, which is never left.
  play->SetPersistent(false);
  play->primaryGameCamera = primary;
  play->secondaryGameCamera = secondary;
  play->uiGameCamera = uiCamera;
  play->canvas = canvas;
  play->eventSystem = eventSystem;
  play->particleAttractors = attractors;
  FillParticleAttractors(*attractors, secondary->GetComponent<engine::Camera>(),
                         screens.hud.diamondsIcon ? screens.hud.diamondsIcon->GetComponent<engine::UIRect>() : nullptr);
  play->boundaryPlanes = planes;
  play->SetCurrentGuiManager(guiObject);
  const GameTuning::Play& tuning = GameTuning::Current().play;
  play->startState = tuning.startState == "READY_TO_START" ? PlayManagerScript::PLAY_STATE::READY_TO_START
                                                            : PlayManagerScript::PLAY_STATE::TITLE_REVEAL;
  play->diamondScoreMultiplier = tuning.diamondScoreMultiplier;
  play->maxChancesForExtraLife = tuning.maxChancesForExtraLife;

  // What the play manager makes: once (input, lines, difficulty) and per run (the rest).
  const PlayTuning& playTuning = PlayTuning::Current();
  play->inputManagerTemplate = InputManagerTemplate(playTuning.input);
  play->lineManagerTemplate = LineManagerTemplate(playTuning.lines);
  play->difficultyManagerTemplate = MakeDifficultyManagerTemplate(playTuning.difficulty);
  play->diamondManagerTemplate = MakeDiamondManagerTemplate(playTuning.diamonds, sharedArt);
  play->enemyManagerTemplate = MakeEnemyManagerTemplate(playTuning.enemies, sharedArt);
  play->powerUpManagerTemplate = MakePowerUpManagerTemplate(playTuning.powerUps, sharedArt);
  play->heroTemplate = MakeHeroTemplate(playTuning.hero, sharedArt);

  runtime.CreateObject("BackButton")->AddComponent<BackButtonScript>();
}

}  // namespace

void RegisterPlayScene(engine::SceneManager& scenes) {
  // Drawn in code and cheap to make; shared by every load of the scene.
  auto art = std::make_shared<ArtLibrary>();
  scenes.Register(GameTuning::Current().game.playSceneName, [art](engine::Scene&) {
    const ArtLibrary* shared = engine::Runtime::Current().GetService<ArtLibrary>();
    BuildPlay(shared ? *shared : *art, art);
  });
}

void RegisterGameScenes(engine::SceneManager& scenes) {
  // The cameras and the overlay fall back to the tutorial's hero while a scene over play has one.
  PlayScreenCameraScript::SetSimulatedHeroFinder([]() -> engine::GameObject* {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    if (!runtime) return nullptr;
    const engine::SceneManager& loaded = runtime->Scenes();
    if (!loaded.IsLoaded(PlayManagerScript::kHowToPlaySceneName) && !loaded.IsLoaded(PlayManagerScript::kIntroCutSceneName)) {
      return nullptr;
    }
    HeroScriptSimulation* hero = runtime->FindObjectOfType<HeroScriptSimulation>();
    return hero ? &hero->GetGameObject() : nullptr;
  });
  RegisterPlayScene(scenes);
  RegisterHowToPlayScene(scenes);
  RegisterIntroCutScene(scenes, kOverlaySceneLayer);
}

}  // namespace game
