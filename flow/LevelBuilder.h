// Turns a parsed level or season resource into objects: one object per entry, named by its
// id, with its pose, tag, layer and active flag, and the component of its kind built from the
// entry's editor values. The file's templates are registered with the world as
// "<resource>#<id>" for ObjectInstance.
//
// Contracts:
//  - The whole tree is built as one group, so every component initialises once the tree
//    exists. Components are added children first: a kind's initialisation sees its subtree
//    complete (StaticCombine merges the copies ObjectInstance placed below it).
//  - A kind the game does not build yet is skipped with its subtree, with one warning per
//    kind and resource ("<resource>: skipped objects of kind <kind>, not built by this game").
//  - Meshes and colours are shared within one build, so static batching merges by colour.
//  - Reset hooks are bound once their tree is complete, before it initialises; a binding whose
//    object was skipped (or whose operation no component offers) is dropped, with one warning
//    per tree.
#pragma once

#include <string>

#include "flow/LevelFormat.h"

class GameObject;
class Transform;
class World;

namespace LevelBuilder {

// The root carries a LevelInfo; nullptr only when the world cannot build objects.
GameObject* BuildLevel(World& world, const LevelData& level, const std::string& resource, Transform* parent);
// The root carries a SeasonInfo with the season's country.
GameObject* BuildSeason(World& world, const SeasonData& season, const std::string& resource, Transform* parent);
// Kinds with a builder here; the others are skipped.
bool Builds(std::string_view kind);

}  // namespace LevelBuilder
