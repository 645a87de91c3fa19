// Every icon a screen can ask for, and every country's flag, is painted on the sheet, each with
// its own picture: a name the sheet does not know is drawn as a plain rectangle.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/gl/UIAtlas.h"
#include "scene/FlagColors.h"
#include "scene/UIKit.h"

TEST(IconSheet, EveryIconKindNamesItsOwnPaintedIcon) {
  std::set<int> seen;
  for (int k = 0; k <= int(ui::IconKind::Ball); ++k) {
    const char* name = ui::IconSprite(ui::IconKind(k));
    UIAtlas::Icon icon;
    ASSERT_TRUE(UIAtlas::FindIcon(name, icon)) << "icon kind " << k << " (" << name << ")";
    EXPECT_TRUE(seen.insert(int(icon)).second) << name << " shares its picture";
  }
  for (const FlagColors& flag : kFlags) {
    UIAtlas::Icon icon;
    ASSERT_TRUE(UIAtlas::FindIcon(std::string("flag_") + flag.name, icon)) << flag.name;
    EXPECT_TRUE(seen.insert(int(icon)).second) << flag.name << " shares its picture";
  }
  UIAtlas::Icon icon;
  EXPECT_FALSE(UIAtlas::FindIcon("", icon));
  EXPECT_FALSE(UIAtlas::FindIcon("gears", icon));
  EXPECT_FALSE(UIAtlas::FindIcon("flag_", icon));
  EXPECT_FALSE(UIAtlas::FindIcon("flag_atlantis", icon));
}
