// TutorialHandInterface: what a tutorial line tells the tutorial's hand, without depending on the tutorial.
#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Vec3.h"

namespace game {

/// The tutorial's hand images as the lines see them: a line marked isTutorial raises these as
/// it is drawn. The tutorial's TutorialHandDisplayerScript implements it; lines find it with
/// MyInterfaceLookup<TutorialHandInterface>::Find() and raise nothing when there is none.
class TutorialHandInterface {
 public:
  /// A tutorial line got its first point.
  engine::Event<void(engine::Vec3)> OnStartedDrawingLine;
  /// A tutorial line stored a further point.
  engine::Event<void(engine::Vec3)> OnUpdateDrawingPoint;
  /// The drag that drew a tutorial line ended.
  engine::Event<void()> OnDrawingDone;

  virtual ~TutorialHandInterface() = default;
};

}  // namespace game
