// SettingsScreen: layout and button bindings of the settings screen.
#include "game/ui/screens/SettingsScreen.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/core/MyConstants.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

// A caption on the left and an on/off slider on the right.
void SwitchRow(engine::GameObject* card, const char* name, const char* caption, const char* sliderName, float y) {
  engine::GameObject* row = ScreenStyle::Place(ScreenStyle::Element(card, name), {0.5f, 0.0f}, {720.0f, 110.0f}, {0.0f, y});
  engine::UIText* label = ScreenStyle::Label(row, "Caption", caption, 52.0f, ScreenStyle::kText, true);
  label->SetAlign(engine::TextAlign::LEFT);
  label->GetGameObject().GetComponent<engine::UIRect>()->Stretch(0.0f, 0.0f, 360.0f, 0.0f);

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
  control->SetWholeNumbers(true);
  control->SetFillRect(fill->GetGameObject().GetComponent<engine::UIRect>());
  control->SetHandleRect(handle->GetGameObject().GetComponent<engine::UIRect>());
  control->SetValueWithoutNotify(1.0f);
}

}  // namespace

engine::GameObject* BuildSettingsScreen(const ScreenContext& context) {
  using Kind = ScreenStyle::ButtonKind;
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, "SettingsScreen", context.sortOrder, ScreenAnimation::MakeController());
  engine::GameObject* card = ScreenStyle::Card(screen.content, {860.0f, 1080.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", "Settings", ScreenStyle::kTitleSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {780.0f, 120.0f}, {0.0f, 110.0f});
  SwitchRow(card, "MusicRow", "Music", "MusicSlider", 300.0f);
  SwitchRow(card, "SoundRow", "Sound", "SoundSlider", 430.0f);

  const engine::Vec2 wide{640.0f, ScreenStyle::kButtonHeight};
  engine::UIButton* help = ScreenStyle::Button(card, "HelpButton", "How to play", Kind::SECONDARY, wide);
  ScreenStyle::Place(help, {0.5f, 0.0f}, wide, {0.0f, 610.0f});
  // "How to play" plays the tutorial over the settings, which are still there when it closes.
  ScreenStyle::Bind(help, context.gui, [](GuiManagerScript& g) { g.OnHelpButtonPressed(); });
  engine::UIButton* about = ScreenStyle::Button(card, "AboutButton", "About", Kind::SECONDARY, wide);
  ScreenStyle::Place(about, {0.5f, 0.0f}, wide, {0.0f, 760.0f});
  ScreenStyle::Bind(about, context.gui, [](GuiManagerScript& g) { g.OnAboutUsButtonClicked(); });

  engine::UIButton* back = ScreenStyle::Button(card, "BackButton", "Back", Kind::PRIMARY, {420.0f, 120.0f});
  ScreenStyle::Place(back, {0.5f, 1.0f}, {420.0f, 120.0f}, {0.0f, -124.0f});
  ScreenStyle::Bind(back, context.gui, [](GuiManagerScript& g) { g.OnBackPressed(); });
  return screen.root;
}

}  // namespace game
