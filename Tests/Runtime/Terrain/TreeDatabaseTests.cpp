#include <gtest/gtest.h>

#include <vector>

#include "Tests/Runtime/Terrain/TreeTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using TreeDatabaseTest = TreeTest;

// Validation clamps positions into the terrain and drops instances of prototypes that do not exist, reporting each
// bad index once, in ascending order.
TEST_F(TreeDatabaseTest, ValidationClampsAndDropsBadPrototypes)
{
    TerrainData* data = MakeFlatTerrainData();
    AddPrototype(*data, nullptr);
    AddPrototype(*data, nullptr);
    std::vector<TreeInstance>& trees = data->GetTreeDatabase().GetInstances();
    for (int index : {7, 5, 1, 5, 7, 5})
        trees.push_back(Tree(0.5f, 0.5f, index));
    trees.push_back(Tree(1.2f, -0.1f, 0));
    LogCapture log;
    data->CheckConsistency();
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(trees[0].m_Index, 1);
    EXPECT_EQ(trees[1].m_Position, Vector3f(1.0f, 0.0f, 0.0f));
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Tree removed: invalid prototype index 5");
    EXPECT_EQ(errors[1], "Tree removed: invalid prototype index 7");
}

// Removal by distance and prototype, compared squared: a radius of 0 takes only trees on the point, a tree at the
// radius goes, -1 takes every prototype; a removal that finds nothing tells nobody.
TEST_F(TreeDatabaseTest, RemovalByRadiusAndPrototype)
{
    struct Case
    {
        const char* name;
        float radius;
        int prototype;
        int removed;
    };
    const Case cases[] = {
        {"radius 0", 0.0f, -1, 1},
        {"on the radius", 0.25f, -1, 3},
        {"one prototype", 0.25f, 1, 2},
        {"nothing", 0.05f, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TerrainData* data = MakeFlatTerrainData();
        AddPrototype(*data, nullptr);
        AddPrototype(*data, nullptr);
        std::vector<TreeInstance>& trees = data->GetTreeDatabase().GetInstances();
        trees = {Tree(0.5f, 0.5f, 1), Tree(0.75f, 0.5f, 0), Tree(0.5f, 0.25f, 1), Tree(0.9f, 0.9f, 0)};
        EXPECT_EQ(data->GetTreeDatabase().RemoveTrees(Vector2f(0.5f, 0.5f), c.radius, c.prototype), c.removed);
        EXPECT_EQ(trees.size(), 4u - size_t(c.removed));
    }
}

// Adding a tree seats it on the ground whatever y it came with, and refuses a prototype that does not exist.
TEST_F(TreeDatabaseTest, AddedTreeSitsOnTheGround)
{
    TerrainData* data = MakeTerrainData(0, 1.0f, 50.0f, [](int x, int) { return float(x) / 16.0f; });
    AddPrototype(*data, nullptr);
    TreeInstance tree = Tree(0.5f, 0.5f, 0);
    tree.m_Position.y = 0.9f;
    EXPECT_TRUE(data->GetTreeDatabase().AddTree(tree));
    EXPECT_NEAR(data->GetTreeDatabase().GetInstances().back().m_Position.y, 0.5f, 1e-4f);
    LogCapture log;
    EXPECT_FALSE(data->GetTreeDatabase().AddTree(Tree(0.5f, 0.5f, 3)));
    EXPECT_TRUE(log.Contains("Cannot add tree instance: invalid prototype index 3"));
    EXPECT_EQ(data->GetTreeDatabase().GetInstances().size(), 1u);
}

// A prototype's run-time record: the billboard sizes from the mesh bounds, per material the colour, the inverse
// cutoff and copies whose imposter takes the shader's billboard dependency; what a prefab lacks is reported.
TEST_F(TreeDatabaseTest, PrototypeRecordsComeFromThePrefab)
{
    TerrainData* data = MakeFlatTerrainData();
    Orrin::GameObject* fir = MakePrefab("Fir", AABB(Vector3f(0, 5, 0), Vector3f(2, 5, 1)), treeShader);
    Orrin::GameObject* plain = MakePrefab("Plain", AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)), plainShader);
    Orrin::GameObject* bare = Make("Bare");
    AddPrototype(*data, fir, 0.5f);
    AddPrototype(*data, plain);
    AddPrototype(*data, bare);
    AddPrototype(*data, nullptr);
    LogCapture log;
    data->GetTreeDatabase().RefreshPrototypes();
    const std::vector<TreeDatabase::Prototype*>& records = data->GetTreeDatabase().GetPrototypes();
    ASSERT_EQ(records.size(), 4u);
    const TreeDatabase::Prototype& f = *records[0];
    EXPECT_FLOAT_EQ(f.billboardHeight, 10.0f);
    EXPECT_FLOAT_EQ(f.billboardTop, 10.0f);
    EXPECT_FLOAT_EQ(f.billboardWidth, 3.8f);
    EXPECT_FLOAT_EQ(f.billboardAspect, 0.38f);
    EXPECT_FLOAT_EQ(f.bendFactor, 0.5f);
    ASSERT_EQ(f.materials.size(), 1u);
    EXPECT_FLOAT_EQ(f.inverseAlphaCutoff[0], 2.0f);
    EXPECT_EQ(f.imposterMaterials[0]->GetShader(), billboardShader);
    EXPECT_EQ(f.materials[0]->GetShader(), treeShader);
    EXPECT_EQ(f.materials[0]->GetHideFlags(), kHideAndDontSave);
    EXPECT_FLOAT_EQ(records[1]->inverseAlphaCutoff[0], 1.0f);
    EXPECT_EQ(records[1]->imposterMaterials[0]->GetShader(), plainShader);
    EXPECT_TRUE(records[2]->materials.empty());
    EXPECT_TRUE(log.ContainsPart("The tree Plain must use the Nature/Soft Occlusion shader."));
    EXPECT_TRUE(log.Contains("The tree Bare couldn't be instanced because the prefab contains no valid mesh renderer"));
    EXPECT_TRUE(log.ContainsPart("A tree couldn't be loaded because the prefab is missing."));
    // Refreshing again destroys the old copies first.
    const int oldCopy = f.materials[0]->GetInstanceID();
    data->GetTreeDatabase().RefreshPrototypes();
    EXPECT_EQ(FindLoadedObject(oldCopy), nullptr);
}
} // namespace
