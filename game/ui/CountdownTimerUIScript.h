// CountdownTimerUIScript: the countdown screens' shared count of whole seconds down to "Go!".
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UIText.h"

namespace game {

class GuiManagerScript;

/// Each time its screen becomes active it shows pauseCounterStartAt and counts down one whole
/// second of game time at a time (so it stands still at time scale 0); on the first frame
/// after the count reaches 0 it shows "Go!" and tells the GUI manager (CountdownOver), once per
/// opening. With pauseCounterStartAt 0 that call comes on the first frame, without waiting.
class CountdownTimerUIScript : public engine::Component {
 public:
  /// The number shown.
  engine::Ref<engine::UIText> restartCounterText;
  /// The first number shown.
  std::int32_t pauseCounterStartAt = 3;

  std::int32_t CurrentCount() const { return currentCount; }

  /// Writes the count in decimal to restartCounterText.
  void UpdateCounter();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 protected:
  /// What the GUI manager is told when the count is over.
  virtual void CountdownOver(GuiManagerScript& gui) = 0;

 private:
  engine::Routine LoseTime();

  std::int32_t currentCount = 0;
  bool finished = false;  // "Go!" shown and the GUI manager told for this opening
  engine::RoutineHandle countdown;
};

}  // namespace game
