// HowToPlaySceneManagerScript: the steps' entry actions, the rules panel after the hero's death, and leaving.
#include "game/tutorial/HowToPlaySceneManagerScript.h"

#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/tutorial/HowToPlayLineSimulatorScript.h"
#include "game/ui/GuiManagerScript.h"

namespace game {

// Runs the tutorial's steps and shows the rules panel after the hero's death. Start enters
// INITIALIZE, which goes straight on to the first line; later steps arrive by name through
// AnimationStateChange, and ChangeState passes each one to the line simulator. The death takes a
// separate path, from OnHeroDead through HeroDead to a delayed routine, and leaves the step state
// alone.
void HowToPlaySceneManagerScript::Awake() { GetTime().SetTimeScale(1.0f); }

void HowToPlaySceneManagerScript::Start() { ChangeState(STATE::INITIALIZE); }

// Pairs with the Add made in INITIALIZE; the same object and method must be named in both.
void HowToPlaySceneManagerScript::OnDestroy() { OnHeroDead.Remove(this, &HowToPlaySceneManagerScript::HeroDead); }

void HowToPlaySceneManagerScript::ChangeState(STATE next) {
  state = next;
  HowToPlayLineSimulatorScript* simulator = lineSimulator.Get();
  switch (state) {
    case STATE::INITIALIZE:
      // AnimationStateChange has no name for INITIALIZE, so a timeline step cannot join the event
      // a second time.
      OnHeroDead.Add(this, &HowToPlaySceneManagerScript::HeroDead);
      if (engine::GameObject* panel = staticDescription.Get()) panel->SetActive(false);
      // The nested call sets state itself, so once Start returns the state is already
      // DRAW_FIRST_LINE.
      ChangeState(STATE::DRAW_FIRST_LINE);
      break;
    case STATE::DRAW_FIRST_LINE:
      if (simulator) simulator->DrawFirstLine();
      break;
    case STATE::DRAW_SECOND_LINE:
      if (simulator) simulator->DrawSecondLine();
      break;
    case STATE::DRAW_THIRD_LINE:
      if (simulator) simulator->DrawThirdLine();
      break;
    case STATE::MAKE_FIRST_JUMP:
    case STATE::MAKE_SECOND_JUMP:
      if (simulator) simulator->MakeAJump();
      break;
  }
}

void HowToPlaySceneManagerScript::AnimationStateChange(std::string_view step) {
  if (step == "DRAW_FIRST_LINE") {
    ChangeState(STATE::DRAW_FIRST_LINE);
  } else if (step == "MAKE_FIRST_JUMP") {
    ChangeState(STATE::MAKE_FIRST_JUMP);
  } else if (step == "DRAW_SECOND_LINE") {
    ChangeState(STATE::DRAW_SECOND_LINE);
  } else if (step == "DRAW_THIRD_LINE") {
    ChangeState(STATE::DRAW_THIRD_LINE);
  } else if (step == "MAKE_SECOND_JUMP") {
    ChangeState(STATE::MAKE_SECOND_JUMP);
  } else if (step == "MAKE_A_JUMP") {
    if (HowToPlayLineSimulatorScript* simulator = lineSimulator.Get()) simulator->MakeAJump();
  }
}

void HowToPlaySceneManagerScript::OnBackPressed() {
  if (GuiManagerScript* gui = GuiManagerScript::Current()) gui->OnHelpSceneBackPressed();
}

void HowToPlaySceneManagerScript::HeroDead(engine::Vec3 position) {
  (void)position;
  // The wait needs a routine, since the handler has to return to whoever raised the event.
  StartRoutine(ShowDescriptionLater());
}

engine::Routine HowToPlaySceneManagerScript::ShowDescriptionLater() {
  co_await engine::WaitForSeconds(staticDescriptionViewWaitForUnHideTime);
  // The panel is resolved after the wait, not before it, so a reference emptied meanwhile is
  // simply skipped.
  if (engine::GameObject* panel = staticDescription.Get()) panel->SetActive(true);
}

}  // namespace game
