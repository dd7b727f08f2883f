// AnimatedDescriptionText: the help screen's flip-books of drag and tap pictures, turned picture by picture.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class UIImage;
}

namespace game {

/// Both lists have the same length and turn together: picture i of dragFrames in
/// dragImageHolder, picture i of tapFrames in tapImageHolder.
///
/// From Start: currentImage is 0 (picture 0 shows); after 0.1 s the first ChangeImage shows
/// picture 1, then every frameRate seconds the next, wrapping from the last to 0. The pictures
/// turn on unscaled time, so they keep moving on a help screen opened over the paused game; a
/// screen closed and opened again goes on from the picture it showed, 0.1 s after opening.
class AnimatedDescriptionText : public engine::Component {
 public:
  /// Seconds before the first turn.
  static constexpr float kFirstChangeSeconds = 0.1f;

  std::vector<engine::SpritePtr> dragFrames;
  std::vector<engine::SpritePtr> tapFrames;
  engine::Ref<engine::UIImage> dragImageHolder;
  engine::Ref<engine::UIImage> tapImageHolder;
  /// Seconds per picture.
  float frameRate = 0.1f;
  /// Index of the picture shown.
  int currentImage = 0;

  /// The next picture (wrapping at the length of dragFrames) in both holders.
  void ChangeImage();

  void Start() override;
  void OnEnable() override;

 private:
  void Show();
  engine::Routine Turn();

  bool started_ = false;
  engine::RoutineHandle turning_;
};

}  // namespace game
