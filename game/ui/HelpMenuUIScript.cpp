// HelpMenuUIScript: showing and hiding the demonstrations, and the sample count.
#include "game/ui/HelpMenuUIScript.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/anim/TimelinePlayer.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIText.h"

namespace game {
namespace {

// The fixed step is not exact in binary (0.02 is 0.0199999996): seventy-five steps are a hair
// under 1.5 s and would read "00000149". A margin of a hundredth of a count keeps whole counts
// whole, and is far more than the step's own error over the longest sample count.
constexpr double kCountMargin = 0.01;

std::int64_t Counted(double elapsedSeconds, double perSecond) {
  return static_cast<std::int64_t>(std::floor(elapsedSeconds * perSecond + kCountMargin));
}

}  // namespace

std::string HelpMenuUIScript::SampleScoreText(double elapsedSeconds) {
  char text[32];
  std::snprintf(text, sizeof(text), "%08lld", static_cast<long long>(Counted(elapsedSeconds, 100.0)));
  return text;
}

std::string HelpMenuUIScript::SampleDiamondsText(double elapsedSeconds) {
  return std::to_string(Counted(elapsedSeconds, 1.0));
}

void HelpMenuUIScript::Show(engine::GameObject* demonstration) {
  if (!demonstration || !demonstration->IsAlive()) return;
  demonstration->SetActive(true);
  engine::TimelinePlayer* player = demonstration->GetComponent<engine::TimelinePlayer>();
  if (player && !player->PlaysOnEnable()) player->Play();
}

void HelpMenuUIScript::Hide(engine::GameObject* demonstration) {
  if (demonstration && demonstration->IsAlive()) demonstration->SetActive(false);
}

void HelpMenuUIScript::ShowAll() {
  ShowDragToDraw();
  ShowTapToJump();
  ShowInkRefill();
  ShowScoreIncrease();
  ShowDiamondCollect();
}

void HelpMenuUIScript::HideAll() {
  HideDragToDraw();
  HideTapToJump();
  HideInkRefill();
  HideScoreIncrease();
  HideDiamondCollect();
}

void HelpMenuUIScript::OnEnable() { ShowAll(); }
void HelpMenuUIScript::OnDisable() { HideAll(); }
void HelpMenuUIScript::OnDestroy() { HideAll(); }

void HelpMenuUIScript::Update() {
  if (elapsedScoreTimeF != static_cast<float>(elapsedExact_)) elapsedExact_ = elapsedScoreTimeF;
  elapsedExact_ += GetTime().FixedDeltaTime();
  elapsedScoreTimeF = static_cast<float>(elapsedExact_);
  if (engine::UIText* text = scoreText.Get()) text->SetText(SampleScoreText(elapsedExact_));
  if (engine::UIText* text = diamondsText.Get()) text->SetText(SampleDiamondsText(elapsedExact_));
  if (elapsedExact_ > maxElapsedScoreTime) {
    elapsedExact_ = 0.0;
    elapsedScoreTimeF = 0.0f;
  }
}

}  // namespace game
