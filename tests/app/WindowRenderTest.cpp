// Screenshots of real frames under SDL's offscreen driver on Mesa: the picture is drawn, a
// known widget lands where its layout puts it, changes show, and the portrait framing and
// the pointer mapping hold for windows of other shapes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/WindowFrame.h"
#include "app/gl/MeshCache.h"
#include "app/gl/Screenshot.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "presentation/GameLayers.h"
#include "presentation/ShadowTemplate.h"
#include "tests/app/WindowFixture.h"

namespace {

struct Pixel {
  int r, g, b;
};

class WindowRender : public WindowFixture {
 protected:
  // Draws the world's current state into the 540x960 picture and reads it back.
  void Shoot(World& w) {
    const WindowFrame f = window_->Frame();
    w.screen.width = f.width;
    w.screen.height = f.height;
    renderer_->Draw(w, f);
    Screenshot::Read(f, pixels_);
    width_ = f.width;
  }
  // Image coordinates: origin top left.
  Pixel At(int x, int y) const {
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  int CountNear(int x0, int y0, int x1, int y1, Pixel c, int tolerance = 40) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Pixel p = At(x, y);
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance) ++n;
      }
    return n;
  }

  // A button of 400x160 reference units whose centre is at (cx, cy) reference units from the
  // top left of the 1080x1920 canvas, with a white label.
  static Button& AddButton(World& w, Vec2 centre, Vec4 color, const char* label) {
    Canvas& canvas = w.CreateObject("Canvas").AddComponent<Canvas>();
    GameObject& o = w.CreateObject("Play", &canvas.gameObject().transform);
    UIRect& r = UIRect::Of(o);
    r.Anchor(Vec2(0.f, 1.f), Vec2(400.f, 160.f), Vec2(centre.x, -centre.y));
    o.AddComponent<Image>().color = color;
    Button& b = o.AddComponent<Button>();
    GameObject& l = w.CreateObject("Label", &o.transform);
    UIRect::Of(l).Stretch();
    Text& t = l.AddComponent<Text>();
    t.fontSize = 90.f;
    t.SetText(label);
    t.color = Vec4(1.f);
    return b;
  }

  // A camera at the origin looking along +z and a box of the colour at the position.
  static Camera& AddCamera(World& w, Vec4 sky) {
    GameObject& o = w.CreateObject("Main Camera");
    o.tag = "MainCamera";
    Camera& c = o.AddComponent<Camera>();
    c.backgroundColor = sky;
    return c;
  }
  static MeshRenderer& AddBox(World& w, Vec3 position, Vec4 color, Vec3 size = Vec3(1.f)) {
    GameObject& o = w.CreateObject("Box");
    o.transform.SetPosition(position);
    return o.AddComponent<MeshRenderer>(primitives::Box(size), Material::Create("Unlit", color));
  }

  std::vector<uint8_t> pixels_;
  int width_ = 0;
};

const Pixel Red{220, 30, 30};
const Pixel White{255, 255, 255};

TEST_F(WindowRender, AButtonWithItsLabelLandsWhereTheLayoutPutsIt) {
  World w;
  AddButton(w, Vec2(540.f, 960.f), Vec4(220 / 255.f, 30 / 255.f, 30 / 255.f, 1.f), "PLAY");
  w.Frame(1.f / 60.f);
  Shoot(w);
  // 400x160 reference units at half scale: 200x80 pixels centred on (270, 480).
  EXPECT_GT(CountNear(172, 442, 368, 518, Red), 196 * 76 / 2) << "the button's face";
  EXPECT_EQ(CountNear(170, 440, 370, 520, Red), CountNear(150, 420, 390, 540, Red)) << "nothing red outside it";
  const int white = CountNear(172, 442, 368, 518, White, 60);
  EXPECT_GT(white, 150) << "the label's glyphs";
  EXPECT_LT(white, 196 * 76 / 2);
  const Pixel sky = At(20, 20);
  EXPECT_EQ(CountNear(0, 0, 540, 400, sky, 2), 540 * 400) << "the picture away from the button is plain sky";
  EXPECT_GE(renderer_->drawCalls(), 1);
}

TEST_F(WindowRender, ChangesShowAndADisabledButtonIsDimmed) {
  World w;
  Button& b = AddButton(w, Vec2(540.f, 960.f), Vec4(220 / 255.f, 30 / 255.f, 30 / 255.f, 1.f), "PLAY");
  w.Frame(1.f / 60.f);
  Shoot(w);
  const std::vector<uint8_t> before = pixels_;
  b.interactable = false;
  w.Frame(1.f / 60.f);
  Shoot(w);
  EXPECT_NE(before, pixels_);
  EXPECT_EQ(CountNear(172, 442, 368, 518, Red), 0) << "the disabled tint changes the face";

  World other;
  AddButton(other, Vec2(540.f, 300.f), Vec4(220 / 255.f, 30 / 255.f, 30 / 255.f, 1.f), "GO");
  other.Frame(1.f / 60.f);
  Shoot(other);
  EXPECT_GT(CountNear(172, 112, 368, 188, Red), 196 * 76 / 2) << "the button near the top";
  EXPECT_EQ(CountNear(172, 442, 368, 518, Red), 0);
}

TEST_F(WindowRender, AWideWindowPillarboxesThePortraitPicture) {
  SDL_SetWindowSize(window_->handle(), 960, 540);
  const WindowFrame f = window_->Frame();
  ASSERT_EQ(f.drawableWidth, 960);
  World w;
  AddButton(w, Vec2(540.f, 960.f), Vec4(220 / 255.f, 30 / 255.f, 30 / 255.f, 1.f), "PLAY");
  w.screen.width = f.width;
  w.screen.height = f.height;
  w.Frame(1.f / 60.f);
  renderer_->Draw(w, f);
  std::vector<uint8_t> all;
  Screenshot::Read(WindowFrame{0, 0, 960, 540, 960, 540}, all);
  const auto px = [&](int x, int y) { return &all[(size_t(y) * 960 + size_t(x)) * 4]; };
  EXPECT_EQ(px(10, 270)[0] + px(10, 270)[1] + px(10, 270)[2], 0) << "black bar on the left";
  EXPECT_EQ(px(950, 270)[2], 0) << "black bar on the right";
  EXPECT_GT(px(480, 20)[2], 100) << "sky in the middle";
  // The picture is 303 px wide from x = 328; the button is 112 px wide at its centre.
  EXPECT_GT(px(440, 270)[0], 180) << "the button at the picture's centre";
  EXPECT_LT(px(400, 270)[0], 180) << "sky beside the button";
}

TEST_F(WindowRender, MeshesAppearWhereTheCameraSeesThemOverTheSky) {
  World w;
  AddCamera(w, Vec4(0.f, 0.f, 1.f, 1.f));
  // Left of centre (x is right in the world), right of centre, and a lit one below.
  AddBox(w, Vec3(-2.f, 0.f, 10.f), Vec4(1.f, 0.f, 0.f, 1.f));
  AddBox(w, Vec3(2.f, 0.f, 10.f), Vec4(0.f, 1.f, 0.f, 1.f));
  GameObject& lit = w.CreateObject("Lit");
  lit.transform.SetPosition(Vec3(0.f, -3.f, 10.f));
  lit.AddComponent<MeshRenderer>(primitives::Box(Vec3(1.f)), Material::Create("Standard", Vec4(1.f)));
  w.Frame(1.f / 60.f);
  Shoot(w);
  EXPECT_EQ(CountNear(0, 0, 540, 40, Pixel{0, 0, 255}, 1), 540 * 40) << "the camera's background as sky";
  // 60 degrees of vertical view over 960 px: 10 units away one unit is about 83 px.
  const Pixel left = At(270 - 166, 480), right = At(270 + 166, 480);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.g + left.b, 20);
  EXPECT_GT(right.g, 200);
  EXPECT_LT(right.r + right.b, 20);
  const Pixel below = At(270, 480 + 249);
  EXPECT_GT(below.r, 200) << "the sunlit face towards the camera, not the box's far side";
  EXPECT_GT(below.r, below.b) << "white material warmed by the sun's colour";
  EXPECT_EQ(At(270, 480).b, 255) << "sky between the boxes";
  EXPECT_EQ(renderer_->drawCalls(), 3) << "one call per mesh, no UI";

  // Turning one box off, and a different camera colour, both show.
  std::vector<uint8_t> before = pixels_;
  w.Find("Box")->SetActive(false);
  w.Frame(1.f / 60.f);
  Shoot(w);
  EXPECT_NE(before, pixels_);
  EXPECT_EQ(renderer_->drawCalls(), 2);
}

TEST_F(WindowRender, FogFadesFarMeshesTowardsTheSky) {
  World w;
  AddCamera(w, Vec4(0.f, 0.f, 1.f, 1.f));
  MeshRenderer& near = AddBox(w, Vec3(-1.5f, 0.f, 8.f), Vec4(1.f, 0.f, 0.f, 1.f));
  MeshRenderer& far = AddBox(w, Vec3(1.5f, 0.f, 8.f), Vec4(1.f, 0.f, 0.f, 1.f));
  near.material().SetFloat("_FogStart", 50.f);
  near.material().SetFloat("_FogEnd", 100.f);
  far.material().SetFloat("_FogStart", 0.f);
  far.material().SetFloat("_FogEnd", 16.f);  // about half way at 8 units
  w.Frame(1.f / 60.f);
  Shoot(w);
  const Pixel n = At(270 - 156, 480), f = At(270 + 156, 480);
  EXPECT_GT(n.r, 240);
  EXPECT_LT(n.b, 10);
  EXPECT_NEAR(f.r, 128, 20);
  EXPECT_NEAR(f.b, 128, 20);
}

TEST_F(WindowRender, TheSkyBlendsFromTheHorizonUpToTheBackground) {
  World w;
  Camera& c = AddCamera(w, Vec4(0.f, 0.f, 1.f, 1.f));
  c.horizonColor = Vec4(1.f, 0.5f, 0.f, 1.f);
  w.Frame(1.f / 60.f);
  Shoot(w);
  // The camera looks level: the horizon is the middle row, the top row 30 degrees up.
  const Pixel top = At(270, 2), horizon = At(270, 478), below = At(270, 900);
  EXPECT_LT(top.r, 10) << "full sky colour well above the horizon";
  EXPECT_GT(top.b, 245);
  EXPECT_GT(horizon.r, 240) << "horizon colour at the horizon";
  EXPECT_GT(below.r, 250) << "and below it";
  const Pixel between = At(270, 400);
  EXPECT_GT(between.r, 20);
  EXPECT_LT(between.r, 235) << "a gradient between";
  EXPECT_EQ(renderer_->drawCalls(), 1) << "the sky is one call";
}

TEST_F(WindowRender, MaterialPropertiesShadeAsNamed) {
  World w;
  AddCamera(w, Vec4(0.f, 0.f, 1.f, 1.f));
  // "_UpColor": red at the wall's bottom, green at its top.
  GameObject& wall = w.CreateObject("Wall");
  wall.transform.SetPosition(Vec3(-2.f, 0.f, 10.f));
  auto gradient = Material::Create("Unlit", Vec4(1.f, 0.f, 0.f, 1.f));
  gradient->SetColor("_UpColor", Vec4(0.f, 1.f, 0.f, 1.f));
  wall.AddComponent<MeshRenderer>(primitives::Box(Vec3(2.f, 2.f, 0.1f)), gradient);
  // Fully fogged towards its own scenery gradient ("_Color1" at the horizon) instead of the sky.
  MeshRenderer& scenery = AddBox(w, Vec3(2.f, 0.f, 10.f), Vec4(1.f, 0.f, 0.f, 1.f));
  scenery.material().SetFloat("_FogStart", 0.f);
  scenery.material().SetFloat("_FogEnd", 1.f);
  scenery.material().SetColor("_Color1", Vec4(0.f, 1.f, 0.f, 1.f));
  scenery.material().SetColor("_Color2", Vec4(0.f, 1.f, 0.f, 1.f));
  // Sideways fog: x = 0 lies outside the band [2, 6] and inside [-6, 6].
  MeshRenderer& outside = AddBox(w, Vec3(0.f, 2.5f, 10.f), Vec4(1.f, 0.f, 0.f, 1.f));
  outside.material().SetInt("_FogMin", 2);
  outside.material().SetInt("_FogMax", 6);
  MeshRenderer& inside = AddBox(w, Vec3(0.f, -2.5f, 10.f), Vec4(1.f, 0.f, 0.f, 1.f));
  inside.material().SetInt("_FogMin", -6);
  inside.material().SetInt("_FogMax", 6);
  w.Frame(1.f / 60.f);
  Shoot(w);

  const Pixel low = At(104, 550), high = At(104, 410);
  EXPECT_GT(low.r, 200);
  EXPECT_LT(low.g, 50);
  EXPECT_GT(high.g, 200);
  EXPECT_LT(high.r, 50);
  const Pixel fogged = At(436, 480);
  EXPECT_GT(fogged.g, 240);
  EXPECT_LT(fogged.r + fogged.b, 10);
  const Pixel out = At(270, 272), in = At(270, 688);
  EXPECT_GT(out.b, 240) << "fogged to the sky sideways";
  EXPECT_LT(out.r, 10);
  EXPECT_GT(in.r, 240) << "clear in the middle of its band";
  EXPECT_LT(in.b, 10);
}

TEST_F(WindowRender, ParticlesDrawTheSpriteTheirMaterialNames) {
  World w;
  AddCamera(w, Vec4(0.f, 0.f, 0.f, 1.f));
  GameObject& o = w.CreateObject("Effect");
  o.transform.SetPosition(Vec3(0.f, 0.f, 10.f));
  ParticleEffect& e = o.AddComponent<ParticleEffect>();
  e.startLifetime = {100.f, 100.f};
  e.startSpeed = {0.f, 0.f};
  e.startSize = {4.f, 4.f};
  e.radius = 0.f;
  e.material = Material::Create("Particle");
  const struct {
    const char* name;
    bool centreLit, ringLit;
  } cases[] = {{"", true, false}, {"dot", true, false}, {"ring", false, true}, {"no-such-sprite", true, false}};
  e.Emit(1);
  for (const auto& c : cases) {
    e.material->name = c.name;
    w.Frame(1.f / 60.f);
    Shoot(w);
    // Four units across at ten units away: a radius of about 166 px around the centre.
    // The soft dot is bright at its centre and faint 120 px out, where the ring is drawn.
    EXPECT_EQ(At(270, 480).r > 150, c.centreLit) << c.name;
    EXPECT_EQ(At(270 + 120, 480).r > 150, c.ringLit) << c.name;
    EXPECT_EQ(At(270 + 200, 480).r, 0) << c.name << ": nothing beyond the sprite";
  }
}

TEST_F(WindowRender, TheBlobShadowIsASoftTranslucentDarkDiscOnTheGround) {
  World w;
  Camera& camera = AddCamera(w, Vec4(0.f, 0.f, 1.f, 1.f));
  camera.transform().SetPositionAndRotation(Vec3(0.f, 10.f, 0.f), math::Euler(90.f, 0.f, 0.f));  // down
  GameObject& ground = w.CreateObject("Ground");
  ground.layer = GameLayers::Terrain;
  ground.AddComponent<MeshRenderer>(primitives::Plane(40.f, 40.f), Material::Create("Unlit", Vec4(1.f)));
  GameObject& slab = w.CreateObject("Slab", &ground.transform);
  slab.layer = GameLayers::Terrain;
  slab.transform.SetLocalPosition(Vec3(0.f, -0.5f, 0.f));
  slab.AddComponent<BoxCollider>().SetSize(Vec3(40.f, 1.f, 40.f));
  ShadowTemplate::Register(w);
  w.Instantiate(ShadowTemplate::Name);
  w.Frame(1.f / 60.f);
  Shoot(w);
  // About 9.6 units away one unit is about 87 px: the disc's radius of 0.6 is some 52 px.
  const Pixel centre = At(270, 480), rim = At(270 + 40, 480), beyond = At(270 + 80, 480);
  EXPECT_GT(centre.r, 60) << "translucent, not black";
  EXPECT_LT(centre.r, 180) << "but clearly dark";
  EXPECT_GT(rim.r, centre.r) << "fading towards the rim";
  EXPECT_LT(rim.r, 250);
  EXPECT_EQ(beyond.r, 255) << "the ground untouched";
  EXPECT_NEAR(centre.r, centre.b, 6) << "a neutral dark";
}

TEST_F(WindowRender, AClickQuickerThanAFrameStillReadsAsDownForOneFrame) {
  window_->Poll();
  const auto push = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  };
  push(SDL_MOUSEBUTTONDOWN, 100, 200);
  push(SDL_MOUSEBUTTONUP, 100, 200);
  window_->Poll();
  EXPECT_TRUE(window_->pointerDown()) << "press and release in one poll";
  EXPECT_EQ(window_->pointerPixels(), Vec2(100.f, 200.f));
  window_->Poll();
  EXPECT_FALSE(window_->pointerDown()) << "released at the next poll";

  push(SDL_MOUSEBUTTONDOWN, 10, 20);
  window_->Poll();
  push(SDL_MOUSEBUTTONUP, 30, 40);
  window_->Poll();
  EXPECT_FALSE(window_->pointerDown()) << "a held press releases at once";
}

TEST(WindowFrame, FitsNineBySixteenAndMapsThePointer) {
  // tallest 21: a phone's browser, whose taller screens (up to 9:21) are filled whole.
  const struct {
    int w, h, tallest;
    WindowFrame expect;
  } cases[] = {
      {540, 960, 16, {0, 0, 540, 960, 540, 960}},
      {1920, 1080, 16, {656, 0, 607, 1080, 1920, 1080}},
      {1000, 3000, 16, {0, 611, 1000, 1777, 1000, 3000}},
      {0, -5, 16, {0, 0, 1, 1, 1, 1}},
      {1170, 2532, 16, {0, 226, 1170, 2080, 1170, 2532}},
      {1170, 2532, 21, {0, 0, 1170, 2532, 1170, 2532}},
      {1236, 2745, 21, {0, 0, 1236, 2745, 1236, 2745}},
      {1080, 1920, 21, {0, 0, 1080, 1920, 1080, 1920}},
      {1000, 3000, 21, {0, 333, 1000, 2333, 1000, 3000}},
      {1920, 1080, 21, {656, 0, 607, 1080, 1920, 1080}},
      {540, 960, 9, {0, 0, 540, 960, 540, 960}},
  };
  for (const auto& c : cases) {
    const WindowFrame f = WindowFrame::Fit(c.w, c.h, c.tallest);
    EXPECT_EQ(f.x, c.expect.x) << c.w << "x" << c.h << " up to 9:" << c.tallest;
    EXPECT_EQ(f.y, c.expect.y) << c.w << "x" << c.h << " up to 9:" << c.tallest;
    EXPECT_EQ(f.width, c.expect.width) << c.w << "x" << c.h << " up to 9:" << c.tallest;
    EXPECT_EQ(f.height, c.expect.height) << c.w << "x" << c.h << " up to 9:" << c.tallest;
  }
  const WindowFrame f = WindowFrame::Fit(1000, 3000);  // letterbox: bars of 612 px above and 611 px below
  EXPECT_EQ(f.ToPicture({0.f, 613.f}), Vec2(0.f, 1.f)) << "y counts from the picture's top (a 612 px bar above)";
  EXPECT_EQ(f.ToPicture({500.f, 10.f}), Vec2(500.f, 0.f)) << "the top bar clamps to the edge";
  EXPECT_EQ(f.ToPicture({500.f, 2999.f}), Vec2(500.f, 1777.f)) << "the bottom bar clamps";
  const WindowFrame p = WindowFrame::Fit(1920, 1080);
  EXPECT_EQ(p.ToPicture({656.f + 100.f, 50.f}), Vec2(100.f, 50.f));
}

}  // namespace

TEST_F(WindowRender, AQuadShowsItsFrontAndATwoSidedOneItsBackToo) {
  World w;
  AddCamera(w, Vec4(0.f, 0.f, 1.f, 1.f));
  // Left: a quad facing -z, its front towards the camera. Right: one turned away, one-sided.
  // Below: turned away but two-sided.
  const auto quad = [&](Vec3 at, float yaw, bool twoSided) {
    GameObject& o = w.CreateObject("Quad");
    o.transform.SetPositionAndRotation(at, math::Euler(0.f, yaw, 0.f));
    auto m = Material::Create("Unlit", Vec4(1.f, 0.f, 0.f, 1.f));
    m->twoSided = twoSided;
    o.AddComponent<MeshRenderer>(primitives::Quad(2.f, 2.f), m);
  };
  quad(Vec3(-2.f, 0.f, 10.f), 0.f, false);
  quad(Vec3(2.f, 0.f, 10.f), 180.f, false);
  quad(Vec3(0.f, -3.f, 10.f), 180.f, true);
  w.Frame(1.f / 60.f);
  Shoot(w);
  EXPECT_GT(At(270 - 166, 480).r, 200) << "the front of a quad facing -z";
  EXPECT_LT(At(270 + 166, 480).r, 20) << "the back of a one-sided quad is culled";
  EXPECT_GT(At(270, 480 + 249).r, 200) << "the back of a two-sided quad";
}

// Whatever a renderer holds is on the GPU from the first frame it exists, in view or not (a
// section ahead, a pooled burst parked out of sight), so nothing is uploaded mid-run; it stays
// there while held, and goes once no renderer has held it for the eviction delay.
TEST_F(WindowRender, MeshesAreUploadedWhenTheirRendererComesAndKeptUntilItGoes) {
  World w;
  AddCamera(w, Vec4(0.f, 0.f, 1.f, 1.f));
  const MeshRenderer& seen = AddBox(w, Vec3(0.f, 0.f, 10.f), Vec4(1.f, 0.f, 0.f, 1.f));
  MeshRenderer& behind = AddBox(w, Vec3(0.f, 0.f, -10.f), Vec4(0.f, 1.f, 0.f, 1.f));
  MeshRenderer& parked = AddBox(w, Vec3(0.f, 0.f, 10.f), Vec4(0.f, 0.f, 1.f, 1.f));
  parked.gameObject().SetActive(false);
  const std::shared_ptr<const Mesh> behindMesh = behind.mesh;
  const MeshCache& cache = renderer_->scene().cache();
  w.Frame(1.f / 60.f);
  Shoot(w);
  EXPECT_EQ(renderer_->drawCalls(), 1);
  EXPECT_TRUE(cache.Holds(*seen.mesh));
  EXPECT_TRUE(cache.Holds(*behind.mesh)) << "out of view";
  EXPECT_TRUE(cache.Holds(*parked.mesh)) << "on an inactive object";

  const WindowFrame f = window_->Frame();
  const auto draw = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      w.Frame(1.f / 60.f);
      renderer_->Draw(w, f);
    }
  };
  draw(MeshCache::EvictAfter + 120);
  EXPECT_TRUE(cache.Holds(*behindMesh)) << "never drawn, but held";
  w.DestroyImmediate(behind.gameObject());
  draw(MeshCache::EvictAfter + 120);
  EXPECT_FALSE(cache.Holds(*behindMesh)) << "no renderer holds it any more";
  EXPECT_TRUE(cache.Holds(*seen.mesh));
}
