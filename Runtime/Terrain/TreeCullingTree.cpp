/*
 * Sorts a terrain's trees into a binary tree of boxes, so that groups of them can be handled by
 * their bounds. BuildTreeCullingTree gives the root every instance index and TreeCullingSplit
 * passes them down until the leaves are small enough; InsertTreeIntoCullingTree later follows the
 * same planes to add one more. Leaves store indices into the database, not copies, so removing or
 * reordering instances makes the tree stale and it has to be built again.
 */
#include "Runtime/Terrain/TreeCullingTree.h"

#include <cmath>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Terrain/TreeDatabase.h"

namespace
{
void TreeCullingGrow(AABB& box, const AABB& other)
{
    box.GrowToInclude(other.GetMin());
    box.GrowToInclude(other.GetMax());
}

void TreeCullingSplit(TreeCullingNode& node, const Vector3f& terrainPosition, const Vector3f& terrainSize,
                      int capacity)
{
    const TreeDatabase& database = *node.database;
    const std::vector<TreeInstance>& instances = database.GetInstances();
    const TreeInstance& first = instances[size_t(node.trees.front())];
    node.bounds = AABB(TreeWorldPosition(first, terrainPosition, terrainSize), Vector3f(0, 0, 0));
    for (int index : node.trees)
        TreeCullingGrow(node.bounds, TreeWorldBox(database, instances[size_t(index)], terrainPosition, terrainSize));
    if (int(node.trees.size()) <= capacity)
        return;

    // The plane is chosen from the base points alone, because they are also what is tested against
    // it; a single wide crown does not move it.
    AABB spread(TreeWorldPosition(first, terrainPosition, terrainSize), Vector3f(0, 0, 0));
    for (int index : node.trees)
        spread.GrowToInclude(TreeWorldPosition(instances[size_t(index)], terrainPosition, terrainSize));
    const Vector3f& extent = spread.GetExtent();
    // Trees standing on one spot cannot be parted by a vertical plane, so the leaf stays above
    // capacity.
    if (std::fabs(extent.x) < 0.000001f && std::fabs(extent.z) < 0.000001f)
        return;
    node.splitNormal = extent.x > extent.z ? Vector3f(1, 0, 0) : Vector3f(0, 0, 1);
    // A point is on the positive side when Dot(normal, p) + distance > 0. With the centre at x =
    // 30 the distance is -30: a tree at 40 gives 10 and goes to positiveChild, one at exactly 30
    // gives 0 and goes to otherChild.
    node.splitDistance = -Dot(node.splitNormal, spread.GetCenter());

    std::vector<int> positive, other;
    for (int index : node.trees)
    {
        const Vector3f p = TreeWorldPosition(instances[size_t(index)], terrainPosition, terrainSize);
        (Dot(node.splitNormal, p) + node.splitDistance > 0.0f ? positive : other).push_back(index);
    }
    // Rounding can leave one side empty when the points are very close; splitting on would then
    // recurse without end.
    if (positive.empty() || other.empty())
        return;
    node.trees.clear();
    node.trees.shrink_to_fit();
    node.positiveChild = std::make_unique<TreeCullingNode>(node.database);
    node.positiveChild->trees = std::move(positive);
    node.otherChild = std::make_unique<TreeCullingNode>(node.database);
    node.otherChild->trees = std::move(other);
    TreeCullingSplit(*node.positiveChild, terrainPosition, terrainSize, capacity);
    TreeCullingSplit(*node.otherChild, terrainPosition, terrainSize, capacity);
}
} // namespace

TreeCullingNode::~TreeCullingNode()
{
    DestroyBillboardMeshes();
}

void TreeCullingNode::DestroyBillboardMeshes()
{
    for (Mesh* mesh : billboardMeshes)
        DestroyObjectNow(mesh);
    billboardMeshes.clear();
}

Vector3f TreeWorldPosition(const TreeInstance& tree, const Vector3f& terrainPosition, const Vector3f& terrainSize)
{
    return Scale(tree.m_Position, terrainSize) + terrainPosition;
}

AABB TreeWorldBox(const TreeDatabase& database, const TreeInstance& tree, const Vector3f& terrainPosition,
                  const Vector3f& terrainSize)
{
    const Vector3f p = TreeWorldPosition(tree, terrainPosition, terrainSize);
    const std::vector<TreeDatabase::Prototype*>& prototypes = database.GetPrototypes();
    if (tree.m_Index < 0 || size_t(tree.m_Index) >= prototypes.size() || prototypes[size_t(tree.m_Index)] == nullptr)
        return AABB(p, Vector3f(0, 0, 0));
    const AABB& mesh = prototypes[size_t(tree.m_Index)]->bounds;
    const Vector3f scale(tree.m_WidthScale, tree.m_HeightScale, tree.m_WidthScale);
    const Vector3f low = p + Scale(scale, mesh.GetMin());
    const Vector3f high = p + Scale(scale, mesh.GetMax());
    // Growing from one corner to the other keeps minimum and maximum in order even when a negative
    // scale swaps them.
    AABB box(low, Vector3f(0, 0, 0));
    box.GrowToInclude(high);
    return box;
}

std::unique_ptr<TreeCullingNode> BuildTreeCullingTree(const TreeDatabase& database, const Vector3f& terrainPosition,
                                                      const Vector3f& terrainSize, int capacity)
{
    auto root = std::make_unique<TreeCullingNode>(&database);
    const int n = int(database.GetInstances().size());
    root->trees.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        root->trees[size_t(i)] = i;
    if (n > 0)
        TreeCullingSplit(*root, terrainPosition, terrainSize, capacity);
    return root;
}

// Takes only the last instance, so it has to run once after each append. Bounds on the way down
// are widened before the leaf's room is known; after a refusal they include a tree that no leaf
// holds.
bool InsertTreeIntoCullingTree(TreeCullingNode& root, const Vector3f& terrainPosition, const Vector3f& terrainSize,
                               int capacity)
{
    const TreeDatabase& database = *root.database;
    const int t = int(database.GetInstances().size()) - 1;
    if (t < 0)
        return false;
    const TreeInstance& tree = database.GetInstances()[size_t(t)];
    const Vector3f p = TreeWorldPosition(tree, terrainPosition, terrainSize);
    const AABB box = TreeWorldBox(database, tree, terrainPosition, terrainSize);
    TreeCullingNode* node = &root;
    for (;;)
    {
        TreeCullingGrow(node->bounds, box);
        if (node->positiveChild == nullptr)
            break;
        node = Dot(node->splitNormal, p) + node->splitDistance > 0.0f ? node->positiveChild.get()
                                                                      : node->otherChild.get();
    }
    node->sortedRegion = -1;
    // The meshes were built without the new tree; state 0 makes UpdateLeafBillboard build them
    // anew.
    if (node->state != 0)
    {
        node->DestroyBillboardMeshes();
        node->state = 0;
    }
    // An empty root has its box at the world origin, so the bounds start again from this tree
    // instead of being stretched from there.
    if (node->trees.empty())
    {
        node->trees.push_back(t);
        node->bounds = AABB(p, Vector3f(0, 0, 0));
        TreeCullingGrow(node->bounds, box);
        return true;
    }
    if (int(node->trees.size()) >= 2 * capacity)
        return false;
    node->trees.push_back(t);
    return true;
}
