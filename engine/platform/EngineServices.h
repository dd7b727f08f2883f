// EngineServices: one runtime with the engine's services around it, built up and torn down in order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameService.h"
#include "engine/platform/GameServiceContent.h"
#include "engine/platform/HouseAdContent.h"
#include "engine/platform/ReachabilityChecker.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/platform/ShareService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"

namespace engine {

/// What the services are made over. The app fills it from the command line, the test
/// harness from its options.
struct EngineConfig {
  /// Where frames go; made by the caller (a window's renderer, or offscreen).
  std::unique_ptr<RenderTarget> target;
  /// The settings store's folder.
  std::string dataDir;
  bool mute = false;
  std::optional<std::uint64_t> seed;
  /// Stand-in for xdg-open (tests); empty spawns it for real.
  UrlOpener::Spawner spawner;
  /// Headless and replayed runs: addresses are logged, never opened (UrlOpener::SetLogOnly).
  bool openNothing = false;
  /// Tests play out the network checks and the rewarded ads by hand (ScriptedReachabilityChecker,
  /// ScriptedAdService) instead of reading the system's network monitor and showing house ads.
  bool scriptedNetwork = false;
  bool scriptedAds = false;
  /// Tests read the share requests (ScriptedShareService) instead of saving, copying and opening.
  bool scriptedShare = false;
  /// What the house ad's card shows (the game's colours, words and pictures).
  HouseAdContent houseAd;
  /// Tests play out the game service (ScriptedGameService) instead of the local SQLite one.
  bool scriptedGameService = false;
  /// The local game service's boards, achievements and view texts.
  GameServiceContent gameService;
};

class ScriptedAdService;
class ScriptedGameService;
class ScriptedReachabilityChecker;
class ScriptedShareService;

/// Owns the Runtime and every service the game reaches through Runtime::GetService: input
/// (Input), the physics world (PhysicsWorld), sound (AudioSystem, opened here unless muted), the
/// renderer (RenderSystem), the settings store (SettingsStore), the address opener (UrlOpener),
/// rewarded ads (RewardedAdService), the game service (GameService), the network's reachability
/// (ReachabilityChecker) and sharing (ShareService). Input is read at the start of each frame; the store writes what the frame changed at its end.
///
/// Teardown is the reverse of building, with the scene objects going first while every
/// service is still there to let go of them: their OnDisable and OnDestroy can unregister
/// from the renderer or stop sounds as in any other frame.
class EngineServices {
 public:
  explicit EngineServices(EngineConfig config);
  /// Close, if not done yet.
  ~EngineServices();
  EngineServices(const EngineServices&) = delete;
  EngineServices& operator=(const EngineServices&) = delete;

  Runtime& GetRuntime() { return *runtime_; }
  Input& GetInput() { return *input_; }
  PhysicsWorld& Physics() { return *physics_; }
  AudioSystem& Audio() { return *audio_; }
  RenderSystem& Render() { return *render_; }
  SettingsStore& Store() { return *store_; }
  UrlOpener& Urls() { return *urls_; }
  RewardedAdService& Ads() { return *ads_; }
  ReachabilityChecker& Reachability() { return *reachability_; }
  ShareService& Share() { return *share_; }
  /// The scripted stand-ins when the config asked for them, else nullptr.
  ScriptedAdService* ScriptedAds() const { return scriptedAds_; }
  ScriptedReachabilityChecker* ScriptedNetwork() const { return scriptedNetwork_; }
  ScriptedShareService* ScriptedShare() const { return scriptedShare_; }
  GameService& GameServices() { return *gameService_; }
  ScriptedGameService* ScriptedGameServices() const { return scriptedGameService_; }

  /// The view inside the output changed (window resized): tells every service that maps to it.
  void SetView(const ViewRect& view);

  /// Tears everything down (see above), the settings store's last save among it; true when the
  /// store holds nothing unsaved at the end. Only the destructor may follow.
  bool Close();

 private:
  void DestroySceneObjects();

  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<UrlOpener> urls_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<RewardedAdService> ads_;
  std::unique_ptr<ReachabilityChecker> reachability_;
  std::unique_ptr<ShareService> share_;
  ScriptedAdService* scriptedAds_ = nullptr;
  ScriptedReachabilityChecker* scriptedNetwork_ = nullptr;
  ScriptedShareService* scriptedShare_ = nullptr;
  std::unique_ptr<GameService> gameService_;
  ScriptedGameService* scriptedGameService_ = nullptr;
  bool closed_ = false;
  bool storedAll_ = false;
};

}  // namespace engine
