// ScreenStyle: the look shared by every menu screen: night colours, type sizes, cards, buttons, labels.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class ArtLibrary;

class GuiManagerScript;

/// What every screen builder is given.
struct ScreenContext {
  /// The play scene's canvas object; screens are made under it.
  engine::GameObject* canvas = nullptr;
  const ArtLibrary* art = nullptr;
  /// The handlers the buttons call; with none the buttons do nothing.
  GuiManagerScript* gui = nullptr;
  /// The screen's own canvas order: later screens draw over earlier ones.
  int sortOrder = 0;
};

/// Everything is in the canvas's reference pixels (1080 x 1920, y down). The sizes are chosen
/// so that the smallest text stays readable on a 540 x 960 view (half scale) and buttons stay
/// comfortably above a fingertip there.
class ScreenStyle {
 public:
  ScreenStyle() = delete;

  // Palette: a dark blue night with white text and cyan accents.
  static constexpr engine::Color kNight = engine::Color::Hex(0x0B1330);
  static constexpr engine::Color kCard = engine::Color::Hex(0x121B40, 0.97f);
  static constexpr engine::Color kCardEdge = engine::Color::Hex(0x2D4390);
  static constexpr engine::Color kDim = engine::Color::Hex(0x03061A, 0.62f);
  static constexpr engine::Color kText = engine::Color::Hex(0xFFFFFF);
  static constexpr engine::Color kMutedText = engine::Color::Hex(0xA9B5DB);
  static constexpr engine::Color kCyan = engine::Color::Hex(0x4FE3F0);
  static constexpr engine::Color kCyanDeep = engine::Color::Hex(0x1FA9C9);
  static constexpr engine::Color kGold = engine::Color::Hex(0xFFD45C);
  static constexpr engine::Color kDanger = engine::Color::Hex(0xFF5F7E);
  static constexpr engine::Color kSecondaryFill = engine::Color::Hex(0x1E2B63);
  static constexpr engine::Color kTrack = engine::Color::Hex(0x26336E);

  static constexpr const char* kFont = "DejaVu Sans";
  // Type sizes.
  static constexpr float kTitleSize = 84.0f;
  static constexpr float kHeadingSize = 60.0f;
  static constexpr float kBodySize = 44.0f;
  static constexpr float kSmallSize = 36.0f;
  static constexpr float kButtonTextSize = 44.0f;

  // Buttons.
  static constexpr float kButtonHeight = 128.0f;
  static constexpr float kWideButtonWidth = 640.0f;

  enum class ButtonKind {
    PRIMARY,    ///< cyan with dark text: the action the screen is for
    SECONDARY,  ///< deep blue with a light edge
    DANGER,     ///< the destructive choice of a confirmation
    ROUND,      ///< a round icon-sized secondary button (the pause button)
  };

  /// A child object with a UIRect (centred, 100 x 100 until placed).
  static engine::GameObject* Element(engine::GameObject* parent, const std::string& name);
  /// Pins the object's UIRect at `anchor` of its parent with `size`, its centre moved by
  /// `offset` from the anchor point. Answers the object.
  static engine::GameObject* Place(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 size,
                                   engine::Vec2 offset = {});
  template <class C>
  static C* Place(C* component, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 offset = {}) {
    Place(&component->GetGameObject(), anchor, size, offset);
    return component;
  }

  /// Clicking the button calls `action` on the GUI manager while it is alive; nothing with none.
  static void Bind(engine::UIButton* button, GuiManagerScript* gui, std::function<void(GuiManagerScript&)> action);

  /// A label that never catches touches.
  static engine::UIText* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                               float size, engine::Color color = kText, bool bold = false);

  /// A decoration image in a colour (or a sprite), never catching touches.
  static engine::UIImage* Image(engine::GameObject* parent, const std::string& name, engine::Color color,
                                float cornerRadius = 0.0f);

  /// A rounded button with a centred label, tagged as an interface tap so its presses never
  /// reach play. Pinned by the caller through its UIRect; sized `size` here. It brightens under
  /// the mouse, darkens while pressed and shows a gold rim while it has the keyboard focus.
  static engine::UIButton* Button(engine::GameObject* parent, const std::string& name, const std::string& label,
                                  ButtonKind kind, engine::Vec2 size = {kWideButtonWidth, kButtonHeight},
                                  float textSize = kButtonTextSize);

  /// The keyboard focus's gold rim, hidden until its control is focused (set it as the
  /// control's focus graphic). Made under `parent` before what it frames, so it draws behind.
  static engine::UIImage* FocusRing(engine::GameObject* parent, float cornerRadius);

  /// A rounded card with an edge, pinned at the centre of `parent` (shifted by `offset`).
  static engine::GameObject* Card(engine::GameObject* parent, engine::Vec2 size, engine::Vec2 offset = {});

  /// A full-screen dimmer. `blocking` makes it catch touches and tags it as an interface tap,
  /// so that nothing under a modal screen is drawn on.
  static engine::UIImage* Dimmer(engine::GameObject* parent, engine::Color color = kDim, bool blocking = true);

  /// The parts every screen has.
  struct Screen {
    /// The screen object the menu stack shows and hides: its own canvas (drawn at the sort
    /// order given), ray caster, canvas group (faded by the animation) and animator.
    engine::GameObject* root = nullptr;
    /// Holds the screen's layout and slides with the animation; full-screen dimmers go on the
    /// root before it so that they fade without sliding.
    engine::GameObject* content = nullptr;
    engine::Animator* animator = nullptr;
  };

  /// What lies behind a screen's content.
  enum class Backdrop {
    NONE,   ///< play shows through and takes the touches (ready screen, HUD)
    SOFT,   ///< a light dimmer that lets touches through (countdowns)
    MODAL,  ///< a blocking dimmer: touches stay on the screen
  };

  /// A screen under `parent`, left inactive and hidden until the menu stack opens it. Its
  /// animator plays `controller` on unscaled time so that it animates over a paused game.
  static Screen MakeScreen(engine::GameObject* parent, const std::string& name, int sortOrder,
                           std::shared_ptr<const engine::AnimatorController> controller,
                           Backdrop backdrop = Backdrop::MODAL);
};

}  // namespace game
