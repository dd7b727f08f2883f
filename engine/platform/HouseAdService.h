// HouseAdService: the desktop's rewarded ads: no network, a full-screen card of the game's own with a countdown and a skip button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/HouseAdContent.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

class Runtime;
class UIButton;
class UIText;

struct HouseAdSettings {
  /// Frames the client takes to start, and to load an ad (counted on frames, never on the
  /// scaled clock: the game is paused at time scale 0 while it offers a second chance).
  int initializeFrames = 4;
  int loadFrames = 6;
  /// Unscaled seconds the card stays up before the ad counts as watched.
  double showSeconds = 5.0;
  /// The card's canvas sort order: above every canvas of the game.
  int sortOrder = 30000;
};

/// Registers itself as the runtime's RewardedAdService and as a subsystem on construction and
/// unregisters on destruction. It works with any renderer or none: the card is ordinary UI
/// (a canvas with a ray caster), painted when a RenderSystem exists.
///
/// Initialization fails when no app ID was written, and loading fails before a successful
/// initialization, as with a real network; otherwise both succeed after their frames. Showing
/// builds the card (kept across scene loads) over everything: the content's badge, pictures and
/// tip (the tips in turn, one per show), a countdown and the skip button. Its backdrop covers the whole view, so a press
/// anywhere lands on the card and nothing under it is pressed. At the end of the countdown the
/// card closes with Finished; the skip button closes it with Skipped; a card destroyed by
/// anyone else reports Failed. Results are handed out at the start of a later frame. When no
/// UIEventSystem exists the card brings its own, so the button can always be pressed.
class HouseAdService final : public RewardedAdService, public Subsystem {
 public:
  /// Names the game's tests and bot look up.
  static constexpr const char* kCardName = "HouseAdCard";
  static constexpr const char* kSkipButtonName = "HouseAdSkipButton";
  static constexpr const char* kCountdownName = "HouseAdCountdown";
  static constexpr const char* kTipName = "HouseAdTip";

  explicit HouseAdService(Runtime& runtime, HouseAdContent content = {}, HouseAdSettings settings = {});
  ~HouseAdService() override;
  HouseAdService(const HouseAdService&) = delete;
  HouseAdService& operator=(const HouseAdService&) = delete;

  void WriteAdSettings(std::string appId, std::string rewardedUnitId) override;
  void Initialize(std::function<void(bool ok)> done) override;
  void LoadRewarded(std::function<void(bool ok)> done) override;
  bool IsRewardedReady() const override { return ready_; }
  void ShowRewarded(std::function<void(AdShowResult)> done) override;

  const std::string& AppId() const { return appId_; }
  const std::string& RewardedUnitId() const { return rewardedUnitId_; }
  bool IsInitialized() const { return initialized_; }

  /// From the show until the card closes.
  bool IsShowing() const { return showing_; }
  /// Unscaled seconds until the ad counts as watched; 0 when not showing.
  double SecondsLeft() const;
  /// The card's root and its skip button while showing.
  GameObject* Card() const { return card_.Get(); }
  UIButton* SkipButton() const;
  /// What the skip button does: closes the card; Skipped follows.
  void Skip();

  void OnFrameBegin() override;

 private:
  struct Pending {
    int framesLeft = 0;
    bool ok = false;
    std::function<void(bool)> done;
  };

  void Advance(Pending& pending);
  void TickCard();
  void Close(AdShowResult result);
  void BuildCard();

  Runtime& runtime_;
  HouseAdContent content_;
  HouseAdSettings settings_;
  std::string appId_;
  std::string rewardedUnitId_;
  bool initialized_ = false;
  bool ready_ = false;
  Pending initialize_;
  Pending load_;

  bool showing_ = false;
  double shownAt_ = 0.0;  // unscaled clock
  std::function<void(AdShowResult)> showDone_;
  // A closed show's result, handed out at a frame's start.
  std::function<void()> showAnswer_;
  std::uint64_t shows_ = 0;
  Ref<GameObject> card_;
  struct Hop {
    Ref<GameObject> picture;
    float height = 0.0f;
    float rate = 0.0f;
  };
  std::vector<Hop> hops_;
  Ref<UIText> countdown_;
};

}  // namespace engine
