#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Camera/SceneSettings.h"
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
        DestroySingleObject(settings);
        CullingTest::TearDown();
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
                                                             "Please rebake the occlusion culling data."}));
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
} // namespace
