// BackgroundParallaxScript: shifts the background sideways with the hero's x.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "game/flow/BackgroundMetaInfo.h"
#include "game/flow/BackgroundScript.h"

namespace game {

/// Every frame while the play manager has a hero: the object's x becomes SidewaysX(hero's x),
/// its y and z kept. A hero at x 5.3 leaves the background at 0; a hero at 0 puts it half a
/// unit left.
class BackgroundParallaxScript : public engine::Component {
 public:
  /// The background this object carries (set with the scene; the shift does not read them).
  engine::Ref<BackgroundScript> backgroundScript;
  engine::Ref<BackgroundMetaInfo> backgroundMetaInfo;

  /// ((hx / 5.3) * 100 - 100) * 0.5 / 100.
  static float SidewaysX(float heroX);

  void LateUpdate() override;
};

}  // namespace game
