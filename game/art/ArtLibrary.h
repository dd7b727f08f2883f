// ArtLibrary: every picture of the game drawn in code: backdrop, hero faces, diamonds, enemies, tokens, logos.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace game {

/// Built once at start-up (it only records draw functions, so it is cheap) and shared.
/// Names are the constants below; Find answers nullptr with a warning for an unknown name.
class ArtLibrary {
 public:
  // Backdrop: a dark blue night sky and the soft parallax layers laid over it.
  static constexpr const char* kBackdrop = "backdrop";
  static constexpr const char* kBackdropStars = "backdrop.stars";
  static constexpr const char* kBackdropClouds = "backdrop.clouds";
  static constexpr const char* kBackdropHills = "backdrop.hills";
  // The hero ball: one face per expression, and the looks laid over it while a power-up runs.
  static constexpr const char* kHeroNormal = "hero.normal";
  static constexpr const char* kHeroHappy = "hero.happy";
  static constexpr const char* kHeroSurprised = "hero.surprised";
  static constexpr const char* kHeroDead = "hero.dead";
  static constexpr const char* kHeroShield = "hero.shield";
  static constexpr const char* kHeroMagnet = "hero.magnet";
  // Play pieces.
  static constexpr const char* kDiamond = "diamond";
  static constexpr const char* kDiamondGlint = "diamond.glint";
  static constexpr const char* kEnemy = "enemy";
  static constexpr const char* kSpikes = "spikes";
  static constexpr const char* kPowerUpShield = "powerup.shield";
  static constexpr const char* kPowerUpMagnet = "powerup.magnet";
  static constexpr const char* kPowerUpStar = "powerup.star";
  static constexpr const char* kPowerUpInk = "powerup.ink";
  // Each power-up token's colour, so what shows the kind elsewhere (the gauge's ring) matches it.
  static constexpr engine::Color kShieldTokenColor = engine::Color::Hex(0x22C55E);
  static constexpr engine::Color kMagnetTokenColor = engine::Color::Hex(0xEF4444);
  static constexpr engine::Color kStarTokenColor = engine::Color::Hex(0xFACC15);
  static constexpr engine::Color kInkTokenColor = engine::Color::Hex(0x3B82F6);
  static constexpr const char* kParticle = "particle";
  static constexpr const char* kHand = "hand";
  // The game's face on the desktop (window, menu entry, launcher): the hero ball.
  static constexpr const char* kAppIcon = "app.icon";
  // The help screen's flip-books, picture by picture: the hand drawing (a trail growing behind
  // the fingertip) and the hand tapping (lifted, then a ripple spreading from the tip).
  static constexpr std::array<const char*, 4> kHandDragFrames{"hand.drag.0", "hand.drag.1", "hand.drag.2",
                                                              "hand.drag.3"};
  static constexpr std::array<const char*, 4> kHandTapFrames{"hand.tap.0", "hand.tap.1", "hand.tap.2", "hand.tap.3"};
  /// The tutorial's pressed hand (drawing) and tapping hand; all three share the fingertip's
  /// place in the frame (HandFingertip).
  static constexpr const char* kHandPressed = "hand.pressed";
  static constexpr const char* kHandTap = "hand.tap";
  /// Where the hands' fingertip is, as a fraction of the frame from its centre (x right, y up).
  static constexpr engine::Vec2 kHandFingertip{-0.023f, 0.42f};
  // Logos.
  /// The story's last pictures: the narrator's page and the closing view.
  static constexpr const char* kStoryNarrator = "story.narrator";
  static constexpr const char* kStoryClosing = "story.closing";
  static constexpr const char* kNarratorLine = "And so every little ball rolls on, along the path a finger draws for it.";
  static constexpr const char* kClosingLine = "Draw its path.";
  static constexpr const char* kTitleLogo = "logo.title";
  static constexpr const char* kCompanyLogo = "logo.company";

  enum class HeroExpression { NORMAL, HAPPY, SURPRISED, DEAD };

  ArtLibrary();

  /// The library a builder draws with: `given` when there is one, else the runtime's shared
  /// library (the service outlives every object built from it), else one library of the
  /// process's own, made on first need.
  static std::shared_ptr<const ArtLibrary> InUse(std::shared_ptr<const ArtLibrary> given);

  engine::SpritePtr Find(std::string_view name) const;
  bool Has(std::string_view name) const;
  engine::SpritePtr Hero(HeroExpression expression) const;
  /// Every sprite, in name order.
  std::vector<engine::SpritePtr> All() const;

  /// The company mark (a ring with a tail, around a spark) centred at `center`, drawn as far as
  /// `progress` (0..1: the ring sweeps round, then the tail and spark appear); shared by the
  /// company logo and the splash animation.
  static void DrawCompanyMark(engine::Painter& painter, engine::Vec2 center, float radius, float progress,
                              engine::Color color);

 private:
  void Add(engine::SpritePtr sprite);
  std::map<std::string, engine::SpritePtr, std::less<>> sprites_;
};

}  // namespace game
