// App: the frame loop over SDL and the engine services, from start-up checks to SDL_Quit.
#include "engine/platform/App.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/input/InputReplay.h"
#include "engine/platform/DeviceInput.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/FullscreenSwitch.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowStateFile.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRaster.h"
#include "engine/runtime/FileAccess.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// The window icon's side in pixels: desktops scale it for their task bars and switchers.
constexpr int kWindowIconSide = 128;

// The offscreen view, in pixels: the game's 9:16 at a size the software renderer draws fast.
constexpr int kOffscreenWidth = 540;
constexpr int kOffscreenHeight = 960;

double Seconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Creates the folder and any missing parents, owner-only; false when it is not a usable folder.
bool EnsureFolder(const std::string& path, std::string& why) {
  std::string partial;
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    partial = path.substr(0, slash == std::string::npos ? path.size() : slash);
    from = slash == std::string::npos ? path.size() + 1 : slash + 1;
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      why = std::strerror(errno);
      return false;
    }
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    why = "it is not a folder";
    return false;
  }
  return true;
}

// SDL's own lines (and those of its libraries that log through it) join ours: information to the
// log file, and to the console only when verbose; warnings and errors to the console as well.
void ForwardSdlLog(void*, int, SDL_LogPriority priority, const char* message) {
  const std::string line = std::string("SDL: ") + (message ? message : "");
  if (priority >= SDL_LOG_PRIORITY_WARN) Log::Warning(line);
  else Log::Info(line);
}

// A report to a device (/dev/full, /dev/stdout) is written in place; close reports a full disk.
bool WriteText(const std::string& path, const std::string& text) {
  const int fd = FileAccess::OpenForWriting(path, false);
  if (fd < 0) return false;
  const bool written = FileAccess::WriteAll(fd, text);
  return ::close(fd) == 0 && written;
}

}  // namespace

Json RunSummary::ToJson() const {
  Json json = Json::Object();
  json.Set("frames", static_cast<std::int64_t>(frames));
  json.Set("simulatedSeconds", simulatedSeconds);
  json.Set("wallSeconds", wallSeconds);
  json.Set("warnings", warnings);
  return json;
}

struct App::Impl {
  // The settings' fullscreen switch over the window, applied between frames.
  class WindowFullscreen final : public FullscreenSwitch {
   public:
    explicit WindowFullscreen(Impl& app) : app_(app) {}
    bool IsFullscreen() const override {
      if (app_.pendingFullscreen) return *app_.pendingFullscreen;
      return app_.window && app_.window->IsFullscreen();
    }
    void SetFullscreen(bool fullscreen) override { app_.pendingFullscreen = fullscreen; }

   private:
    Impl& app_;
  };

  LaunchOptions options;
  AppIdentity identity;
  std::string dataDir;
  bool sdlStarted = false;
  bool logRouted = false;
  bool verboseBefore = false;
  SDL_LogOutputFunction sdlLogBefore = nullptr;
  void* sdlLogBeforeData = nullptr;
  std::unique_ptr<Window> window;
  // The fullscreen flag remembered before this run, kept while --fullscreen or --windowed
  // chose the mode for this run only (until the player switches with the keys).
  bool rememberedFullscreen = false;
  bool modeForThisRunOnly = false;
  std::unique_ptr<EngineServices> engine;
  DeviceInput deviceInput;
  FramePacer pacer;
  bool hasFocus = true;
  // A replayed run takes its input from the file only, so it repeats whatever the mouse does.
  bool replaying = false;
  std::vector<InputEvent> replay;
  int lastOutputW = -1, lastOutputH = -1, lastPointsW = -1, lastPointsH = -1;
  WindowFullscreen fullscreenSwitch{*this};
  std::optional<bool> pendingFullscreen;

  // What Finish leaves for after the teardown: the report to write once the last save and
  // every warning are in, and whether a requested output already failed.
  std::optional<Json> report;
  bool outputFailed = false;

  int Start(const GameHooks& hooks);
  void Loop(RunSummary& summary);
  void PollEvents();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void SetFocus(bool focus);
  void ToggleFullscreen();
  void SaveWindowState();
  void RefitView();
  void Finish(const GameHooks& hooks, RunSummary& summary);
  void Shutdown();
};

App::App(LaunchOptions options, AppIdentity identity) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  impl_->identity = std::move(identity);
}

App::~App() { impl_->Shutdown(); }

std::string App::DefaultDataFolder(const AppIdentity& identity) {
  char* path = SDL_GetPrefPath(identity.organization.c_str(), identity.application.c_str());
  if (!path) return {};
  std::string folder = path;
  SDL_free(path);
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

int App::Run(const GameHooks& hooks) {
  if (const int code = impl_->Start(hooks); code != 0) {
    impl_->Shutdown();
    return code;
  }
  RunSummary summary;
  impl_->Loop(summary);
  impl_->Finish(hooks, summary);
  const bool storedAll = impl_->engine->Close();
  impl_->Shutdown();
  if (impl_->report) {
    // Written last, so it counts the warnings of the shutdown too and knows the last save.
    impl_->report->Set("warnings", Log::WarningCount());
    impl_->report->Set("prefsSaved", storedAll);
    if (!WriteText(impl_->options.reportFile, impl_->report->Dump(2) + "\n")) {
      std::fprintf(stderr, "%s: cannot write the report file '%s': %s\n", impl_->identity.program.c_str(),
                   impl_->options.reportFile.c_str(), std::strerror(errno));
      impl_->outputFailed = true;
    }
  }
  return impl_->outputFailed ? kOutputFailure : 0;
}

int App::Impl::Start(const GameHooks& hooks) {
  verboseBefore = Log::Verbose();
  Log::SetVerbose(options.verbose);
  SDL_LogGetOutputFunction(&sdlLogBefore, &sdlLogBeforeData);
  SDL_LogSetOutputFunction(ForwardSdlLog, nullptr);
  logRouted = true;
  if (!options.logFile.empty() && !Log::SetFile(options.logFile)) {
    std::fprintf(stderr, "%s: cannot write the log file '%s'\n", identity.program.c_str(), options.logFile.c_str());
    return CommandLine::kUsageError;
  }
  if (!options.inputFile.empty()) {
    ReplayLoad load = InputReplay::Load(options.inputFile);
    if (!load.Ok()) {
      std::fprintf(stderr, "%s: cannot replay the input file:\n%s\n", identity.program.c_str(),
                   load.Describe(options.inputFile).c_str());
      return CommandLine::kUsageError;
    }
    replay = std::move(load.events);
    replaying = true;
  }
  dataDir = options.dataDir.empty() ? App::DefaultDataFolder(identity) : options.dataDir;
  if (std::string why; dataDir.empty() || !EnsureFolder(dataDir, why)) {
    std::fprintf(stderr, "%s: cannot use the data folder '%s': %s\n", identity.program.c_str(), dataDir.c_str(),
                 dataDir.empty() ? "the user's data folder is unknown" : why.c_str());
    return CommandLine::kUsageError;
  }

  // The desktop matches the window to the game's desktop entry by its class (X11) or app id
  // (Wayland). SDL reads both from these environment variables when its video starts (they are
  // not hints); one the player set already is left as it is.
  if (!identity.desktopId.empty()) {
    ::setenv("SDL_VIDEO_X11_WMCLASS", identity.desktopId.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", identity.desktopId.c_str(), 0);
  }
  SDL_SetHint(SDL_HINT_APP_NAME, identity.windowTitle.c_str());
  // A touch is taken from the finger events only (see DeviceInput); SDL need not make mouse
  // events into touches as well.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Headless runs need no display server: no video subsystem at all.
  const Uint32 subsystems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (options.Windowless() ? 0u : SDL_INIT_VIDEO);
  if (SDL_Init(subsystems) != 0) {
    std::fprintf(stderr, "%s: cannot start SDL: %s\n", identity.program.c_str(), SDL_GetError());
    return App::kStartFailure;
  }
  sdlStarted = true;

  std::unique_ptr<RenderTarget> target;
  if (options.Windowless()) {
    target = options.renderer == RendererKind::NONE ? RenderTarget::CreateNone(kOffscreenWidth, kOffscreenHeight)
                                                    : RenderTarget::CreateSoftware(kOffscreenWidth, kOffscreenHeight);
  } else {
    std::string error;
    WindowState state = WindowStateFile(dataDir).Load();
    rememberedFullscreen = state.fullscreen;
    if (options.fullscreen) {
      state.fullscreen = *options.fullscreen;
      modeForThisRunOnly = true;
    }
    window = Window::Open(identity.windowTitle, state, &error);
    if (!window) {
      std::fprintf(stderr, "%s: cannot open a window: %s\n", identity.program.c_str(), error.c_str());
      return App::kStartFailure;
    }
    if (hooks.icon) {
      if (const auto icon = SpriteRaster::Render(*hooks.icon, kWindowIconSide, kWindowIconSide)) window->SetIcon(*icon);
    }
    SDL_StopTextInput();  // no on-screen keyboard or input method for a game without text fields
    // SDL picks the renderer named by this hint first: the software one draws into the window.
    if (options.renderer == RendererKind::SOFTWARE) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    target = RenderTarget::CreateForWindow(window->Handle(), true);
    pacer.SetRefreshRate(window->RefreshRate());
  }
  if (!target) {
    std::fprintf(stderr, "%s: cannot create a renderer: %s\n", identity.program.c_str(), SDL_GetError());
    return App::kStartFailure;
  }

  EngineConfig config;
  config.target = std::move(target);
  config.dataDir = dataDir;
  // Nobody watches a headless or replayed run: it must not start a browser or a mail program.
  config.openNothing = options.Windowless() || replaying;
  config.mute = options.mute;
  config.seed = options.seed;
  config.houseAd = hooks.houseAd;
  config.gameService = hooks.gameService;
  engine = std::make_unique<EngineServices>(std::move(config));
  RefitView();
  if (window) engine->GetRuntime().SetService<FullscreenSwitch>(&fullscreenSwitch);
  Input& input = engine->GetInput();
  for (InputEvent& event : replay) input.Push(std::move(event));
  replay.clear();
  if (!options.recordFile.empty()) input.StartRecording();
  if (hooks.start) hooks.start(*engine, options);
  return 0;
}

void App::Impl::Loop(RunSummary& summary) {
  Runtime& runtime = engine->GetRuntime();
  const std::optional<double> fixedDt = options.FixedFrameTime();
  const double wallStart = Seconds();
  double lastBegin = wallStart;
  bool first = true;
  while (!runtime.QuitRequested()) {
    const double begin = Seconds();
    PollEvents();
    if (runtime.QuitRequested()) break;
    if (pendingFullscreen) {
      if (window && *pendingFullscreen != window->IsFullscreen()) ToggleFullscreen();
      pendingFullscreen.reset();
    }
    RefitView();

    pacer.SetTargetFrameRate(runtime.GetTime().TargetFrameRate());
    // The first frame has no previous one to measure from: count it as one target frame.
    const double dt = fixedDt ? *fixedDt : first ? 1.0 / pacer.TargetFrameRate() : begin - lastBegin;
    first = false;
    lastBegin = begin;
    runtime.Frame(dt);
    ++summary.frames;
    summary.simulatedSeconds += dt;

    const bool framesDone = options.frames && summary.frames >= *options.frames;
    // The slack forgives the rounding of summed frame times (60 x 1/60 s may fall a hair short).
    const bool secondsDone = options.seconds && summary.simulatedSeconds + 1e-9 >= *options.seconds;
    if ((framesDone || secondsDone) && !runtime.IsQuitting()) runtime.NotifyQuit();

    if (window) {
      const double sleep = pacer.AfterFrame(begin, Seconds());
      if (sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }
  }
  summary.wallSeconds = Seconds() - wallStart;
}

void App::Impl::PollEvents() {
  Runtime& runtime = engine->GetRuntime();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        if (!runtime.IsQuitting()) runtime.NotifyQuit();
        break;
      case SDL_WINDOWEVENT:
        if (window && event.window.windowID == window->Id()) HandleWindowEvent(event.window);
        break;
      case SDL_AUDIODEVICEADDED:
        if (!event.adevice.iscapture) engine->Audio().OnDeviceAdded();
        break;
      case SDL_AUDIODEVICEREMOVED:
        if (!event.adevice.iscapture) engine->Audio().OnDeviceRemoved(event.adevice.which);
        break;
      default: {
        DeviceInput::Result result = deviceInput.Handle(event);
        if (result.toggleFullscreen && window) ToggleFullscreen();
        if (!replaying) {
          for (InputEvent& e : result.events) engine->GetInput().Push(std::move(e));
        }
        break;
      }
    }
  }
}

void App::Impl::HandleWindowEvent(const SDL_WindowEvent& event) {
  window->OnWindowEvent(event);
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocus(false);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      if (std::optional<InputEvent> left = deviceInput.MouseLeft(); left && !replaying) {
        engine->GetInput().Push(std::move(*left));
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      RefitView();
      break;
    default:
      break;
  }
  engine->Render().SetMinimised(window->IsMinimised());
}

void App::Impl::SetFocus(bool focus) {
  if (focus == hasFocus) return;
  hasFocus = focus;
  if (!focus) {
    for (InputEvent& e : deviceInput.ReleaseAll()) {
      if (!replaying) engine->GetInput().Push(std::move(e));
    }
    engine->Store().OnFocusLost();
  }
  engine->GetRuntime().NotifyFocus(focus);
}

void App::Impl::ToggleFullscreen() {
  window->ToggleFullscreen();
  modeForThisRunOnly = false;  // the player's own choice: remembered
  SaveWindowState();
  RefitView();
}

void App::Impl::SaveWindowState() {
  WindowState state = window->State();
  if (modeForThisRunOnly) state.fullscreen = rememberedFullscreen;
  WindowStateFile(dataDir).Save(state);
}

void App::Impl::RefitView() {
  RenderTarget& target = engine->Render().Target();
  target.RefreshOutputSize();
  int pointsW = target.OutputWidth();
  int pointsH = target.OutputHeight();
  if (window) window->SizeInPoints(pointsW, pointsH);
  if (target.OutputWidth() == lastOutputW && target.OutputHeight() == lastOutputH && pointsW == lastPointsW &&
      pointsH == lastPointsH) {
    return;
  }
  lastOutputW = target.OutputWidth();
  lastOutputH = target.OutputHeight();
  lastPointsW = pointsW;
  lastPointsH = pointsH;
  const Letterbox letterbox(lastOutputW, lastOutputH, pointsW, pointsH);
  deviceInput.SetLetterbox(letterbox);
  engine->SetView(letterbox.View());
}

void App::Impl::Finish(const GameHooks& hooks, RunSummary& summary) {
  Runtime& runtime = engine->GetRuntime();
  if (!runtime.IsQuitting()) runtime.NotifyQuit();
  engine->Store().OnQuit();

  if (!options.screenshotFile.empty()) {
    // The last frame is already presented (a window's back buffer is gone): draw the same
    // state once more and read it before it is shown.
    RenderSystem& render = engine->Render();
    render.SetMinimised(false);
    render.DrawFrame();
    const std::optional<RgbPicture> picture = Screenshot::CaptureView(render.Target());
    if (!picture) {
      Log::Warning("No screenshot: nothing was drawn");
      outputFailed = true;
    } else if (!Screenshot::SavePng(*picture, options.screenshotFile)) {
      outputFailed = true;
    }
  }
  if (window) SaveWindowState();
  if (!options.recordFile.empty()) {
    std::string error;
    if (!InputReplay::Save(options.recordFile, engine->GetInput().Recorded(), &error)) {
      Log::Warning("Cannot write the input recording: " + error);
      outputFailed = true;
    }
  }
  if (!options.reportFile.empty()) {
    summary.warnings = Log::WarningCount();
    report = hooks.report ? hooks.report(*engine, summary) : summary.ToJson();
  }
}

void App::Impl::Shutdown() {
  // The runtime and its services go before the window and SDL they draw through.
  engine.reset();
  window.reset();
  if (sdlStarted) {
    SDL_Quit();
    sdlStarted = false;
    // The text renderer finds its fonts through fontconfig, whose configuration stays loaded
    // for the whole process unless released here.
    FcFini();
  }
  if (!options.logFile.empty()) Log::SetFile("");
  if (logRouted) {
    SDL_LogSetOutputFunction(sdlLogBefore, sdlLogBeforeData);
    Log::SetVerbose(verboseBefore);
    logRouted = false;
  }
}

}  // namespace engine
