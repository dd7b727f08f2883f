// AboutScreen: layout and button bindings of the about screen.
#include "game/ui/screens/AboutScreen.h"

#include <string>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/ui/AboutUsUIScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {

// Builds the about screen and hands back its root. A card holds fixed rows placed from its top
// edge by their centres, with y growing downwards, while the Back button is placed from the bottom
// edge. The version label starts empty and is passed to AboutUsUIScript on the root; the two
// buttons call the GUI manager through Bind. context.art must be set, as it is used without a
// check.
engine::GameObject* BuildAboutScreen(const ScreenContext& context) {
  using Kind = ScreenStyle::ButtonKind;
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, "AboutScreen", context.sortOrder, ScreenAnimation::MakeController());
  engine::GameObject* card = ScreenStyle::Card(screen.content, {860.0f, 1120.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", "About", ScreenStyle::kTitleSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {780.0f, 120.0f}, {0.0f, 110.0f});
  engine::UIImage* logo = ScreenStyle::Image(card, "TitleLogo", engine::Color::White());
  logo->SetSprite(context.art->Find(ArtLibrary::kTitleLogo));
  logo->SetPreserveAspect(true);
  // The picture keeps its shape inside this 700 by 205 box, which spans 207.5 to 412.5 and so
  // clears the heading, ending at 170.
  ScreenStyle::Place(logo, {0.5f, 0.0f}, {700.0f, 205.0f}, {0.0f, 310.0f});
  engine::UIText* version = ScreenStyle::Label(card, "VersionText", "", ScreenStyle::kBodySize, ScreenStyle::kMutedText);
  ScreenStyle::Place(version, {0.5f, 0.0f}, {780.0f, 70.0f}, {0.0f, 470.0f});
  screen.root->AddComponent<AboutUsUIScript>()->versionText = version;
  ScreenStyle::Place(ScreenStyle::Label(card, "MakerText", std::string("Made by ") + MyConstants::COMPANY_NAME,
                                        ScreenStyle::kBodySize),
                     {0.5f, 0.0f}, {780.0f, 70.0f}, {0.0f, 550.0f});

  const engine::Vec2 wide{640.0f, ScreenStyle::kButtonHeight};
  engine::UIButton* privacy = ScreenStyle::Button(card, "PrivacyButton", "Privacy policy", Kind::SECONDARY, wide);
  ScreenStyle::Place(privacy, {0.5f, 0.0f}, wide, {0.0f, 720.0f});
  ScreenStyle::Bind(privacy, context.gui, [](GuiManagerScript& g) { g.OnPrivacyPolicyPageRequested(); });
  engine::UIButton* back = ScreenStyle::Button(card, "BackButton", "Back", Kind::PRIMARY, {420.0f, 120.0f});
  // A negative offset from the bottom anchor moves up: on the 1120 high card the centre lies at
  // 996 and the button spans 936 to 1056.
  ScreenStyle::Place(back, {0.5f, 1.0f}, {420.0f, 120.0f}, {0.0f, -124.0f});
  ScreenStyle::Bind(back, context.gui, [](GuiManagerScript& g) { g.OnBackPressed(); });
  return screen.root;
}

}  // namespace game
