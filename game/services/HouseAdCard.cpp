// HouseAdCard: the game's palette, words and picture layout for the house ad card.
#include "game/services/HouseAdCard.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"

namespace game {
namespace {

using engine::Color;
using engine::HouseAdPicture;
using engine::Vec2;

// Where the hero and its diamonds stand: the middle of a 700 x 460 stage whose centre is this
// far below the panel's top.
constexpr Vec2 kStage{0.0f, 560.0f};

// Supplies the game's side of the house ad card. Content fills a plain value with colours, words
// and tips, and leaves the pictures to a callback, because finding the art needs a Runtime that
// Content is not given. The callback picks an art library and passes it to Pictures, which builds
// a fresh list on each call in a fixed order: title, diamonds, hero, tokens.
std::vector<HouseAdPicture> Pictures(const ArtLibrary& art) {
  std::vector<HouseAdPicture> pictures;
  pictures.push_back({"HouseAdTitle", art.Find(ArtLibrary::kTitleLogo), {0.5f, 0.0f}, {720.0f, 240.0f}, {0.0f, 170.0f}});

  const std::array<Vec2, 5> diamondSpots = {Vec2{-280.0f, -120.0f}, Vec2{280.0f, -140.0f}, Vec2{-230.0f, 150.0f},
                                            Vec2{250.0f, 130.0f}, Vec2{0.0f, -200.0f}};
  for (const Vec2& spot : diamondSpots) {
    // Spots are offsets from the stage's centre, so {-280, -120} ends up at {-280, 440}; a
    // negative y lies above the centre.
    pictures.push_back({"HouseAdDiamond", art.Find(ArtLibrary::kDiamond), {0.5f, 0.0f}, {90.0f, 90.0f},
                        {kStage.x + spot.x, kStage.y + spot.y}});
  }
  HouseAdPicture hero{"HouseAdHero", art.Hero(ArtLibrary::HeroExpression::HAPPY), {0.5f, 0.0f}, {240.0f, 240.0f},
                      {kStage.x, kStage.y + 40.0f}};
  hero.hopHeight = 70.0f;
  hero.hopRate = 3.5f;
  pictures.push_back(std::move(hero));

  const std::array<const char*, 4> tokens = {ArtLibrary::kPowerUpShield, ArtLibrary::kPowerUpMagnet,
                                             ArtLibrary::kPowerUpStar, ArtLibrary::kPowerUpInk};
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // Subtracting 1.5, half of the last index 3, centres the row on x = 0: the four tokens stand
    // at -225, -75, 75 and 225. Another token count needs another offset.
    const float x = (static_cast<float>(i) - 1.5f) * 150.0f;
    pictures.push_back({"HouseAdToken", art.Find(tokens[i]), {0.5f, 0.0f}, {110.0f, 110.0f}, {x, 870.0f}});
  }
  return pictures;
}

}  // namespace

engine::HouseAdContent HouseAdCard::Content() {
  engine::HouseAdContent content;
  content.shade = Color::Hex(0x05070F);
  content.panel = Color::Hex(0x151B33);
  content.panelEdge = Color::Hex(0x3A4A8C);
  content.text = Color::Hex(0xF2F4FF);
  content.muted = Color::Hex(0x9AA6C8);
  content.accent = Color::Hex(0xFFC83D);
  content.skipButton = Color::Hex(0x2A3566);

  content.badge = "AD";
  content.skipLabel = "Skip";
  content.countdownLead = "Reward in ";
  content.tips = {
      "Draw lines for the ball to bounce on",
      "Tap empty space to jump",
      "Catch the diamonds before they fade away",
      "A shield saves you from one spiky enemy",
      "Tap a spiky enemy three times to burst it",
      "The star multiplies your time score while it lasts",
      "The magnet pulls nearby diamonds to you",
      "Ink refills while you are not drawing",
  };

  // Built on the first card that finds no shared library, then kept for the later ones.
  auto own = std::make_shared<std::shared_ptr<const ArtLibrary>>();
  // The holder is captured by value, so copies of the callback share one library. It is a pointer
  // to a pointer because a const lambda may fill what its capture points to, but not replace the
  // capture.
  content.pictures = [own](engine::Runtime& runtime) {
    if (const ArtLibrary* shared = runtime.GetService<ArtLibrary>()) return Pictures(*shared);
    if (!*own) *own = std::make_shared<ArtLibrary>();
    return Pictures(**own);
  };
  return content;
}

}  // namespace game
