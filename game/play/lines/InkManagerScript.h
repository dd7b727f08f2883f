// InkManagerScript: the HUD's ink bar, whose fill follows the ink level.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"

namespace engine {
class UIImage;
}

namespace game {

/// On the ink bar. The GUI manager raises OnInkUpdate with every level the ink tracker
/// announces; the bar listens from its start until it is destroyed.
class InkManagerScript : public engine::Component {
 public:
  /// The bar's fill: an image drawn with a fill amount, 1 full.
  engine::Ref<engine::UIImage> fillImage;
  /// The ink level, 0..1.
  engine::Event<void(float)> OnInkUpdate;

  /// Shows the level as the image's fill amount (nothing without an image).
  void InkUpdate(float amount);

  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
