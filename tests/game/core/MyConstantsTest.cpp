// Tests of the second-chance quotes: twelve, each wrapped in curly quotation marks, one author each.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/MyConstants.h"

namespace game {
namespace {

TEST(SecondChanceQuotes, TwelveWrappedQuotesWithAnAuthorEach) {
  const auto& quotes = MyConstants::SECOND_CHANCE_QUOTES();
  const auto& authors = MyConstants::SECOND_CHANCE_QUOTES_AUTHOR();
  ASSERT_EQ(quotes.size(), 12u);
  ASSERT_EQ(authors.size(), 12u);
  const std::string open = "\u201C ";
  const std::string close = " \u201D";
  for (std::size_t i = 0; i < quotes.size(); ++i) {
    const std::string& q = quotes[i];
    ASSERT_GT(q.size(), open.size() + close.size()) << i;
    EXPECT_EQ(q.substr(0, open.size()), open) << q;
    EXPECT_EQ(q.substr(q.size() - close.size()), close) << q;
    EXPECT_NE(q[open.size()], ' ') << q;  // wrapped once, not padded twice
    EXPECT_FALSE(authors[i].empty()) << i;
  }
  EXPECT_EQ(std::set<std::string>(quotes.begin(), quotes.end()).size(), 12u);
  EXPECT_EQ(&quotes, &MyConstants::SECOND_CHANCE_QUOTES());  // built once
}

}  // namespace
}  // namespace game
