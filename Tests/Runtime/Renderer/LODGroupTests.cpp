#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Renderer/LODGroup.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"

namespace
{
// Renderers in level-of-detail groups over the real manager and renderer scene: a camera on the z axis looks at
// groups whose field of view makes the relative distance equal the distance.
class LODGroupTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        CreateLODGroupManager();
        LODGroup::InitializeClass();
        ResolveClassMessageHandlers();
    }
    void TearDown() override
    {
        RendererTest::TearDown();
        DestroyLODGroupManager();
    }

    // A group on its own game object at z, of the given size, with one level per (renderer, screen height).
    LODGroup* MakeGroup(float z, float size, const std::vector<std::pair<MeshRenderer*, float>>& levels)
    {
        Orrin::GameObject* go = MakeTrackedObject("Group");
        go->GetTransformComponent()->SetPosition(Vector3f(0, 0, z));
        auto* group = static_cast<LODGroup*>(AddComponentToGameObject(go, LODGroup::kClassID));
        group->m_Size = size;
        for (const auto& [renderer, height] : levels)
        {
            LODLevel level;
            level.screenRelativeHeight = height;
            level.renderers.push_back(PPtr<Renderer>(renderer));
            group->m_LODs.push_back(level);
        }
        group->AwakeFromLoad(kDefaultAwakeFromLoad);
        return group;
    }
    MeshRenderer* MakeShown(float z)
    {
        MeshRenderer* renderer = MakeMeshObject(MakeQuadMesh());
        renderer->GetGameObject().GetTransformComponent()->SetPosition(Vector3f(0, 0, z));
        return renderer;
    }
    // Whether culling from the camera at z keeps the renderer, with the masks the manager picks there.
    bool KeptFrom(float cameraZ, MeshRenderer* renderer)
    {
        SceneCullParameters sc;
        sc.fieldOfView = 2.0f * std::atan(0.5f) * 180.0f / 3.14159265f;
        sc.lodReferencePosition = Vector3f(0, 0, cameraZ);
        sc.cullingMask = ~0u;
        LODGroupManager& manager = *GetLODGroupManager();
        m_Masks.assign(size_t(manager.GetLODGroupCount()), 0);
        m_Fades.assign(m_Masks.size(), 0.0f);
        manager.ComputeLODs(sc, m_Masks.data(), m_Fades.data());
        sc.lodMasks = m_Masks.data();
        sc.lodGroupCount = int(m_Masks.size());
        RendererScene& scene = GetRendererScene();
        const int handle = renderer->GetSceneHandle();
        return IsNodeVisible(scene.GetNode(handle), scene.GetBounds(handle), sc);
    }
    const SceneNode& NodeOf(MeshRenderer* renderer)
    {
        return GetRendererScene().GetNode(renderer->GetSceneHandle());
    }

    std::vector<uint8_t> m_Masks;
    std::vector<float> m_Fades;
};

// A group of size 2 with a fine level down to half the screen's height and a coarse one down to a tenth: the
// fine level up to 4 away, the coarse one up to 20, nothing beyond; the renderers' nodes carry the group's index
// and their levels.
TEST_F(LODGroupTest, TheCameraDistancePicksTheLevelItsRenderersShowAt)
{
    MeshRenderer* fine = MakeShown(0);
    MeshRenderer* coarse = MakeShown(0);
    LODGroup* group = MakeGroup(0, 2.0f, {{fine, 0.5f}, {coarse, 0.1f}});
    FlushRendererUpdates();
    ASSERT_EQ(group->groupIndex, 1);
    const LODGroupRecord& record = GetLODGroupManager()->GetLODGroup(1);
    EXPECT_EQ(record.lodCount, 2);
    EXPECT_FLOAT_EQ(record.lodDistances[0], 4.0f);
    EXPECT_FLOAT_EQ(record.lodDistances[1], 20.0f);
    EXPECT_FLOAT_EQ(record.cullDistanceSqr, 400.0f);
    EXPECT_EQ(NodeOf(fine).lodGroupIndex, 1);
    EXPECT_EQ(NodeOf(fine).lodMask, 1u);
    EXPECT_EQ(NodeOf(coarse).lodMask, 2u);
    EXPECT_EQ(fine->GetLODGroup(), group);

    struct Case
    {
        float cameraZ;
        bool fineKept, coarseKept;
    };
    for (const Case& c : {Case{-3, true, false}, Case{-10, false, true}, Case{-25, false, false}})
    {
        SCOPED_TRACE(c.cameraZ);
        EXPECT_EQ(KeptFrom(c.cameraZ, fine), c.fineKept);
        EXPECT_EQ(KeptFrom(c.cameraZ, coarse), c.coarseKept);
    }
}

// The group's world scale scales its size, and moving its game object moves the point the distance is taken
// from.
TEST_F(LODGroupTest, ScaleAndMovesOfTheGroupReachItsRecord)
{
    MeshRenderer* fine = MakeShown(0);
    LODGroup* group = MakeGroup(0, 1.0f, {{fine, 0.5f}});
    Transform& transform = *group->GetGameObject().GetTransformComponent();
    transform.SetLocalScale(Vector3f(1, 3, 1));
    transform.SetPosition(Vector3f(0, 0, 7));
    FlushRendererUpdates();
    const LODGroupRecord& record = GetLODGroupManager()->GetLODGroup(group->groupIndex);
    EXPECT_EQ(record.worldReferencePoint, Vector3f(0, 0, 7));
    EXPECT_FLOAT_EQ(record.lodDistances[0], 6.0f);
}

// Removing a group frees its renderers (drawn at any distance again) and moves the last group's record into its
// slot: that group and its renderers' nodes take the new index, so they keep following their own record.
TEST_F(LODGroupTest, RemovingAGroupFreesItsRenderersAndRenumbersTheLast)
{
    MeshRenderer* first = MakeShown(0);
    MeshRenderer* second = MakeShown(50);
    LODGroup* a = MakeGroup(0, 2.0f, {{first, 0.5f}});
    LODGroup* b = MakeGroup(50, 2.0f, {{second, 0.5f}});
    FlushRendererUpdates();
    ASSERT_EQ(a->groupIndex, 1);
    ASSERT_EQ(b->groupIndex, 2);
    a->SetEnabled(false);
    EXPECT_EQ(a->groupIndex, 0);
    EXPECT_EQ(first->GetLODGroup(), nullptr);
    EXPECT_EQ(NodeOf(first).lodMask, 0u);
    EXPECT_TRUE(KeptFrom(-1000, first));
    ASSERT_EQ(GetLODGroupManager()->GetLODGroupCount(), 2);
    EXPECT_EQ(b->groupIndex, 1);
    EXPECT_EQ(NodeOf(second).lodGroupIndex, 1);
    EXPECT_TRUE(KeptFrom(49, second));
    EXPECT_FALSE(KeptFrom(0, second));

    a->SetEnabled(true);
    EXPECT_EQ(a->groupIndex, 2);
    EXPECT_FALSE(KeptFrom(-100, first));
}

// A renderer destroyed while in a group leaves the group's members; the group then goes without touching it.
TEST_F(LODGroupTest, ADestroyedRendererLeavesItsGroup)
{
    MeshRenderer* fine = MakeShown(0);
    MeshRenderer* coarse = MakeShown(0);
    LODGroup* group = MakeGroup(0, 2.0f, {{fine, 0.5f}, {coarse, 0.1f}});
    FlushRendererUpdates();
    ASSERT_EQ(group->members.size(), 2u);
    DestroyTracked(&fine->GetGameObject());
    EXPECT_EQ(group->members, std::vector<BaseRenderer*>{coarse});
    group->SetEnabled(false);
    EXPECT_EQ(coarse->GetLODGroup(), nullptr);
}
} // namespace
