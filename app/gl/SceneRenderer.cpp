/*
 * Draws one frame of the 3D world with OpenGL. Init compiles the shader variants and must succeed
 * before Draw. Draw clears, paints a sky gradient if there is one, refreshes the GPU cache, draws
 * the collected items in list order and ends with the particles. It computes the view-projection
 * and sky colours first, because the later steps read them from members. The current program and
 * the culling flag shadow GL state to skip redundant calls, and Draw resets both before the first
 * item.
 */
#include "app/gl/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {
bool IsUnlit(const Material& m) { return m.shader == "Sprite" || m.shader == "Unlit" || m.shader == "Particle"; }
// The shader's lighting mode: 0 unlit, 1 lit, 2 a sky backdrop.
int LightingMode(const Material& m) { return m.shader == "Sky" ? 2 : IsUnlit(m) ? 0 : 1; }
void Set3(GLint loc, const Vec4& v) { gl::Uniform3f(loc, v.r, v.g, v.b); }
}  // namespace

// Compiles one variant and looks up its uniforms. A GLSL compiler may drop uniforms a variant does
// not use; GL reports those as -1 and ignores writes to that location, so DrawItem can set them
// without asking which variant it has.
bool SceneRenderer::Program::Build(const char* name, const char* vertex, int lighting, bool textured) {
  const std::string fragment = SceneShaders::MeshFragmentFor(lighting, textured);
  if (!shader.Build(name, vertex, fragment.c_str(), SceneShaders::Attributes)) return false;
  viewProjection = shader.Uniform("uViewProjection");
  model = shader.Uniform("uModel");
  normalMatrix = shader.Uniform("uNormalMatrix");
  color = shader.Uniform("_Color");
  upColor = shader.Uniform("_UpColor");
  color1 = shader.Uniform("_Color1");
  color2 = shader.Uniform("_Color2");
  mainTex = shader.Uniform("_MainTex");
  mainTexST = shader.Uniform("_MainTex_ST");
  fogStart = shader.Uniform("_FogStart");
  fogEnd = shader.Uniform("_FogEnd");
  fogMin = shader.Uniform("_FogMin");
  fogMax = shader.Uniform("_FogMax");
  cameraPosition = shader.Uniform("uCameraPosition");
  sunDirection = shader.Uniform("uSunDirection");
  sunColor = shader.Uniform("uSunColor");
  ambientSky = shader.Uniform("uAmbientSky");
  ambientEquator = shader.Uniform("uAmbientEquator");
  ambientGround = shader.Uniform("uAmbientGround");
  bones = shader.Uniform("uBones");
  shader.Use();
  gl::Uniform1i(mainTex, 0);
  return true;
}

SceneRenderer::~SceneRenderer() {
  if (skyVao_) gl::DeleteVertexArrays(1, &skyVao_);
}

bool SceneRenderer::Init() {
  for (int lighting = 0; lighting < 3; ++lighting)
    for (int textured = 0; textured < 2; ++textured)
      if (!programs_[0][lighting][textured].Build("mesh", SceneShaders::MeshVertex, lighting, textured) ||
          !programs_[1][lighting][textured].Build("skinned mesh", SceneShaders::SkinnedVertex, lighting, textured))
        return false;
  const char* const none[] = {nullptr};
  if (!sky_.Build("sky", SceneShaders::SkyVertex, SceneShaders::SkyFragment, none)) return false;
  skyInverse_ = sky_.Uniform("uInverseViewProjection");
  skyCamera_ = sky_.Uniform("uCameraPosition");
  skyHorizonLoc_ = sky_.Uniform("uSkyHorizon");
  skyTopLoc_ = sky_.Uniform("uSkyTop");
  // An empty vertex array: the sky has no vertex data, but a core-profile context still needs one
  // bound to draw.
  gl::GenVertexArrays(1, &skyVao_);
  reported_.reserve(8);
  items_.reserve(2048);
  bones_.reserve(SceneShaders::MaxBones);
  return true;
}

// Makes a program current and uploads the view and lights on its first use in a pass. Uniform
// values stay with their program, so going from A to B and back to A costs only the switches.
// pass_ is at least 1 here while a new program holds 0, so the first use uploads.
void SceneRenderer::Use(Program& p, const Camera& camera, const Lighting& l) {
  if (current_ == &p) return;
  current_ = &p;
  p.shader.Use();
  // The view and the lights are the same for every draw of a pass: set once per program.
  if (p.pass == pass_) return;
  p.pass = pass_;
  gl::UniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  const Vec3 eye = camera.transform().position();
  gl::Uniform3f(p.cameraPosition, eye.x, eye.y, eye.z);
  // Normalising a zero vector would give NaN, so an unset sun shines straight down. The vector is
  // the way the light travels; the shader negates it.
  const Vec3 sun = glm::length(l.sunDirection) > 0.f ? glm::normalize(l.sunDirection) : Vec3(0.f, -1.f, 0.f);
  gl::Uniform3f(p.sunDirection, sun.x, sun.y, sun.z);
  Set3(p.sunColor, l.sunColor);
  Set3(p.ambientSky, l.ambientSky);
  Set3(p.ambientEquator, l.ambientEquator);
  Set3(p.ambientGround, l.ambientGround);
}

int SceneRenderer::Draw(World& world, const WindowFrame& f) {
  drawCalls_ = 0;
  // DrawSky binds its program without going through Use, so last frame's current program cannot be
  // relied on.
  current_ = nullptr;
  ++pass_;
  RenderWorld& render = world.render();
  const Camera* camera = render.mainCamera();
  const Vec4 sky = camera ? camera->backgroundColor : DefaultSky;
  gl::ClearColor(sky.r, sky.g, sky.b, 1.f);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return 0;

  viewProjection_ = camera->viewProjection();
  skyTop_ = camera->backgroundColor;
  // Horizon alpha is a switch: at 0 both sky colours are the background. The clear has already
  // painted that colour, so equal colours need no DrawSky.
  skyHorizon_ = camera->horizonColor.a > 0.f ? camera->horizonColor : skyTop_;
  if (skyHorizon_ != skyTop_) DrawSky(*camera);
  const int64_t frame = world.time.frameCount;
  // Runs when the set of renderers changes and on every 60th frame, the frames on which Evict runs
  // below. Holding must come first, so that held resources are marked with this frame before stale
  // ones are dropped.
  if (render.renderersRevision() != heldRevision_ || frame % 60 == 0) {
    heldRevision_ = render.renderersRevision();
    Hold(render, frame);
  }
  render.CollectDrawList(*camera, items_);
  const float alpha = world.physics().interpolationAlpha();
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  // The view's mirror turns the left-handed world into GL's right-handed eye space but leaves
  // the picture as the camera sees it, so a triangle wound clockwise from its front is still
  // clockwise on screen: that is the front face here, not GL's default.
  gl::Enable(GL_CULL_FACE);
  gl::FrontFace(GL_CW);
  gl::CullFace(GL_BACK);
  gl::ActiveTexture(GL_TEXTURE0);
  bool blending = false;
  culling_ = true;
  gl::Disable(GL_BLEND);
  gl::DepthMask(GL_TRUE);
  for (const ::DrawItem& item : items_) {
    // Blending goes on once and stays on, which relies on the list holding opaque items before
    // transparent ones. With depth writes off, transparent surfaces are still hidden by nearer
    // opaque ones but do not hide each other.
    if (item.material && item.material->transparent() && !blending) {
      blending = true;
      gl::Enable(GL_BLEND);
      gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      gl::DepthMask(GL_FALSE);
    }
    DrawItem(world, item, *camera, frame, alpha);
  }
  gl::BindVertexArray(0);
  DrawParticles(render, *camera);
  // glClear obeys the depth mask, so leaving it off would stop the next frame's clear from
  // resetting the depth buffer.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  if (frame % 60 == 0) cache_.Evict(frame);
  (void)f;
  return drawCalls_;
}

void SceneRenderer::Hold(const RenderWorld& render, int64_t frame) {
  for (const RenderComponent* r : render.renderers()) {
    if (!r || r->batched()) continue;  // a batched renderer's own mesh is never drawn
    if (const Mesh* mesh = r->drawMesh()) cache_.Get(*mesh, frame);
    for (const std::shared_ptr<Material>& m : r->materials())
      if (const Texture* tex = m ? m->GetTexture("_MainTex") : nullptr) cache_.Get(*tex, frame);
  }
}

void SceneRenderer::DrawItem(World&, const ::DrawItem& item, const Camera& camera, int64_t frame, float alpha) {
  if (!item.mesh || item.range.indexCount == 0) return;
  const MeshCache::GpuMesh* gpu = cache_.Get(*item.mesh, frame);
  if (!gpu) return;
  const Material& m = item.material ? *item.material : *camera.world().render().defaultMaterial();
  const bool skin = item.renderer->kind() == RenderComponent::Kind::SkinnedMesh && item.mesh->skinned();
  const Texture* tex = m.GetTexture("_MainTex");
  // An id of 0 selects the untextured variant below.
  const GLuint id = tex ? cache_.Get(*tex, frame) : 0;
  Program& p = programs_[skin][LightingMode(m)][id != 0];
  Use(p, camera, camera.world().render().lighting);
  // Equal means the GL state is wrong for this material: two-sided with culling on, or one-sided
  // with it off.
  if (m.twoSided == culling_) {
    culling_ = !m.twoSided;
    if (culling_) gl::Enable(GL_CULL_FACE);
    else gl::Disable(GL_CULL_FACE);
  }

  Mat4 model = item.world;
  // Moves the mesh from the body's current pose to its interpolated one, keeping its offset from
  // the body. With a body at x = 10 drawn at 9.5, a child mesh at x = 12 has offset 2 and lands at
  // 11.5. Both poses use scale 1, so the scale in item.world is kept.
  if (const RigidBody* body = item.renderer->gameObject().GetComponentInParent<RigidBody>(); body && body->interpolate) {
    const Transform& t = body->transform();
    const Mat4 drawn = math::Compose(body->interpolatedPosition(alpha), body->interpolatedRotation(alpha), Vec3(1.f));
    const Mat4 now = math::Compose(t.position(), t.rotation(), Vec3(1.f));
    model = drawn * glm::inverse(now) * model;
  }
  gl::UniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
  if (skin) {
    static_cast<const SkinnedMeshRenderer*>(item.renderer)->ComputeSkinMatrices(bones_);
    // The shader's array has MaxBones entries; matrices beyond that are not uploaded.
    if (bones_.size() > size_t(SceneShaders::MaxBones)) bones_.resize(SceneShaders::MaxBones);
    if (!bones_.empty()) gl::UniformMatrix4fv(p.bones, GLsizei(bones_.size()), GL_FALSE, glm::value_ptr(bones_[0]));
  } else {
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale. The
    // skinned shader derives its normals from uModel and the bones instead.
    const Mat4 normal = glm::transpose(glm::inverse(model));
    gl::UniformMatrix4fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  }
  const Vec4 c = m.color();
  const Vec4 up = m.GetColor("_UpColor", c);
  const Vec4 c1 = m.GetColor("_Color1", skyHorizon_), c2 = m.GetColor("_Color2", skyTop_);
  gl::Uniform4f(p.color, c.r, c.g, c.b, c.a);
  gl::Uniform4f(p.upColor, up.r, up.g, up.b, up.a);
  gl::Uniform4f(p.color1, c1.r, c1.g, c1.b, c1.a);
  gl::Uniform4f(p.color2, c2.r, c2.g, c2.b, c2.a);
  gl::Uniform1f(p.fogStart, m.GetFloat("_FogStart"));
  gl::Uniform1f(p.fogEnd, m.GetFloat("_FogEnd"));
  gl::Uniform1f(p.fogMin, m.GetFloat("_FogMin"));
  gl::Uniform1f(p.fogMax, m.GetFloat("_FogMax"));
  const Vec4 st = m.GetColor("_MainTex_ST", Vec4(1.f, 1.f, 0.f, 0.f));
  gl::Uniform4f(p.mainTexST, st.x, st.y, st.z, st.w);
  if (id) gl::BindTexture(GL_TEXTURE_2D, id);
  gl::BindVertexArray(gpu->vao);
  // Indices are 32-bit, so the offset is in steps of 4 bytes: indexStart 300 begins at byte 1200.
  gl::DrawElements(GL_TRIANGLES, GLsizei(item.range.indexCount), GL_UNSIGNED_INT,
                   (void*)(size_t(item.range.indexStart) * 4));
  ++drawCalls_;
}

// GL writes no depth while the depth test is off, so the sky cannot hide the meshes that follow.
// Draw turns the test back on afterwards.
void SceneRenderer::DrawSky(const Camera& camera) {
  sky_.Use();
  const Mat4 inverse = glm::inverse(viewProjection_);
  gl::UniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  const Vec3 eye = camera.transform().position();
  gl::Uniform3f(skyCamera_, eye.x, eye.y, eye.z);
  gl::Uniform4f(skyHorizonLoc_, skyHorizon_.r, skyHorizon_.g, skyHorizon_.b, 1.f);
  gl::Uniform4f(skyTopLoc_, skyTop_.r, skyTop_.g, skyTop_.b, 1.f);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(skyVao_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  gl::BindVertexArray(0);
  ++drawCalls_;
}

// The condition does the lookup as it tests: a known name ends it there, and only an unknown one
// is searched for in reported_, which keeps the warning to one per name.
Vec4 SceneRenderer::ParticleUV(const Material* material) {
  UIAtlas::Icon icon = UIAtlas::SoftDot;
  if (material && !material->name.empty() && !UIAtlas::FindIcon(material->name, icon) &&
      std::find(reported_.begin(), reported_.end(), material->name) == reported_.end()) {
    reported_.push_back(material->name);
    Log::Warning("no particle sprite named %s; drawn as a soft dot", material->name.c_str());
  }
  return atlas_.IconUV(icon);
}

void SceneRenderer::DrawParticles(const RenderWorld& render, const Camera& camera) {
  // Camera-facing quads: the camera's right and up in world space span each particle.
  const Mat4 toWorld = glm::inverse(camera.view());
  const Vec3 right = Vec3(toWorld[0]), up = Vec3(toWorld[1]);
  bool begun = false;
  const int before = quads_.drawCalls;
  for (const ParticleEffect* e : render.particleEffects()) {
    if (!e || e->particleCount() == 0 || !e->isActiveAndEnabled()) continue;
    // State changes wait for the first effect with something to draw. The depth test stays on, so
    // meshes can hide particles, while particles do not hide one another.
    if (!begun) {
      begun = true;
      gl::Enable(GL_BLEND);
      gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      gl::DepthMask(GL_FALSE);
      gl::Disable(GL_CULL_FACE);
      atlas_.Bind();
      quads_.Begin(viewProjection_);
    }
    const Vec4 uv = ParticleUV(e->material.get());
    const Mat4 m = e->drawMatrix();
    const Vec4 tint = e->material ? e->material->color() : Vec4(1.f);
    const Particle* ps = e->particles();
    for (int i = 0; i < e->particleCount(); ++i) {
      const Particle& p = ps[i];
      const Vec3 c = Vec3(m * Vec4(p.position, 1.f));
      // Half the quad's side: size 0.4 with factor 0.5 gives h = 0.1, a quad 0.2 wide. The
      // effect's matrix moves only the centre, so its scale does not resize the quad.
      const float h = 0.5f * p.size * e->SizeFactor(p);
      const Vec3 r = right * h, u = up * h;
      const Vec4 color = e->Color(p) * tint;
      quads_.Quad(c - r - u, c + r - u, c + r + u, c - r + u, uv, color);
    }
  }
  if (begun) quads_.Flush();
  drawCalls_ += quads_.drawCalls - before;
}
