// HelpScreen: layout and back binding of the help screen.
#include "game/ui/screens/HelpScreen.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/art/ArtLibrary.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {

engine::GameObject* BuildHelpScreen(const ScreenContext& context) {
  using Kind = ScreenStyle::ButtonKind;
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, "HelpScreen", context.sortOrder, ScreenAnimation::MakeController());
  engine::GameObject* card = ScreenStyle::Card(screen.content, {920.0f, 1440.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", "How to play", ScreenStyle::kTitleSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {840.0f, 120.0f}, {0.0f, 110.0f});

  struct Rule {
    const char* name;
    const char* sprite;
    const char* text;
  };
  const Rule rules[] = {
      {"DrawRule", ArtLibrary::kHand, "Drag a finger to draw a line. The ball bounces on it."},
      {"JumpRule", ArtLibrary::kHeroHappy, "Tap empty space to make the ball hop."},
      {"DiamondRule", ArtLibrary::kDiamond, "Catch diamonds: each one adds to your final score."},
      {"EnemyRule", ArtLibrary::kEnemy, "Spiked enemies pop the ball. Tap one three times to burst it."},
      {"InkRule", ArtLibrary::kPowerUpInk, "Lines use ink, which refills while you are not drawing."},
  };
  float y = 300.0f;
  for (const Rule& rule : rules) {
    engine::GameObject* row = ScreenStyle::Place(ScreenStyle::Element(card, rule.name), {0.5f, 0.0f}, {800.0f, 170.0f},
                                                 {0.0f, y});
    engine::UIImage* icon = ScreenStyle::Image(row, "Icon", engine::Color::White());
    icon->SetSprite(context.art->Find(rule.sprite));
    icon->SetPreserveAspect(true);
    ScreenStyle::Place(icon, {0.0f, 0.5f}, {130.0f, 130.0f}, {65.0f, 0.0f});
    engine::UIText* text = ScreenStyle::Label(row, "Text", rule.text, 40.0f);
    text->SetAlign(engine::TextAlign::LEFT);
    text->SetWrap(true);
    text->GetGameObject().GetComponent<engine::UIRect>()->Stretch(170.0f, 0.0f, 0.0f, 0.0f);
    y += 190.0f;
  }

  engine::UIButton* back = ScreenStyle::Button(card, "BackButton", "Back", Kind::PRIMARY, {420.0f, 120.0f});
  ScreenStyle::Place(back, {0.5f, 1.0f}, {420.0f, 120.0f}, {0.0f, -124.0f});
  ScreenStyle::Bind(back, context.gui, [](GuiManagerScript& g) { g.OnBackPressed(); });
  return screen.root;
}

}  // namespace game
