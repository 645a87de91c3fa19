// Shared materials against per-renderer instances, and static batching.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatch.h"

TEST(RenderMaterial, InstanceChangesLeaveTheSharedMaterialAlone) {
  World w;
  auto shared = Material::Create("Standard", Vec4(1, 0, 0, 1));
  auto& a = w.CreateObject("a").AddComponent<MeshRenderer>(primitives::Box(), shared);
  auto& b = w.CreateObject("b").AddComponent<MeshRenderer>(primitives::Box(), shared);
  // The first call to material() gives this renderer its own copy, and sharedMaterial() returns
  // that copy from then on. Code that only means to read should use sharedMaterial(), or it splits
  // the renderer off from later shared edits.
  a.material().SetColor(Vec4(0, 1, 0, 1));
  a.material().SetFloat("_FogStart", 3.f);  // the same instance the second time
  EXPECT_EQ(a.sharedMaterial()->color(), Vec4(0, 1, 0, 1));
  EXPECT_EQ(a.sharedMaterial()->GetFloat("_FogStart"), 3.f);
  EXPECT_EQ(shared->color(), Vec4(1, 0, 0, 1));
  EXPECT_EQ(b.sharedMaterial(), shared.get());
  shared->SetColor(Vec4(0, 0, 1, 1));
  EXPECT_EQ(b.sharedMaterial()->color(), Vec4(0, 0, 1, 1)) << "shared edits reach every user";
  EXPECT_EQ(a.sharedMaterial()->color(), Vec4(0, 1, 0, 1)) << "but not an instance";
  // Assigning a shared material drops the instance and its changes.
  a.SetSharedMaterial(shared);
  EXPECT_EQ(a.sharedMaterial(), shared.get());

  auto& sprite = w.CreateObject("s").AddComponent<SpriteRenderer>();
  sprite.SetColor(Vec4(1, 1, 0, 0.5f));
  sprite.size = {2, 3};
  EXPECT_EQ(sprite.color(), Vec4(1, 1, 0, 0.5f));
  // Sprites draw the world's one unit quad. The size shows up in the bounds, 2 by 3 with no depth,
  // and not in the mesh.
  EXPECT_EQ(sprite.drawMesh(), w.render().unitQuad().get());
  EXPECT_EQ(sprite.worldBounds().size(), Vec3(2, 3, 0));
}

TEST(RenderStaticBatch, MergesToOneBatchPerMaterialAndStopsTheOriginalsDrawing) {
  World w;
  auto grass = Material::Create("Scenery", Vec4(0, 1, 0, 1));
  auto rock = Material::Create("Scenery", Vec4(0.5f, 0.5f, 0.5f, 1));
  GameObject& root = w.CreateObject("scenery");
  // The offset makes a mix-up between root space and world space visible in the bounds checked
  // below.
  root.transform.SetPosition({0, 0, 100});
  std::vector<MeshRenderer*> originals;
  for (int i = 0; i < 6; ++i) {
    GameObject& o = w.CreateObject("piece", &root.transform);
    o.transform.SetLocalPosition({float(i) * 3.f, 0, 0});
    // Even pieces are grass at x = 0, 6 and 12, and odd ones are rock at 3, 9 and 15.
    originals.push_back(&o.AddComponent<MeshRenderer>(primitives::Box(), i % 2 ? rock : grass));
  }
  // Left out: a disabled renderer and one on an inactive object.
  GameObject& off = w.CreateObject("off", &root.transform);
  off.AddComponent<MeshRenderer>(primitives::Box(), grass).SetEnabled(false);
  GameObject& hidden = w.CreateObject("hidden", &root.transform);
  hidden.AddComponent<MeshRenderer>(primitives::Box(), grass);
  hidden.SetActive(false);

  EXPECT_EQ(StaticBatch::Combine(root), 2);
  for (MeshRenderer* r : originals) {
    EXPECT_TRUE(r->batched());
    EXPECT_TRUE(r->enabled()) << "the originals keep their objects and components";
  }
  std::vector<MeshRenderer*> batches;
  for (Transform* child : root.transform.children())
    if (child->gameObject().name == "Combined Mesh")
      batches.push_back(child->gameObject().GetComponent<MeshRenderer>());
  ASSERT_EQ(batches.size(), 2u);
  const size_t boxIndices = primitives::Box()->indices.size();
  for (MeshRenderer* b : batches) {
    ASSERT_TRUE(b->mesh->Valid());
    // Three boxes per material. The disabled and hidden boxes are grass, so merging them too would
    // make five in that batch.
    EXPECT_EQ(b->mesh->indices.size(), 3 * boxIndices);
  }
  // Baked in the root's space, drawn under it: the world places match the originals'.
  const Bounds all = batches[0]->worldBounds();
  // These numbers take the first batch to be the grass one: centres 0 to 12 widened by half a box
  // give -0.5 to 12.5. The rock batch would span 2.5 to 15.5.
  EXPECT_NEAR(all.min().x, -0.5f, 1e-4f);
  EXPECT_NEAR(all.max().x, 12.5f, 1e-4f);
  EXPECT_NEAR(all.center.z, 100.f, 1e-4f);

  GameObject& cam = w.CreateObject("cam");
  cam.tag = "MainCamera";
  auto& camera = cam.AddComponent<Camera>();
  cam.transform.SetPosition({6, 0, 80});
  std::vector<DrawItem> list;
  w.render().CollectDrawList(camera, list);
  // Any original still drawing would push the count above two.
  EXPECT_EQ(list.size(), 2u) << "one draw per material";
  // Visibility is read only after a full frame, because collecting a list by hand is not what this
  // check relies on.
  w.Frame(1.f / 60.f);
  EXPECT_TRUE(originals[0]->isVisible()) << "batched renderers still take part in visibility";
}
