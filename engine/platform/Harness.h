// Harness: the whole engine without a window or sound device, stepped frame by frame by tests and bots.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Vec2.h"

namespace engine {

struct HarnessOptions {
  /// NONE (nothing drawn, fastest) or SOFTWARE (drawn offscreen, so frames can be captured).
  /// ACCELERATED is taken as SOFTWARE: there is no window.
  RendererKind renderer = RendererKind::NONE;
  /// The output in pixels; a shape other than 9:16 is letterboxed as a window would be.
  int width = 540;
  int height = 960;
  /// Seconds per frame for Step.
  double frameTime = 1.0 / 60.0;
  std::optional<std::uint64_t> seed;
  /// The settings store's folder; empty: a fresh temporary folder, removed with the harness.
  std::string dataDir;
  /// Network checks are played out by the test (Services().ScriptedNetwork()): none has
  /// finished until the test says so. False reads the system's network monitor.
  bool scriptedNetwork = true;
  /// Rewarded ads answered by the test (Services().ScriptedAds()) instead of the house ad.
  bool scriptedAds = false;
  /// Share requests recorded for the test (Services().ScriptedShare()) instead of the desktop's
  /// sharing (pictures saved in the data folder, the clipboard, addresses kept as below).
  bool scriptedShare = false;
  /// What the house ad's card shows.
  HouseAdContent houseAd;
  /// The game service is played out by the test (Services().ScriptedGameServices()): nothing
  /// is answered until the test says so. False runs the local SQLite service in the data folder.
  bool scriptedGameService = true;
  GameServiceContent gameService;
  /// Device events: before every frame SDL's event queue is read and each event handed to the
  /// device layer, whose pointer and key events go to the input as in a windowed run (F11 and
  /// Alt+Enter are counted by FullscreenToggles instead). Tests put real events there with
  /// SDL_PushEvent; SDL's event subsystem is started for the harness's lifetime.
  bool deviceEvents = false;
};

class DeviceInput;

/// Owns a Runtime with every engine service (EngineServices: input, physics, muted audio,
/// rendering, settings store, address opener), needing no display and no audio device. Nothing runs
/// until Step. Pointer and key events are queued and apply at the start of the next frame,
/// exactly as device input does; positions are fractions of the view ((0, 0) top left).
/// Addresses the game opens are logged and kept (OpenedAddresses), never opened. Like
/// the Runtime it owns, there is one harness at a time.
///
///   Harness h;
///   BuildMyScene(h.GetRuntime());
///   h.Tap({0.5f, 0.5f});
///   h.Step(10);
class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  EngineServices& Services() { return *engine_; }
  Runtime& GetRuntime() { return engine_->GetRuntime(); }
  Input& GetInput() { return engine_->GetInput(); }
  PhysicsWorld& Physics() { return engine_->Physics(); }
  RenderSystem& Render() { return engine_->Render(); }
  AudioSystem& Audio() { return engine_->Audio(); }
  SettingsStore& Store() { return engine_->Store(); }

  /// Runs `frames` frames of the fixed frame time, or of `dt` seconds each.
  void Step(int frames = 1);
  void Step(int frames, double dt);
  /// Steps until `done` answers true (checked after each frame) or `maxFrames` have run.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);
  /// Frames run so far.
  std::int64_t Frames() const { return frames_; }

  void PointerDown(Vec2 at, int pointer = 0);
  void PointerMove(Vec2 at, int pointer = 0);
  void PointerUp(Vec2 at, int pointer = 0);
  /// Down and up at one point: down in the next frame, up in the one after (Input never lets
  /// one button change twice in a frame).
  void Tap(Vec2 at, int pointer = 0);
  /// A key pressed and released by name ("Escape", "Left", ...): down in the next frame, up in
  /// the one after, as Tap.
  void Key(std::string name);
  /// A key press or release alone, for holding a key over frames.
  void KeyDown(std::string name);
  void KeyUp(std::string name);

  /// With HarnessOptions::deviceEvents: how many times the device layer was asked to toggle
  /// fullscreen (there is no window to toggle).
  int FullscreenToggles() const { return fullscreenToggles_; }

  /// Draws the current state offscreen and reads the view; nothing for the NONE renderer.
  std::optional<RgbPicture> Capture();
  /// Capture written as PNG; false (with a warning) when there is nothing to save.
  bool SaveScreenshot(const std::string& path);

  /// Every address the game asked to open, in order (logged, never opened).
  const std::vector<std::string>& OpenedAddresses() { return engine_->Urls().Opened(); }
  /// Times a program would have been started for an address: always 0 unless log-only broke.
  int SpawnAttempts() const { return spawnAttempts_; }

 private:
  void Push(InputEvent::Type type, Vec2 at, int pointer);
  void PushKey(std::string name, bool released);
  void PollDeviceEvents();

  HarnessOptions options_;
  std::string tempDir_;
  int spawnAttempts_ = 0;
  std::unique_ptr<EngineServices> engine_;
  std::unique_ptr<DeviceInput> device_;
  bool sdlEvents_ = false;
  int fullscreenToggles_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace engine
