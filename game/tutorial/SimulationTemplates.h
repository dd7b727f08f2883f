// SimulationTemplates: the objects of a scripted game: its input, its line manager and lines, its hero and its diamonds.
#pragma once

#include <memory>

#include "engine/runtime/Color.h"
#include "engine/runtime/Template.h"
#include "game/play/hero/HeroTemplates.h"
#include "game/play/lines/LineTemplates.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ArtLibrary;

/// A scripted line's values beyond a drawn line's.
struct SimulatedLineDef {
  LineTemplateDef line;
  /// Ticks between two collapse steps, a plain setting.
  float subsequentCollapseTimeIntervalTicks = 3.0f;
  /// The polyline drawn over the solid: its width (world units) and colour.
  float polylineWidth = 0.08f;
  engine::Color polylineColor = engine::Color::Hex(0xFFF8E0);
  /// The line reports to the tutorial's hand.
  bool isTutorial = false;
  /// The layer its renderers draw on.
  int layer = 0;
  /// The physics layer of its colliders.
  int physicsLayer = 0;
};

/// A scripted diamond's values.
struct SimulatedDiamondDef {
  float timeForDecaySeconds = 10.0f;
  float size = 0.9f;            ///< world units across
  float colliderRadius = 0.42f;  ///< world units
  int sortingOrder = 30;
  int layer = 0;
  int physicsLayer = 0;  ///< of its collider
};

/// Names of the scripted objects.
struct SimulationTemplateNames {
  static constexpr const char* kInputManager = "InputManagerSimulation";
  static constexpr const char* kLineManager = "LineManagerSimulation";
  static constexpr const char* kHero = "HeroSimulation";
  static constexpr const char* kHeroBurst = "HeroSimulationBurst";
  static constexpr const char* kDiamond = "DiamondSimulation";
};

/// "InputManagerSimulation" with an InputManagerScriptSimulation (tap ray 20 units, taps report
/// 0.25 s).
engine::GameObject* CreateSimulatedInputManager(engine::GameObject* parent = nullptr);

/// A drawn line's three objects with the scripted parts: root LineParentScriptSimulation; the
/// solid child with LineScriptSimulation, a PolylineRenderer and an EdgeCollider beside the mesh
/// renderer and mesh collider.
engine::Template SimulatedLineTemplate(const SimulatedLineDef& def = {});

/// Puts every collider of the object and its children, inactive ones included, on the physics
/// layer.
void PutOnPhysicsLayer(engine::GameObject& object, int layer);

/// "LineManagerSimulation" with a LineManagerScriptSimulation making SimulatedLineTemplate(def),
/// listening to `localInput`'s InputManagerScriptSimulation when one is given.
engine::Template SimulatedLineManagerTemplate(const SimulatedLineDef& def = {},
                                              engine::GameObject* localInput = nullptr);

/// "HeroSimulation": the hero's ball (AddHeroBody) with HeroScriptSimulation and the normal face,
/// bursting into the hero's sparks when it dies; listening to `localInput` when one is given.
/// `art` defaults as for the live hero; `layer` is what it draws on, `physicsLayer` its colliders'.
engine::Template SimulatedHeroTemplate(const HeroTemplateDef& def = {}, engine::GameObject* localInput = nullptr,
                                       std::shared_ptr<const ArtLibrary> art = nullptr, int layer = 0,
                                       int physicsLayer = 0);

/// "DiamondSimulation" (tag "Diamond"): DiamondScriptSimulation, a trigger CircleCollider and the
/// diamond picture.
engine::Template SimulatedDiamondTemplate(const SimulatedDiamondDef& def = {},
                                          std::shared_ptr<const ArtLibrary> art = nullptr);

}  // namespace game
