// AnimatedDescriptionText: the turning routine and the wrap.
#include "game/ui/AnimatedDescriptionText.h"

#include <algorithm>

#include "engine/ui/UIImage.h"

namespace game {

void AnimatedDescriptionText::Start() {
  started_ = true;
  currentImage = 0;
  Show();
  turning_ = StartRoutine(Turn());
}

void AnimatedDescriptionText::OnEnable() {
  // Deactivating the screen ended the routine; it picks up again where the pictures stood.
  if (started_ && !turning_.IsRunning()) turning_ = StartRoutine(Turn());
}

void AnimatedDescriptionText::ChangeImage() {
  if (dragFrames.empty()) return;
  ++currentImage;
  if (currentImage >= static_cast<int>(dragFrames.size())) currentImage = 0;
  Show();
}

void AnimatedDescriptionText::Show() {
  const auto i = static_cast<std::size_t>(std::max(currentImage, 0));
  if (engine::UIImage* holder = dragImageHolder.Get(); holder && i < dragFrames.size()) holder->SetSprite(dragFrames[i]);
  if (engine::UIImage* holder = tapImageHolder.Get(); holder && i < tapFrames.size()) holder->SetSprite(tapFrames[i]);
}

engine::Routine AnimatedDescriptionText::Turn() {
  co_await engine::WaitForSecondsRealtime(kFirstChangeSeconds);
  for (;;) {
    ChangeImage();
    co_await engine::WaitForSecondsRealtime(std::max(frameRate, 0.01f));
  }
}

}  // namespace game
