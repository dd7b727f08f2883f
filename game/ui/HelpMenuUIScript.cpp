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

// The fixed step is not exact in binary: seventy-five 0.02 s steps add up to 1.4999992 s, which
// would read "00000149" after a second and a half. A margin far below one count keeps whole
// counts whole.
constexpr double kCountMargin = 1e-4;

std::int64_t Counted(float elapsedSeconds, double perSecond) {
  return static_cast<std::int64_t>(std::floor(static_cast<double>(elapsedSeconds) * perSecond + kCountMargin));
}

}  // namespace

std::string HelpMenuUIScript::SampleScoreText(float elapsedSeconds) {
  char text[32];
  std::snprintf(text, sizeof(text), "%08lld", static_cast<long long>(Counted(elapsedSeconds, 100.0)));
  return text;
}

std::string HelpMenuUIScript::SampleDiamondsText(float elapsedSeconds) {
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
  elapsedScoreTimeF += GetTime().FixedDeltaTime();
  if (engine::UIText* text = scoreText.Get()) text->SetText(SampleScoreText(elapsedScoreTimeF));
  if (engine::UIText* text = diamondsText.Get()) text->SetText(SampleDiamondsText(elapsedScoreTimeF));
  if (elapsedScoreTimeF > maxElapsedScoreTime) elapsedScoreTimeF = 0.0f;
}

}  // namespace game
