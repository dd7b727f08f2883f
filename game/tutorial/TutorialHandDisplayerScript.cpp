// TutorialHandDisplayerScript: which hand shows where, and the tapped hand's count of frames.
#include "game/tutorial/TutorialHandDisplayerScript.h"

#include "game/play/input/MyTouchEventInfo.h"
#include "game/tutorial/HeroScriptSimulation.h"
#include "game/tutorial/InputManagerScriptSimulation.h"

namespace game {
namespace {

// Drives the tutorial's hand objects from events and a per-frame count. The drag hand follows the
// component's own drawing events through ShowAt and is hidden by DrawingDone, while the tapped
// hand is placed by TouchEvent and put away by Update. Start must run before either path reacts,
// since it makes the subscriptions that OnDestroy undoes. Update also refreshes the rest height,
// which DrawingDone later applies to the normal hand.
void ShowAt(engine::GameObject* hand, engine::Vec3 point) {
  if (!hand) return;
  hand->SetActive(true);
  hand->GetTransform().SetPosition(point);
}

}  // namespace

void TutorialHandDisplayerScript::Start() {
  if (engine::GameObject* hand = tappedHand.Get()) hand->SetActive(false);
  if (InputManagerScriptSimulation* input = inputManagerScript.Get()) {
    input->OnTouchEvent.Add(this, &TutorialHandDisplayerScript::TouchEvent);
    // Remembers the manager actually subscribed to, so OnDestroy unsubscribes from that one even
    // if inputManagerScript has been reassigned since.
    subscribedInput = input;
  }
  OnStartedDrawingLine.Add(this, &TutorialHandDisplayerScript::StartedDrawingLine);
  OnUpdateDrawingPoint.Add(this, &TutorialHandDisplayerScript::UpdateDrawingPoint);
  OnDrawingDone.Add(this, &TutorialHandDisplayerScript::DrawingDone);
}

void TutorialHandDisplayerScript::OnDestroy() {
  if (InputManagerScriptSimulation* input = subscribedInput.Get()) {
    input->OnTouchEvent.Remove(this, &TutorialHandDisplayerScript::TouchEvent);
  }
  OnStartedDrawingLine.Remove(this, &TutorialHandDisplayerScript::StartedDrawingLine);
  OnUpdateDrawingPoint.Remove(this, &TutorialHandDisplayerScript::UpdateDrawingPoint);
  OnDrawingDone.Remove(this, &TutorialHandDisplayerScript::DrawingDone);
}

void TutorialHandDisplayerScript::StartedDrawingLine(engine::Vec3 point) { ShowAt(touchDragHand.Get(), point); }

void TutorialHandDisplayerScript::UpdateDrawingPoint(engine::Vec3 point) { ShowAt(touchDragHand.Get(), point); }

void TutorialHandDisplayerScript::DrawingDone() {
  if (engine::GameObject* hand = touchDragHand.Get()) hand->SetActive(false);
  // The normal hand is only moved here; its active state stays as it was.
  if (engine::GameObject* hand = normalHand.Get()) hand->GetTransform().SetPosition(normalHandDefaultPosition);
}

void TutorialHandDisplayerScript::TouchEvent(const MyTouchEventInfo& info) {
  if (info.TouchType() != InputManagerScript::TOUCH_TYPE::TAP || !info.TappedTags().empty()) return;
  ShowAt(tappedHand.Get(), info.TouchPosition());
  // Restarts the count, so a second tap while the hand is still up gets the full display time.
  currentTime = 0.0f;
}

void TutorialHandDisplayerScript::Update() {
  if (engine::GameObject* hand = tappedHand.Get(); hand && hand->ActiveSelf()) {
    // Counted in frames: how long a tap shows is the same number of pictures at any rate.
    if (currentTime >= tapHideTime) {
      hand->SetActive(false);
      currentTime = 0.0f;
    } else {
      currentTime += 1.0f;
    }
  }
  if (const HeroScriptSimulation* hero = heroScript.Get()) {
    // Only y follows the hero: at height 10 the rest height becomes 5.5, while x and z keep their
    // configured values.
    normalHandDefaultPosition.y = hero->GetTransform().Position().y - kRestBelowHero;
  }
}

}  // namespace game
