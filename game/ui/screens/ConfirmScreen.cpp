// ConfirmScreen: one dialog layout for the two confirmations.
#include "game/ui/screens/ConfirmScreen.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

// Builds three confirmation dialogs from one layout. Each public builder fills a Dialog with its
// texts and two callbacks, and BuildDialog turns that into a screen whose buttons call the GUI
// manager. The dialogs keep no state and decide nothing themselves. The fields are filled by
// position and several share a type, so changing their order without changing the builders would
// still compile and could swap confirm with cancel.
struct Dialog {
  const char* name;
  const char* heading;
  const char* body;
  const char* confirmLabel;
  const char* cancelLabel;
  // Plain function pointers, so a lambda passed here may not capture; it gets the manager as its
  // argument.
  void (*confirm)(GuiManagerScript&);
  void (*cancel)(GuiManagerScript&);
};

// The Dialog is a temporary of the caller and is not kept: Bind is given the function pointers
// themselves.
engine::GameObject* BuildDialog(const ScreenContext& context, const Dialog& dialog) {
  using Kind = ScreenStyle::ButtonKind;
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, dialog.name, context.sortOrder, ScreenAnimation::MakeController());
  engine::GameObject* card = ScreenStyle::Card(screen.content, {880.0f, 640.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", dialog.heading, ScreenStyle::kHeadingSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {800.0f, 90.0f}, {0.0f, 120.0f});
  engine::UIText* body = ScreenStyle::Label(card, "Body", dialog.body, ScreenStyle::kBodySize, ScreenStyle::kMutedText);
  body->SetWrap(true);
  ScreenStyle::Place(body, {0.5f, 0.0f}, {760.0f, 140.0f}, {0.0f, 260.0f});

  // The safe choice on the left, the destructive one on the right in the warning colour.
  const engine::Vec2 size{360.0f, ScreenStyle::kButtonHeight};
  engine::UIButton* cancel = ScreenStyle::Button(card, "CancelButton", dialog.cancelLabel, Kind::SECONDARY, size, 40.0f);
  // Half the 360 width is 180, so centres 196 to either side of the middle leave 16 each, a gap of
  // 32 between the buttons.
  ScreenStyle::Place(cancel, {0.5f, 1.0f}, size, {-196.0f, -124.0f});
  ScreenStyle::Bind(cancel, context.gui, dialog.cancel);
  engine::UIButton* confirm = ScreenStyle::Button(card, "ConfirmButton", dialog.confirmLabel, Kind::DANGER, size);
  ScreenStyle::Place(confirm, {0.5f, 1.0f}, size, {196.0f, -124.0f});
  ScreenStyle::Bind(confirm, context.gui, dialog.confirm);
  return screen.root;
}

}  // namespace

engine::GameObject* BuildRestartConfirmScreen(const ScreenContext& context) {
  return BuildDialog(context, {"RestartConfirmScreen", "Restart this run?", "The score of this run will be lost.",
                               "Restart", "Keep playing", [](GuiManagerScript& g) { g.ConfirmedRestart(); },
                               [](GuiManagerScript& g) { g.OnRestartButtonClickedByAccident(); }});
}

engine::GameObject* BuildQuitConfirmScreen(const ScreenContext& context) {
  return BuildDialog(context, {"QuitConfirmScreen", "Quit to the main menu?", "The score of this run will be lost.",
                               "Quit", "Keep playing", [](GuiManagerScript& g) { g.ConfirmedQuit(); },
                               [](GuiManagerScript& g) { g.OnQuitButtonClickedByAccident(); }});
}

engine::GameObject* BuildExitConfirmScreen(const ScreenContext& context) {
  // Unlike the other two, this body says that scores are kept, though the confirm button still has
  // the danger colour BuildDialog gives it.
  return BuildDialog(context, {"ExitConfirmScreen", "Leave the game?", "Your scores and settings are kept.",
                               "Quit game", "Stay", [](GuiManagerScript& g) { g.ConfirmedExitGame(); },
                               [](GuiManagerScript& g) { g.OnExitGameCancelled(); }});
}

}  // namespace game
