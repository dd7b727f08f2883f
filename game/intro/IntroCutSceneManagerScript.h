// IntroCutSceneManagerScript: the story's music, and the readiness handshake that may start its timeline.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"

namespace engine {
class TimelinePlayer;
}  // namespace engine

namespace game {

/// At start it swaps the main theme for the cut-scene music (the play manager swaps them back
/// when the story closes). The line, character and camera may each report ready; once all three
/// have, it plays the timeline on its object unless the timeline has already started. Nothing in
/// the story reports them today: the cut scene manager starts the timeline itself, so the story
/// never waits on them.
class IntroCutSceneManagerScript : public engine::Component {
 public:
  engine::Event<void()> OnLineReady;
  engine::Event<void()> OnCharacterReady;
  engine::Event<void()> OnCameraReady;

  bool isLineDrawingReady = false;
  bool isCharacterPathDrawingReady = false;
  bool isCameraPathDrawingReady = false;
  bool canPlayStart = false;

  void LineReady() { isLineDrawingReady = true; }
  void CharacterReady() { isCharacterPathDrawingReady = true; }
  void CameraReady() { isCameraPathDrawingReady = true; }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::TimelinePlayer> timeline;
};

}  // namespace game
