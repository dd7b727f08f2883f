// GameTitleScript: reveals the game title by running its dissolve backwards, and dissolves it away.
#pragma once

#include "engine/render/Material.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"

namespace game {

class ArtLibrary;

/// On the play scene's title image, whose dissolve material reads the float "_Threshold": the
/// larger the threshold, the less of the title shows. The title starts dissolved.
///
/// The GUI manager activates the title object and raises OnShowTitle on each title reveal, and
/// raises OnHideTitle when a run starts. Both are attached when the object is first activated
/// and detached when it is destroyed.
///
/// Each step of the reveal or the dissolve holds one threshold for 0.01 s of game time and at
/// least one frame, so a step count reads as about that many frames at any frame rate.
class GameTitleScript : public engine::Component {
 public:
  static constexpr const char* kThreshold = "_Threshold";

  engine::Event<void()> OnHideTitle;
  engine::Event<void()> OnShowTitle;

  /// The material shared with the title's dissolve sprite; without one the steps still run.
  engine::MaterialPtr dissolveMaterial;
  /// "_Threshold" of the fully dissolved and of the fully shown title.
  float maxDissolveThreshold = 1.0f;
  float minDissolveThreshold = 0.0f;
  /// Steps of the reveal and of the dissolve (not seconds).
  float unDissolveDuration = 60.0f;
  float dissolveDuration = 30.0f;
  /// The last "_Threshold" set, for watching; the reveal and dissolve never read it.
  float currentThreshold = 0.0f;

  bool IsDissolved() const { return isDissolved; }

  /// The reveal, only while dissolved: "_Threshold" walks down from the maximum in
  /// unDissolveDuration steps, then is set to the minimum and the play manager's
  /// OnTitleRevealed is raised (when it has handlers). A dissolve still running is stopped and
  /// the reveal starts from the maximum. Does nothing while shown (or being revealed) or while
  /// the object is inactive.
  void ShowTitle();
  /// The dissolve, only while shown: "_Threshold" walks up from 0 to the maximum in
  /// dissolveDuration steps, then the title counts as dissolved and its object is deactivated.
  /// A reveal still running is stopped (and so never reported); a dissolve already running
  /// carries on.
  void HideTitle();

  /// Builds the title object named "GameTitle" under `parent` (or at the root of the scene
  /// being built): the "Driftwink" title art behind a dissolve, on a sprite renderer `width`
  /// world units wide, with its GameTitleScript filled from GameTuning::Current() and the
  /// threshold at the maximum. The object is left inactive; activating it and raising
  /// OnShowTitle reveals it.
  static GameTitleScript* CreateTitleObject(const ArtLibrary& art, float width,
                                            engine::GameObject* parent = nullptr);

  void Awake() override;
  /// Deactivated in the middle of a reveal or a dissolve, the title counts as dissolved, so
  /// the next reveal starts over.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Reveal();
  engine::Routine Dissolve();
  void SetThreshold(float value);

  enum class Fade { NONE, REVEAL, DISSOLVE };

  bool isDissolved = true;
  Fade fading = Fade::NONE;
  engine::RoutineHandle running;
};

}  // namespace game
