// The finger on widgets: which widget a press reaches, when a button clicks, sliders, scroll
// views and drop-downs driven by the pointer, and the press-by-path helpers.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace {

// A 1080x1920 screen, so window pixels are reference units (y down for the window).
struct UIInput : ::testing::Test {
  World w;
  Canvas* canvas = nullptr;

  void SetUp() override {
    w.screen.width = 1080;
    w.screen.height = 1920;
    canvas = &w.CreateObject("Canvas").AddComponent<Canvas>();
  }
  // A widget of size at a centre given in window pixels.
  template <class T>
  T& Add(const char* name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
    GameObject& o = w.CreateObject(name, parent ? parent : &canvas->transform());
    UIRect& r = UIRect::Of(o);
    r.anchorMin = r.anchorMax = Vec2(0.f, 1.f);  // from the top left, as the window counts
    r.sizeDelta = size;
    r.anchoredPosition = Vec2(centre.x, -centre.y);
    if (!o.GetComponent<Graphic>()) o.AddComponent<Image>();
    return o.template AddComponent<T>();
  }
  void Frame() { w.Frame(1.f / 60.f); }
  void Down(Vec2 p) {
    w.input.SetPointer(true, p);
    Frame();
  }
  void Move(Vec2 p) { Down(p); }
  void Up(Vec2 p) {
    w.input.SetPointer(false, p);
    Frame();
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
};

TEST_F(UIInput, AButtonClicksOnlyWhenPressedAndReleasedOverItself) {
  int a = 0, b = 0;
  Button& ba = Add<Button>("A", {200.f, 200.f}, {200.f, 100.f});
  Button& bb = Add<Button>("B", {600.f, 200.f}, {200.f, 100.f});
  ba.onClick.AddListener([&] { ++a; });
  bb.onClick.AddListener([&] { ++b; });
  const Vec2 onA{200.f, 200.f}, onB{600.f, 200.f}, off{200.f, 1000.f};
  struct Case {
    const char* what;
    Vec2 down, move, up;
    int a, b;
  } cases[] = {
      {"down and up on A", onA, onA, onA, 1, 0},
      {"down on A, up on B", onA, onB, onB, 0, 0},
      {"down off, up on A", off, onA, onA, 0, 0},
      {"down on A, away and back", onA, off, onA, 1, 0},
      {"down on A, up off", onA, onA, off, 0, 0},
  };
  for (const Case& c : cases) {
    a = b = 0;
    Down(c.down);
    Move(c.move);
    Up(c.up);
    EXPECT_EQ(a, c.a) << c.what;
    EXPECT_EQ(b, c.b) << c.what;
  }
}

TEST_F(UIInput, ANonInteractableButtonIgnoresPressesAndTheHelperSaysWhy) {
  int clicks = 0;
  Button& b = Add<Button>("Play", {540.f, 960.f}, {300.f, 120.f});
  b.onClick.AddListener([&] { ++clicks; });
  b.interactable = false;
  Tap({540.f, 960.f});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(w.ui().pointerOverUI());  // it still covers the screen under it
  Log::StartCapture();
  EXPECT_FALSE(w.ui().Press("Canvas/Play"));
  EXPECT_TRUE(Log::CapturedContains("button at Canvas/Play is not interactable"));

  b.interactable = true;
  CanvasGroup& g = canvas->gameObject().AddComponent<CanvasGroup>();
  g.interactable = false;  // a locked screen locks its buttons
  EXPECT_FALSE(w.ui().Press("Canvas/Play"));
  Tap({540.f, 960.f});
  EXPECT_EQ(clicks, 0);
  g.interactable = true;
  EXPECT_TRUE(w.ui().Press("Canvas/Play"));
  EXPECT_EQ(clicks, 0);  // the tap lands on the next frames, as a finger's would
  Frame();
  Frame();
  EXPECT_EQ(clicks, 1);

  EXPECT_FALSE(w.ui().Press("Canvas/Missing"));
  b.gameObject().SetActive(false);
  EXPECT_FALSE(w.ui().Press("Canvas/Play"));
  Log::StopCapture();
  EXPECT_TRUE(Log::CapturedContains("no active button at Canvas/Missing"));
  EXPECT_TRUE(Log::CapturedContains("no active button at Canvas/Play"));
  EXPECT_EQ(clicks, 1);
}

// The groups above a button are looked up again only when the hierarchy changes; their flags
// count as they are at each question.
TEST_F(UIInput, AButtonFollowsTheGroupsAboveWhereverItIsMoved) {
  Button& b = Add<Button>("Play", {540.f, 960.f}, {300.f, 120.f});
  GameObject& panel = w.CreateObject("Panel", &canvas->transform());
  panel.AddComponent<CanvasGroup>().interactable = false;
  GameObject& inner = w.CreateObject("Inner", &panel.transform);
  CanvasGroup& own = inner.AddComponent<CanvasGroup>();
  own.ignoreParentGroups = true;
  Frame();
  EXPECT_TRUE(b.IsInteractable());
  b.transform().SetParent(&panel.transform);
  EXPECT_FALSE(b.IsInteractable()) << "moved under the locked panel";
  b.transform().SetParent(&inner.transform);
  EXPECT_TRUE(b.IsInteractable()) << "its own group ignores the panel's";
  own.SetEnabled(false);
  EXPECT_FALSE(b.IsInteractable()) << "a disabled group does not apply";

  // Deeper than the kept list of groups, the answer is the same.
  Transform* top = &canvas->transform();
  CanvasGroup* locked = nullptr;
  for (int i = 0; i < 20; ++i) {
    GameObject& level = w.CreateObject("Level", top);
    CanvasGroup& g = level.AddComponent<CanvasGroup>();
    if (!locked) locked = &g;
    top = &level.transform;
  }
  b.transform().SetParent(top);
  EXPECT_TRUE(b.IsInteractable());
  locked->interactable = false;
  EXPECT_FALSE(b.IsInteractable());
}

TEST_F(UIInput, PressByPathTapsTheButtonsMiddleAndRefusesWhatAFingerCouldNotReach) {
  int clicks = 0, veilClicks = 0;
  Button& b = Add<Button>("Play", {300.f, 500.f}, {200.f, 100.f});
  b.onClick.AddListener([&] { ++clicks; });
  // The pointer rests elsewhere, as a front end's would: the tap goes where the button is.
  w.input.SetPointer(false, Vec2(900.f, 1800.f));
  ASSERT_TRUE(w.ui().Press("Canvas/Play"));
  Frame();
  EXPECT_EQ(w.input.position(), Vec2(300.f, 500.f));
  EXPECT_TRUE(w.input.down());
  Frame();
  EXPECT_EQ(clicks, 1);

  Log::StartCapture();
  // Covered by a later sibling (a blocking image or another button): nothing is pressed.
  GameObject& veil = Add<Button>("Veil", {300.f, 500.f}, {50.f, 50.f}).gameObject();
  veil.GetComponent<Button>()->onClick.AddListener([&] { ++veilClicks; });
  EXPECT_FALSE(w.ui().Press("Canvas/Play"));
  veil.SetActive(false);
  // Scaled to nothing, as a hidden screen's content is.
  b.transform().SetLocalScale(Vec3(0.f));
  EXPECT_FALSE(w.ui().Press("Canvas/Play"));
  Log::StopCapture();
  Frame();
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(veilClicks, 0);
  EXPECT_TRUE(Log::CapturedContains("button at Canvas/Play is covered by Veil"));
  EXPECT_TRUE(Log::CapturedContains("button at Canvas/Play is not hit at its middle (no size on screen)"));
  b.transform().SetLocalScale(Vec3(1.f));
  EXPECT_TRUE(w.ui().Press("Canvas/Play"));
}

TEST_F(UIInput, AWidgetDestroyedDuringItsPressIsForgotten) {
  int clicks = 0;
  Button& b = Add<Button>("Play", {540.f, 960.f}, {300.f, 120.f});
  b.onClick.AddListener([&] { ++clicks; });
  Down({540.f, 960.f});
  w.DestroyImmediate(b.gameObject());
  EXPECT_EQ(w.ui().Raycast(Vec2(540.f, 960.f)), nullptr);
  Up({540.f, 960.f});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(w.ui().pointerOverUI());
}

struct Target : Component {
  int played = 0;
  void Play() { ++played; }
  EZ_OPS(Target, EZ_OP(Play))
};

TEST_F(UIInput, HandlersBoundByOperationNameRunOnClick) {
  Target& t = w.CreateObject("Menu").AddComponent<Target>();
  Button& b = Add<Button>("Play", {540.f, 960.f}, {300.f, 120.f});
  EXPECT_TRUE(b.onClick.AddListener(t, "Play"));
  Log::StartCapture();
  EXPECT_FALSE(b.onClick.AddListener(t, "Pause"));
  Log::StopCapture();
  EXPECT_TRUE(Log::CapturedContains("Menu has no operation Pause to bind"));
  Tap({540.f, 960.f});
  EXPECT_EQ(t.played, 1);
}

TEST_F(UIInput, TheTopmostTargetTakesThePress) {
  int back = 0, front = 0, overlay = 0;
  Button& b1 = Add<Button>("Back", {540.f, 960.f}, {400.f, 400.f});
  Button& b2 = Add<Button>("Front", {540.f, 960.f}, {200.f, 200.f});  // later sibling: on top
  b1.onClick.AddListener([&] { ++back; });
  b2.onClick.AddListener([&] { ++front; });
  Tap({540.f, 960.f});
  Tap({400.f, 960.f});  // only the back one is there
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);

  // An earlier canvas with a higher sort order is above the later one.
  Canvas& top = w.CreateObject("Top").AddComponent<Canvas>();
  top.sortOrder = 5;
  canvas->sortOrder = 0;
  GameObject& o = w.CreateObject("Overlay", &top.transform());
  UIRect::Of(o).Stretch();
  Image& veil = o.AddComponent<Image>();  // not a button: it only blocks
  Tap({540.f, 960.f});
  EXPECT_EQ(front, 1);
  EXPECT_TRUE(w.ui().pointerOverUI());
  Button& b3 = Add<Button>("Close", {540.f, 960.f}, {100.f, 100.f}, &top.transform());
  b3.onClick.AddListener([&] { ++overlay; });
  Tap({540.f, 960.f});
  EXPECT_EQ(overlay, 1);

  // Targets that do not catch the pointer let it through.
  veil.raycastTarget = false;
  b3.gameObject().SetActive(false);
  Tap({540.f, 960.f});
  EXPECT_EQ(front, 2);
  top.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  veil.raycastTarget = true;
  Tap({540.f, 960.f});
  EXPECT_EQ(front, 3);

  // Off every widget the pointer is not over UI, so the game may take the tap.
  Down({100.f, 1800.f});
  EXPECT_FALSE(w.ui().pointerOverUI());
  Up({100.f, 1800.f});
}

TEST_F(UIInput, AMaskClipsWhatItsChildrenCatch) {
  int clicks = 0;
  Image& frame = Add<Image>("Frame", {540.f, 960.f}, {200.f, 200.f});
  frame.raycastTarget = false;
  frame.gameObject().AddComponent<Mask>();
  GameObject& o = w.CreateObject("Wide", &frame.transform());
  UIRect::Of(o).sizeDelta = Vec2(800.f, 100.f);
  o.AddComponent<Image>();
  o.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  Tap({800.f, 960.f});  // on the button, outside the mask
  EXPECT_EQ(clicks, 0);
  Tap({540.f, 960.f});
  EXPECT_EQ(clicks, 1);
  frame.gameObject().GetComponent<Mask>()->SetEnabled(false);
  Tap({800.f, 960.f});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIInput, DraggingASliderSetsItsValue) {
  // A 1000-wide track from x = 40 to 1040.
  Slider& s = Add<Slider>("Sens", {540.f, 1500.f}, {1000.f, 60.f});
  s.minValue = 0.f;
  s.maxValue = 2.f;
  GameObject& fill = w.CreateObject("Fill", &s.transform());
  s.fillRect = &UIRect::Of(fill);
  s.fillRect->anchorMin = Vec2(0.f);
  s.fillRect->anchorMax = Vec2(0.f, 1.f);
  s.fillRect->sizeDelta = Vec2(0.f);
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  Down({290.f, 1500.f});  // a press sets the value at once
  EXPECT_NEAR(s.value(), 0.5f, 1e-4f);
  Move({790.f, 1510.f});
  EXPECT_NEAR(s.value(), 1.5f, 1e-4f);
  Move({2000.f, 1500.f});  // past the end: clamped
  EXPECT_EQ(s.value(), 2.f);
  Up({2000.f, 1500.f});
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.5f, 2.f}));
  EXPECT_NEAR(s.fillRect->anchorMax.x, 1.f, 1e-5f);

  s.wholeNumbers = true;
  s.maxValue = 10.f;
  Tap({440.f, 1500.f});  // 40% of 10
  EXPECT_EQ(s.value(), 4.f);
  EXPECT_TRUE(w.ui().SetSliderValue("Canvas/Sens", 6.6f));
  EXPECT_EQ(s.value(), 7.f);
  s.interactable = false;
  Tap({1040.f, 1500.f});
  EXPECT_EQ(s.value(), 7.f);
}

TEST_F(UIInput, ChoosingFromADropdownNotifiesOnce) {
  Dropdown& d = Add<Dropdown>("Lang", {540.f, 400.f}, {400.f, 100.f});
  d.options = {"English", "Francais", "Deutsch", "Italiano"};
  GameObject& caption = w.CreateObject("Caption", &d.transform());
  d.captionText = &caption.AddComponent<Text>();
  d.itemHeight = 100.f;
  std::vector<int> seen;
  d.onValueChanged.AddListener([&](int v) { seen.push_back(v); });

  EXPECT_TRUE(w.ui().SelectOption("Canvas/Lang", 2));
  EXPECT_EQ(seen, std::vector<int>{2});
  EXPECT_FALSE(d.isExpanded());
  EXPECT_EQ(d.captionText->text(), "Deutsch");

  // By finger: the list opens below the box, item 1 sits 100..200 below its bottom edge.
  Tap({540.f, 400.f});
  ASSERT_TRUE(d.isExpanded());
  Tap({540.f, 450.f + 150.f});
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
  EXPECT_FALSE(d.isExpanded());
  // The same option again changes nothing; a press outside an open list only closes it.
  Tap({540.f, 400.f});
  Tap({540.f, 600.f});
  Tap({540.f, 400.f});
  Tap({540.f, 1800.f});
  EXPECT_FALSE(d.isExpanded());
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));

  Log::StartCapture();
  EXPECT_FALSE(w.ui().SelectOption("Canvas/Lang", 4));
  Log::StopCapture();
  EXPECT_TRUE(Log::CapturedContains("has no option 4"));
}

TEST_F(UIInput, TogglesFlipOnEachClick) {
  Toggle& t = Add<Toggle>("Snd", {540.f, 960.f}, {100.f, 100.f});
  GameObject& check = w.CreateObject("Check", &t.transform());
  t.graphic = &check.AddComponent<Image>();
  t.SetIsOnWithoutNotify(true);
  std::vector<bool> seen;
  t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  Tap({540.f, 960.f});
  Tap({540.f, 960.f});
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(t.graphic->enabled());
  EXPECT_TRUE(w.ui().SetToggle("Canvas/Snd", false));
  EXPECT_FALSE(t.graphic->enabled());
}

struct UIScroll : UIInput {
  ScrollView* view = nullptr;
  UIRect* content = nullptr;
  int clicks = 0;

  void SetUp() override {
    UIInput::SetUp();
    // A 400-tall viewport at y 760..1160 over a 1600-tall list, top aligned.
    view = &Add<ScrollView>("List", {540.f, 960.f}, {600.f, 400.f});
    view->gameObject().AddComponent<Mask>();
    GameObject& c = w.CreateObject("Content", &view->transform());
    content = &UIRect::Of(c);
    content->anchorMin = Vec2(0.f, 1.f);
    content->anchorMax = Vec2(1.f, 1.f);
    content->pivot = Vec2(0.5f, 1.f);
    content->sizeDelta = Vec2(0.f, 1600.f);
    view->content = content;
    // The first row: window y 760..860.
    Add<Button>("Item", {300.f, 50.f}, {600.f, 100.f}, &c.transform).onClick.AddListener([this] { ++clicks; });
    Frame();
  }
};

TEST_F(UIScroll, DraggingMovesTheContentAndTakesThePressFromItsButtons) {
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1.f, 1e-4f);
  Down({540.f, 810.f});  // on the first row's button
  Move({540.f, 760.f});
  Move({540.f, 610.f});  // the finger goes up the screen by 200: the list follows it
  EXPECT_NEAR(content->anchoredPosition.y, 200.f, 1e-3f);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1.f - 200.f / 1200.f, 1e-4f);
  Up({540.f, 610.f});
  EXPECT_EQ(clicks, 0);
  // Released while moving, it glides on and comes to rest.
  w.RunFor(6.f);
  EXPECT_GT(content->anchoredPosition.y, 250.f);
  EXPECT_LE(content->anchoredPosition.y, 1200.f + 1.f);
  EXPECT_EQ(view->velocity, Vec2(0.f));

  view->SetVerticalNormalizedPosition(0.f);
  EXPECT_NEAR(content->anchoredPosition.y, 1200.f, 1e-3f);
  view->SetNormalizedPosition(Vec2(0.f, 1.f));
  EXPECT_NEAR(content->anchoredPosition.y, 0.f, 1e-3f);
}

TEST_F(UIScroll, PastTheEdgeTheContentStretchesAndSpringsBack) {
  Down({540.f, 800.f});
  Move({540.f, 1000.f});  // pulls the top of the list down by 200
  const float stretched = content->anchoredPosition.y;
  EXPECT_LT(stretched, 0.f);
  EXPECT_GT(stretched, -200.f);  // it gives less than the finger moved
  Up({540.f, 1000.f});
  w.RunFor(1.f);
  EXPECT_NEAR(content->anchoredPosition.y, 0.f, 1.f);
  EXPECT_EQ(view->velocity, Vec2(0.f));
}

TEST_F(UIScroll, ATapWithoutADragStillClicksAButtonInTheList) {
  Tap({540.f, 810.f});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
