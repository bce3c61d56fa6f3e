#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Tests/Runtime/Camera/CullingTestSupport.h"

namespace
{
// Three levels up to relative distances 10, 20 and 40, culled beyond 40.
LODGroupRecord ThreeLevels(const Vector3f& at)
{
    LODGroupRecord group;
    group.worldReferencePoint = at;
    group.lodCount = 3;
    group.lodDistances[0] = 10.0f;
    group.lodDistances[1] = 20.0f;
    group.lodDistances[2] = 40.0f;
    group.cullDistanceSqr = 40.0f * 40.0f;
    return group;
}

// A perspective camera at the origin whose field of view makes the relative distance equal the distance
// (2 tan(fov / 2) = 1 with bias 1).
SceneCullParameters UnitPerspective()
{
    SceneCullParameters sc;
    sc.fieldOfView = 2.0f * std::atan(0.5f) * 180.0f / 3.14159265f;
    return sc;
}

// The mask and fade of each group: the level by distance, the fade band before a level's end, the lowest
// allowed level, the cull distance and the forced mask.
TEST(LODGroupManagerTest, MasksAndFadesPerGroup)
{
    struct Case
    {
        const char* name;
        float distance;
        float fadeWidth;
        int maximumLOD;
        int forcedMask;
        float bias;
        uint8_t mask;
        float fade;
    };
    const Case cases[] = {
        {"near: level 0", 5.0f, 0.0f, 0, 0, 1.0f, 1, 1.0f},
        {"middle: level 1", 15.0f, 0.0f, 0, 0, 1.0f, 2, 1.0f},
        {"far: level 2", 30.0f, 0.0f, 0, 0, 1.0f, 4, 1.0f},
        {"maximum LOD 1 skips level 0", 5.0f, 0.0f, 1, 0, 1.0f, 2, 1.0f},
        {"beyond the cull distance", 41.0f, 0.0f, 0, 0, 1.0f, 0, 0.0f},
        {"fade width 2, 0.5 left of level 1", 19.5f, 2.0f, 0, 0, 1.0f, 2 | 4, 0.25f},
        {"fade width 2, 3 left of level 1", 17.0f, 2.0f, 0, 0, 1.0f, 2, 1.0f},
        {"forced mask 4 shows level 2 near", 1.0f, 0.0f, 0, 4, 1.0f, 4, 1.0f},
        {"forced mask beyond the cull distance", 100.0f, 0.0f, 0, 4, 1.0f, 4, 1.0f},
        {"bias 2 halves the relative distance", 15.0f, 0.0f, 0, 0, 2.0f, 1, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LODGroupManager manager;
        manager.SetLODBias(c.bias);
        manager.SetMaximumLOD(c.maximumLOD);
        LODGroupRecord group = ThreeLevels(Vector3f(0, 0, c.distance));
        group.fadeWidth = c.fadeWidth;
        group.forcedMask = c.forcedMask;
        ASSERT_EQ(manager.AddLODGroup(group), 1);
        uint8_t masks[2] = {9, 9};
        float fades[2] = {9, 9};
        manager.ComputeLODs(UnitPerspective(), masks, fades);
        EXPECT_EQ(masks[0], 0);
        EXPECT_EQ(fades[0], 0.0f);
        EXPECT_EQ(masks[1], c.mask);
        EXPECT_NEAR(fades[1], c.fade, 1e-4f);
    }
}

// An orthographic camera takes twice its size (over the bias) as every group's relative distance, with no cull
// distance test.
TEST(LODGroupManagerTest, OrthographicUsesTheSizeForEveryGroup)
{
    LODGroupManager manager;
    manager.AddLODGroup(ThreeLevels(Vector3f(0, 0, 1000)));
    manager.AddLODGroup(ThreeLevels(Vector3f(0, 0, 1)));
    SceneCullParameters sc;
    sc.orthographic = true;
    sc.orthographicSize = 6.0f;
    uint8_t masks[3];
    float fades[3];
    manager.ComputeLODs(sc, masks, fades);
    EXPECT_EQ(masks[1], 2);
    EXPECT_EQ(masks[2], 2);
    sc.orthographicSize = 25.0f;
    manager.ComputeLODs(sc, masks, fades);
    EXPECT_EQ(masks[1], 0);
}

// Applying a quality level hands its bias and lowest level to the manager at the next cull.
TEST(LODGroupManagerTest, TakesTheAppliedQualityLevel)
{
    RegisterTestClasses<QualitySettings>();
    LODGroupManager manager;
    manager.AddLODGroup(ThreeLevels(Vector3f(0, 0, 15)));
    QualitySettings* quality = CreateObjectFromCode<QualitySettings>();
    quality->Reset();
    QualitySetting& level = quality->GetCurrent();
    level.lodBias = 2.0f;
    level.maximumLODLevel = 2;
    quality->ApplySettings(-1, false);
    uint8_t masks[2];
    float fades[2];
    manager.ComputeLODs(UnitPerspective(), masks, fades);
    EXPECT_EQ(manager.GetLODBias(), 2.0f);
    EXPECT_EQ(manager.GetMaximumLOD(), 2);
    EXPECT_EQ(masks[1], 4);
    DestroyObjectNow(quality);
    ResetAppliedQualityValues();
}

// Membership is the set of levels listing the renderer; removal swaps the last member in and ignores strangers.
TEST(LODGroupManagerTest, RendererMembership)
{
    LODGroupData group;
    group.groupIndex = 3;
    group.levels = {{11, 12}, {12}, {13}};
    int index = -1;
    uint32_t mask = 99;
    GetRendererLODMembership(group, 12, index, mask);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(mask, 3u);
    GetRendererLODMembership(group, 14, index, mask);
    EXPECT_EQ(mask, 0u);

    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    TestRenderer a(box, 0), b(box, 0), c(box, 0), stranger(box, 0);
    group.members = {&a, &b, &c};
    RemoveRendererFromLODGroup(group, a);
    EXPECT_EQ(group.members, (std::vector<BaseRenderer*>{&c, &b}));
    RemoveRendererFromLODGroup(group, stranger);
    EXPECT_EQ(group.members.size(), 2u);
}

// The manager starts with the empty record 0 and removing a record moves the last into its place.
TEST(LODGroupManagerTest, RecordsKeepTheEmptyFirstOne)
{
    LODGroupManager manager;
    EXPECT_EQ(manager.GetLODGroupCount(), 1);
    manager.AddLODGroup(ThreeLevels(Vector3f(0, 0, 1)));
    manager.AddLODGroup(ThreeLevels(Vector3f(0, 0, 2)));
    EXPECT_EQ(manager.RemoveLODGroup(0), 0);
    EXPECT_EQ(manager.RemoveLODGroup(1), 1);
    EXPECT_EQ(manager.GetLODGroupCount(), 2);
    EXPECT_EQ(manager.GetLODGroup(1).worldReferencePoint.z, 2.0f);
}
} // namespace
