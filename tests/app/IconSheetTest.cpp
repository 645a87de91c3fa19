// Every icon a screen can ask for is painted on the sheet, each with its own picture: a name the
// sheet does not know is drawn as a plain rectangle.
#include <gtest/gtest.h>

#include <set>

#include "app/gl/UIAtlas.h"
#include "scene/UIKit.h"

TEST(IconSheet, EveryIconKindNamesItsOwnPaintedIcon) {
  std::set<int> seen;
  for (int k = 0; k <= int(ui::IconKind::Check); ++k) {
    const char* name = ui::IconSprite(ui::IconKind(k));
    UIAtlas::Icon icon;
    ASSERT_TRUE(UIAtlas::FindIcon(name, icon)) << "icon kind " << k << " (" << name << ")";
    EXPECT_TRUE(seen.insert(int(icon)).second) << name << " shares its picture";
  }
  UIAtlas::Icon icon;
  EXPECT_FALSE(UIAtlas::FindIcon("", icon));
  EXPECT_FALSE(UIAtlas::FindIcon("gears", icon));
}
