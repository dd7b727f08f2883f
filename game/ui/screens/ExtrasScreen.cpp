// ExtrasScreen: layout and button bindings of the extras menu.
#include "game/ui/screens/ExtrasScreen.h"

#include <string>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/core/MyConstants.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {

// Builds the extras menu as one card of buttons and returns the screen's root. The local add
// helper creates, places and binds a button, so an entry is one call with its name, label, place
// and action. The actions run after this function has returned, when a button is pressed; those
// that need a platform therefore carry their own copy of its string. The GUI manager receives the
// requests.
engine::GameObject* BuildExtrasScreen(const ScreenContext& context) {
  using Kind = ScreenStyle::ButtonKind;
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, "ExtrasScreen", context.sortOrder, ScreenAnimation::MakeController());
  engine::GameObject* card = ScreenStyle::Card(screen.content, {900.0f, 1420.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", "Extras", ScreenStyle::kTitleSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {800.0f, 120.0f}, {0.0f, 110.0f});

  const engine::Vec2 wide{700.0f, 120.0f};
  // Captures by reference, which works only because add is used inside this function; the actions
  // passed to it must not do the same with locals.
  auto add = [&](const char* name, const char* label, Kind kind, engine::Vec2 size, engine::Vec2 at,
                 std::function<void(GuiManagerScript&)> action, float textSize = ScreenStyle::kButtonTextSize) {
    engine::UIButton* button = ScreenStyle::Button(card, name, label, kind, size, textSize);
    ScreenStyle::Place(button, {0.5f, 0.0f}, size, at);
    ScreenStyle::Bind(button, context.gui, std::move(action));
  };
  const std::string native = MyConstants::NATIVE_SOCIAL_PLATFORM;
  // The centres of these four step by 144 from 260 to 692, so the 120 high buttons stand 24 apart.
  add("ShareGameButton", "Share the game", Kind::PRIMARY, wide, {0.0f, 260.0f},
      [native](GuiManagerScript& g) { g.OnShareGameClicked(native); });
  add("ShareCompanyButton", "Share our page", Kind::SECONDARY, wide, {0.0f, 404.0f},
      [native](GuiManagerScript& g) { g.OnShareCompanyClicked(native); });
  add("FeedbackButton", "Send feedback", Kind::SECONDARY, wide, {0.0f, 548.0f},
      [](GuiManagerScript& g) { g.OnShareFeedbackClicked(); });
  add("RateButton", "Rate the game", Kind::SECONDARY, wide, {0.0f, 692.0f},
      [](GuiManagerScript& g) { g.OnRateUsButtonClicked(); });

  ScreenStyle::Place(ScreenStyle::Label(card, "FollowCaption", "Follow Quorvane", ScreenStyle::kBodySize,
                                        ScreenStyle::kMutedText, true),
                     {0.5f, 0.0f}, {800.0f, 70.0f}, {0.0f, 840.0f});
  struct Page {
    const char* name;
    const char* label;
    const char* platform;
  };
  const Page pages[] = {{"FacebookButton", "Facebook", MyConstants::FACEBOOK_SOCIAL_PLATFORM},
                        {"TwitterButton", "Twitter", MyConstants::TWITTER_SOCIAL_PLATFORM},
                        {"InstagramButton", "Instagram", MyConstants::INSTAGRAM_SOCIAL_PLATFORM}};
  const engine::Vec2 small{224.0f, 112.0f};
  // The bound must match the length of pages. Columns at -238, 0 and 238 with 224 wide buttons
  // leave gaps of 14 and span 700 together, the width of the wide buttons.
  for (int i = 0; i < 3; ++i) {
    const std::string platform = pages[i].platform;
    add(pages[i].name, pages[i].label, Kind::SECONDARY, small, {(static_cast<float>(i) - 1.0f) * 238.0f, 950.0f},
        [platform](GuiManagerScript& g) { g.OnOpenGamePageRequested(platform); }, 34.0f);
  }
  const std::string web = MyConstants::WEB_PLATFORM;
  // The website uses the same handler as the social pages; only the platform string differs.
  add("WebsiteButton", "Our website", Kind::SECONDARY, wide, {0.0f, 1086.0f},
      [web](GuiManagerScript& g) { g.OnOpenGamePageRequested(web); });

  engine::UIButton* back = ScreenStyle::Button(card, "BackButton", "Back", Kind::SECONDARY, {420.0f, 120.0f});
  ScreenStyle::Place(back, {0.5f, 1.0f}, {420.0f, 120.0f}, {0.0f, -124.0f});
  ScreenStyle::Bind(back, context.gui, [](GuiManagerScript& g) { g.OnBackPressed(); });
  return screen.root;
}

}  // namespace game
