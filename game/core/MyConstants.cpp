// MyConstants: the second-chance quotes and their authors.
#include "game/core/MyConstants.h"

#include <array>
#include <string_view>

namespace game {
namespace {

// Pairs each quote with its author in one constant table, from which two accessors each build a
// list of strings on first call. Both walk the table in the same order, so index i in one list
// matches index i in the other; a new row extends both.
struct Quote {
  std::string_view text;
  std::string_view author;
};

// Shown one at a time while the player decides whether to take another go.
constexpr std::array<Quote, 12> kQuotes{{
    {"A fall is only the first half of a bounce.", "Ilsa Marrow"},
    {"The second try knows everything the first one learned.", "Tobin Vale"},
    {"Nobody is counted out while they are still getting up.", "Rhea Castellan"},
    {"Start again; the road remembers your footsteps.", "Oren Pike"},
    {"Every ending you walk away from becomes a beginning.", "Mira Solenne"},
    {"The brave part is not the falling. It is climbing back in.", "Jonah Ferrel"},
    {"A spark that goes out can always be struck again.", "Calla Wren"},
    {"Luck hands you one chance; stubbornness takes the second.", "Dario Quell"},
    {"Mistakes are maps. Take another look and go.", "Selma Ardent"},
    {"The sky does not mind how many times you reach for it.", "Piet Lowry"},
    {"What stops you once only shows you the way around it.", "Anouk Tessaly"},
    {"One more breath, one more try, one more story worth telling.", "Bram Ellery"},
}};

}  // namespace

// The static local is filled once, even if threads race to the first call, and later calls return
// the same vector, so callers may keep the reference while the program runs.
const std::vector<std::string>& MyConstants::SECOND_CHANCE_QUOTES() {
  static const std::vector<std::string> quotes = [] {
    std::vector<std::string> out;
    // The text becomes a std::string first because a literal and a string_view cannot be joined
    // with +.
    for (const Quote& q : kQuotes) out.push_back("\u201C " + std::string(q.text) + " \u201D");
    return out;
  }();
  return quotes;
}

const std::vector<std::string>& MyConstants::SECOND_CHANCE_QUOTES_AUTHOR() {
  static const std::vector<std::string> authors = [] {
    std::vector<std::string> out;
    // emplace_back builds the string in place; push_back would not compile, as string_view
    // converts to string only explicitly.
    for (const Quote& q : kQuotes) out.emplace_back(q.author);
    return out;
  }();
  return authors;
}

}  // namespace game
