// GameServiceViews: the two overlays laid out on the reference canvas: panel, rows, close button.
#include "engine/platform/GameServiceViews.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace engine {
namespace {

// The panel on the 1080 x 1920 reference, and the rows inside it.
constexpr Vec2 kPanelSize{1000.0f, 1760.0f};
// Heights run down from the panel's top edge. Two boards end at 190 + 2 x 700 = 1590 and eleven
// achievement rows at 190 + 11 x 125 = 1565. The close button's top lies at 1744 - 86 - 56 = 1602,
// so larger values here would run into it.
constexpr float kContentTop = 190.0f;
constexpr float kBoardHeight = 700.0f;
constexpr float kRunRowHeight = 54.0f;
constexpr int kAchievementRows = 11;
constexpr float kAchievementRowHeight = 125.0f;
constexpr float kColumnWidth = 470.0f;

// The pivot is the middle, so `position` places the element's centre relative to the anchor; a
// caller that knows the top edge adds half the height.
GameObject* Element(Runtime& runtime, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size,
                    Vec2 position) {
  GameObject* object = runtime.CreateObject(name, parent);
  object->AddComponent<UIRect>()->Pin(anchor, size, position, {0.5f, 0.5f});
  return object;
}

// Raycasts are off, so a decorative tile cannot take a press meant for the button or the backdrop.
UIImage* Tile(Runtime& runtime, const std::string& name, GameObject* parent, Color color, float radius, Vec2 anchor,
              Vec2 size, Vec2 position) {
  auto* image = Element(runtime, name, parent, anchor, size, position)->AddComponent<UIImage>();
  image->SetColor(color);
  image->SetCornerRadius(radius);
  image->SetRaycastTarget(false);
  return image;
}

// Text wraps inside `box` by default; callers that size a single line with FittingSize turn
// wrapping off on the returned label.
UIText* Label(Runtime& runtime, const std::string& name, GameObject* parent, const std::string& text, float size,
              Color color, Vec2 anchor, Vec2 box, Vec2 position, TextAlign align = TextAlign::CENTER,
              bool bold = false) {
  auto* label = Element(runtime, name, parent, anchor, box, position)->AddComponent<UIText>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlign(align);
  label->SetBold(bold);
  label->SetWrap(true);
  label->SetRaycastTarget(false);
  return label;
}

// The canvas, its backdrop (which takes every press), the panel and its title and close
// button; answers the panel.
GameObject* Frame(Runtime& rt, const char* rootName, const std::string& title, const GameServiceContent& c,
                  int sortOrder, std::function<void()> close) {
  GameObject* root = rt.CreateObject(rootName);
  root->AddComponent<UIRect>()->Stretch();
  root->AddComponent<UICanvas>()->SetSortOrder(sortOrder);
  root->AddComponent<UIRaycaster>();
  root->AddComponent<UIImage>()->SetColor(c.shade);
  rt.Scenes().DontDestroyOnLoad(root);

  Tile(rt, "GameServicePanelEdge", root, c.panelEdge, 64.0f, {0.5f, 0.5f}, kPanelSize, {});
  GameObject* panel = rt.CreateObject("GameServicePanel", root);
  // The panel is 16 units smaller than the edge tile behind it, which leaves a rim of 8 on each
  // side. The corner radii differ by the same 8 (64 and 56), so the rim stays even round the
  // corners.
  panel->AddComponent<UIRect>()->Pin({0.5f, 0.5f}, {kPanelSize.x - 16.0f, kPanelSize.y - 16.0f}, {}, {0.5f, 0.5f});
  auto* panelImage = panel->AddComponent<UIImage>();
  panelImage->SetColor(c.panel);
  panelImage->SetCornerRadius(56.0f);
  panelImage->SetRaycastTarget(false);

  Label(rt, "GameServiceTitle", panel, title, 68.0f, c.text, {0.5f, 0.0f}, {900.0f, 110.0f}, {0.0f, 85.0f},
        TextAlign::CENTER, true);

  GameObject* button = Element(rt, GameServiceViews::kCloseButtonName, panel, {0.5f, 1.0f}, {380.0f, 112.0f},
                               {0.0f, -86.0f});
  // Unlike the images made by Tile, this one stays a raycast target, since the button needs
  // something to be pressed on.
  auto* buttonImage = button->AddComponent<UIImage>();
  buttonImage->SetColor(c.button);
  buttonImage->SetCornerRadius(56.0f);
  auto* clicks = button->AddComponent<UIButton>();
  clicks->OnClick().Add(button, [close = std::move(close)] {
    // Calling an empty std::function throws, so without a handler the button does nothing. The
    // overlay does not remove itself here; that is left to `close`.
    if (close) close();
  }, clicks);
  Label(rt, "GameServiceCloseLabel", button, c.closeLabel, 48.0f, c.text, {0.5f, 0.5f}, {360.0f, 100.0f}, {});

  // Clicks need an event system; one is added only when the runtime has none, so a scene's own is
  // not doubled.
  if (!rt.FindObjectOfType<UIEventSystem>()) rt.CreateObject("GameServiceEventSystem", root)->AddComponent<UIEventSystem>();
  return panel;
}

// The largest size up to `size` (and no smaller than `floor`) at which one line of `text` fits
// `width`: a long title shrinks a little instead of wrapping over the line below it. Glyphs of
// the UI's sans-serif average about 0.58 of the size, bold ones a little more.
float FittingSize(const std::string& text, float width, float size, float floor, bool bold) {
  std::size_t glyphs = 0;
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts as one glyph.
  for (unsigned char c : text) glyphs += (c & 0xC0) != 0x80;
  const float perGlyph = bold ? 0.66f : 0.55f;
  if (glyphs == 0) return size;
  // The floor is applied last and wins, so very long text can still overrun `width`. For a bold
  // title 440 wide between 24 and 32, 20 glyphs keep 32, 25 give 440 / (0.66 x 25) = 26.7, and
  // from 28 on the size stays at 24.
  return std::max(floor, std::min(size, width / (perGlyph * static_cast<float>(glyphs))));
}

}  // namespace

std::string GameServiceViews::Number(std::int64_t value) {
  // The magnitude in unsigned arithmetic: the lowest value has no positive counterpart.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 gets one with 6 left
    // and one with 3 left. The i > 0 test keeps 123456 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string GameServiceViews::Date(std::int64_t unixSeconds) {
  const std::time_t when = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // localtime_r fills the caller's own struct, where localtime would use a buffer shared by the
  // whole process.
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d %b %Y", &local);
  return text;
}

std::string GameServiceViews::Duration(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // 3725 seconds give h = 1, m = 62 % 60 = 2 and s = 5, printed as 1:02:05. Minutes are padded
  // only when hours stand before them, so 125 seconds read 2:05.
  const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  auto two = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s) : std::to_string(m) + ":" + two(s);
}

GameObject* GameServiceViews::BuildLeaderboards(Runtime& rt, const GameServiceContent& c,
                                                const std::vector<LeaderboardView>& boards, int sortOrder,
                                                std::function<void()> close) {
  GameObject* panel = Frame(rt, kLeaderboardsName, c.leaderboardsTitle, c, sortOrder, std::move(close));
  GameObject* root = panel->Parent();
  // The panel has room for two boards; further ones are left out without notice.
  for (std::size_t b = 0; b < boards.size() && b < 2; ++b) {
    const LeaderboardView& view = boards[b];
    const float top = kContentTop + static_cast<float>(b) * kBoardHeight;
    // The section is placed by its centre: the first board starts at 190 and is centred at 190 +
    // 330 = 520, the second at 890 + 330 = 1220.
    GameObject* section = Element(rt, view.board.id, panel, {0.5f, 0.0f}, {kPanelSize.x - 80.0f, kBoardHeight - 40.0f},
                                  {0.0f, top + (kBoardHeight - 40.0f) * 0.5f});
    Label(rt, "BoardTitle", section, view.board.title, 50.0f, c.text, {0.5f, 0.0f}, {880.0f, 70.0f}, {0.0f, 35.0f},
          TextAlign::LEFT, true);
    Label(rt, "BoardValueLabel", section, view.board.valueLabel, 32.0f, c.muted, {0.5f, 0.0f}, {880.0f, 50.0f},
          {0.0f, 95.0f}, TextAlign::LEFT);
    if (view.runs.empty()) {
      Label(rt, "BoardEmpty", section, c.noRunsText, 38.0f, c.muted, {0.5f, 0.0f}, {880.0f, 70.0f}, {0.0f, 180.0f});
      continue;
    }
    for (std::size_t i = 0; i < view.runs.size() && i < 10; ++i) {
      const LeaderboardView::Run& run = view.runs[i];
      // Nothing is sorted here: the first run is marked as best because the caller passes the runs
      // best first.
      const bool best = i == 0;
      const float y = 160.0f + static_cast<float>(i) * kRunRowHeight;
      // The best row is named after its board so it can be told apart from the other board's; the
      // rest are Run2 to Run10 under their own section.
      GameObject* row = Element(rt, best ? view.board.id + kBestSuffix : "Run" + std::to_string(i + 1), section,
                                {0.5f, 0.0f}, {900.0f, kRunRowHeight - 6.0f}, {0.0f, y});
      if (best) Tile(rt, "BestMark", row, c.panelEdge, 24.0f, {0.5f, 0.5f}, {900.0f, kRunRowHeight - 6.0f}, {});
      const Color color = best ? c.accent : c.text;
      const float size = best ? 38.0f : 34.0f;
      std::string lead = std::to_string(i + 1) + ".  " + GameServiceViews::Number(run.value);
      if (best) lead += "  " + c.bestLabel;
      // The three labels share the 900-wide row side by side: value from 15 to 375, details from
      // 390 to 670, date from 670 to 890. Widening one means moving its neighbours.
      Label(rt, "RunValue", row, lead, size, color, {0.0f, 0.5f}, {360.0f, 54.0f}, {195.0f, 0.0f}, TextAlign::LEFT, best);
      std::string details;
      // Only a negative count means unknown and is left out; zero is shown, with the plural label.
      if (run.diamonds >= 0) details = std::to_string(run.diamonds) + " " + (run.diamonds == 1 ? c.diamondLabel : c.diamondsLabel);
      // The separator appears only after a diamond count, so a run with just a time does not begin
      // with a dot.
      if (run.seconds >= 0) details += (details.empty() ? "" : " \u00B7 ") + Duration(run.seconds);
      Label(rt, "RunDetails", row, details, FittingSize(details, 280.0f, 30.0f, 24.0f, false), best ? c.accent : c.muted,
            {0.5f, 0.5f}, {280.0f, 54.0f}, {80.0f, 0.0f}, TextAlign::LEFT)
        ->SetWrap(false);
      Label(rt, "RunDate", row, Date(run.unixSeconds), 30.0f, best ? c.accent : c.muted, {1.0f, 0.5f},
            {220.0f, 54.0f}, {-120.0f, 0.0f}, TextAlign::RIGHT);
    }
  }
  return root;
}

GameObject* GameServiceViews::BuildAchievements(Runtime& rt, const GameServiceContent& c,
                                                const std::vector<AchievementView>& achievements, int sortOrder,
                                                std::function<void()> close) {
  GameObject* panel = Frame(rt, kAchievementsName, c.achievementsTitle, c, sortOrder, std::move(close));
  GameObject* root = panel->Parent();
  for (std::size_t i = 0; i < achievements.size(); ++i) {
    const AchievementView& view = achievements[i];
    const bool unlocked = view.unlockedUnixSeconds.has_value();
    const int column = static_cast<int>(i) / kAchievementRows;
    const int line = static_cast<int>(i) % kAchievementRows;
    if (column > 1) break;
    const Vec2 at{(column == 0 ? -1.0f : 1.0f) * (kColumnWidth * 0.5f + 6.0f),
                  kContentTop + (static_cast<float>(line) + 0.5f) * kAchievementRowHeight};
    // The tile doubles as the row object, so the labels below are its children and are placed from
    // its top left corner.
    UIImage* tile = Tile(rt, kAchievementPrefix + view.achievement.id, panel, unlocked ? c.panelEdge : c.shade, 22.0f,
                         {0.5f, 0.0f}, {kColumnWidth, kAchievementRowHeight - 10.0f}, at);
    GameObject* row = &tile->GetGameObject();
    const float textWidth = kColumnWidth - 30.0f;
    Label(rt, "AchievementTitle", row, view.achievement.title,
          FittingSize(view.achievement.title, textWidth, 32.0f, 24.0f, true), unlocked ? c.text : c.muted,
          {0.0f, 0.0f}, {textWidth, 40.0f}, {kColumnWidth * 0.5f, 26.0f}, TextAlign::LEFT, true)
        ->SetWrap(false);
    Label(rt, "AchievementDescription", row, view.achievement.description,
          FittingSize(view.achievement.description, textWidth, 25.0f, 20.0f, false), c.muted, {0.0f, 0.0f},
          {textWidth, 34.0f}, {kColumnWidth * 0.5f, 60.0f}, TextAlign::LEFT)
        ->SetWrap(false);
    // The optional is read only when `unlocked` is true; a locked achievement has no date to
    // format.
    const std::string status = unlocked ? c.unlockedLead + Date(*view.unlockedUnixSeconds) : c.lockedLabel;
    Label(rt, "AchievementStatus", row, status, 24.0f, unlocked ? c.accent : c.muted, {0.0f, 0.0f},
          {kColumnWidth - 30.0f, 32.0f}, {kColumnWidth * 0.5f, 94.0f}, TextAlign::LEFT);
  }
  return root;
}

}  // namespace engine
