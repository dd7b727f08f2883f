// Tests of canvases: anchors and pivots at several view sizes, Transform on top, the row layout, painting, the renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIHorizontalLayout.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/ui/RecordingPainter.h"

namespace engine {
namespace {

using testing::PaintCall;
using testing::RecordingPainter;

void ExpectRect(const PixelRect& got, const PixelRect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
  EXPECT_NEAR(got.h, want.h, 1e-3f);
}

UIRect* Element(Runtime& runtime, GameObject* parent, const std::string& name) {
  return runtime.CreateObject(name, parent)->AddComponent<UIRect>();
}

TEST(UILayout, AnchorsAndPivotsFollowTheViewSize) {
  Runtime runtime;
  Input input(runtime);
  GameObject* root = runtime.CreateObject("canvas");
  root->AddComponent<UICanvas>();

  UIRect* margins = Element(runtime, root, "margins");
  margins->Stretch(10, 20, 30, 40);
  UIRect* corner = Element(runtime, root, "corner");
  corner->Pin({1, 0}, {200, 100}, {-20, 30});  // top right, pivot at the anchor
  UIRect* middle = Element(runtime, root, "middle");
  middle->Pin({0.5f, 0.5f}, {300, 300}, {0, 100});
  UIRect* footer = Element(runtime, &middle->GetGameObject(), "footer");
  footer->SetAnchors({0, 1}, {1, 1});  // along the parent's bottom edge, growing upward
  footer->SetPivot({0.5f, 1});
  footer->SetSizeDelta({0, 50});

  struct Case {
    Vec2 view;
    PixelRect margins, corner, middle, footer;
  };
  const std::vector<Case> cases = {
      {{1080, 1920}, {10, 20, 1040, 1860}, {860, 30, 200, 100}, {390, 910, 300, 300}, {390, 1160, 300, 50}},
      {{540, 960}, {5, 10, 520, 930}, {430, 15, 100, 50}, {195, 455, 150, 150}, {195, 580, 150, 25}},
      // Taller than the reference: the scale stays 1 and the root gains height.
      {{1080, 2400}, {10, 20, 1040, 2340}, {860, 30, 200, 100}, {390, 1150, 300, 300}, {390, 1400, 300, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.view.x) + " x " + std::to_string(c.view.y));
    input.SetViewSize(c.view);
    ExpectRect(margins->ViewRect(), c.margins);
    ExpectRect(corner->ViewRect(), c.corner);
    ExpectRect(middle->ViewRect(), c.middle);
    ExpectRect(footer->ViewRect(), c.footer);
  }

  // The Transform moves and scales an element and its children about its pivot.
  input.SetViewSize({1080, 1920});
  middle->GetTransform().SetLocalPosition({10, 0, 0});
  middle->GetTransform().SetLocalScale({2, 2, 1});
  ExpectRect(middle->ViewRect(), {250, 760, 600, 600});
  ExpectRect(footer->ViewRect(), {250, 1260, 600, 100});

  // Layout and the one-element walk agree.
  const UICanvas* canvas = root->GetComponent<UICanvas>();
  for (const UIPlacement& p : canvas->Layout({540, 960})) {
    ExpectRect(p.view, canvas->PlaceOf(*p.object, {540, 960})->view);
  }
}

TEST(UILayout, ARowPlacesActiveChildrenInOrderWithSpacing) {
  Runtime runtime;
  Input input(runtime);
  GameObject* root = runtime.CreateObject("canvas");
  root->AddComponent<UICanvas>();
  UIRect* gauge = Element(runtime, root, "gauge");
  gauge->Pin({0, 0}, {600, 100}, {100, 200});
  auto* row = gauge->GetGameObject().AddComponent<UIHorizontalLayout>();
  row->SetSpacing(10);
  row->SetPadding(5, 0, 5, 0);

  std::vector<UIRect*> entries;
  for (float width : {100.0f, 150.0f, 80.0f}) {
    UIRect* entry = Element(runtime, &gauge->GetGameObject(), "entry");
    entry->SetSizeDelta({width, 60});
    entries.push_back(entry);
  }
  ExpectRect(entries[0]->ViewRect(), {105, 220, 100, 60});
  ExpectRect(entries[1]->ViewRect(), {215, 220, 150, 60});
  ExpectRect(entries[2]->ViewRect(), {375, 220, 80, 60});

  // An entry that goes away closes the gap; the others keep their order.
  entries[1]->GetGameObject().SetActive(false);
  ExpectRect(entries[2]->ViewRect(), {215, 220, 80, 60});
  ExpectRect(entries[1]->ViewRect(), {0, 0, 0, 0});
  entries[1]->GetGameObject().SetActive(true);

  // Alignment, and an entry's Transform on top of its slot (a pop-in animation).
  row->SetRowAlign(UIHorizontalLayout::Align::END);
  row->SetChildAlign(UIHorizontalLayout::Align::START);
  entries[0]->GetTransform().SetLocalPosition({0, -10, 0});
  ExpectRect(entries[0]->ViewRect(), {345, 190, 100, 60});
  ExpectRect(entries[2]->ViewRect(), {615, 200, 80, 60});
}

TEST(UILayout, PaintingGoesParentFirstWithGroupAlphaAndSkipsWhatIsNotShown) {
  Runtime runtime;
  GameObject* root = runtime.CreateObject("canvas");
  auto* canvas = root->AddComponent<UICanvas>();
  auto* back = root->AddComponent<UIImage>();
  back->SetColor(Color(0, 0, 1, 1));

  UIRect* panel = Element(runtime, root, "panel");
  panel->Stretch();
  panel->GetGameObject().AddComponent<UICanvasGroup>()->SetAlpha(0.5f);
  auto* panelImage = panel->GetGameObject().AddComponent<UIImage>();
  panelImage->SetColor(Color(1, 0, 0, 0.8f));
  UIRect* inner = Element(runtime, &panel->GetGameObject(), "inner");
  inner->GetGameObject().AddComponent<UICanvasGroup>()->SetAlpha(0.5f);
  inner->GetGameObject().AddComponent<UIImage>();
  UIRect* hidden = Element(runtime, &panel->GetGameObject(), "hidden");
  hidden->GetGameObject().AddComponent<UIImage>();
  hidden->GetGameObject().SetActive(false);
  // A nested canvas paints itself, as its own layer.
  GameObject* nested = runtime.CreateObject("nested", &panel->GetGameObject());
  nested->AddComponent<UICanvas>();
  nested->AddComponent<UIImage>();

  RecordingPainter painter({540, 960});
  canvas->Paint(painter);
  ASSERT_EQ(painter.calls.size(), 3u);
  EXPECT_EQ(painter.calls[0].color, Color(0, 0, 1, 1));
  ExpectRect(painter.calls[0].rect, {0, 0, 540, 960});
  EXPECT_NEAR(painter.calls[1].color.a, 0.4f, 1e-6f);
  EXPECT_NEAR(painter.calls[2].color.a, 0.25f, 1e-6f);
  ExpectRect(painter.calls[2].rect, {245, 455, 50, 50});

  // Outside painting the canvas lays out for the last painted size when there is no Input.
  ExpectRect(inner->ViewRect(), {245, 455, 50, 50});

  root->GetComponent<UICanvas>()->SetEnabled(false);
  painter.calls.clear();
  canvas->Paint(painter);
  EXPECT_TRUE(painter.calls.empty());
}

TEST(UICanvas, IsAPaintLayerOfTheRendererWhileActive) {
  Runtime runtime;
  GameObject* early = runtime.CreateObject("made before the renderer");
  auto* earlyCanvas = early->AddComponent<UICanvas>();
  RenderSystem render(runtime, RenderTarget::CreateNone(540, 960));
  GameObject* root = runtime.CreateObject("canvas");
  auto* canvas = root->AddComponent<UICanvas>();
  EXPECT_TRUE(render.HasPaintLayer(canvas));
  EXPECT_FALSE(render.HasPaintLayer(earlyCanvas));
  runtime.Frame(1.0 / 60.0);
  EXPECT_TRUE(render.HasPaintLayer(earlyCanvas));  // caught up at its first frame

  root->SetActive(false);
  EXPECT_FALSE(render.HasPaintLayer(canvas));
  root->SetActive(true);
  EXPECT_TRUE(render.HasPaintLayer(canvas));
  runtime.Destroy(root);
  runtime.Frame(1.0 / 60.0);
  EXPECT_FALSE(render.HasPaintLayer(canvas));  // never left behind to be painted after it is gone
  runtime.Destroy(early);
  runtime.Frame(1.0 / 60.0);
}

}  // namespace
}  // namespace engine
