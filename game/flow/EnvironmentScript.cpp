// EnvironmentScript: the overlay's two slides and the spikes' tap tags, by who is playing.
#include "game/flow/EnvironmentScript.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/core/MyUtils.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/PlayScreenCameraScript.h"

namespace game {
namespace {

// The field's top and its height, in world units: the slides map hero heights 12..-12.
constexpr float kFieldTop = 12.0f;
constexpr float kFieldHeight = 24.0f;
constexpr int kFieldHeightWhole = 24;

// Low limit tested first, so crossed limits answer the low one.
float ClampLowFirst(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

int ScreenHeightPixels(const engine::Runtime& runtime) {
  if (const engine::Camera* camera = MyUtils::GetCamera()) return static_cast<int>(camera->ViewSize().y);
  if (const engine::RenderSystem* render = runtime.GetService<engine::RenderSystem>()) {
    return static_cast<int>(render->ViewSize().y);
  }
  return 0;
}

}  // namespace

float EnvironmentScript::ClampedOverlayY(float heroY, float yClampX, float yClampY) {
  return ClampLowFirst(yClampX + (heroY - kFieldTop) * ((yClampX - yClampY) / kFieldHeight), yClampX, yClampY);
}

float EnvironmentScript::ScreenOverlayY(float heroY, int screenHeightPixels) {
  // Whole pixels per field unit, truncated toward zero before it becomes a float.
  const int q = -screenHeightPixels / kFieldHeightWhole;
  return ClampLowFirst((heroY - kFieldTop) * static_cast<float>(q), 0.0f, static_cast<float>(screenHeightPixels));
}

void EnvironmentScript::CheckAndChangeTagToIgnoreSpikesTouches() { TagSpikesUnlessTopHas(MyConstants::TAG_UI_TAP_IGNORE); }

void EnvironmentScript::CheckAndchangeTagToConsiderSpikesTouches() {
  TagSpikesUnlessTopHas(MyConstants::TAG_UI_TAP_CONSIDERED);
}

void EnvironmentScript::TagSpikesUnlessTopHas(const char* tag) {
  if (const engine::GameObject* top = topSpikes.Get(); top && top->CompareTag(tag)) return;
  for (const auto* spikes : {&leftSpikes, &rightSpikes, &topSpikes, &bottomSpikes}) {
    if (engine::GameObject* object = spikes->Get()) object->SetTag(tag);
  }
}

void EnvironmentScript::LateUpdate() {
  PlayManagerScript* playManager = PlayManagerScript::Instance();
  if (playManager && playManager->OnRequestIfGameHasStarted.HasHandlers() &&
      playManager->OnRequestIfGameHasStarted.Raise()) {
    if (const engine::GameObject* hero = playManager->CurrentHero()) {
      slidingWithSimulatedHero = false;
      CheckAndChangeTagToIgnoreSpikesTouches();
      if (!doNotMove) SlideWith(hero->GetTransform().Position().y);
      return;
    }
  }
  const engine::GameObject* simulated = PlayScreenCameraScript::FindSimulatedHero();
  if (!simulated) {
    // The tutorial has closed: the screen under it gets its backdrop back as it left it.
    if (slidingWithSimulatedHero) GetTransform().SetPosition(positionBeforeSimulatedHero);
    slidingWithSimulatedHero = false;
    return;
  }
  if (!slidingWithSimulatedHero) {
    positionBeforeSimulatedHero = GetTransform().Position();
    slidingWithSimulatedHero = true;
  }
  if (!moveByCameraOverlayClamped) CheckAndchangeTagToConsiderSpikesTouches();
  SlideWith(simulated->GetTransform().Position().y);
}

void EnvironmentScript::SlideWith(float heroY) {
  engine::Vec3 position = GetTransform().Position();
  position.y = moveByCameraOverlayClamped ? ClampedOverlayY(heroY, yClamp_x, yClamp_y)
                                          : ScreenOverlayY(heroY, ScreenHeightPixels(GetRuntime()));
  GetTransform().SetPosition(position);
}

}  // namespace game
