// ScreenStyle: builders of the shared screen pieces.
#include "game/ui/screens/ScreenStyle.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/core/MyConstants.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/MenuScreenScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Builds the pieces of a menu screen as runtime objects with engine UI components. Element makes
// the bare object with its rect, Label and Image add one graphic to it, and Button, Card,
// FocusRing and Dimmer are composed from those. Siblings made later draw on top, so the order of
// creation inside a builder is also its layering. Labels and images let touches through, and a
// builder that needs to catch them says so itself. MakeScreen prepares an inactive root with its
// canvas, fade and animator, and answers the content object the screen's layout is put under.
GameObject* ScreenStyle::Element(GameObject* parent, const std::string& name) {
  GameObject* object = engine::Runtime::Current().CreateObject(name, parent);
  object->AddComponent<engine::UIRect>();
  return object;
}

// The pivot is the middle, so `offset` moves the centre. The settings screen's Back button, 120
// high and anchored to the card's bottom with offset -124, has its centre 124 above that edge and
// covers 64 to 184 above it. An object without a UIRect is left as it is and still returned.
GameObject* ScreenStyle::Place(GameObject* object, Vec2 anchor, Vec2 size, Vec2 offset) {
  if (auto* rect = object->GetComponent<engine::UIRect>()) rect->Pin(anchor, size, offset, {0.5f, 0.5f});
  return object;
}

void ScreenStyle::Bind(engine::UIButton* button, GuiManagerScript* gui, std::function<void(GuiManagerScript&)> action) {
  if (!button || !gui || !action) return;
  // The click handler holds a Ref instead of the raw pointer and asks it again on each click, so a
  // button that outlives the manager does nothing.
  engine::Ref<GuiManagerScript> target(gui);
  button->OnClick().Add(button, [target, action = std::move(action)] {
    if (GuiManagerScript* g = target.Get()) action(*g);
  }, button);
}

engine::UIText* ScreenStyle::Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                                   Color color, bool bold) {
  GameObject* object = Element(parent, name);
  auto* label = object->AddComponent<engine::UIText>();
  label->SetFont(kFont);
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetBold(bold);
  // A caption lies over its button, so it must let the press through to the image below.
  label->SetRaycastTarget(false);
  return label;
}

engine::UIImage* ScreenStyle::Image(GameObject* parent, const std::string& name, Color color, float cornerRadius) {
  GameObject* object = Element(parent, name);
  auto* image = object->AddComponent<engine::UIImage>();
  image->SetColor(color);
  image->SetCornerRadius(cornerRadius);
  // Off for every image made here; Dimmer turns it back on when it has to block.
  image->SetRaycastTarget(false);
  return image;
}

// Layers from back to front: the edge image on the button object itself, the focus ring, the face,
// then the caption. Only the edge catches the pointer, so the whole button is one target.
engine::UIButton* ScreenStyle::Button(GameObject* parent, const std::string& name, const std::string& label,
                                      ButtonKind kind, Vec2 size, float textSize) {
  GameObject* object = Element(parent, name);
  object->SetTag(MyConstants::TAG_UI_TAP_CONSIDERED);
  object->GetComponent<engine::UIRect>()->Pin({0.5f, 0.5f}, size);
  // Half the shorter side makes the ends full half circles: 64 for the default 640 x 128.
  const float radius = std::min(size.x, size.y) * 0.5f;

  // The button's own image is its edge and what the ray caster hits; the face inside it takes
  // the pressed look.
  Color edge = kCyan;
  // These starting values are the PRIMARY look; that case only replaces the edge.
  Color face = kCyan;
  Color text = kNight;
  switch (kind) {
    case ButtonKind::PRIMARY:
      edge = Color::Hex(0x9AF3FA);
      break;
    case ButtonKind::SECONDARY:
    case ButtonKind::ROUND:
      edge = Color::Hex(0x4A63B8);
      face = kSecondaryFill;
      text = kText;
      break;
    case ButtonKind::DANGER:
      edge = Color::Hex(0xFF9DB0);
      face = kDanger;
      text = kText;
      break;
  }
  auto* edgeImage = object->AddComponent<engine::UIImage>();
  edgeImage->SetColor(edge);
  edgeImage->SetCornerRadius(radius);
  if (kind == ButtonKind::ROUND) edgeImage->SetShape(engine::UIImage::Shape::ELLIPSE);

  // Before the face: the rim covers the edge and reaches past it, the face stays on top.
  engine::UIImage* ring = FocusRing(object, radius + 10.0f);
  // Negative insets grow the ring past the button: 640 x 128 becomes 660 x 148, and its radius of
  // 64 + 10 is again half the height.
  ring->GetGameObject().GetComponent<engine::UIRect>()->Stretch(-10.0f, -10.0f, -10.0f, -10.0f);
  if (kind == ButtonKind::ROUND) ring->SetShape(engine::UIImage::Shape::ELLIPSE);

  // Inset by 4 on each side with a radius 4 smaller, so the edge shows as a rim of even width
  // around the corners too.
  engine::UIImage* faceImage = Image(object, "Face", face, radius - 4.0f);
  faceImage->GetGameObject().GetComponent<engine::UIRect>()->Stretch(4.0f, 4.0f, 4.0f, 4.0f);
  if (kind == ButtonKind::ROUND) faceImage->SetShape(engine::UIImage::Shape::ELLIPSE);

  auto* button = object->AddComponent<engine::UIButton>();
  // The state tints go to the face alone; the edge keeps its colour through hover and press.
  button->SetTargetGraphic(faceImage);
  button->SetLooks(Color::White(), Color{0.72f, 0.80f, 0.88f, 1.0f}, Color{0.6f, 0.6f, 0.7f, 0.5f});
  // Above white: the tint lifts the face's colour (clamped when drawn) under the mouse.
  button->SetHoverLook(Color{1.55f, 1.55f, 1.55f, 1.0f});
  button->SetFocusGraphic(ring);

  // With an empty label no caption object is made, which leaves the face free for an icon.
  if (!label.empty()) {
    engine::UIText* caption = Label(object, "Label", label, textSize,
                                    text, kind != ButtonKind::SECONDARY);
    caption->GetGameObject().GetComponent<engine::UIRect>()->Stretch(12.0f, 0.0f, 12.0f, 0.0f);
  }
  return button;
}

// The gold is set as the image's colour and hidden by a state tint of alpha 0, so showing the ring
// takes only a change of tint. Being an Image, it takes no touches where it reaches past its
// control.
engine::UIImage* ScreenStyle::FocusRing(GameObject* parent, float cornerRadius) {
  engine::UIImage* ring = Image(parent, "FocusRing", kGold, cornerRadius);
  ring->SetStateTint(Color{1.0f, 1.0f, 1.0f, 0.0f});
  return ring;
}

// Answers the edge image's object, not the face. What a caller adds to it comes after "Face" among
// the children and so draws over it.
GameObject* ScreenStyle::Card(GameObject* parent, Vec2 size, Vec2 offset) {
  engine::UIImage* edge = Image(parent, "Card", kCardEdge, 56.0f);
  GameObject* card = &edge->GetGameObject();
  card->GetComponent<engine::UIRect>()->Pin({0.5f, 0.5f}, size, offset);
  engine::UIImage* face = Image(card, "Face", kCard, 52.0f);
  face->GetGameObject().GetComponent<engine::UIRect>()->Stretch(4.0f, 4.0f, 4.0f, 4.0f);
  return card;
}

engine::UIImage* ScreenStyle::Dimmer(GameObject* parent, Color color, bool blocking) {
  engine::UIImage* dim = Image(parent, "Dimmer", color);
  dim->GetGameObject().GetComponent<engine::UIRect>()->Stretch();
  // The image has to be made a target again here, since Image switched that off.
  if (blocking) {
    dim->SetRaycastTarget(true);
    dim->GetGameObject().SetTag(MyConstants::TAG_UI_TAP_CONSIDERED);
  }
  return dim;
}

ScreenStyle::Screen ScreenStyle::MakeScreen(GameObject* parent, const std::string& name, int sortOrder,
                                            std::shared_ptr<const engine::AnimatorController> controller,
                                            Backdrop backdrop) {
  Screen screen;
  GameObject* root = engine::Runtime::Current().CreateObject(name, parent);
  // Inactive before anything is added: the screen wakes when the menu stack first opens it.
  root->SetActive(false);
  root->AddComponent<engine::UIRect>()->Stretch();
  root->AddComponent<engine::UICanvas>()->SetSortOrder(sortOrder);
  root->AddComponent<engine::UIRaycaster>();
  // Matches the alpha of the hidden pose, so the screen starts out transparent.
  root->AddComponent<engine::UICanvasGroup>()->SetAlpha(0.0f);
  screen.animator = root->AddComponent<engine::Animator>(std::move(controller));
  screen.animator->SetTimeMode(engine::AnimationTimeMode::UNSCALED);
  root->AddComponent<MenuScreenScript>();
  screen.root = root;
  // Made before the content, so they draw behind it. NONE adds no dimmer at all.
  if (backdrop == Backdrop::MODAL) Dimmer(root);
  if (backdrop == Backdrop::SOFT) Dimmer(root, kDim.WithAlpha(0.3f), false);
  // The name has to be kContent: the clips find the object to slide and scale by it, and under
  // another name only the fade would play.
  screen.content = Element(root, ScreenAnimation::kContent);
  // Fills the screen, so anchors used in a layout are relative to the whole screen.
  screen.content->GetComponent<engine::UIRect>()->Stretch();
  return screen;
}

}  // namespace game
