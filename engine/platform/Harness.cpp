// Harness: building the engine offscreen, stepping it and injecting input.
#include "engine/platform/Harness.h"

#include <SDL.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/platform/DeviceInput.h"
#include "engine/platform/Letterbox.h"
#include "engine/runtime/Log.h"

namespace engine {

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
  std::string dataDir = options_.dataDir;
  if (dataDir.empty()) {
    std::error_code error;
    // mkdtemp replaces the six X's in place, so `pattern` holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path(error) / "engine-harness-XXXXXX").string();
    // tempDir_ is set only for a folder made here. The destructor deletes whatever it names, so a
    // caller's own dataDir must never be stored in it.
    if (::mkdtemp(pattern.data())) tempDir_ = dataDir = pattern;
    else Log::Warning("Harness: cannot make a temporary data folder");
  }
  // Zero or negative sizes fall back to 540 x 960, each side on its own.
  const int w = options_.width > 0 ? options_.width : 540;
  const int h = options_.height > 0 ? options_.height : 960;

  EngineConfig config;
  config.target = options_.renderer == RendererKind::NONE ? RenderTarget::CreateNone(w, h)
                                                          : RenderTarget::CreateSoftware(w, h);
  config.dataDir = dataDir;
  config.mute = true;
  config.seed = options_.seed;
  config.scriptedNetwork = options_.scriptedNetwork;
  config.scriptedAds = options_.scriptedAds;
  config.scriptedShare = options_.scriptedShare;
  config.houseAd = options_.houseAd;
  config.scriptedGameService = options_.scriptedGameService;
  config.gameService = options_.gameService;
  // A harness run is headless: it opens nothing, as the app's headless runs do. Should the
  // opener ever try, the attempt is counted (SpawnAttempts) and nothing starts.
  config.openNothing = true;
  // The callback holds `this`, which stays valid because a Harness cannot be copied or moved and
  // destroys the engine first.
  config.spawner = [this](const std::vector<std::string>&) {
    ++spawnAttempts_;
    return false;
  };
  engine_ = std::make_unique<EngineServices>(std::move(config));
  engine_->SetView(Letterbox(w, h).View());
  if (options_.deviceEvents) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
      // Remembered so that the destructor's quit matches a start that succeeded; SDL counts starts
      // and quits per subsystem.
      sdlEvents_ = true;
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // nothing left over from before
    } else {
      Log::Warning(std::string("Harness: cannot start SDL's events: ") + SDL_GetError());
    }
    device_ = std::make_unique<DeviceInput>();
    device_->SetLetterbox(Letterbox(w, h));
  }
}

Harness::~Harness() {
  // The engine goes first, while the data folder its services were given still exists; the folder
  // is removed last.
  engine_.reset();
  device_.reset();
  if (sdlEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  if (!tempDir_.empty()) {
    std::error_code error;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(tempDir_, error);
  }
}

void Harness::Step(int frames) { Step(frames, options_.frameTime); }

void Harness::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    // Device events are read before the frame runs, so they are already queued in the input when
    // it begins.
    PollDeviceEvents();
    GetRuntime().Frame(dt);
    ++frames_;
  }
}

// `done` is not asked before the first step: a condition that already holds still costs one frame,
// and maxFrames of 0 answers false without asking.
bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Step(1);
    if (done()) return true;
  }
  return false;
}

void Harness::Push(InputEvent::Type type, Vec2 at, int pointer) {
  InputEvent event;
  event.type = type;
  // The pointer number travels as the event's button, so different pointers count as separate
  // buttons.
  event.button = pointer;
  event.position = at;
  GetInput().Push(std::move(event));
}

void Harness::PointerDown(Vec2 at, int pointer) { Push(InputEvent::Type::DOWN, at, pointer); }
void Harness::PointerMove(Vec2 at, int pointer) { Push(InputEvent::Type::MOVE, at, pointer); }
void Harness::PointerUp(Vec2 at, int pointer) { Push(InputEvent::Type::UP, at, pointer); }

void Harness::Tap(Vec2 at, int pointer) {
  PointerDown(at, pointer);
  PointerUp(at, pointer);
}

void Harness::PollDeviceEvents() {
  if (!device_ || !sdlEvents_) return;
  SDL_Event event;
  // The whole queue is drained each frame, so no event waits for a later one.
  while (SDL_PollEvent(&event)) {
    DeviceInput::Result result = device_->Handle(event);
    if (result.toggleFullscreen) ++fullscreenToggles_;
    for (InputEvent& e : result.events) GetInput().Push(std::move(e));
  }
}

void Harness::PushKey(std::string name, bool released) {
  InputEvent event;
  event.type = InputEvent::Type::KEY;
  event.key = std::move(name);
  event.released = released;
  GetInput().Push(std::move(event));
}

void Harness::Key(std::string name) {
  // The name is copied for the press and moved only for the release; the other order would send an
  // emptied name.
  PushKey(name, false);
  PushKey(std::move(name), true);
}

void Harness::KeyDown(std::string name) { PushKey(std::move(name), false); }
void Harness::KeyUp(std::string name) { PushKey(std::move(name), true); }

std::optional<RgbPicture> Harness::Capture() {
  RenderSystem& render = Render();
  if (render.Target().GetKind() == RenderTarget::Kind::NONE) return std::nullopt;
  // Drawing does not advance the runtime or the frame count, so a capture shows the state left by
  // the last step.
  render.DrawFrame();
  return Screenshot::CaptureView(render.Target());
}

bool Harness::SaveScreenshot(const std::string& path) {
  const std::optional<RgbPicture> picture = Capture();
  if (!picture) {
    Log::Warning("Harness: nothing drawn to save");
    return false;
  }
  return Screenshot::SavePng(*picture, path);
}

}  // namespace engine
