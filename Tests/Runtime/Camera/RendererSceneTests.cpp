#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Runtime/Camera/CullingTestSupport.h"

namespace
{
using RendererSceneTest = CullingTest;

// Removing node 3 of 5 moves node 4 into slot 3 and tells its renderer; the moved node keeps its bounds.
TEST_F(RendererSceneTest, RemovalMovesTheLastNodeIntoTheHole)
{
    std::vector<TestRenderer*> r;
    for (int i = 0; i < 5; ++i)
        r.push_back(&AddRenderer({float(i), 0, 10}, {1, 1, 1}));
    RendererScene& scene = GetRendererScene();
    EXPECT_EQ(scene.RemoveRenderer(3), r[3]);
    EXPECT_EQ(scene.GetNodeCount(), 4);
    EXPECT_EQ(r[4]->sceneHandle, 3);
    EXPECT_EQ(scene.GetNode(3).renderer, r[4]);
    EXPECT_EQ(scene.GetBounds(3).GetCenter(), Vector3f(4, 0, 10));
    // Removing the last node moves nothing.
    EXPECT_EQ(scene.RemoveRenderer(3), r[4]);
    EXPECT_EQ(scene.GetNodeCount(), 3);
}

// Index -1 and index = node count are refused with "Invalid SceneHandle" and change nothing.
TEST_F(RendererSceneTest, BadHandlesAreRefused)
{
    AddRenderer({0, 0, 10}, {1, 1, 1});
    RendererScene& scene = GetRendererScene();
    for (int bad : {-1, 1})
    {
        LogCapture log;
        EXPECT_EQ(scene.RemoveRenderer(bad), nullptr);
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Invalid SceneHandle"}));
        EXPECT_EQ(scene.GetNodeCount(), 1);
    }
}

// A renderer seen by two cameras in one frame hears BecameVisible once; one seen in frame N and by no camera in
// frame N+1 hears BecameInvisible at the end of frame N+1.
TEST_F(RendererSceneTest, VisibilityNotificationsOncePerFrame)
{
    TestRenderer& r = AddRenderer({0, 0, 10}, {1, 1, 1});
    Camera* second = MakeCamera();
    RendererScene& scene = GetRendererScene();
    {
        CullResults a, b;
        camera->Cull(a);
        second->Cull(b);
    }
    EXPECT_EQ(r.becameVisible, 1);
    scene.EndFrameVisibility();
    EXPECT_EQ(r.becameInvisible, 0);
    {
        CullResults a;
        camera->Cull(a);
    }
    EXPECT_EQ(r.becameVisible, 1) << "still visible: no second notification";
    scene.EndFrameVisibility();
    camera->SetCullingMask(0);
    second->SetCullingMask(0);
    {
        CullResults a;
        camera->Cull(a);
    }
    EXPECT_EQ(r.becameInvisible, 0);
    scene.EndFrameVisibility();
    EXPECT_EQ(r.becameInvisible, 1);
    scene.EndFrameVisibility();
    EXPECT_EQ(r.becameInvisible, 1);
}

void RemoveSelf(TestRenderer& r)
{
    GetRendererScene().RemoveRenderer(r.sceneHandle);
}

// A removal requested inside BecameVisible waits for ApplyPendingRemovals; additions meanwhile are refused.
TEST_F(RendererSceneTest, RemovalDuringCallbacksIsDeferred)
{
    TestRenderer& keep = AddRenderer({1, 0, 10}, {1, 1, 1});
    TestRenderer& leaving = AddRenderer({0, 0, 10}, {1, 1, 1});
    leaving.onBecameVisible = &RemoveSelf;
    RendererScene& scene = GetRendererScene();
    CullResults results;
    camera->Cull(results);
    EXPECT_EQ(scene.GetNodeCount(), 2);
    EXPECT_TRUE(scene.GetNode(leaving.sceneHandle).pendingRemoval);
    scene.BeginCallbacks();
    TestRenderer late(AABB({0, 0, 10}, {1, 1, 1}), 0);
    EXPECT_EQ(scene.AddRenderer(&late), -1);
    scene.EndCallbacks();
    scene.ApplyPendingRemovals();
    EXPECT_EQ(scene.GetNodeCount(), 1);
    EXPECT_EQ(scene.GetNode(0).renderer, &keep);
    // A pending node is no longer culled.
    CullResults again;
    camera->Cull(again);
    EXPECT_EQ(Visible(again), (std::vector<const BaseRenderer*>{&keep}));
}

// Moved bounds reach culling through the dirty list before the next cull.
TEST_F(RendererSceneTest, DirtyBoundsAreRefreshedBeforeCulling)
{
    TestRenderer& r = AddRenderer({0, 0, -10}, {1, 1, 1});
    RendererScene& scene = GetRendererScene();
    scene.GetBoundsForWrite(r.sceneHandle) = AABB({0, 0, -10}, {1, 1, 1});
    r.SetLightmapIndex(-1);
    CullResults before;
    camera->Cull(before);
    EXPECT_TRUE(before.visibleNodes.empty());
    // The renderer answers new bounds from now on.
    TestRenderer moved(AABB({0, 0, 10}, {1, 1, 1}), 0);
    scene.GetNode(r.sceneHandle).renderer = &moved;
    scene.MarkBoundsDirty(r.sceneHandle);
    scene.MarkBoundsDirty(r.sceneHandle);
    EXPECT_EQ(scene.GetDirtyNodes().size(), 1u);
    CullResults after;
    camera->Cull(after);
    EXPECT_EQ(Visible(after), (std::vector<const BaseRenderer*>{&moved}));
    scene.GetNode(r.sceneHandle).renderer = &r;
}
} // namespace
