#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Occlusion/OcclusionTome.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Tests/Runtime/Camera/CullingTestSupport.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

namespace
{
class SceneSettingsTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        RegisterTestClasses<GameManager, LevelGameManager, SceneSettings>();
        settings = CreateObjectFromCode<SceneSettings>();
    }
    void TearDown() override
    {
        SetManagerInSlot(kSceneSettingsSlot, nullptr);
        DestroySingleObject(settings);
        CullingTest::TearDown();
    }
    // The settings' stored form: the tome's bytes and one static renderer that resolves to nothing.
    static std::vector<uint8_t> StoredSettings(const std::vector<uint8_t>& tome)
    {
        std::vector<uint8_t> bytes;
        auto word = [&bytes](int32_t v) {
            const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
            bytes.insert(bytes.end(), p, p + 4);
        };
        word(int32_t(tome.size()));
        bytes.insert(bytes.end(), tome.begin(), tome.end());
        bytes.resize((bytes.size() + 3) / 4 * 4, 0);
        word(1);
        word(0);
        word(0);
        word(0);
        return bytes;
    }
    // The settings read from their stored form with the tome, made the scene's, and the data taken by the
    // renderer scene as the next camera render does.
    void LoadAsTheScenes(const Occlusion::TomeContents& tome)
    {
        ReadBytes(StoredSettings(Occlusion::WriteTomeBytes(tome)), 0,
                  [&](BinaryReadTransfer& t) { settings->ReadBinary(t); });
        SetManagerInSlot(kSceneSettingsSlot, settings);
        settings->AwakeFromLoad(kDidLoadFromDisk);
        GetRendererScene().BeginCameraRender();
    }
    SceneSettings* settings = nullptr;
};

// Without occlusion data the settings write a zero byte count and no padding, then the two empty lists.
TEST_F(SceneSettingsTest, WritesAnEmptyDataBlock)
{
    const std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { settings->WriteBinary(t); });
    EXPECT_EQ(bytes, std::vector<uint8_t>(12, 0));
}

// Bytes the occlusion kit does not accept load with the warning and no occlusion data; the object and portal
// lists are still read, and culling falls back to the planes.
TEST_F(SceneSettingsTest, UnusableOcclusionDataIsRefusedWithAWarning)
{
    std::vector<uint8_t> bytes;
    auto word = [&bytes](int32_t v) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + 4);
    };
    word(5);
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5, 0, 0, 0});
    word(2);
    word(0);
    word(0);
    word(7);
    word(0);
    word(0);
    for (int pass = 0; pass < 2; ++pass)
    {
        LogCapture log;
        ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { settings->ReadBinary(t); });
        EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Loading deprecated Occlusion Culling is not supported. "
                                                             "Please rebake the occlusion culling data.",
                                                             "The scene's occlusion data was refused: it is 5 bytes "
                                                             "long, shorter than its header."}));
        EXPECT_EQ(settings->GetOcclusionData(), nullptr);
    }
    settings->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(settings->GetStaticRendererIDs().size(), 2u);
    EXPECT_EQ(settings->GetPortalIDs().size(), 0u);
    GetRendererScene().BeginCameraRender();
    AddRenderer({0, 0, 10}, {1, 1, 1});
    CullResults results;
    camera->Cull(results);
    EXPECT_FALSE(results.sceneCull.useOcclusionCulling);
    EXPECT_EQ(results.visibleNodes.size(), 1u);
}

// Baked data with a wall across the camera's view: the renderer behind the wall is not drawn and the one past
// its edge is; a point light behind it is dropped and one before it kept. With the camera's occlusion flag off
// both renderers and both lights are there again.
TEST_F(SceneSettingsTest, BakedDataHidesWhatTheWallCovers)
{
    Occlusion::TomeContents tome;
    Occlusion::TomeObject wall;
    wall.min[0] = wall.min[1] = -10;
    wall.max[0] = wall.max[1] = 10;
    wall.min[2] = 20;
    wall.max[2] = 21;
    tome.objects.push_back(wall);
    Occlusion::TomeOccluder solid;
    std::copy(wall.min, wall.min + 3, solid.min);
    std::copy(wall.max, wall.max + 3, solid.max);
    tome.occluders.push_back(solid);
    LoadAsTheScenes(tome);
    ASSERT_NE(settings->GetOcclusionData(), nullptr);
    TestRenderer& behind = AddRenderer({0, 0, 40}, {1, 1, 1});
    TestRenderer& past = AddRenderer({25, 0, 40}, {1, 1, 1});
    Light* hiddenLight = MakeLight(kLightPoint, Vector3f(0, 0, 40));
    hiddenLight->SetRange(3);
    Light* light = MakeLight(kLightPoint, Vector3f(0, 0, 15));
    light->SetRange(3);

    CullResults results;
    camera->Cull(results);
    EXPECT_TRUE(results.sceneCull.useOcclusionCulling);
    EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&past}));
    ASSERT_EQ(results.activeLights.numPointLights, 1);
    EXPECT_EQ(results.activeLights.lights[0].light, light);

    camera->SetOcclusionCulling(false);
    CullResults frustum;
    camera->Cull(frustum);
    EXPECT_FALSE(frustum.sceneCull.useOcclusionCulling);
    EXPECT_EQ(Visible(frustum), (std::vector<const BaseRenderer*>{&behind, &past}));
    EXPECT_EQ(frustum.activeLights.numPointLights, 2);
}

// An object whose entry in the static renderer list is missing takes an empty slot of its own, so no dynamic
// renderer is culled as that object: here both baked objects lie out of view, the renderer before the camera.
TEST_F(SceneSettingsTest, AnObjectWithoutItsEntryTakesAnEmptySlot)
{
    TestRenderer& renderer = AddRenderer({0, 0, 10}, {1, 1, 1});
    Occlusion::TomeContents tome;
    for (int user : {0, 5})
    {
        Occlusion::TomeObject far;
        far.userIndex = user;
        far.min[2] = 500;
        far.max[2] = 501;
        tome.objects.push_back(far);
    }
    LoadAsTheScenes(tome);
    EXPECT_EQ(GetRendererScene().GetStaticObjectCount(), 2);
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 3);
    CullResults results;
    camera->Cull(results);
    EXPECT_TRUE(results.sceneCull.useOcclusionCulling);
    EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&renderer}));
}

// A camera that culls without the scene's occlusion data lists every node as dynamic from the first: the
// renderers it sees are told so, not the ones standing a static part further on.
TEST_F(SceneSettingsTest, ACameraWithoutOcclusionNotifiesTheRenderersItSees)
{
    TestRenderer& seen = AddRenderer({0, 0, 10}, {1, 1, 1});
    TestRenderer& behind = AddRenderer({0, 0, -10}, {1, 1, 1});
    Occlusion::TomeContents tome;
    tome.objects.resize(2);
    LoadAsTheScenes(tome);
    ASSERT_EQ(GetRendererScene().GetStaticObjectCount(), 2);
    camera->SetOcclusionCulling(false);
    CullResults results;
    camera->Cull(results);
    EXPECT_EQ(Visible(results), (std::vector<const BaseRenderer*>{&seen}));
    EXPECT_EQ(seen.becameVisible, 1);
    EXPECT_EQ(behind.becameVisible, 0);
}
} // namespace
