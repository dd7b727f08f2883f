// PauseScreen: layout and button bindings of the pause menu.
#include "game/ui/screens/PauseScreen.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {

// Builds the pause menu as a card with a heading and a column of four buttons, and returns the
// screen's root. One table drives the column, so the order of its rows is the order on the card,
// and a press ends in the row's GuiManagerScript handler.
engine::GameObject* BuildPauseScreen(const ScreenContext& context) {
  using Kind = ScreenStyle::ButtonKind;
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, "PauseScreen", context.sortOrder, ScreenAnimation::MakeController());
  engine::GameObject* card = ScreenStyle::Card(screen.content, {780.0f, 940.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", "Paused", ScreenStyle::kTitleSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {700.0f, 120.0f}, {0.0f, 120.0f});

  struct Entry {
    const char* name;
    const char* label;
    Kind kind;
    // A plain function pointer: the lambdas in the table can't capture, so the manager has to
    // arrive as the argument.
    void (*action)(GuiManagerScript&);
  };
  const Entry entries[] = {
      {"ResumeButton", "Resume", Kind::PRIMARY, [](GuiManagerScript& g) { g.OnResumeButtonPress(); }},
      {"RestartButton", "Restart", Kind::SECONDARY, [](GuiManagerScript& g) { g.OnRestartButtonPressed(); }},
      {"SettingsButton", "Settings", Kind::SECONDARY, [](GuiManagerScript& g) { g.OnSettingsButtonPressed(); }},
      {"QuitButton", "Quit", Kind::SECONDARY, [](GuiManagerScript& g) { g.OnQuitButtonPressed(); }},
  };
  // Offsets run down from the card's top in steps of 164: 300, 464, 628 and 792 on a card 940
  // high.
  float y = 300.0f;
  for (const Entry& e : entries) {
    engine::UIButton* button = ScreenStyle::Button(card, e.name, e.label, e.kind);
    ScreenStyle::Place(button, {0.5f, 0.0f}, {ScreenStyle::kWideButtonWidth, ScreenStyle::kButtonHeight}, {0.0f, y});
    ScreenStyle::Bind(button, context.gui, e.action);
    y += 164.0f;
  }
  return screen.root;
}

}  // namespace game
