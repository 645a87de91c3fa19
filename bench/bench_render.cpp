// Frame cost of drawing on the software rasteriser in a 540x960 offscreen window
// (SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=2 unless the caller sets them), two scenes:
// - "run-like": a sky gradient, a fogged ground and road, 150 lit and fogged meshes along the
//   lane passing by as the camera runs down it, a runner with two particle effects, and a
//   HUD of labels, icons and buttons;
// - "game run": the real game (its scenes and boot, a fresh data folder) at the high graphics
//   quality (fog at 225, every character's blob shadow, full effects), Play pressed, the first
//   level's run; every 60th frame counts the blob shadows drawn and the live particles.
// Each measured frame is World::Frame, the draw and glFinish (so the raster work is inside
// it). Prints frames per second, the mean and p99 frame cost as a fraction of the 16.67 ms
// budget, the processor time a frame took over all threads, draw calls per frame and heap
// allocations per frame after warm-up, counted by the replaced operator new below (the GL
// driver allocates with malloc; only our code reaches operator new).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include <sys/resource.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Window.h"
#include "app/gl/GLApi.h"
#include "app/gl/Renderer.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "engine/render/RenderComponent.h"
#include "presentation/LookQuality.h"
#include "presentation/ShadowCaster.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

#include "bench/AllocationCounter.h"

namespace {

constexpr float LaneLength = 320.f;
constexpr float RunLength = 160.f;  // the camera runs this far, then starts over
constexpr float Speed = 12.f;

// Runs down the lane and back to its start, as a camera following the runner does; the
// runner (a child) sways from side to side as the finger would push it.
struct RunAlong : Component {
  Transform* runner = nullptr;
  void Update() override {
    const float t = float(world().time.time);
    const float z = std::fmod(t * Speed, RunLength);
    transform().SetPosition(Vec3(0.f, 7.f, z - 9.f));
    if (runner) runner->SetLocalPosition(Vec3(3.f * std::sin(t * 1.3f), -6.f, 9.f));
  }
};

std::shared_ptr<Material> Fogged(const char* shader, Vec4 color) {
  auto m = Material::Create(shader, color);
  m->SetFloat("_FogStart", 100.f);
  m->SetFloat("_FogEnd", 150.f);
  m->SetInt("_FogMin", -70);
  m->SetInt("_FogMax", 70);
  return m;
}

GameObject& Label(World& w, Transform& parent, Vec2 anchor, Vec2 size, Vec2 at, float fontSize, const char* text) {
  GameObject& o = w.CreateObject("Label", &parent);
  UIRect::Of(o).Anchor(anchor, size, at);
  Text& t = o.AddComponent<Text>();
  t.fontSize = fontSize;
  t.color = Vec4(1.f);
  t.SetText(text);
  return o;
}

void Build(World& w) {
  GameObject& cam = w.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform.SetRotation(glm::angleAxis(glm::radians(25.f), math::Right));
  Camera& camera = cam.AddComponent<Camera>();
  camera.backgroundColor = Vec4(0.42f, 0.66f, 0.95f, 1.f);
  camera.horizonColor = Vec4(0.93f, 0.93f, 0.86f, 1.f);
  RunAlong& run = cam.AddComponent<RunAlong>();

  GameObject& ground = w.CreateObject("ground");
  ground.transform.SetPosition(Vec3(0.f, 0.f, LaneLength * 0.5f));
  ground.AddComponent<MeshRenderer>(primitives::Plane(200.f, LaneLength + 100.f, 20),
                                    Fogged("Standard", Vec4(0.45f, 0.7f, 0.35f, 1.f)));
  GameObject& road = w.CreateObject("road");
  road.transform.SetPosition(Vec3(0.f, 0.02f, LaneLength * 0.5f));
  auto roadMaterial = Fogged("Standard", Vec4(0.62f, 0.6f, 0.58f, 1.f));
  roadMaterial->SetColor("_UpColor", Vec4(0.88f, 0.88f, 0.88f, 1.f));
  road.AddComponent<MeshRenderer>(primitives::Plane(16.f, LaneLength + 100.f, 8), roadMaterial);

  const std::shared_ptr<const Mesh> shapes[] = {primitives::Box(Vec3(1.5f)), primitives::Capsule(0.5f, 1.8f),
                                                 primitives::Sphere(0.8f), primitives::Cylinder(0.6f, 1.5f)};
  const Vec4 colors[] = {{0.9f, 0.2f, 0.2f, 1.f}, {0.2f, 0.3f, 0.9f, 1.f}, {0.95f, 0.8f, 0.2f, 1.f}, {0.9f, 0.9f, 0.9f, 1.f}};
  for (int i = 0; i < 150; ++i) {
    GameObject& o = w.CreateObject("prop");
    const float x = float((i * 37) % 25) - 12.f;
    o.transform.SetPosition(Vec3(x, 0.9f, float(i) * LaneLength / 150.f + 5.f));
    o.AddComponent<MeshRenderer>(shapes[i % 4], Fogged("Standard", colors[(i / 4) % 4]));
  }

  GameObject& runner = w.CreateObject("runner", &cam.transform);
  runner.AddComponent<MeshRenderer>(primitives::Capsule(0.45f, 1.8f), Fogged("Standard", colors[1]));
  run.runner = &runner.transform;
  const char* sprites[] = {"spark", "dot"};
  for (const char* sprite : sprites) {
    GameObject& fx = w.CreateObject(sprite, &runner.transform);
    ParticleEffect& p = fx.AddComponent<ParticleEffect>();
    p.loop = true;
    p.maxParticles = 64;
    p.rateOverTime = 60.f;
    p.startLifetime = {0.6f, 1.f};
    p.startSpeed = {0.5f, 1.5f};
    p.startSize = {0.15f, 0.4f};
    p.endAlpha = 0.f;
    p.simulationSpace = ParticleEffect::Space::World;
    p.material = Material::Create("Particle", Vec4(1.f, 0.9f, 0.6f, 1.f));
    p.material->name = sprite;
    p.Play();
  }

  Canvas& canvas = w.CreateObject("HUD").AddComponent<Canvas>();
  Transform& hud = canvas.gameObject().transform;
  Label(w, hud, Vec2(0.5f, 1.f), Vec2(600.f, 120.f), Vec2(0.f, -110.f), 80.f, "LEVEL 12");
  Label(w, hud, Vec2(0.f, 1.f), Vec2(400.f, 100.f), Vec2(220.f, -110.f), 64.f, "<sprite=0> 12 345");
  Label(w, hud, Vec2(1.f, 1.f), Vec2(400.f, 100.f), Vec2(-220.f, -110.f), 64.f, "<sprite=1> 67");
  Label(w, hud, Vec2(0.5f, 1.f), Vec2(900.f, 200.f), Vec2(0.f, -300.f), 56.f, "Drag to dodge\n<size=40>the defenders</size>");
  for (int i = 0; i < 3; ++i) {
    GameObject& heart = w.CreateObject("heart", &hud);
    UIRect::Of(heart).Anchor(Vec2(0.f, 1.f), Vec2(90.f, 90.f), Vec2(80.f + float(i) * 100.f, -240.f));
    Image& image = heart.AddComponent<Image>();
    image.sprite = "disc";
    image.color = Vec4(0.9f, 0.15f, 0.2f, 1.f);
  }
  GameObject& bar = w.CreateObject("progress", &hud);
  UIRect::Of(bar).Anchor(Vec2(0.5f, 1.f), Vec2(800.f, 40.f), Vec2(0.f, -200.f));
  Image& fill = bar.AddComponent<Image>();
  fill.type = ImageType::Filled;
  fill.fillAmount = 0.4f;
  for (int i = 0; i < 2; ++i) {
    GameObject& button = w.CreateObject("button", &hud);
    UIRect::Of(button).Anchor(Vec2(float(i), 0.f), Vec2(220.f, 120.f), Vec2(i ? -160.f : 160.f, 120.f));
    button.AddComponent<Image>().color = Vec4(0.2f, 0.5f, 0.95f, 1.f);
    button.AddComponent<Button>();
    GameObject& text = Label(w, button.transform, Vec2(0.5f), Vec2(220.f, 120.f), Vec2(0.f), 56.f, i ? "II" : "<sprite=2>");
    (void)text;
  }
}

// Processor time of every thread of the process (the raster threads' too), in milliseconds:
// the work a frame costs, which a busy machine stretches in wall time but not here.
double ProcessorMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

constexpr int WarmUp = 240;
constexpr int Frames = 1200;
constexpr double Budget = 1000.0 / 60.0;

void Step(Window& window, Renderer& renderer, World& world, const WindowFrame& frame) {
  window.Poll();
  world.Frame(1.f / 60.f);
  renderer.Draw(world, frame);
  gl::Finish();
  window.Swap();
}

// Blob shadows on screen and particles alive, summed into the totals.
void CountLook(World& world, long long& shadows, long long& particles) {
  world.ForEachObject([&](GameObject& o) {
    if (const ShadowCaster* c = o.GetComponent<ShadowCaster>())
      if (c->shadowRenderer && c->shadowRenderer->isVisible()) ++shadows;
  });
  for (const ParticleEffect* e : world.render().particleEffects())
    if (e) particles += e->particleCount();
}

// `where`: the level and difficulty drawn, or what stands in for them.
void Measure(const char* scene, const char* where, Window& window, Renderer& renderer, World& world, const WindowFrame& frame) {
  for (int i = 0; i < WarmUp; ++i) Step(window, renderer, world, frame);
  std::vector<double> costs;
  costs.reserve(Frames);
  long long calls = 0, maxInFrame = 0, shadows = 0, particles = 0, samples = 0;
  const long long before = gAllocations.load();
  const auto start = std::chrono::steady_clock::now();
  const double processorStart = ProcessorMs();
  for (int i = 0; i < Frames; ++i) {
    const long long a = gAllocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    Step(window, renderer, world, frame);
    const auto t1 = std::chrono::steady_clock::now();
    maxInFrame = std::max(maxInFrame, gAllocations.load() - a);
    calls += renderer.drawCalls();
    costs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    if (i % 60 == 0) {
      CountLook(world, shadows, particles);
      ++samples;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double processor = (ProcessorMs() - processorStart) / Frames;
  const long long allocations = gAllocations.load() - before;
  double sum = 0.0;
  for (double c : costs) sum += c;
  std::sort(costs.begin(), costs.end());
  const double mean = sum / Frames;
  const double p99 = costs[size_t(Frames * 99 / 100)];
  std::printf("scene \"%s\", %s, %dx%d, %d frames after %d of warm-up\n", scene, where, frame.width, frame.height, Frames,
              WarmUp);
  std::printf("  frames per second: %.1f\n", Frames / seconds);
  std::printf("  frame cost mean %.3f ms = %.4f of budget, p99 %.3f ms = %.4f of budget\n", mean, mean / Budget, p99,
              p99 / Budget);
  std::printf("  processor time per frame, all threads: %.3f ms\n", processor);
  std::printf("  draw calls per frame: %.1f\n", double(calls) / Frames);
  std::printf("  blob shadows on screen: %.1f, live particles: %.1f (means of %lld samples)\n",
              double(shadows) / double(samples), double(particles) / double(samples), samples);
  std::printf("  heap allocations: %lld total, %.3f per frame, at most %lld in one frame\n", allocations,
              double(allocations) / Frames, maxInFrame);
}

// The started game advanced to the menu, then into the first level's run.
bool StartRun(World& world, Window& window, Renderer& renderer, const WindowFrame& frame) {
  for (int i = 0; i < 60 * 20 && !world.ui().Press("UI/Play/Content/PlayButton"); ++i)
    Step(window, renderer, world, frame);
  for (int i = 0; i < 60 * 10; ++i) {
    if (MainPlayer::player() && MainPlayer::player()->isRun) return true;
    Step(window, renderer, world, frame);
  }
  return false;
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  Log::SetQuiet(true);
  Window window;
  if (window.Open("bench", 540, 960) != Window::OpenResult::Ok) {
    std::fprintf(stderr, "bench_render: no GL ES 3.0 context: %s\n", window.error());
    return 1;
  }
  // The frames are measured for their work, not paced by the display: no wait for a refresh.
  const bool unpaced = SDL_GL_SetSwapInterval(0) == 0;
  Renderer renderer;
  if (!renderer.Init()) {
    std::fprintf(stderr, "bench_render: the renderer did not start\n");
    return 1;
  }
  std::printf("driver: %s, LP_NUM_THREADS=%s, GL renderer %s, swap %s\n", getenv("SDL_VIDEODRIVER"),
              getenv("LP_NUM_THREADS"), reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)),
              unpaced ? "unpaced" : "paced by the display");
  const WindowFrame frame = window.Frame();
  {
    World world;
    world.screen.width = frame.width;
    world.screen.height = frame.height;
    Build(world);
    Measure("run-like", "no level (a lane of its own)", window, renderer, world, frame);
  }
  char dir[] = "/tmp/bench_render.XXXXXX";
  if (!mkdtemp(dir)) return 1;
  const ParseResult parsed = ParseCommandLine({"--data-dir", dir});
  World world(ToWorldOptions(*parsed.line));
  world.screen.width = frame.width;
  world.screen.height = frame.height;
  if (!StartGame(world, *parsed.line) || !StartRun(world, window, renderer, frame)) {
    std::fprintf(stderr, "bench_render: the game's run did not begin\n");
    return 1;
  }
  GameData::data->settings_quality = LookQuality::High;
  LookQuality::Apply(world, LookQuality::High);
  char where[64];
  std::snprintf(where, sizeof where, "level %d, difficulty %zu", StaticValues::GetCurLvlID(), GameData::Difficulty());
  Measure("game run", where, window, renderer, world, frame);
  return 0;
}
