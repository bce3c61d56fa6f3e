/*
 * Checks pose creation, copying, local/global conversion and id-based index maps of skeletons.
 * Each test describes a skeleton by its list of parent indices, with -1 for the root, and takes
 * its poses from the fixture, which owns them until TearDown. Inputs are mostly plain x offsets,
 * so the expected values can be added up by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Animation/SkeletonPoseOps.h"

namespace
{
using namespace kinemo;

// A skeleton over the caller's node and id storage (parents first).
struct TestSkeleton
{
    explicit TestSkeleton(std::vector<int32_t> parents)
    {
        // Both vectors get their final size before the skeleton takes their data() addresses;
        // growing them later could move the storage away from under it.
        nodes.resize(parents.size());
        ids.resize(parents.size());
        for (size_t i = 0; i < parents.size(); ++i)
        {
            nodes[i] = Node{parents[i], -1};
            ids[i] = 1000 + uint32_t(i);
        }
        skeleton.m_Count = uint32_t(parents.size());
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_ID.Set(ids.data());
    }
    std::vector<Node> nodes;
    std::vector<uint32_t> ids;
    Skeleton skeleton;
};

class SkeletonPoseTest : public testing::Test
{
protected:
    // The fixture keeps the pose for TearDown, so a test must not destroy it itself.
    SkeletonPose* Pose(const Skeleton& skeleton)
    {
        SkeletonPose* pose = CreateSkeletonPose(skeleton, m_Allocator);
        m_Poses.push_back(pose);
        return pose;
    }
    void TearDown() override
    {
        // The test body's skeletons are already gone here, but m_Allocator still lives to take the
        // poses back.
        for (SkeletonPose* pose : m_Poses)
            DestroySkeletonPose(pose, m_Allocator);
    }
    // Rotation and scale stay identity, so offsets along a chain simply add up.
    static xform Translation(float x)
    {
        xform t = IdentityXform();
        t.t.x = x;
        return t;
    }

    memory::KinemoAllocator m_Allocator{kMemAnimation};
    std::vector<SkeletonPose*> m_Poses;
};

TEST_F(SkeletonPoseTest, NewPosesAreIdentityAndCopiesTakeTheSmallerCount)
{
    TestSkeleton three({-1, 0, 1});
    SkeletonPose* pose = Pose(three.skeleton);
    ASSERT_EQ(pose->m_X.count, 3u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&pose->m_X[0]) % 16, 0u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        const xform& x = pose->m_X[i];
        // Exact comparison, with the quaternion as 0, 0, 0, 1 and scale 1; s.w is not compared.
        EXPECT_EQ((std::vector<float>{x.t.x, x.t.y, x.t.z, x.t.w, x.q.x, x.q.y, x.q.z, x.q.w, x.s.x, x.s.y, x.s.z}),
                  (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
    }
    TestSkeleton none({});
    // An empty skeleton still yields a pose object, but its m_X must not be indexed.
    EXPECT_TRUE(Pose(none.skeleton)->m_X.data.IsNull());

    TestSkeleton five({-1, 0, 1, 2, 3});
    SkeletonPose* source = Pose(five.skeleton);
    for (uint32_t i = 0; i < 5; ++i)
        source->m_X[i] = Translation(float(i + 1));
    CopySkeletonPose(*source, *pose);
    EXPECT_EQ(pose->m_X[2].t.x, 3.0f);
    // Only three written: the source's fourth would lie past the destination.
    CopySkeletonPose(*pose, *source);
    EXPECT_EQ(source->m_X[3].t.x, 4.0f);
}

// The chain refreshes only the nodes up to the stop node and reads the globals above it as they stand.
TEST_F(SkeletonPoseTest, GlobalChainStopsAtTheStopNode)
{
    TestSkeleton chain({-1, 0, 1, 2});
    SkeletonPose* local = Pose(chain.skeleton);
    SkeletonPose* global = Pose(chain.skeleton);
    for (uint32_t i = 0; i < 4; ++i)
        local->m_X[i] = Translation(1.0f);
    // The parent's 100 disagrees with its local 1 on purpose: a pass that started at the root
    // would give node 1 the value 2, not 101. The -50 is stale and must be overwritten.
    global->m_X[0] = Translation(100.0f);
    global->m_X[1] = Translation(-50.0f);
    SkeletonPoseComputeGlobalChain(chain.skeleton, *local, *global, 3, 1);
    EXPECT_EQ(global->m_X[1].t.x, 101.0f);
    EXPECT_EQ(global->m_X[2].t.x, 102.0f);
    EXPECT_EQ(global->m_X[3].t.x, 103.0f);
    EXPECT_EQ(global->m_X[0].t.x, 100.0f);

    global->m_X[2] = Translation(7.0f);
    // With start and stop the same, only node 3 is refreshed, from its parent's planted value: 7 +
    // 1 = 8.
    SkeletonPoseComputeGlobalChain(chain.skeleton, *local, *global, 3, 3);
    EXPECT_EQ(global->m_X[3].t.x, 8.0f);
    EXPECT_EQ(global->m_X[2].t.x, 7.0f);
}

// Local and global conversions are inverses: a rotated, scaled chain goes to globals and back.
TEST_F(SkeletonPoseTest, LocalChainUndoesTheGlobalPass)
{
    TestSkeleton tree({-1, 0, 1, 1});
    SkeletonPose* local = Pose(tree.skeleton);
    SkeletonPose* global = Pose(tree.skeleton);
    SkeletonPose* back = Pose(tree.skeleton);
    // 0, s, 0, s is a quarter turn about y, as the sine and cosine of 45 degrees are both
    // sqrt(0.5).
    const float s = std::sqrt(0.5f);
    for (uint32_t i = 0; i < 4; ++i)
    {
        local->m_X[i] = Translation(float(i));
        local->m_X[i].q = float4{0, s, 0, s};
        local->m_X[i].s = float4{2, 2, 2, 1};
    }
    SkeletonPoseComputeGlobal(tree.skeleton, *local, *global);
    SkeletonPoseComputeLocalChain(tree.skeleton, *global, *back, 3, 0);
    // Nodes 2 and 3 are siblings under 1, so the chain from 3 to 0 never visits node 2.
    for (uint32_t i : {0u, 1u, 3u})
    {
        EXPECT_NEAR(back->m_X[i].t.x, local->m_X[i].t.x, 1e-5f) << i;
        EXPECT_NEAR(back->m_X[i].q.y, s, 1e-5f) << i;
        EXPECT_NEAR(back->m_X[i].s.x, 2.0f, 1e-5f) << i;
    }
    SkeletonPoseComputeGlobalRotationChain(tree.skeleton, *local, *back, 2, 0);
    EXPECT_NEAR(back->m_X[2].q.w, global->m_X[2].q.w, 1e-5f);
    SkeletonPoseComputeLocalRotationChain(tree.skeleton, *global, *back, 2, 2);
    EXPECT_NEAR(back->m_X[2].q.y, s, 1e-5f);
}

TEST_F(SkeletonPoseTest, NodeSearchAndIndexMaps)
{
    TestSkeleton a({-1, 0, 0});
    TestSkeleton b({-1, 0, 1, 2});
    a.ids = {1000, 55, 1001};
    b.ids = {9, 1001, 1000, 77};
    EXPECT_EQ(SkeletonFindNode(b.skeleton, 1000), 2);
    EXPECT_EQ(SkeletonFindNode(b.skeleton, 55), -1);
    int32_t map[3];
    // Each entry is the index in b of a's id: 1000 is at 2, 55 is absent and gives -1, 1001 is at
    // 1.
    SkeletonBuildIndexArray(map, a.skeleton, b.skeleton);
    EXPECT_EQ((std::vector<int32_t>(map, map + 3)), (std::vector<int32_t>{2, -1, 1}));

    const int32_t given[3] = {2, -1, 0};
    int32_t reverse[4];
    // The result has one entry per node of b. Given 0 to 2 and 2 to 0, entries 2 and 0 are filled,
    // and 1 and 3, which nothing maps to, become -1.
    SkeletonBuildReverseIndexArray(reverse, given, a.skeleton, b.skeleton);
    EXPECT_EQ((std::vector<int32_t>(reverse, reverse + 4)), (std::vector<int32_t>{2, -1, 0, -1}));

    SkeletonPose* source = Pose(a.skeleton);
    SkeletonPose* destination = Pose(b.skeleton);
    source->m_X[1] = Translation(5.0f);
    // Entry i names the destination of source node i, so source 1 lands in node 3, while node 1 is
    // not named and keeps its identity.
    const int32_t into[3] = {2, 3, 0};
    CopySkeletonPoseIndexed(*source, *destination, 3, into);
    EXPECT_EQ(destination->m_X[3].t.x, 5.0f);
    EXPECT_EQ(destination->m_X[1].t.x, 0.0f);
}
} // namespace
