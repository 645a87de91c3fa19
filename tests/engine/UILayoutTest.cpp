// Canvas scaling and anchored layout: where elements land in pixels on portrait and landscape
// screens, and how moves through the Transform and the anchors agree.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace {

// Lays out small trees of UI elements on screens of several sizes and compares the result with
// rectangles worked out by hand. The fixture owns a world with one canvas; tests add image
// elements under it, set anchors and sizes, then run a layout pass before reading anything back.
// Two spaces are checked: local rectangles in reference units, measured from the pivot, and UI
// rectangles in screen pixels, counted from the bottom left with y up. The later tests use the
// same pass to check image fill, group alpha and world-space canvases.
constexpr float Eps = 1e-3f;

// Takes the lower-left corner and the size, not two corners. The checks are non-fatal, so one bad
// rectangle reports each wrong component, though gtest names the line in here and not the
// caller's.
void ExpectRect(const Rect& r, Vec2 min, Vec2 size) {
  EXPECT_NEAR(r.min.x, min.x, Eps);
  EXPECT_NEAR(r.min.y, min.y, Eps);
  EXPECT_NEAR(r.size.x, size.x, Eps);
  EXPECT_NEAR(r.size.y, size.y, Eps);
}

struct UILayout : ::testing::Test {
  World w;
  Canvas* canvas = nullptr;

  void SetUp() override {
    GameObject& o = w.CreateObject("Canvas");
    canvas = &o.AddComponent<Canvas>();
  }
  // The Image gives the element an entry in the draw list, which the tests that count draw items
  // rely on. With no parent given it hangs directly under the canvas.
  UIRect& Element(const char* name, Transform* parent = nullptr) {
    GameObject& o = w.CreateObject(name, parent ? parent : &canvas->transform());
    o.AddComponent<Image>();
    return UIRect::Of(o);
  }
  // Ends with a layout pass, so call it after the elements are set up. Changes made later need
  // their own UpdateLayout before pixel positions are read.
  void Screen(int width, int height, float match) {
    w.screen.width = width;
    w.screen.height = height;
    canvas->matchWidthOrHeight = match;
    w.ui().UpdateLayout();
  }
};

// The blend is a weighted geometric mean. At 1920x1080 the width ratio is 1.7778 and the height
// ratio 0.5625; their logs cancel at match 0.5 and give 1, where a plain average would give about
// 1.17.
TEST(UICanvas, ScaleFactorBlendsWidthAndHeightInLogSpace) {
  struct Case {
    int width, height;
    float match, scale;
  } cases[] = {
      {540, 960, 0.f, 0.5f},       {540, 960, 1.f, 0.5f},     {1080, 1920, 0.3f, 1.f},
      {1920, 1080, 0.f, 1.77778f}, {1920, 1080, 1.f, 0.5625f}, {1920, 1080, 0.5f, 1.f},
      {768, 1024, 0.f, 0.71111f},  {768, 1024, 1.f, 0.53333f}, {540, 960, 7.f, 0.5f},
  };
  for (const Case& c : cases) {
    Screen s{c.width, c.height, 0.f};
    EXPECT_NEAR(Canvas::ScaleFactor(s, Vec2(1080.f, 1920.f), c.match), c.scale, 1e-4f)
        << c.width << "x" << c.height << " match " << c.match;
  }
  // An empty screen has no usable ratio, so the scale falls back to 1 instead of zero.
  EXPECT_EQ(Canvas::ScaleFactor(Screen{0, 0, 0.f}, Vec2(1080.f, 1920.f), 0.f), 1.f);
}

TEST_F(UILayout, AnchorsPlaceElementsInPixelsOnPortraitAndLandscape) {
  UIRect& corner = Element("Corner");  // 200x100 hanging 20 units in from the top right
  corner.anchorMin = corner.anchorMax = corner.pivot = Vec2(1.f);
  corner.sizeDelta = Vec2(200.f, 100.f);
  corner.anchoredPosition = Vec2(-20.f, -20.f);
  UIRect& band = Element("Band");  // full width, 100 tall at the bottom, 40 units margins
  band.anchorMin = Vec2(0.f, 0.f);
  band.anchorMax = Vec2(1.f, 0.f);
  band.pivot = Vec2(0.5f, 0.f);
  band.sizeDelta = Vec2(-80.f, 100.f);
  band.anchoredPosition = Vec2(0.f, 40.f);
  UIRect& centre = Element("Centre");
  centre.sizeDelta = Vec2(400.f, 400.f);

  Screen(540, 960, 0.f);  // scale 0.5
  ExpectRect(canvas->rect().rect(), Vec2(-540.f, -960.f), Vec2(1080.f, 1920.f));
  // The right edge is 540 - 20 * 0.5 = 530 and the width 200 * 0.5 = 100, so the left edge is 430.
  // Likewise the top is 950 and the bottom 900.
  ExpectRect(corner.uiRect(), Vec2(430.f, 900.f), Vec2(100.f, 50.f));
  // On a stretched axis sizeDelta adds to the anchor span: 1080 - 80 = 1000 units, or 500 pixels.
  ExpectRect(band.uiRect(), Vec2(20.f, 20.f), Vec2(500.f, 50.f));
  ExpectRect(centre.uiRect(), Vec2(170.f, 380.f), Vec2(200.f, 200.f));

  Screen(1920, 1080, 1.f);  // matching height: scale 0.5625, the canvas grows wide
  const float s = 0.5625f;
  EXPECT_NEAR(canvas->rect().rect().size.x, 1920.f / s, 0.01f);
  // 220 is the 20 unit margin plus the 200 width, and 120 the margin plus the 100 height.
  ExpectRect(corner.uiRect(), Vec2(1920.f - 220.f * s, 1080.f - 120.f * s), Vec2(200.f * s, 100.f * s));
  ExpectRect(band.uiRect(), Vec2(40.f * s, 40.f * s), Vec2(1920.f - 80.f * s, 100.f * s));
  ExpectRect(centre.uiRect(), Vec2(960.f - 200.f * s, 540.f - 200.f * s), Vec2(400.f * s, 400.f * s));

  Screen(1920, 1080, 0.f);  // matching width on landscape: scale 16/9, the canvas is short
  EXPECT_NEAR(canvas->rect().rect().size.y, 1080.f / (1920.f / 1080.f), 0.01f);
  ExpectRect(corner.uiRect(), Vec2(1920.f - 220.f * 1920.f / 1080.f, 1080.f - 120.f * 1920.f / 1080.f),
             Vec2(200.f * 1920.f / 1080.f, 100.f * 1920.f / 1080.f));
}

TEST_F(UILayout, ATallPhoneKeepsElementsAtTheEdgesOfItsSafeArea) {
  UIRect& corner = Element("Corner");  // 200x100 hanging 20 units in from the top right
  corner.anchorMin = corner.anchorMax = corner.pivot = Vec2(1.f);
  corner.sizeDelta = Vec2(200.f, 100.f);
  corner.anchoredPosition = Vec2(-20.f, -20.f);
  UIRect& foot = Element("Foot");  // 100x100 sitting 40 units above the bottom middle
  foot.anchorMin = foot.anchorMax = Vec2(0.5f, 0.f);
  foot.pivot = Vec2(0.5f, 0.f);
  foot.sizeDelta = Vec2(100.f);
  foot.anchoredPosition = Vec2(0.f, 40.f);
  UIRect& centre = Element("Centre");
  centre.sizeDelta = Vec2(400.f, 400.f);
  const float s = 1170.f / 1080.f;

  // 19.5:9 with no insets: the canvas is as wide as the reference and taller.
  Screen(1170, 2532, 0.f);
  ExpectRect(canvas->rect().rect(), Vec2(-540.f, -1266.f / s), Vec2(1080.f, 2532.f / s));
  ExpectRect(corner.uiRect(), Vec2(1170.f - 220.f * s, 2532.f - 120.f * s), Vec2(200.f * s, 100.f * s));
  ExpectRect(foot.uiRect(), Vec2(585.f - 50.f * s, 40.f * s), Vec2(100.f * s, 100.f * s));

  // A notch of 141 pixels and a home bar of 102: the same margins, from the safe edges.
  w.screen.safeTop = 141;
  w.screen.safeBottom = 102;
  Screen(1170, 2532, 0.f);
  EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f) << "matching width, the insets leave the scale alone";
  ExpectRect(corner.uiRect(), Vec2(1170.f - 220.f * s, 2532.f - 141.f - 120.f * s), Vec2(200.f * s, 100.f * s));
  ExpectRect(foot.uiRect(), Vec2(585.f - 50.f * s, 102.f + 40.f * s), Vec2(100.f * s, 100.f * s));
  ExpectRect(centre.uiRect(), Vec2(585.f - 200.f * s, 102.f + (2532.f - 243.f) / 2.f - 200.f * s),
             Vec2(400.f * s, 400.f * s));

  // Insets of more than a quarter of the screen each are cut to a quarter.
  w.screen.safeTop = w.screen.safeBottom = 5000;
  Screen(1170, 2532, 0.f);
  ExpectRect(foot.uiRect(), Vec2(585.f - 50.f * s, 633.f + 40.f * s), Vec2(100.f * s, 100.f * s));
}

TEST_F(UILayout, ChildrenLayOutInsideTheirParentsRectangle) {
  UIRect& panel = Element("Panel");
  panel.sizeDelta = Vec2(600.f, 800.f);
  panel.anchoredPosition = Vec2(100.f, 0.f);
  UIRect& inner = Element("Inner", &panel.transform());  // stretched, 50 units inset
  inner.Stretch();
  inner.sizeDelta = Vec2(-100.f, -100.f);
  UIRect& dot = Element("Dot", &inner.transform());  // bottom-left corner of the inset
  dot.anchorMin = dot.anchorMax = dot.pivot = Vec2(0.f);
  dot.sizeDelta = Vec2(10.f, 10.f);

  Screen(1080, 1920, 0.f);  // scale 1: pixels are reference units
  ExpectRect(inner.rect(), Vec2(-250.f, -350.f), Vec2(500.f, 700.f));
  // The panel's centre is at x = 540 + 100 = 640, and the inset starts 250 to its left, at 390.
  // Vertically it starts at 960 - 350 = 610.
  ExpectRect(dot.uiRect(), Vec2(540.f + 100.f - 250.f, 960.f - 350.f), Vec2(10.f, 10.f));
  // The Transform agrees with the layout: world positions of UI elements are UI pixels.
  EXPECT_NEAR(dot.transform().position().x, 390.f, Eps);
  EXPECT_NEAR(dot.transform().position().y, 610.f, Eps);
}

TEST_F(UILayout, AChangeAboveReachesElementsWhoseOwnValuesStayed) {
  UIRect& panel = Element("Panel");
  panel.sizeDelta = Vec2(600.f, 800.f);
  UIRect& inner = Element("Inner", &panel.transform());  // stretched: follows the panel's size
  inner.Stretch();
  UIRect& dot = Element("Dot", &inner.transform());  // at the inner rectangle's top right
  dot.anchorMin = dot.anchorMax = dot.pivot = Vec2(1.f);
  dot.sizeDelta = Vec2(10.f, 10.f);
  Screen(1080, 1920, 0.f);
  ExpectRect(dot.uiRect(), Vec2(540.f + 300.f - 10.f, 960.f + 400.f - 10.f), Vec2(10.f, 10.f));
  for (int i = 0; i < 3; ++i) w.ui().UpdateLayout();  // nothing changes: nothing moves
  ExpectRect(dot.uiRect(), Vec2(540.f + 300.f - 10.f, 960.f + 400.f - 10.f), Vec2(10.f, 10.f));

  panel.sizeDelta = Vec2(200.f, 100.f);  // two levels up from the dot
  w.ui().UpdateLayout();
  ExpectRect(inner.rect(), Vec2(-100.f, -50.f), Vec2(200.f, 100.f));
  ExpectRect(dot.uiRect(), Vec2(540.f + 100.f - 10.f, 960.f + 50.f - 10.f), Vec2(10.f, 10.f));
  panel.transform().SetLocalScale(Vec3(2.f, 2.f, 1.f));  // through the Transform alone
  w.ui().UpdateLayout();
  ExpectRect(dot.uiRect(), Vec2(540.f + 200.f - 20.f, 960.f + 100.f - 20.f), Vec2(20.f, 20.f));
  Screen(540, 960, 0.f);  // the screen, above everything
  ExpectRect(dot.uiRect(), Vec2(270.f + 100.f - 10.f, 480.f + 50.f - 10.f), Vec2(10.f, 10.f));
}

// A parked screen (its content scaled to nothing) is drawn and hit nowhere; what is below it
// must still follow its moves and take in elements that join it while parked, and be where it
// belongs the frame the screen opens.
TEST_F(UILayout, AParkedScreenDrawsNothingYetItsElementsAreInPlaceTheFrameItOpens) {
  UIRect& content = Element("Content");
  content.sizeDelta = Vec2(400.f, 400.f);
  UIRect& button = Element("Button", &content.transform());
  button.sizeDelta = Vec2(100.f, 50.f);
  button.anchoredPosition = Vec2(50.f, 0.f);
  Screen(1080, 1920, 0.f);
  const size_t open = w.ui().drawList().size();
  const auto drawn = [&](const UIRect& r) {
    for (const UIDrawItem& d : w.ui().drawList())
      if (d.rect == &r) return true;
    return false;
  };
  ASSERT_TRUE(drawn(button));
  ASSERT_EQ(w.ui().Raycast(Vec2(590.f, 960.f)), &button.gameObject());

  content.transform().SetLocalScale(Vec3(0.f));
  for (int i = 0; i < 3; ++i) w.ui().UpdateLayout();
  EXPECT_EQ(w.ui().drawList().size(), open - 2) << "neither the content nor the button";
  EXPECT_FALSE(drawn(button));
  EXPECT_TRUE(button.collapsed());
  EXPECT_EQ(w.ui().Raycast(Vec2(590.f, 960.f)), nullptr);

  // Parked, the content moves, then gains an element: both land where the point is.
  const auto atThePoint = [&](const UIRect& r) {
    EXPECT_TRUE(r.collapsed()) << r.gameObject().name;
    EXPECT_NEAR(r.localToUI()[3].x, 340.f, Eps) << r.gameObject().name;
    EXPECT_NEAR(r.localToUI()[3].y, 1060.f, Eps) << r.gameObject().name;
  };
  content.anchoredPosition = Vec2(-200.f, 100.f);
  w.ui().UpdateLayout();
  atThePoint(button);
  UIRect& late = Element("Late", &content.transform());
  late.sizeDelta = Vec2(20.f, 20.f);
  w.ui().UpdateLayout();
  atThePoint(late);
  button.sizeDelta = Vec2(200.f, 60.f);
  w.ui().UpdateLayout();

  content.transform().SetLocalScale(Vec3(1.f));
  w.ui().UpdateLayout();
  EXPECT_EQ(w.ui().drawList().size(), open + 1);
  ExpectRect(button.uiRect(), Vec2(340.f + 50.f - 100.f, 1060.f - 30.f), Vec2(200.f, 60.f));
  ExpectRect(late.uiRect(), Vec2(330.f, 1050.f), Vec2(20.f, 20.f));
  EXPECT_EQ(w.ui().Raycast(Vec2(340.f + 50.f, 1060.f)), &button.gameObject());
}

TEST_F(UILayout, MovesThroughTheTransformFoldIntoTheAnchoredPosition) {
  UIRect& icon = Element("Icon");
  icon.sizeDelta = Vec2(50.f, 50.f);
  Screen(540, 960, 0.f);
  // An icon flown to a world position (pixels) stays there and its anchors learn of it.
  icon.transform().SetPosition(Vec3(100.f, 200.f, 0.f));
  // This pass turns the moved Transform into anchor units: (100 - 270) / 0.5 = -340 across and
  // (200 - 480) / 0.5 = -560 up.
  w.ui().UpdateLayout();
  EXPECT_NEAR(icon.transform().position().x, 100.f, Eps);
  EXPECT_NEAR(icon.anchoredPosition.x, (100.f - 270.f) / 0.5f, Eps);
  EXPECT_NEAR(icon.anchoredPosition.y, (200.f - 480.f) / 0.5f, Eps);
  // And a later anchored move is not undone by the Transform.
  icon.anchoredPosition = Vec2(0.f);
  w.ui().UpdateLayout();
  EXPECT_NEAR(icon.transform().position().x, 270.f, Eps);
}

TEST_F(UILayout, ScaleAndRotationOfTheTransformApplyAroundThePivot) {
  UIRect& bar = Element("Bar");
  bar.sizeDelta = Vec2(200.f, 100.f);
  bar.pivot = Vec2(0.f, 0.5f);
  bar.transform().SetLocalScale(Vec3(2.f, 1.f, 1.f));
  Screen(1080, 1920, 0.f);
  // The pivot is the middle of the left edge, at (540, 960), so doubling the width grows the bar
  // only to the right.
  ExpectRect(bar.uiRect(), Vec2(540.f, 910.f), Vec2(400.f, 100.f));
  bar.transform().SetLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
  w.ui().UpdateLayout();
  // A quarter turn anticlockwise points the bar upwards from the same pivot: 50 pixels to either
  // side of x = 540, and 400 up from y = 960.
  ExpectRect(bar.uiRect(), Vec2(490.f, 960.f), Vec2(100.f, 400.f));
  // Scaled to nothing, the element has no plane to hit.
  bar.transform().SetLocalScale(Vec3(0.f));
  w.ui().UpdateLayout();
  EXPECT_FALSE(bar.ContainsUIPoint(Vec2(540.f, 960.f)));
}

TEST_F(UILayout, SizeWithCurrentAnchorsAccountsForTheStretch) {
  UIRect& strip = Element("Strip");
  strip.anchorMin = Vec2(0.f, 0.25f);
  strip.anchorMax = Vec2(1.f, 0.75f);
  Screen(540, 960, 0.f);
  // Axis 1 is vertical. The anchors span half of the 1920 unit canvas, 960, so a height of 256
  // needs a sizeDelta of -704.
  strip.SetSizeWithCurrentAnchors(1, 256.f);
  EXPECT_NEAR(strip.sizeDelta.y, 256.f - 960.f, Eps);
  EXPECT_NEAR(strip.rect().size.y, 256.f, Eps);
}

TEST_F(UILayout, FilledImagesShowTheirShareFromTheOrigin) {
  UIRect& r = Element("Fill");
  r.sizeDelta = Vec2(400.f, 40.f);
  Image& img = *r.gameObject().GetComponent<Image>();
  img.type = ImageType::Filled;
  img.fillAmount = 0.25f;
  w.ui().UpdateLayout();
  ExpectRect(img.FilledRect(), Vec2(-200.f, -20.f), Vec2(100.f, 40.f));
  img.fillOrigin = 1;
  // Origin 1 fills from the far end: the right edge is at 200, so a 100 wide share starts at 100.
  ExpectRect(img.FilledRect(), Vec2(100.f, -20.f), Vec2(100.f, 40.f));
  img.fillMethod = FillMethod::Vertical;
  img.fillAmount = 2.f;  // clamped
  ExpectRect(img.FilledRect(), Vec2(-200.f, -20.f), Vec2(400.f, 40.f));
}

TEST_F(UILayout, CanvasGroupsMultiplyTheirAlphaDownTheTree) {
  UIRect& panel = Element("Panel");
  UIRect& icon = Element("Icon", &panel.transform());
  UIRect& badge = Element("Badge", &icon.transform());
  panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  icon.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  CanvasGroup& own = badge.gameObject().AddComponent<CanvasGroup>();
  own.alpha = 0.8f;
  // Cuts the badge off from both groups above it; otherwise its alpha would be 0.25 * 0.8 = 0.2.
  own.ignoreParentGroups = true;
  w.ui().UpdateLayout();
  const auto& items = w.ui().drawList();
  ASSERT_EQ(items.size(), 3u);  // depth first: panel, icon, badge
  EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
  EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
  EXPECT_FLOAT_EQ(items[2].alpha, 0.8f);
}

TEST_F(UILayout, WorldCanvasesStayWhereTheirTransformPutsThemAndAreNeverHit) {
  GameObject& sign = w.CreateObject("Sign");
  sign.transform.SetLocalPosition(Vec3(1.f, 2.f, 30.f));
  sign.transform.SetLocalScale(Vec3(0.01f));
  Canvas& c = sign.AddComponent<Canvas>();
  c.renderMode = RenderMode::World;
  UIRect& r = UIRect::Of(sign);
  r.sizeDelta = Vec2(300.f, 100.f);
  GameObject& label = w.CreateObject("Label", &sign.transform);
  UIRect::Of(label).Stretch();
  label.AddComponent<Text>().SetText("1.3x");
  Element("Button");  // a screen element, for contrast

  w.ui().UpdateLayout();
  EXPECT_EQ(sign.transform.localPosition(), Vec3(1.f, 2.f, 30.f));
  // The sign itself has no graphic, so the label is the single world item. The assertion stops the
  // test before indexing an empty list.
  ASSERT_EQ(w.ui().worldDrawList().size(), 1u);
  const UIDrawItem& item = w.ui().worldDrawList()[0];
  EXPECT_FALSE(item.raycast);
  ExpectRect(item.rect->rect(), Vec2(-150.f, -50.f), Vec2(300.f, 100.f));
  // The label's top right corner, scaled by 0.01 and moved by the sign: 1 + 1.5 = 2.5 and 2 + 0.5
  // = 2.5.
  const Vec3 corner(item.rect->localToUI() * Vec4(150.f, 50.f, 0.f, 1.f));
  EXPECT_NEAR(corner.x, 2.5f, Eps);
  EXPECT_NEAR(corner.y, 2.5f, Eps);
  EXPECT_NEAR(corner.z, 30.f, Eps);
  // Only the screen element is here; world items are kept out of the screen list.
  EXPECT_EQ(w.ui().drawList().size(), 1u);
}

}  // namespace
