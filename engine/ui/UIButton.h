// UIButton: a control that reports a click when pressed and released over it.
#pragma once

#include "engine/runtime/Event.h"
#include "engine/ui/UIControl.h"

namespace engine {

/// A click is a press that began on this button and ended with the pointer still over it
/// (nothing else in front), while interactable. Handlers run inside the event system's frame
/// update and may destroy the button. Submit (the keyboard's press of the focused button)
/// clicks as well.
class UIButton : public UIControl {
 public:
  Event<void()>& OnClick() { return onClick_; }

 protected:
  void OnPointerUp(Vec2 at, bool overSelf) override;
  void OnSubmit() override;

 private:
  Event<void()> onClick_;
};

}  // namespace engine
