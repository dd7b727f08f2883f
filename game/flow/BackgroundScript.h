// BackgroundScript: the background's layers, their speeds on request, and their scrolling.
#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec3.h"
#include "game/flow/BackgroundMetaInfo.h"

namespace game {

/// Holds the background's layers and answers OnGetBGMoveSpeed with GetMoveSpeed (attached on
/// start, detached when destroyed).
///
/// It is also the parallax scroller the keyboard test control drives (ParallaxManagerScript):
/// at a scroll speed s, each layer moves along its direction by s * moveSpeed world units per
/// second of game time, up to scrollLimit from where it started, so a layer's edge never
/// comes into view. A speed of 0 holds the layers where they are.
class BackgroundScript : public engine::Component {
 public:
  /// Query: the move speed of the layer kind of the given layer.
  engine::Event<float(const BackgroundMetaInfo&)> OnGetBGMoveSpeed;

  std::vector<engine::Ref<BackgroundMetaInfo>> bgMetaInfos;
  engine::Ref<engine::GameObject> target;
  /// How far (world units) a layer may scroll from its starting place, either way.
  float scrollLimit = 1.0f;

  /// The moveSpeed of the first entry of bgMetaInfos whose layer equals info's, or 0.
  float GetMoveSpeed(const BackgroundMetaInfo& info);

  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Scrolled {
    engine::Ref<BackgroundMetaInfo> info;
    engine::Vec3 home;
    float offset = 0.0f;
  };

  float speed = 0.0f;
  std::vector<Scrolled> scrolled;
};

}  // namespace game
