// Tests of the menus in the play scene without a mouse, and of the settings switches under a finger.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "game/core/MyPrefs.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;

// Plays the menus of the loaded play scene through simulated keys and pointer moves. SetUp waits
// until the ready screen is on top; the tests then open screens by raising the menu stack's event,
// move the focus with Tab, press with Return and drag across a slider. After an input the harness
// is stepped so the scene can handle it before anything is checked. Results are read from the top
// menu state, the focused control, the slider's value and the stored music preference.
class PlaySceneMenus : public PlaySceneFixture {
 protected:
  PlaySceneMenus() : PlaySceneFixture("driftwink-menus-") {}

  void SetUp() override {
    PlaySceneFixture::SetUp();
    LoadPlaySceneAlone();
    ASSERT_TRUE(Until([this] { return Top() == GUIMenuState::READY_TO_START_GUI; }, 10.0));
  }

  // The screen list is indexed by the enum's numeric value, so its order has to match
  // GUIMenuState.
  GameObject* Screen(GUIMenuState state) const {
    return MenuStack()->menuScreenList[static_cast<std::size_t>(state)].Get();
  }
  void Open(GUIMenuState state) {
    MenuStack()->OnShowNewScreen.Raise(state);
    harness->Step(2);
  }
  engine::UIControl* Focused() const { return Runtime().FindObjectOfType<engine::UIEventSystem>()->Focused(); }

  // Tab round the screen once more than it has buttons: every name focused, and back to the first.
  void ExpectTabReachesEveryButton(GUIMenuState state) {
    SCOPED_TRACE(GameMenuGUIStackManagerScript::StateName(state));
    std::set<std::string> buttons;
    for (engine::UIButton* b : Screen(state)->GetComponentsInChildren<engine::UIButton>()) {
      buttons.insert(b->GetGameObject().Name());
    }
    ASSERT_FALSE(buttons.empty());
    std::set<std::string> reached;
    std::string first;
    // As many Tabs as there are names, so the sets can only be equal if no Tab lands on a name
    // twice. With three buttons, three Tabs must give three different names and the fourth must
    // return to the first.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      harness->Key("Tab");
      harness->Step(2);
      ASSERT_NE(Focused(), nullptr);
      reached.insert(Focused()->GetGameObject().Name());
      if (i == 0) first = Focused()->GetGameObject().Name();
    }
    EXPECT_EQ(reached, buttons);
    harness->Key("Tab");
    harness->Step(2);
    EXPECT_EQ(Focused()->GetGameObject().Name(), first);
  }
  // Tabs only while the wanted control lacks the focus, so a control that already has it is
  // pressed directly. The limit of 20 Tabs ends the search for a name that is not on the screen,
  // and the asserts then report it.
  void FocusAndPress(const std::string& name) {
    for (int i = 0; i < 20 && !(Focused() && Focused()->GetGameObject().Name() == name); ++i) {
      harness->Key("Tab");
      harness->Step(2);
    }
    ASSERT_NE(Focused(), nullptr);
    ASSERT_EQ(Focused()->GetGameObject().Name(), name);
    harness->Key("Return");
    harness->Step(2);
  }
  // fromX and toX are fractions of the rectangle's width, turned into fractions of the view for
  // the harness. With r.x = 100, r.w = 200 and a view 540 wide, 0.9 is pixel 280, sent as about
  // 0.52. Equal fractions make a click.
  void Drag(const engine::PixelRect& r, float fromX, float toX) {
    const engine::Vec2 view = harness->GetInput().ViewSize();
    const float y = (r.y + r.h * 0.5f) / view.y;
    harness->PointerDown({(r.x + r.w * fromX) / view.x, y});
    // Press, move and release fall in separate frames, so the slider sees a drag and not one
    // merged event.
    harness->Step(1);
    harness->PointerMove({(r.x + r.w * toX) / view.x, y});
    harness->Step(1);
    harness->PointerUp({(r.x + r.w * toX) / view.x, y});
    harness->Step(2);
  }
};

TEST_F(PlaySceneMenus, TheKeyboardReachesEveryButtonOfTheReadyAndPauseScreensAndPressesThem) {
  ExpectTabReachesEveryButton(GUIMenuState::READY_TO_START_GUI);
  FocusAndPress("SettingsButton");
  EXPECT_EQ(Top(), GUIMenuState::GAME_SETTINGS_GUI);
  FocusAndPress("BackButton");
  EXPECT_EQ(Top(), GUIMenuState::READY_TO_START_GUI);

  // The pause menu over the HUD: only its own buttons take the focus, not the HUD's below.
  Open(GUIMenuState::GAME_PLAY_GUI);
  Open(GUIMenuState::GAME_PAUSE_GUI);
  ExpectTabReachesEveryButton(GUIMenuState::GAME_PAUSE_GUI);
  FocusAndPress("ResumeButton");
  EXPECT_EQ(Top(), GUIMenuState::GAME_PLAY_GUI);
}

TEST_F(PlaySceneMenus, TheMusicSwitchDraggedPartWayTogglesAndSnapsAndAClickOrEnterTogglesBack) {
  // Set before the screen opens, so the switch starts at its "on" end.
  MyPrefs::SetGameMusicOn();
  Open(GUIMenuState::GAME_SETTINGS_GUI);
  auto* music = Screen(GUIMenuState::GAME_SETTINGS_GUI)->FindInDescendants("MusicSlider")->GetComponent<engine::UISlider>();
  // Drag() works from the view rectangle, which is of no use until layout has given it a width.
  ASSERT_TRUE(Until([&] { return music->GetComponent<engine::UIRect>()->ViewRect().w > 0.0f && music->IsInteractable(); }, 2.0));
  EXPECT_EQ(music->Value(), music->MaxValue());

  // From the "on" end, a third of the way back.
  Drag(music->GetComponent<engine::UIRect>()->ViewRect(), 0.9f, 0.6f);
  EXPECT_FALSE(MyPrefs::IsGameMusicOn());
  EXPECT_EQ(music->Value(), music->MinValue());

  // A click turns it on again.
  Drag(music->GetComponent<engine::UIRect>()->ViewRect(), 0.5f, 0.5f);
  EXPECT_TRUE(MyPrefs::IsGameMusicOn());
  EXPECT_EQ(music->Value(), music->MaxValue());

  FocusAndPress("MusicSlider");
  EXPECT_FALSE(MyPrefs::IsGameMusicOn());
  EXPECT_EQ(music->Value(), music->MinValue());
}

}  // namespace
}  // namespace game
