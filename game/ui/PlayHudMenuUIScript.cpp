// PlayHudMenuUIScript: the tap-to-jump hint's rules over the played-games count, and the multiplier badge.
#include "game/ui/PlayHudMenuUIScript.h"

#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/ui/GuiManagerScript.h"

namespace game {

namespace {

// Runs two separate parts of the play HUD, the tap-to-jump hint and the score-multiplier section.
// Enabling subscribes to the current input manager's touch event and then decides from the
// played-games count whether the hint stays up. Touches come in through OnTouch to TouchEvent,
// which may hide the hint; hiding also ends the subscription, so tap counting stops until the next
// enable. The multiplier section is switched in Update from the GUI manager's answer.
void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void PlayHudMenuUIScript::Awake() { ShowTapToJump(); }

void PlayHudMenuUIScript::OnEnable() {
  // Attaching comes before showing, because ShowTapToJump can end in HideTapToJump, which detaches
  // again. The other way round, a player past the hint would keep a listener.
  AttachTouchListener();
  ShowTapToJump();
}

void PlayHudMenuUIScript::OnDisable() { HideTapToJump(); }

void PlayHudMenuUIScript::OnDestroy() { HideTapToJump(); }

void PlayHudMenuUIScript::ShowTapToJump() {
  // The text comes back with the images: a hint hidden in one game reads whole in the next.
  SetActiveIfSet(tapToJumpHintImages, true);
  SetActiveIfSet(tapToJumpHintText, true);
  if (tapToJumpHint && MyPrefs::GetGamePlayedCount() <= 2) {
    tapToJumpHint->SetActive(true);
  } else {
    HideTapToJump();
  }
}

void PlayHudMenuUIScript::HideTapToJump() {
  if (tapToJumpHint) {
    tapToJumpHint->SetActive(false);
    SetActiveIfSet(tapToJumpHintImages, false);
    SetActiveIfSet(tapToJumpHintText, false);
  }
  DetachTouchListener();
}

void PlayHudMenuUIScript::TouchEvent(bool isTap, const std::vector<std::string>& tappedTags) {
  if (!isTap || !tappedTags.empty()) return;
  ++currentTapCount;
  if (!tapToJumpHint) return;
  const int played = MyPrefs::GetGamePlayedCount();
  // With one game played, taps 1 and 2 leave the hint up and tap 3 hides it; with two played, the
  // first tap hides it.
  if (played >= 2 || (played == 1 && currentTapCount >= 3)) HideTapToJump();
}

void PlayHudMenuUIScript::Update() {
  if (engine::GameObject* section = scoreMultiplierSection.Get()) section->SetActive(TimeMultiplierActive());
}

bool PlayHudMenuUIScript::TimeMultiplierActive() const {
  GuiManagerScript* gui = GuiManagerScript::Current();
  // Without a handler nobody can answer, so the multiplier counts as off.
  if (!gui || !gui->OnRequestPowerUpStatus.HasHandlers()) return false;
  return gui->OnRequestPowerUpStatus.Raise(GuiManagerScript::POWERUP_TYPE::TIME_MULTIPLIER);
}

void PlayHudMenuUIScript::AttachTouchListener() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  auto* input = playManager ? playManager->CurrentInputManagerScript() : nullptr;
  if (!input) return;
  touchSource = input;
  // A second subscription would count one tap twice and hide the hint early.
  if (!input->OnTouchEvent.Contains(this, &PlayHudMenuUIScript::OnTouch)) {
    input->OnTouchEvent.Add(this, &PlayHudMenuUIScript::OnTouch);
  }
}

void PlayHudMenuUIScript::DetachTouchListener() {
  if (CleanInputManagerScript* input = touchSource.Get()) input->OnTouchEvent.Remove(this, &PlayHudMenuUIScript::OnTouch);
  touchSource.Reset();
}

void PlayHudMenuUIScript::OnTouch(const MyTouchEventInfo& info) {
  TouchEvent(info.TouchType() == InputManagerScript::TOUCH_TYPE::TAP, info.TappedTags());
}

}  // namespace game
