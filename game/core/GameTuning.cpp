// GameTuning: one reader walks the file; the first bad value stops start-up.
#include "game/core/GameTuning.h"

#include <filesystem>

#include "engine/runtime/FileAccess.h"

#include "game/core/TuningReader.h"

namespace game {
namespace {

// Loads the game's tuning values from a JSON file and holds the set in force. DefaultPath finds
// the running program and PathFor picks the file from there; Load then reads and parses it through
// ReadFile and hands the tree to FromJson, which checks the values and fills a GameTuning. A
// failure at any of these steps gives an empty result and, if the caller passed a place for it, a
// message. Loading doesn't touch the shared set kept here: the caller puts a result in force with
// SetCurrent, and until then Current returns a default-constructed one.
GameTuning& Storage() {
  static GameTuning tuning;
  return tuning;
}

}  // namespace

// All or nothing: the values gather in a local object that is returned only when every read
// succeeded. The file name serves only for messages, and error may be null.
std::optional<GameTuning> GameTuning::FromJson(const engine::Json& root, const std::string& fileName,
                                               std::string* error) {
  // The reader remembers failure, so the reads below run on without a check after each one; Ok is
  // asked only where a value is examined and at the end.
  TuningReader r(root, fileName);
  GameTuning t;
  t.game.targetFrameRate = r.Int("game.targetFrameRate", 15, 240);
  t.game.showTestAds = r.Bool("game.showTestAds");
  t.game.splashSceneName = r.String("game.splashSceneName", true);
  t.game.playSceneName = r.String("game.playSceneName", true);

  t.splash.bannerDurationSeconds = r.Float("splash.bannerDurationSeconds", 0.0f, 30.0f);
  t.splash.copyrightThresholdSeconds = r.Float("splash.copyrightThresholdSeconds", 0.0f, 30.0f);

  t.title.maxDissolveThreshold = r.Float("title.maxDissolveThreshold", 0.001f, 10.0f);
  t.title.minDissolveThreshold = r.Float("title.minDissolveThreshold", -10.0f, 10.0f);
  t.title.unDissolveSteps = r.Float("title.unDissolveSteps", 1.0f, 10000.0f);
  t.title.dissolveSteps = r.Float("title.dissolveSteps", 1.0f, 10000.0f);

  t.readyHint.maxPlayedGamesToForceHint = r.Float("readyHint.maxPlayedGamesToForceHint", 0.0f, 1e6f);
  t.readyHint.idleSecondsBeforeHint = r.Float("readyHint.idleSecondsBeforeHint", 0.0f, 3600.0f);

  t.play.startState = r.String("play.startState");
  // Ok comes first because after an earlier failure this string may not be what the file says.
  // Skipping the test then leaves the earlier error to be reported at the end.
  if (r.Ok() && t.play.startState != "TITLE_REVEAL" && t.play.startState != "READY_TO_START") {
    if (error) *error = fileName + ": key \"play.startState\": expected \"TITLE_REVEAL\" or \"READY_TO_START\", got \"" + t.play.startState + "\"";
    return std::nullopt;
  }
  t.play.diamondScoreMultiplier = r.Int("play.diamondScoreMultiplier", 0, 1000);
  t.play.maxChancesForExtraLife = r.Int("play.maxChancesForExtraLife", 0, 5);

  t.screens.restartCountdownStartAt = r.Int("screens.restartCountdownStartAt", 0, 9);
  t.screens.secondChanceCountdownStartAt = r.Int("screens.secondChanceCountdownStartAt", 0, 9);
  t.screens.secondChanceOfferSeconds = r.Float("screens.secondChanceOfferSeconds", 1.0f, 30.0f);
  t.screens.secondChanceOfferSpeed = r.Float("screens.secondChanceOfferSpeed", 0.1f, 5.0f);
  t.screens.shareToastSeconds = r.Float("screens.shareToastSeconds", 0.5f, 30.0f);

  t.help.sampleScoreRestartSeconds = r.Float("help.sampleScoreRestartSeconds", 1.0f, 3600.0f);
  t.help.flipBookSecondsPerPicture = r.Float("help.flipBookSecondsPerPicture", 0.02f, 5.0f);

  // The limit of 4 is kWorldHalfHeight minus kCameraHalfHeight, 12 - 8: a camera centred at 4 sees
  // up to 12, the field's edge. Changing either constant means changing these bounds too.
  t.field.cameraMinY = r.Float("field.cameraMinYWorldUnits", -4.0f, 4.0f);
  // The minimum just read is the lower bound here, so it must be read first. With a minimum of
  // 1.5, a maximum of 1 is out of range, while 1.5 itself is accepted and pins the camera.
  t.field.cameraMaxY = r.Float("field.cameraMaxYWorldUnits", t.field.cameraMinY, 4.0f);
  t.field.cameraEaseBackSeconds = r.Float("field.cameraEaseBackSeconds", 0.0f, 5.0f);
  t.field.overlayTopY = r.Float("field.overlayTopYWorldUnits", -8.0f, 8.0f);
  t.field.overlayBottomY = r.Float("field.overlayBottomYWorldUnits", -8.0f, 8.0f);
  t.field.parallaxKeySpeed = r.Float("field.parallaxKeySpeed", 0.0f, 10.0f);
  t.field.parallaxScrollLimit = r.Float("field.parallaxScrollLimitWorldUnits", 0.0f, 3.0f);

  // A fraction of the path for each point: the floor of 0.001 means about 1000 points for a whole
  // path and keeps out zero, which would make no progress.
  t.tutorial.pointInterval = r.Float("tutorial.pathFractionPerPoint", 0.001f, 1.0f);
  t.tutorial.drawIntervalSeconds = r.Float("tutorial.drawIntervalSeconds", 0.0f, 1.0f);
  t.tutorial.offsetX = r.Float("tutorial.offsetXWorldUnits", -10.0f, 10.0f);
  t.tutorial.offsetY = r.Float("tutorial.offsetYWorldUnits", -10.0f, 10.0f);
  t.tutorial.tapHideFrames = r.Float("tutorial.tapHideFrames", 0.0f, 1000.0f);
  t.tutorial.descriptionDelaySeconds = r.Float("tutorial.descriptionDelaySeconds", 0.0f, 30.0f);
  t.tutorial.lineLifeTicks = r.Float("tutorial.lineLifeTicks", 0.0f, 10000.0f);
  t.tutorial.collapseStepTicks = r.Float("tutorial.collapseStepTicks", 0.0f, 1000.0f);
  t.tutorial.firstJumpSeconds = r.Float("tutorial.firstJumpSeconds", 0.0f, 60.0f);
  t.tutorial.secondLineSeconds = r.Float("tutorial.secondLineSeconds", 0.0f, 60.0f);
  t.tutorial.thirdLineSeconds = r.Float("tutorial.thirdLineSeconds", 0.0f, 60.0f);
  t.tutorial.secondJumpSeconds = r.Float("tutorial.secondJumpSeconds", 0.0f, 60.0f);
  t.tutorial.diamondLifetimeSeconds = r.Float("tutorial.diamondLifetimeSeconds", 1.0f, 600.0f);
  t.tutorial.jumpTapSeconds = r.Float("tutorial.jumpTapSeconds", 0.0f, 1.0f);
  t.tutorial.heroBounciness = r.Float("tutorial.heroBounciness", 0.0f, 1.0f);
  t.tutorial.heroJumpX = r.Float("tutorial.heroJumpX", -100.0f, 100.0f);
  t.story.heroStartSeconds = r.Float("story.heroStartSeconds", 0.0f, 30.0f);
  // The end must come at least 10 s after the start, which therefore has to be read first: a start
  // of 12 allows 22 to 50. As the start is at most 30, the lower bound reaches 40 at most and the
  // range is never empty.
  t.story.heroEndSeconds = r.Float("story.heroEndSeconds", t.story.heroStartSeconds + 10.0f, 50.0f);
  t.story.firstWordDelaySeconds = r.Float("story.firstWordDelaySeconds", 0.0f, 5.0f);
  t.story.wordIntervalSeconds = r.Float("story.wordIntervalSeconds", 0.05f, 5.0f);
  t.story.trailSeconds = r.Float("story.trailSeconds", 0.0f, 10.0f);
  t.story.fingerPointInterval = r.Float("story.fingerPointInterval", 0.0005f, 0.1f);
  t.story.heroPointInterval = r.Float("story.heroPointInterval", 0.0002f, 0.1f);
  // A curve rather than a single number, so no range is given here; what counts as a valid curve
  // is up to the reader.
  t.story.drawIntervalSeconds = r.CurveAt("story.drawIntervalSeconds");
  t.story.subsequentCollapseTicks = r.CurveAt("story.subsequentCollapseTicks");
  t.story.maxTimeBeforeCollapseTicks = r.Float("story.maxTimeBeforeCollapseTicks", 1.0f, 100000.0f);
  t.story.doNotCollapseLines = r.Bool("story.doNotCollapseLines");
  t.story.defaultCameraSize = r.Float("story.defaultCameraSizeWorldUnits", 1.0f, 30.0f);
  t.story.firstCameraSize = r.Float("story.firstCameraSizeWorldUnits", 1.0f, 30.0f);
  t.story.firstChangeSpeed = r.Float("story.firstChangeSpeed", 0.0f, 50.0f);
  t.story.firstChangeBackSpeed = r.Float("story.firstChangeBackSpeed", 0.0f, 50.0f);
  t.story.secondCameraSize = r.Float("story.secondCameraSizeWorldUnits", 1.0f, 30.0f);
  t.story.secondChangeSpeed = r.Float("story.secondChangeSpeed", 0.0f, 50.0f);
  t.story.secondChangeBackSpeed = r.Float("story.secondChangeBackSpeed", 0.0f, 50.0f);
  t.story.smoothLookAtSpeed = r.Float("story.smoothLookAtSpeedDegrees", 0.0f, 100.0f);
  t.story.cameraCatchUpPerSecond = r.Float("story.cameraCatchUpPerSecond", 0.1f, 100.0f);
  t.story.closingImageSeconds = r.Float("story.closingImageSeconds", 0.0f, 10.0f);

  // The one check for all the reads above. After a failure t may hold a mix of good and unusable
  // values, so it is dropped whole.
  if (!r.Ok()) {
    if (error) *error = r.Error();
    return std::nullopt;
  }
  return t;
}

// Turns a file into a JSON tree whose root is sure to be an object. Reading, parsing and the check
// of the root each fail with a message of their own that starts with the path. The read is limited
// to kMaxFileBytes.
std::optional<engine::Json> GameTuning::ReadFile(const std::string& path, std::string* error) {
  std::string text;
  if (const engine::FileAccessResult read = engine::FileAccess::ReadBounded(path, kMaxFileBytes, text); !read) {
    if (error) *error = path + ": cannot be read (" + read.error + ")";
    return std::nullopt;
  }
  engine::Json::ParseError parseError;
  auto root = engine::Json::Parse(text, &parseError);
  if (!root) {
    if (error) {
      *error = path + ": line " + std::to_string(parseError.line) + ", column " +
               std::to_string(parseError.column) + ": " + parseError.message;
    }
    return std::nullopt;
  }
  // An array or a bare number is valid JSON and gets through the parser, but has no named sections
  // to look up.
  if (!root->IsObject()) {
    if (error) *error = path + ": expected an object at the top";
    return std::nullopt;
  }
  return root;
}

// The path doubles as the file name in FromJson's messages, so an error names the file whichever
// step fails.
std::optional<GameTuning> GameTuning::Load(const std::string& path, std::string* error) {
  const auto root = ReadFile(path, error);
  if (!root) return std::nullopt;
  return FromJson(*root, path, error);
}

// Tries the places in a fixed order and returns the first that holds the file: the installed data
// directory, the assets directory set at build time, then an assets folder beside the program or
// above it. The first two exist only if their macros are defined. An empty exe skips the places
// that depend on it.
std::string GameTuning::PathFor(const std::filesystem::path& exe) {
  namespace fs = std::filesystem;
  // Passed to each file test so that an unreadable or missing directory counts as "not there"
  // instead of throwing; its value is not looked at.
  std::error_code ec;
  const fs::path exeDir = exe.parent_path();
#ifdef DRIFTWINK_INSTALLED_DATA_DIR
  if (!exeDir.empty()) {
    // Normalizing works on the text alone: from /opt/game/bin, a setting of ../share gives
    // /opt/game/share/tuning.json. An absolute setting replaces the program's directory
    // altogether.
    const fs::path installed = (exeDir / DRIFTWINK_INSTALLED_DATA_DIR / "tuning.json").lexically_normal();
    if (fs::is_regular_file(installed, ec)) return installed.string();
  }
#endif
#ifdef DRIFTWINK_ASSETS_DIR
  if (fs::is_regular_file(fs::path(DRIFTWINK_ASSETS_DIR) / "tuning.json", ec)) {
    return (fs::path(DRIFTWINK_ASSETS_DIR) / "tuning.json").string();
  }
#endif
  // For /work/game/build/app this looks in /work/game/build, /work/game and /work. The root test
  // is needed to end the loop, since the parent of / is / again; a relative path ends by becoming
  // empty.
  for (fs::path dir = exeDir; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (fs::is_regular_file(dir / "assets" / "tuning.json", ec)) return (dir / "assets" / "tuning.json").string();
  }
  // Not tested for existence and relative to the working directory; if it is missing too, Load
  // reports this path.
  return "assets/tuning.json";
}

// Relies on Linux's /proc link to the running program. If the link can't be read, PathFor gets an
// empty path and falls back on the places that don't need it.
std::string GameTuning::DefaultPath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return PathFor(ec ? std::filesystem::path() : exe);
}

// A reference to the one shared object, not a snapshot: SetCurrent assigns over it in place, so
// references taken earlier show the new values. Neither call locks, so SetCurrent must not run
// while another thread reads.
const GameTuning& GameTuning::Current() { return Storage(); }
void GameTuning::SetCurrent(const GameTuning& tuning) { Storage() = tuning; }

}  // namespace game
