// LineTemplates: the templates of the line manager object and of one drawn line.
#pragma once

#include <functional>

#include "engine/runtime/Color.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Template.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

/// The designer values of drawn lines. Ticks are the lines' timer steps: 0.01 s of game time,
/// one frame at up to 100 frames per second.
struct LineTemplateDef {
  float maxTimeBeforeCollapsingTicks = 180.0f;  ///< a line's life before it starts to crumble
  /// Ticks between two collapse steps, by difficulty level (0..5): harder crumbles faster.
  engine::Curve subsequentCollapseTimeMap = engine::Curve::Linear(0.0f, 4.0f, 5.0f, 2.0f);
  float minPointDifferenceToIgnore = 0.1f;  ///< world units between stored drag positions
  float lineSegmentSize = 0.05f;            ///< world units between smoothed samples
  float zExtrusion = 0.25f;                 ///< half the solid's depth, world units
  float yExtrusion = 0.14f;                 ///< the solid's thickness below the drawn curve
  float friction = 0.2f;
  float bounciness = 0.0f;  ///< the hero's own bounce does the work (the larger one wins)
  engine::Color color = engine::Color::Hex(0xF4E3A1);  ///< pale gold ink on the night sky
  int sortingOrder = 10;                                ///< under the hero, over the backdrop
  /// The crumbs that fall off the collapsing start.
  engine::Color debrisColor = engine::Color::Hex(0xF4E3A1);
  engine::Color debrisColorAlt = engine::Color::Hex(0xFFF8E0);
  float debrisPerSecond = 45.0f;
  float debrisLifetimeSeconds = 0.6f;
  float debrisSize = 0.1f;  ///< world units, the largest crumb
  /// Seconds the emptied line object stays for its debris to finish.
  float selfDestructTime = 1.2f;
  float selfDestructSpeed = 1.0f;
};

/// Names of a line's objects.
struct LineTemplateNames {
  static constexpr const char* kRoot = "Line";  ///< renamed "Line<index>" by the manager
  static constexpr const char* kSolid = "LineSolid";
  static constexpr const char* kDebris = "Debris";
  static constexpr const char* kManager = "LineManager";
};

class LineParentScript;
class LineScript;

/// What a line variant puts in place of the drawn line's own parts (each left empty: the
/// drawn line's). The scripted lines of the tutorial and the story are built this way.
struct LineParts {
  /// Adds the root's component.
  std::function<LineParentScript*(engine::GameObject& root)> addParent;
  /// Adds the line component to the solid child (before its settings are written).
  std::function<LineScript*(engine::GameObject& solid)> addLine;
  /// Adds whatever else the solid child carries, before the line component.
  std::function<void(engine::GameObject& solid)> addExtras;
};

/// A drawn line: root "Line" (tag "Line") with LineParentScript; child "LineSolid" (tag "Line")
/// with LineScript, an unlit MeshRenderer and a MeshCollider; child "Debris" with a looping
/// ParticleSystem, its ParticleRenderer and DebriParticleSystemScript, the line's
/// debriParticles.
engine::Template LineTemplate(const LineTemplateDef& def = {}, const LineParts& parts = {});

/// "LineManager" (tag "Manager") with LineManagerScript making LineTemplate(def). Given to the
/// play manager's lineManagerTemplate.
engine::Template LineManagerTemplate(const LineTemplateDef& def = {});

}  // namespace game
