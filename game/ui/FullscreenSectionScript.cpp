// FullscreenSectionScript: mirrors the window's state on the slider and asks for the other on a toggle.
#include "game/ui/FullscreenSectionScript.h"

#include "engine/platform/FullscreenSwitch.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UISlider.h"

namespace game {

// Binds the slider to the window's fullscreen state in both directions. A player's change reaches
// OnSliderChanged, which switches the window, and ShowState copies the window's state back on
// enabling, after a change and in every LateUpdate.
void FullscreenSectionScript::OnEnable() {
  const bool available = GetRuntime().GetService<engine::FullscreenSwitch>() != nullptr;
  if (engine::GameObject* r = row.Get()) r->SetActive(available);
  if (engine::UISlider* slider = fullscreenSlider.Get()) {
    // The subscription lasts until OnDestroy, so a reopened screen must not add another: two
    // handlers would flip the window twice per change.
    if (!slider->OnValueChanged().Contains(this, &FullscreenSectionScript::OnSliderChanged)) {
      slider->OnValueChanged().Add(this, &FullscreenSectionScript::OnSliderChanged);
    }
  }
  ShowState();
}

void FullscreenSectionScript::LateUpdate() { ShowState(); }

void FullscreenSectionScript::OnDestroy() {
  if (engine::UISlider* slider = fullscreenSlider.Get()) {
    slider->OnValueChanged().Remove(this, &FullscreenSectionScript::OnSliderChanged);
  }
}

void FullscreenSectionScript::OnSliderChanged(float /*value*/) {
  engine::FullscreenSwitch* window = GetRuntime().GetService<engine::FullscreenSwitch>();
  // The slider's value is ignored; the new state is the opposite of the window's own.
  if (window) window->SetFullscreen(!window->IsFullscreen());
  ShowState();
}

void FullscreenSectionScript::ShowState() {
  engine::UISlider* slider = fullscreenSlider.Get();
  const engine::FullscreenSwitch* window = GetRuntime().GetService<engine::FullscreenSwitch>();
  if (!slider || !window) return;
  // A notifying set would call OnSliderChanged and flip the window again.
  slider->SetValueWithoutNotify(window->IsFullscreen() ? slider->MaxValue() : slider->MinValue());
}

}  // namespace game
