// Power-up gauge: counts per kind, entries appearing, refilling, running out and being reset.
#include "game/core/MyUtils.h"
#include "game/ui/PowerUpGaugeManagerScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MySingleton.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/PowerUpGaugeItemScript.h"
#include "game/ui/screens/PowerUpGaugeTemplates.h"

namespace game {
namespace {

using Type = PowerUpGaugeManagerScript::POWERUP_TYPE;
using Info = PowerUpGaugeManagerScript::PowerUpInfo;
using State = PowerUpGaugeItemScript::STATE;

// Builds the power-up descriptions that the tests feed to the gauge. Catches and uses go in
// through the gauge manager's events; the manager keeps a count per kind and creates entries as
// children of the adapter object, where the tests find them. Time passes only through Run() or
// runtime frames, so a check made right after an event shows what happens at once, and one made
// after Run() shows what the entries' animations and timers did. The last test sends the same
// traffic through the GUI manager.
Info Kind(Type type, bool countable) {
  Info info;
  info.type = type;
  info.countable = countable;
  return info;
}
// Only the shield is counted in units. The other kinds are not countable, so catching one again
// does not stack.
const Info kShield = Kind(Type::SHIELD, true);
const Info kMagnet = Kind(Type::MAGNET, false);
const Info kStar = Kind(Type::TIME_MULTIPLIER, false);
const Info kInk = Kind(Type::INK_REFILL, false);

class Gauge : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    runtime = std::make_unique<engine::Runtime>();
    engine::GameObject* object = runtime->CreateObject("PowerUpGauge");
    adapter = runtime->CreateObject("Adapter", object);
    gauge = object->AddComponent<PowerUpGaugeManagerScript>();
    gauge->powerUpGaugeListViewAdapter = adapter;
    gauge->powerUpGaugeItem = MakePowerUpGaugeItemTemplate();
    // Draws a single 50 ms frame, as any length up to 0.05 s does, so the gauge has run once
    // before a test raises events.
    Run(0.02f);
  }
  void TearDown() override {
    // The runtime goes first, so its objects are destroyed before the singletons are reset.
    runtime.reset();
    MySingletonParent::ResetForTests();
  }

  // Frames of 50 ms until `seconds` of game time have passed.
  void Run(float seconds) {
    // The small margin absorbs rounding in the float sum: ten steps of 0.05 may land just under
    // 0.5 and would otherwise cost an eleventh frame.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) runtime->Frame(0.05);
  }
  // Reads the adapter's children anew on each call, in child order. An entry still playing its
  // destroy animation is included, so the size is not the number of active kinds.
  std::vector<PowerUpGaugeItemScript*> Entries() const {
    std::vector<PowerUpGaugeItemScript*> out;
    for (engine::GameObject* child : adapter->Children()) {
      if (auto* item = child->GetComponent<PowerUpGaugeItemScript>()) out.push_back(item);
    }
    return out;
  }
  void Catch(const Info& info) { gauge->OnCaughtAPowerUp.Raise(info); }
  void Use(Type type) { gauge->OnUsedUpAPowerUp.Raise(type); }

  std::unique_ptr<engine::Runtime> runtime;
  engine::GameObject* adapter = nullptr;
  PowerUpGaugeManagerScript* gauge = nullptr;
};

TEST_F(Gauge, TwoShieldsShowTheirCountThenLoseItThenTheEntryGoes) {
  Catch(kShield);
  Run(0.5f);
  ASSERT_EQ(Entries().size(), 1u);
  PowerUpGaugeItemScript* entry = Entries().front();
  // A single unit shows no number; the count text appears from two units on.
  EXPECT_FALSE(entry->countText->GetGameObject().ActiveSelf());
  EXPECT_TRUE(entry->animator->IsInState("live")) << "spawn ends in live";

  Catch(kShield);
  Run(0.5f);
  ASSERT_EQ(Entries().size(), 1u) << "a second unit joins the same entry";
  EXPECT_EQ(entry->count, 2.0f);
  EXPECT_TRUE(entry->countText->GetGameObject().ActiveSelf());
  EXPECT_EQ(entry->countText->Text(), "2");
  EXPECT_TRUE(entry->animator->IsInState("live")) << "add ends in live";

  int shieldNotices = 0;
  gauge->OnUsedAShieldPowerUp.Add(this, [&] { ++shieldNotices; });
  Use(Type::SHIELD);
  Run(0.5f);
  EXPECT_EQ(entry->count, 1.0f);
  EXPECT_FALSE(entry->countText->GetGameObject().ActiveSelf());
  EXPECT_TRUE(gauge->IsActive(Type::SHIELD));

  Use(Type::SHIELD);
  // Checked before any frame runs: the manager's count drops with the event, while the entry stays
  // on screen until its destroy animation has ended.
  EXPECT_FALSE(gauge->IsActive(Type::SHIELD)) << "the last unit is spent at once";
  Run(0.1f);
  EXPECT_EQ(entry->CurrentState(), State::DESTROYED);
  Run(0.5f);
  EXPECT_TRUE(Entries().empty()) << "removed at the end of its destroy animation";

  Use(Type::SHIELD);  // nothing left: only the notice
  // The count stops at 0 and does not go negative, but the notice is still raised, which makes
  // three for three uses.
  EXPECT_EQ(gauge->PowerUpMap()->at(Type::SHIELD), 0);
  EXPECT_EQ(shieldNotices, 3);
}

TEST_F(Gauge, ResetRemovesEveryEntryAtOnce) {
  for (const Info& info : {kShield, kShield, kMagnet, kStar, kInk}) Catch(info);
  Run(0.1f);
  // Five catches give four entries, because the two shields share one.
  ASSERT_EQ(Entries().size(), 4u);

  gauge->Reset();
  for (Type type : MyUtils::GetValues<Type>()) EXPECT_FALSE(gauge->IsActive(type));
  runtime->Frame(0.05);
  // One frame is enough here, unlike a used-up entry, which first plays its destroy animation.
  EXPECT_TRUE(Entries().empty());

  Catch(kMagnet);  // the gauge still works after a reset
  // No frame has run since the catch, so the entry is created within the event itself.
  EXPECT_EQ(Entries().size(), 1u);
  EXPECT_TRUE(gauge->IsActive(Type::MAGNET));
}

TEST_F(Gauge, ACatchDuringTheDestroyAnimationMakesASecondEntry) {
  Catch(kStar);
  // Stops 50 ms after the ten seconds of the timer: the entry has run out but is still in its
  // destroy animation.
  Run(10.05f);
  ASSERT_EQ(Entries().size(), 1u);
  PowerUpGaugeItemScript* old = Entries().front();
  ASSERT_EQ(old->CurrentState(), State::DESTROYED);
  EXPECT_FALSE(gauge->IsActive(Type::TIME_MULTIPLIER));

  Catch(kStar);
  ASSERT_EQ(Entries().size(), 2u);
  Run(0.5f);
  ASSERT_EQ(Entries().size(), 1u);
  // Compares addresses only, since the old entry is gone by now. Both existed at the same time a
  // moment ago, so the two addresses cannot be equal.
  EXPECT_NE(Entries().front(), old);
  EXPECT_EQ(Entries().front()->CurrentState(), State::LIVE);
  EXPECT_TRUE(gauge->IsActive(Type::TIME_MULTIPLIER));
}

TEST_F(Gauge, ASecondMagnetRefillsTheBarSoItLastsTenSecondsFromTheLatestCatch) {
  Catch(kMagnet);
  Run(6.0f);
  PowerUpGaugeItemScript* entry = Entries().front();
  // Six of ten seconds are used, which leaves 1 - 6/10 = 0.4 of the bar.
  EXPECT_NEAR(entry->fillBar->FillAmount(), 0.4f, 0.01f);
  Catch(kMagnet);
  EXPECT_EQ(entry->fillBar->FillAmount(), 1.0f);
  ASSERT_EQ(Entries().size(), 1u);
  // The refill at 6 s moves the end from 10 s to 16 s; the two checks lie on either side of it, at
  // 15.8 s and 16.1 s.
  Run(9.8f);
  EXPECT_TRUE(gauge->IsActive(Type::MAGNET)) << "at 15.8 s";
  Run(0.3f);
  EXPECT_FALSE(gauge->IsActive(Type::MAGNET)) << "at 16.1 s";
}

TEST_F(Gauge, EachKindsRingHasItsTokensColourAndTheIconIsUntinted) {
  const struct {
    Info info;
    engine::Color tint;
  } cases[] = {{kShield, ArtLibrary::kShieldTokenColor},
               {kMagnet, ArtLibrary::kMagnetTokenColor},
               {kStar, ArtLibrary::kStarTokenColor},
               {kInk, ArtLibrary::kInkTokenColor}};
  for (const auto& c : cases) Catch(c.info);
  const std::vector<PowerUpGaugeItemScript*> entries = Entries();
  ASSERT_EQ(entries.size(), 4u);
  // Pairs entries with cases by index, which relies on the adapter keeping its children in the
  // order of the catches.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const engine::Color ring = entries[i]->fillBar->GetColor();
    EXPECT_EQ(ring.r, cases[i].tint.r);
    EXPECT_EQ(ring.g, cases[i].tint.g);
    EXPECT_EQ(ring.b, cases[i].tint.b);
    const engine::Color icon = entries[i]->powerUpGUIImage->GetColor();
    // White leaves the icon's own colours as they are; only the ring carries the tint.
    EXPECT_EQ(icon.r, 1.0f);
    EXPECT_EQ(icon.g, 1.0f);
    EXPECT_EQ(icon.b, 1.0f);
  }
}

TEST_F(Gauge, TheGuiManagerRelaysCatchesUsesAndStatusAndResetsOnARestart) {
  auto* gui = runtime->CreateObject("GuiManager")->AddComponent<GuiManagerScript>();
  gui->powerUpGaugeManager = &gauge->GetGameObject();
  runtime->Frame(0.05);
  gui->StartedPlaying();  // the relays listen while a run is played
  ASSERT_TRUE(gui->OnCaughtAPowerUp.HasHandlers());
  ASSERT_TRUE(gui->OnRequestPowerUpStatus.HasHandlers());

  gui->OnCaughtAPowerUp.Raise(kShield);
  gui->OnCaughtAPowerUp.Raise(kInk);
  EXPECT_TRUE(gui->OnRequestPowerUpStatus.Raise(Type::SHIELD));
  EXPECT_FALSE(gui->OnRequestPowerUpStatus.Raise(Type::MAGNET));
  gui->OnUsedUpAPowerUp.Raise(Type::SHIELD);
  EXPECT_FALSE(gui->OnRequestPowerUpStatus.Raise(Type::SHIELD));
  EXPECT_TRUE(gui->OnRequestPowerUpStatus.Raise(Type::INK_REFILL));

  // The restart empties the gauge but leaves the status query connected, so it goes on answering,
  // now with false.
  gui->ChangeState(GuiManagerScript::STATE::RESTARTED);
  EXPECT_FALSE(gui->OnRequestPowerUpStatus.Raise(Type::INK_REFILL));
  runtime->Frame(0.05);
  EXPECT_TRUE(Entries().empty());

  ASSERT_TRUE(gui->OnRequestPowerUpStatus.HasHandlers());
  // Clears the manager's reference to the gauge object; this is not the gauge's own Reset().
  gui->powerUpGaugeManager.Reset();  // without a gauge nothing is active
  EXPECT_FALSE(gui->OnRequestPowerUpStatus.Raise(Type::INK_REFILL));
}

}  // namespace
}  // namespace game
