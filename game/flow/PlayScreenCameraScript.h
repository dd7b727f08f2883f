// PlayScreenCameraScript: the follow camera that keeps the hero's height in view, within limits.
#pragma once

#include <functional>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/lines/LineManagerScript.h"

namespace game {

/// On the play scene's following camera (the secondary game camera, which draws the world and
/// converts touches). Each frame, after the physics and the other updates, it picks a target
/// and moves its own object to (its x, clamp(target's local y, yClamp_x, yClamp_y), its z):
/// - with followHero, while a run has started (the play manager's OnRequestIfGameHasStarted
///   answers true) and the play manager has a hero: that hero;
/// - else with both followLocalHero and followHero: the first simulated hero of the loaded
///   scenes (the how-to-play scene's), when there is one;
/// - otherwise nothing moves.
/// The clamp keeps the field's ends at the view's edges: the field is 24 units tall and the
/// view 16, so the camera's height stays within -4..4.
///
/// While the player draws a line (from the line manager's OnStartedDrawingLine to its
/// OnStoppedDrawingLine) the camera holds still, so what the finger draws on the glass is what
/// lands in the world; after the finger lifts it glides back to its target over easeBackSeconds
/// (a smooth step from where it held to the live follow height), then follows again. A run that
/// ends, restarts or goes back to the title lets go of the hold, as a drag it cuts short never
/// reports its end.
///
/// The play manager puts its other cameras back at the field's centre on each title reveal;
/// this camera goes back with them then, and when a run is restarted, so the ready screen and
/// the restart countdown look at the middle of the field whatever height the last run ended at.
class PlayScreenCameraScript : public engine::Component {
 public:
  bool followHero = true;
  bool followLocalHero = false;
  /// Lower and upper limit of the camera's height (world units).
  float yClamp_x = -4.0f;
  float yClamp_y = 4.0f;
  /// Seconds to glide back to the target after a line is drawn; 0 jumps back at once.
  float easeBackSeconds = 0.4f;

  /// Whether the camera holds still for a line being drawn.
  bool HoldingForALine() const { return holdingForALine; }

  /// Finds the first simulated hero of the loaded scenes, or answers nullptr.
  using SimulatedHeroFinder = std::function<engine::GameObject*()>;
  /// The how-to-play scene's simulated hero is not built yet: until it is, nothing is found
  /// unless a finder is registered here (an empty finder clears it). Shared by the follow
  /// camera and the environment overlay.
  static void SetSimulatedHeroFinder(SimulatedHeroFinder finder);
  static engine::GameObject* FindSimulatedHero();

  /// What the camera follows this frame, or nullptr (the rules above).
  engine::GameObject* FindTarget() const;
  /// The camera's height for a target at local height `targetY`: clamped to the limits,
  /// tested against yClamp_x first (so crossed limits still give one of them).
  float FollowY(float targetY) const;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void PlayStateEntered(PlayManagerScript::PLAY_STATE state);
  void MoveToFieldCentre();
  /// Listens to the line manager once the play manager has made it.
  void ListenToLines();
  void LineStarted();
  void LineStopped();

  engine::Ref<PlayManagerScript> subscribedTo;
  engine::Ref<LineManagerScript> linesSubscribedTo;
  bool holdingForALine = false;
  bool easingBack = false;
  float easeElapsed = 0.0f;
  float easeFromY = 0.0f;
};

}  // namespace game
