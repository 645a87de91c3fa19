// Folds the static geometry under a root into one mesh per material, so a level's scenery
// costs one draw per material. The originals keep their objects, colliders and visibility
// reports; only their drawing stops (RenderComponent::batched).
#pragma once

class GameObject;

class StaticBatch {
 public:
  // Merges every enabled MeshRenderer with a mesh on an active object at or below root (not
  // already batched) into new children of root named "Combined Mesh" with one MeshRenderer
  // each, the vertices baked in root's space. Returns how many batches were made.
  static int Combine(GameObject& root);
};
