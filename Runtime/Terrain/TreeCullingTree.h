#pragma once

#include <memory>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector3.h"

class Mesh;
class TreeDatabase;
struct TreeInstance;

// A node of the two-way split of a terrain's trees along the longer horizontal axis. Leaves hold tree indices;
// inner nodes a splitting plane and two children. A leaf drawn whole as billboards owns its billboard meshes:
// one, or one per 16,384 trees for a leaf of trees that cannot be separated (16-bit indices).
struct TreeCullingNode
{
    explicit TreeCullingNode(const TreeDatabase* owner) : database(owner) {}
    ~TreeCullingNode();
    TreeCullingNode(const TreeCullingNode&) = delete;
    TreeCullingNode& operator=(const TreeCullingNode&) = delete;

    // Destroys the leaf's billboard meshes, if any.
    void DestroyBillboardMeshes();

    const TreeDatabase* database;
    std::vector<int> trees;
    AABB bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    std::vector<Mesh*> billboardMeshes;
    int sortedRegion = 0;
    int region = 0;
    // 0 no billboard mesh, 1 drawn as a billboard leaf this frame, -1 drawn so last frame and not yet this one.
    int state = 0;
    Vector3f splitNormal{0, 0, 0};
    float splitDistance = 0.0f;
    std::unique_ptr<TreeCullingNode> positiveChild;
    std::unique_ptr<TreeCullingNode> otherChild;
};

// The tree's base point in world space.
Vector3f TreeWorldPosition(const TreeInstance& tree, const Vector3f& terrainPosition, const Vector3f& terrainSize);
// The tree's box in world space: its prototype's mesh bounds scaled by the tree's width and height.
AABB TreeWorldBox(const TreeDatabase& database, const TreeInstance& tree, const Vector3f& terrainPosition,
                  const Vector3f& terrainSize);

// Every instance of the database, split until no leaf holds more than `capacity` trees (or the trees of a leaf
// cannot be separated).
std::unique_ptr<TreeCullingNode> BuildTreeCullingTree(const TreeDatabase& database, const Vector3f& terrainPosition,
                                                      const Vector3f& terrainSize, int capacity);
// Inserts the database's last instance; false when the leaf that should take it already holds 2 x capacity.
bool InsertTreeIntoCullingTree(TreeCullingNode& root, const Vector3f& terrainPosition, const Vector3f& terrainSize,
                               int capacity);
