// GameTitleScript: the stepped walks of "_Threshold" that reveal and dissolve the title.
#include "game/ui/GameTitleScript.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/DissolveSprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameTuning.h"
#include "game/play/common/PlayManagerInterface.h"

namespace game {
namespace {

// One step holds its threshold this long (game seconds), and never less than a frame.
constexpr double kStepSeconds = 0.01;

// The thresholds a walk over `span` visits when it moves span / steps at a time and stops once
// past the far end: both ends included, so 60 steps visit 61 values. Counted rather than summed
// so that a span of 0, or a step count of 0 or less, cannot walk forever.
int StepCount(float span, float steps) {
  if (!(span >= 0.0f)) return 0;
  if (!(steps > 0.0f) || !std::isfinite(steps)) return 1;
  // The slack forgives a whole number of steps typed as 59.99998.
  const double count = std::floor(static_cast<double>(steps) + 1e-4) + 1.0;
  return static_cast<int>(std::min(count, 1e9));
}

}  // namespace

void GameTitleScript::Awake() {
  isDissolved = true;
  OnShowTitle.Add(this, &GameTitleScript::ShowTitle);
  OnHideTitle.Add(this, &GameTitleScript::HideTitle);
}

void GameTitleScript::OnDisable() {
  if (fading == Fade::NONE) return;
  StopRoutine(running);
  SetThreshold(maxDissolveThreshold);
  isDissolved = true;
  fading = Fade::NONE;
}

void GameTitleScript::OnDestroy() {
  OnShowTitle.Remove(this, &GameTitleScript::ShowTitle);
  OnHideTitle.Remove(this, &GameTitleScript::HideTitle);
}

void GameTitleScript::ShowTitle() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  if (fading == Fade::DISSOLVE) {
    // A run quit moments after it began: the title on its way out comes back, and the play
    // manager, waiting for the reveal, hears of it.
    StopRoutine(running);
    SetThreshold(maxDissolveThreshold);
    isDissolved = true;
    fading = Fade::NONE;
  }
  if (!isDissolved) return;
  fading = Fade::REVEAL;
  running = StartRoutine(Reveal());
}

void GameTitleScript::HideTitle() {
  if (isDissolved || fading == Fade::DISSOLVE) return;
  StopRoutine(running);
  if (!GetGameObject().ActiveInHierarchy()) {
    // Nothing shows anyway; count it dissolved so that the next reveal runs.
    SetThreshold(maxDissolveThreshold);
    isDissolved = true;
    fading = Fade::NONE;
    return;
  }
  fading = Fade::DISSOLVE;
  running = StartRoutine(Dissolve());
}

engine::Routine GameTitleScript::Reveal() {
  isDissolved = false;
  const float top = maxDissolveThreshold;
  const float steps = unDissolveDuration;
  const int count = StepCount(top, steps);
  for (int k = 0; k < count; ++k) {
    SetThreshold(k == 0 ? top : static_cast<float>(top - k * (static_cast<double>(top) / steps)));
    co_await engine::WaitForSeconds(kStepSeconds);
  }
  SetThreshold(minDissolveThreshold);
  fading = Fade::NONE;
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  if (playManager && playManager->OnTitleRevealed.HasHandlers()) playManager->OnTitleRevealed.Raise();
}

engine::Routine GameTitleScript::Dissolve() {
  const float top = maxDissolveThreshold;
  const float steps = dissolveDuration;
  const int count = StepCount(top, steps);
  for (int k = 0; k < count; ++k) {
    SetThreshold(k == 0 ? 0.0f : static_cast<float>(k * (static_cast<double>(top) / steps)));
    co_await engine::WaitForSeconds(kStepSeconds);
  }
  SetThreshold(top);
  isDissolved = true;
  fading = Fade::NONE;
  // Last: deactivating ends this routine.
  GetGameObject().SetActive(false);
}

void GameTitleScript::SetThreshold(float value) {
  currentThreshold = value;
  if (dissolveMaterial) dissolveMaterial->SetFloat(kThreshold, value);
}

GameTitleScript* GameTitleScript::CreateTitleObject(const ArtLibrary& art, float width,
                                                    engine::GameObject* parent) {
  const GameTuning::Title& tuning = GameTuning::Current().title;
  auto material = std::make_shared<engine::Material>("TitleDissolve", engine::Color::White(),
                                                     engine::Material::Shading::UNLIT);
  material->SetFloat(kThreshold, tuning.maxDissolveThreshold);

  engine::GameObject* object = engine::Runtime::Current().CreateObject("GameTitle", parent);
  // Inactive before anything is added, so the title wakes (and attaches its events) on the
  // first reveal.
  object->SetActive(false);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(std::make_shared<engine::DissolveSprite>(art.Find(ArtLibrary::kTitleLogo), material));
  renderer->SetSize({width, 0.0f});

  auto* title = object->AddComponent<GameTitleScript>();
  title->dissolveMaterial = material;
  title->maxDissolveThreshold = tuning.maxDissolveThreshold;
  title->minDissolveThreshold = tuning.minDissolveThreshold;
  title->unDissolveDuration = tuning.unDissolveSteps;
  title->dissolveDuration = tuning.dissolveSteps;
  title->currentThreshold = tuning.maxDissolveThreshold;
  return title;
}

}  // namespace game
