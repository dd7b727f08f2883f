// EngineServices: building the services over a runtime and the orderly teardown.
#include "engine/platform/EngineServices.h"

#include "engine/platform/DesktopShareService.h"
#include "engine/platform/GioReachabilityChecker.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/platform/ScriptedGameService.h"
#include "engine/platform/ScriptedReachabilityChecker.h"
#include "engine/platform/ScriptedShareService.h"
#include "engine/runtime/Log.h"

namespace engine {

EngineServices::EngineServices(EngineConfig config) {
  runtime_ = std::make_unique<Runtime>();
  if (config.seed) runtime_->GetRandom().Seed(*config.seed);

  store_ = std::make_unique<SettingsStore>(config.dataDir);
  runtime_->SetService<SettingsStore>(store_.get());

  urls_ = config.spawner ? std::make_unique<UrlOpener>(config.spawner) : std::make_unique<UrlOpener>();
  urls_->SetLogOnly(config.openNothing);
  runtime_->SetService<UrlOpener>(urls_.get());

  input_ = std::make_unique<Input>(*runtime_);
  physics_ = std::make_unique<PhysicsWorld>(*runtime_);
  audio_ = std::make_unique<AudioSystem>(*runtime_);
  audio_->Open(config.mute);

  if (!config.target) config.target = RenderTarget::CreateNone(540, 960);
  render_ = std::make_unique<RenderSystem>(*runtime_, std::move(config.target));

  // Both register themselves as the runtime's service (the house ad's card is drawn and
  // pressed like any other canvas, so it comes after the renderer).
  if (config.scriptedAds) {
    auto scripted = std::make_unique<ScriptedAdService>(*runtime_);
    scriptedAds_ = scripted.get();
    ads_ = std::move(scripted);
  } else {
    ads_ = std::make_unique<HouseAdService>(*runtime_, std::move(config.houseAd));
  }
  // Its views are canvases like the house ad's card; it reads Escape after the input.
  if (config.scriptedGameService) {
    auto scripted = std::make_unique<ScriptedGameService>(*runtime_);
    scriptedGameService_ = scripted.get();
    gameService_ = std::move(scripted);
  } else {
    gameService_ = std::make_unique<LocalGameService>(*runtime_, config.dataDir, std::move(config.gameService));
  }
  if (config.scriptedNetwork) {
    auto scripted = std::make_unique<ScriptedReachabilityChecker>();
    scriptedNetwork_ = scripted.get();
    runtime_->SetService<ReachabilityChecker>(scripted.get());
    reachability_ = std::move(scripted);
  } else {
    reachability_ = std::make_unique<GioReachabilityChecker>(*runtime_);
  }

  // Registers itself; its toast is UI like the house ad's card.
  if (config.scriptedShare) {
    auto scripted = std::make_unique<ScriptedShareService>(*runtime_);
    scriptedShare_ = scripted.get();
    share_ = std::move(scripted);
  } else {
    share_ = std::make_unique<DesktopShareService>(*runtime_, config.dataDir);
  }

  // Last, so the store writes what the frame changed.
  runtime_->AddSubsystem(store_.get());
}

EngineServices::~EngineServices() { Close(); }

bool EngineServices::Close() {
  if (closed_) return storedAll_;
  closed_ = true;
  DestroySceneObjects();
  share_.reset();
  if (scriptedNetwork_) runtime_->SetService<ReachabilityChecker>(nullptr);
  reachability_.reset();
  gameService_.reset();
  ads_.reset();
  render_.reset();
  audio_.reset();
  physics_.reset();
  input_.reset();
  runtime_->RemoveSubsystem(store_.get());
  runtime_->SetService<UrlOpener>(nullptr);
  runtime_->SetService<SettingsStore>(nullptr);
  urls_.reset();
  store_->OnQuit();
  storedAll_ = !store_->HasUnsavedChanges();
  store_.reset();
  runtime_.reset();
  return storedAll_;
}

void EngineServices::SetView(const ViewRect& view) {
  render_->SetView(view);
  input_->SetViewSize(render_->ViewSize());
}

void EngineServices::DestroySceneObjects() {
  // One more frame of nothing but endings: every object is destroyed and the frame's cleanup
  // runs their OnDisable and OnDestroy while the services they used still exist. Nothing is
  // drawn. An OnDestroy that makes new objects gets another pass, a few at most.
  Runtime& runtime = *runtime_;
  render_->SetMinimised(true);
  for (int pass = 0; pass < 4 && runtime.ObjectCount() > 0; ++pass) {
    for (Scene* scene : runtime.Scenes().LoadedScenes()) {
      const std::vector<GameObject*> roots = scene->RootObjects();
      for (GameObject* root : roots) runtime.Destroy(root);
    }
    runtime.Frame(0.0);
  }
  if (runtime.ObjectCount() > 0) Log::Warning("Objects kept being made while the game shut down");
}

}  // namespace engine
