// HelpMenuUIScript: the help screen's demonstrations, shown while it is open, and its counting sample score.
#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

namespace engine {
class UIText;
}

namespace game {

/// Five demonstrations, each optional: three played by a timeline player on their object
/// (drag to draw, tap to jump, ink refill) and two plain objects (score increase, diamond
/// collect). Each time the screen becomes active all five are shown: the object activated and
/// its timeline started, unless the timeline plays by itself on activation. Each time it becomes
/// inactive, and when it is destroyed, all five are hidden.
///
/// The sample score: every frame the engine's fixed physics step is added to
/// elapsedScoreTimeF (once per drawn frame, so it counts on while the game is paused);
/// scoreText shows 100 per second as eight digits ("00000150" after 1.5 s) and diamondsText
/// one per second ("1"); past maxElapsedScoreTime it starts again from 0.
class HelpMenuUIScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> dragToDrawObject;
  engine::Ref<engine::GameObject> tapToJumpHint;
  engine::Ref<engine::GameObject> showInkRefill;
  engine::Ref<engine::GameObject> showScoreIncrease;
  engine::Ref<engine::GameObject> showDiamondCollect;
  engine::Ref<engine::UIText> scoreText;
  engine::Ref<engine::UIText> diamondsText;
  /// Seconds of the sample count.
  float elapsedScoreTimeF = 0.0f;
  /// Seconds after which the sample count starts again.
  float maxElapsedScoreTime = 10.0f;

  /// The two texts for a count of `elapsedSeconds`.
  static std::string SampleScoreText(double elapsedSeconds);
  static std::string SampleDiamondsText(double elapsedSeconds);

  void ShowDragToDraw() { Show(dragToDrawObject.Get()); }
  void ShowTapToJump() { Show(tapToJumpHint.Get()); }
  void ShowInkRefill() { Show(showInkRefill.Get()); }
  void ShowScoreIncrease() { Show(showScoreIncrease.Get()); }
  void ShowDiamondCollect() { Show(showDiamondCollect.Get()); }
  void HideDragToDraw() { Hide(dragToDrawObject.Get()); }
  void HideTapToJump() { Hide(tapToJumpHint.Get()); }
  void HideInkRefill() { Hide(showInkRefill.Get()); }
  void HideScoreIncrease() { Hide(showScoreIncrease.Get()); }
  void HideDiamondCollect() { Hide(showDiamondCollect.Get()); }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static void Show(engine::GameObject* demonstration);
  static void Hide(engine::GameObject* demonstration);
  void ShowAll();
  void HideAll();

  // The count itself, in double: a float summing the step drifts a count off within seconds.
  // elapsedScoreTimeF mirrors it (and a value set there is taken up).
  double elapsedExact_ = 0.0;
};

}  // namespace game
