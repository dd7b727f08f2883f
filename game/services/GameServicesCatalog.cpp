// GameServicesCatalog: titles and one-line descriptions of the boards and achievements, in the house palette.
#include "game/services/GameServicesCatalog.h"

#include "game/core/MyConstants.h"

namespace game {

// Fills one GameServiceContent with what the game service's views show: the boards, the
// achievements, the labels and the colours. The rows are tied to the rest of the game by the
// identifiers from MyConstants, while titles and descriptions are plain text. Each call builds a
// new object and returns it by value, so a caller may change its own without touching another's.
engine::GameServiceContent GameServicesCatalog::Content() {
  using C = MyConstants;
  using engine::Color;
  engine::GameServiceContent content;
  // Each row is identifier, title, description. The identifier has to be the one a score is
  // submitted under.
  content.boards = {
      {C::PLAYED_TIME_SCORE_LEADERBOARD_ID, "Time score", "Your best time scores"},
      {C::DIAMONDS_COLLECTED_LEADERBOARD_ID, "Diamonds collected", "Your most diamonds in one run"},
  };
  // The numbers in the descriptions are only words: nothing here counts or checks them. If the
  // game came to grant "Enough but Not Enough" at 60 diamonds, the 50 in its text would have to be
  // changed by hand.
  content.achievements = {
      {C::ACHIEVEMENT_FIRST_DIAMOND, "First Diamond", "Catch your very first diamond"},
      {C::ACHIEVEMENT_A_10_BEFORE_A_TON, "A 10 Before a Ton", "Catch 10 diamonds in all"},
      {C::ACHIEVEMENT_YOU_ARE_TWENTIFIED, "You Are Twentified", "Catch 25 diamonds in all"},
      {C::ACHIEVEMENT_ENOUGH_BUT_NOT_ENOUGH, "Enough but Not Enough", "Catch 50 diamonds in all"},
      {C::ACHIEVEMENT_I_WEIGH_A_TON_NOW, "I Weigh a Ton Now", "Catch 100 diamonds in all"},
      {C::ACHIEVEMENT_EASY_DIAMONDS, "Easy Diamonds", "Catch 250 diamonds in all"},
      {C::ACHIEVEMENT_OPPA_DIAMOND_STYLE, "Oppa Diamond Style", "Catch 500 diamonds in all"},
      {C::ACHIEVEMENT_A_STAR_OF_DIAMONDS, "A Star of Diamonds", "Catch 1,000 diamonds in all"},
      {C::ACHIEVEMENT_EAT_DIAMOND_BREATHE_DIAMOND, "Eat Diamond, Breathe Diamond", "Catch 10,000 diamonds in all"},
      {C::ACHIEVEMENT_MY_FIRST_BEST, "My First Best", "Set your first personal best"},
      {C::ACHIEVEMENT_LOVE_BEATING_MY_RECORDS, "Love Beating My Records", "Set a personal best twice"},
      {C::ACHIEVEMENT_THRICE_AND_MORE, "Thrice and More", "Set a personal best three times"},
      {C::ACHIEVEMENT_KING_OF_CONSISTENCY, "King of Consistency", "Set a personal best ten times"},
      {C::ACHIEVEMENT_I_HATE_ENEMIES, "I Hate Enemies", "Tap a spiky enemy until it bursts"},
      {C::ACHIEVEMENT_LOVE_FOR_ATTRACTION, "Love for Attraction", "Catch your first magnet"},
      {C::ACHIEVEMENT_DEAR_TIME_PLEASE_FAST_FORWARD, "Dear Time, Fast Forward", "Catch your first star"},
      {C::ACHIEVEMENT_I_AM_SHIELDED, "I Am Shielded", "Catch your first shield"},
      {C::ACHIEVEMENT_INK_TANK, "Ink Tank", "Catch your first ink refill"},
      {C::ACHIEVEMENT_SHIELDED_ME, "Shielded Me", "Let a shield save you from a spike"},
      {C::ACHIEVEMENT_HALF_AN_HOUR_FUN, "Half an Hour Fun", "Play one run for half an hour"},
      {C::ACHIEVEMENT_ONE_HOUR_AND_STILL_RUNNING, "One Hour and Still Running", "Play one run for an hour"},
      {C::ACHIEVEMENT_LORD_OF_DRIFTWINK, "Lord of Driftwink", "Unlock every other achievement"},
  };
  content.leaderboardsTitle = "Leaderboards";
  content.achievementsTitle = "Achievements";
  content.closeLabel = "Close";
  content.bestLabel = "best";
  content.lockedLabel = "Locked";
  // The space at the end belongs to the text and keeps whatever is joined after it apart.
  content.unlockedLead = "Unlocked ";
  content.noRunsText = "No runs yet: play one!";
  // Singular and plural are separate words, so that a count of 1 can read differently from a count
  // of 2.
  content.diamondLabel = "diamond";
  content.diamondsLabel = "diamonds";

  // The only colour given a second argument, 0.92; the others take the default of Color::Hex.
  content.shade = Color::Hex(0x05070F, 0.92f);
  content.panel = Color::Hex(0x151B33);
  content.panelEdge = Color::Hex(0x3A4A8C);
  content.text = Color::Hex(0xF2F4FF);
  content.muted = Color::Hex(0x9AA6C8);
  content.accent = Color::Hex(0xFFC83D);
  content.button = Color::Hex(0x2A3566);
  return content;
}

}  // namespace game
