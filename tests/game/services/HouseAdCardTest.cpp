// HouseAdCard tests: the game's card finds every picture it names, shared or its own, and only the hero hops.
#include "game/services/HouseAdCard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"

namespace game {
namespace {

TEST(HouseAdCard, PicturesComeFromTheSharedArtWhenThereIsSomeElseFromTheCardsOwn) {
  engine::ScopedLogCapture log;
  engine::Runtime runtime;
  const engine::HouseAdContent content = HouseAdCard::Content();
  ASSERT_TRUE(content.pictures);
  EXPECT_FALSE(content.tips.empty());

  const std::vector<engine::HouseAdPicture> own = content.pictures(runtime);
  ASSERT_FALSE(own.empty());
  int hopping = 0;
  for (const engine::HouseAdPicture& picture : own) {
    EXPECT_NE(picture.sprite, nullptr) << picture.name;
    if (picture.hopHeight != 0.0f) {
      ++hopping;
      EXPECT_EQ(picture.name, "HouseAdHero");
    }
  }
  EXPECT_EQ(hopping, 1);
  EXPECT_EQ(log.Warnings(), 0) << "a picture named that the art library does not have";
  // The card's own library is made once and kept for the next card.
  EXPECT_EQ(content.pictures(runtime).front().sprite, own.front().sprite);

  ArtLibrary shared;
  runtime.SetService<ArtLibrary>(&shared);
  const std::vector<engine::HouseAdPicture> fromShared = content.pictures(runtime);
  runtime.SetService<ArtLibrary>(nullptr);
  ASSERT_EQ(fromShared.size(), own.size());
  EXPECT_EQ(fromShared.front().sprite, shared.Find(ArtLibrary::kTitleLogo));
  EXPECT_NE(fromShared.front().sprite, own.front().sprite);
}

}  // namespace
}  // namespace game
