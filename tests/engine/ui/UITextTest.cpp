// Tests of texts: UTF-8 kept or repaired, and the style handed to the painter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ui/RecordingPainter.h"

namespace engine {
namespace {

// Checks that UIText repairs malformed UTF-8 and that a canvas paints a text with its style and
// rectangle scaled to the view. The repair cases call the static RepairUtf8 with no runtime at
// all. The paint test builds a canvas with one text child and reads back the single call a
// RecordingPainter has stored.
TEST(UIText, WellFormedUtf8IsKeptAndBadBytesAreReplaced) {
  struct Case {
    std::string in, out;
  };
  // U+FFFD in UTF-8. The cases expect one of these for each rejected byte, not one per sequence,
  // so the three bytes of a surrogate half give three.
  const std::string bad = "\xEF\xBF\xBD";
  const std::vector<Case> cases = {
      {"\xE2\x80\x9C Fall, rise, fall again. \xE2\x80\x9D", "\xE2\x80\x9C Fall, rise, fall again. \xE2\x80\x9D"},
      {"caf\xC3\xA9 \xF0\x9F\x92\x8E", "caf\xC3\xA9 \xF0\x9F\x92\x8E"},
      {"a\x80z", "a" + bad + "z"},                   // stray continuation byte
      {"\xC0\xAF", bad + bad},                         // overlong slash
      {"\xED\xA0\x80", bad + bad + bad},               // surrogate half
      {"\xF4\x90\x80\x80", bad + bad + bad + bad},     // beyond U+10FFFF
      {"end \xE2\x80", "end " + bad + bad},            // cut short
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIText::RepairUtf8(c.in), c.out) << c.in;
  }
}

TEST(UIText, PaintsItsTextInItsRectWithTheSizeScaledToTheView) {
  Runtime runtime;
  GameObject* root = runtime.CreateObject("canvas");
  auto* canvas = root->AddComponent<UICanvas>();
  auto* rect = runtime.CreateObject("quote", root)->AddComponent<UIRect>();
  // The painter is 540 wide, half the reference width, so the margins of 100 become 50 and leave
  // 540 - 50 - 50 = 440. The height is (1920 - 1420) / 2 = 250.
  rect->Stretch(100, 0, 100, 1420);
  auto* text = rect->GetGameObject().AddComponent<UIText>();
  const std::string quote = "\xE2\x80\x9C Every fall is a new start. \xE2\x80\x9D";
  text->SetText(quote);
  text->SetFontSize(60);
  text->SetWrap(true);
  text->SetAlign(TextAlign::LEFT);
  text->SetColor(Color(1, 1, 0, 1));

  testing::RecordingPainter painter({540, 960});
  canvas->Paint(painter);
  ASSERT_EQ(painter.calls.size(), 1u);
  const testing::PaintCall& call = painter.calls[0];
  EXPECT_EQ(call.text, quote);
  EXPECT_FLOAT_EQ(call.style.sizePx, 30.0f);
  EXPECT_TRUE(call.style.wrap);
  EXPECT_EQ(call.style.align, TextAlign::LEFT);
  EXPECT_EQ(call.style.color, Color(1, 1, 0, 1));
  EXPECT_FLOAT_EQ(call.rect.x, 50.0f);
  EXPECT_FLOAT_EQ(call.rect.w, 440.0f);
  EXPECT_FLOAT_EQ(call.rect.h, 250.0f);

  text->SetText("");
  // The recorder keeps earlier calls, so without this the first paint would still be counted.
  painter.calls.clear();
  canvas->Paint(painter);
  EXPECT_TRUE(painter.calls.empty());
}

}  // namespace
}  // namespace engine
