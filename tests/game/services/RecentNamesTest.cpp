/*
 * Fills a fixed number of name slots past their end and checks that the oldest names give way.
 */
#include "game/services/RecentNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(RecentNamesTest, KeepsTheNewestInOrderAcrossTheWrap) {
  Vantile::RecentNames names(3, /*nameBytes=*/4);
  EXPECT_TRUE(names.All().empty());
  names.Add("a");
  names.Add("b");
  EXPECT_EQ(names.All(), (Names{"a", "b"}));
  // With three slots, "c" fills the last, the long name replaces "a" and "e" replaces "b". The
  // four reserved bytes do not cut a longer name.
  names.Add("c");
  names.Add("a name longer than its reserved room");
  names.Add("e");
  EXPECT_EQ(names.All(), (Names{"c", "a name longer than its reserved room", "e"}));
  EXPECT_EQ(names.size(), 3u);

  names.Clear();
  EXPECT_TRUE(names.All().empty());
  names.Add("f");
  EXPECT_EQ(names.All(), Names{"f"});

  Vantile::RecentNames none(0);
  none.Add("x");
  EXPECT_TRUE(none.All().empty());
}

}  // namespace
