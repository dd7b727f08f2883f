// SettingsScreen: layout and button bindings of the settings screen.
#include "game/ui/screens/SettingsScreen.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/core/MyConstants.h"
#include "game/ui/FullscreenSectionScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/SoundSectionScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

// A caption on the left and an on/off switch (a slider in switch mode) on the right.
engine::UISlider* SwitchRow(engine::GameObject* card, const char* name, const char* caption, const char* sliderName,
                            float y) {
  engine::GameObject* row = ScreenStyle::Place(ScreenStyle::Element(card, name), {0.5f, 0.0f}, {720.0f, 110.0f}, {0.0f, y});
  engine::UIText* label = ScreenStyle::Label(row, "Caption", caption, 52.0f, ScreenStyle::kText, true);
  label->SetAlign(engine::TextAlign::LEFT);
  label->GetGameObject().GetComponent<engine::UIRect>()->Stretch(0.0f, 0.0f, 360.0f, 0.0f);

  // Behind the switch: the keyboard focus shows as a gold rim around it.
  engine::UIImage* ring = ScreenStyle::FocusRing(row, 42.0f);
  ring->GetGameObject().GetComponent<engine::UIRect>()->Pin({1.0f, 0.5f}, {240.0f, 84.0f}, {-110.0f, 0.0f},
                                                             {0.5f, 0.5f});
  engine::GameObject* slider = ScreenStyle::Element(row, sliderName);
  slider->SetTag(MyConstants::TAG_UI_TAP_CONSIDERED);
  slider->GetComponent<engine::UIRect>()->Pin({1.0f, 0.5f}, {220.0f, 64.0f}, {-110.0f, 0.0f}, {0.5f, 0.5f});
  auto* track = slider->AddComponent<engine::UIImage>();
  track->SetColor(ScreenStyle::kTrack);
  track->SetCornerRadius(32.0f);
  engine::UIImage* fill = ScreenStyle::Image(slider, "Fill", ScreenStyle::kCyanDeep, 32.0f);
  fill->GetGameObject().GetComponent<engine::UIRect>()->Stretch();
  // The handle travels inside the track's rounded ends rather than overhanging them.
  engine::GameObject* handleArea = ScreenStyle::Element(slider, "HandleArea");
  handleArea->GetComponent<engine::UIRect>()->Stretch(32.0f, 0.0f, 32.0f, 0.0f);
  engine::UIImage* handle = ScreenStyle::Image(handleArea, "Handle", engine::Color::White());
  handle->SetShape(engine::UIImage::Shape::ELLIPSE);
  handle->GetGameObject().GetComponent<engine::UIRect>()->SetSizeDelta({56.0f, 56.0f});
  auto* control = slider->AddComponent<engine::UISlider>();
  control->SetRange(0.0f, 1.0f);
  // Not whole numbers: a drag part of the way is a change, which toggles and snaps to the end.
  control->SetSwitchMode(true);
  control->SetFillRect(fill->GetGameObject().GetComponent<engine::UIRect>());
  control->SetHandleRect(handle->GetGameObject().GetComponent<engine::UIRect>());
  control->SetValueWithoutNotify(1.0f);
  control->SetHoverLook(engine::Color{1.3f, 1.3f, 1.3f, 1.0f});
  control->SetFocusGraphic(ring);
  control->SetTargetGraphic(track);
  return control;
}

}  // namespace

engine::GameObject* BuildSettingsScreen(const ScreenContext& context) {
  using Kind = ScreenStyle::ButtonKind;
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, "SettingsScreen", context.sortOrder, ScreenAnimation::MakeController());
  engine::GameObject* card = ScreenStyle::Card(screen.content, {860.0f, 1200.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", "Settings", ScreenStyle::kTitleSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {780.0f, 120.0f}, {0.0f, 110.0f});
  auto* sound = screen.root->AddComponent<SoundSectionScript>();
  sound->musicSlider = SwitchRow(card, "MusicRow", "Music", "MusicSlider", 300.0f);
  sound->soundSlider = SwitchRow(card, "SoundRow", "Sound", "SoundSlider", 430.0f);
  auto* fullscreen = screen.root->AddComponent<FullscreenSectionScript>();
  fullscreen->fullscreenSlider = SwitchRow(card, "FullscreenRow", "Fullscreen", "FullscreenSlider", 560.0f);
  fullscreen->row = card->FindChild("FullscreenRow");

  // Three stacked buttons under the switches, a little lower than a menu button so the card keeps
  // room between the switches, the buttons and Back.
  const engine::Vec2 wide{640.0f, 104.0f};
  engine::UIButton* help = ScreenStyle::Button(card, "HelpButton", "How to play", Kind::SECONDARY, wide);
  ScreenStyle::Place(help, {0.5f, 0.0f}, wide, {0.0f, 700.0f});
  // "How to play" plays the tutorial over the settings, which are still there when it closes;
  // "Help" is the screen of rules with their moving pictures.
  ScreenStyle::Bind(help, context.gui, [](GuiManagerScript& g) { g.OnHelpButtonPressed(); });
  engine::UIButton* rules = ScreenStyle::Button(card, "HelpScreenButton", "Help", Kind::SECONDARY, wide);
  ScreenStyle::Place(rules, {0.5f, 0.0f}, wide, {0.0f, 820.0f});
  ScreenStyle::Bind(rules, context.gui, [](GuiManagerScript& g) { g.OnHelpButtonPressedFromSettings(); });
  engine::UIButton* about = ScreenStyle::Button(card, "AboutButton", "About", Kind::SECONDARY, wide);
  ScreenStyle::Place(about, {0.5f, 0.0f}, wide, {0.0f, 940.0f});
  ScreenStyle::Bind(about, context.gui, [](GuiManagerScript& g) { g.OnAboutUsButtonClicked(); });

  engine::UIButton* back = ScreenStyle::Button(card, "BackButton", "Back", Kind::PRIMARY, {420.0f, 120.0f});
  ScreenStyle::Place(back, {0.5f, 1.0f}, {420.0f, 120.0f}, {0.0f, -124.0f});
  ScreenStyle::Bind(back, context.gui, [](GuiManagerScript& g) { g.OnBackPressed(); });
  return screen.root;
}

}  // namespace game
