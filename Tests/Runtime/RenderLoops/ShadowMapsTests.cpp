#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/RenderLoops/ShadowMaps.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
const char* const kShadowKeywordNames[] = {"SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
                                           "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"};

// The shadow keywords that are on, in the order above.
std::vector<std::string> ShadowKeywordsOn()
{
    std::vector<std::string> on;
    const ShaderKeywordSet set = GetGlobalShaderKeywords();
    for (const char* name : kShadowKeywordNames)
        if (set & ShaderKeywordMask(GetShaderKeywordIndex(name)))
            on.push_back(name);
    return on;
}

class ShadowKeywordsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = GetGlobalShaderKeywords();
        InitShadowKeywords();
    }
    void TearDown() override
    {
        SetGlobalShaderKeywords(m_Saved);
        ResetGraphicsCaps();
    }
    ShaderKeywordSet m_Saved = 0;
};

// Each light's keywords replace the previous light's: only the seven shadow keywords change, and exactly the
// ones of the light's kind are on. Without a quality level the stable fit (split spheres) applies.
TEST_F(ShadowKeywordsTest, KeywordsPerLight)
{
    struct Case
    {
        const char* name;
        int lightType, shadowType;
        bool screen, soft, native, collector;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"spot, hard, native maps", kLightSpot, 1, false, true, true, false, {"SHADOWS_DEPTH", "SHADOWS_NATIVE"}},
        {"spot, hard, depth maps", kLightSpot, 1, false, true, false, false, {"SHADOWS_DEPTH"}},
        {"spot, soft", kLightSpot, 2, false, true, false, false, {"SHADOWS_DEPTH", "SHADOWS_SOFT"}},
        {"spot, soft not allowed", kLightSpot, 2, false, false, false, false, {"SHADOWS_DEPTH"}},
        {"point", kLightPoint, 1, false, true, true, false, {"SHADOWS_CUBE"}},
        {"directional read directly", kLightDirectional, 1, true, true, true, false,
         {"SHADOWS_SCREEN", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"}},
        {"directional collected", kLightDirectional, 1, true, true, true, true,
         {"SHADOWS_SCREEN", "SHADOWS_SPLIT_SPHERES"}},
        {"directional map for collection", kLightDirectional, 2, false, true, true, true,
         {"SHADOWS_DEPTH", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"}},
    };
    const ShaderKeywordSet other = ShaderKeywordMask(GetShaderKeywordIndex("POINT"));
    for (const Case& c : cases)
    {
        GetGraphicsCaps().hasShadowSamplers = c.native;
        GetGraphicsCaps().screenShadowCollect = c.collector;
        SetGlobalShaderKeywords(other);
        SetShadowKeywords(kLightPoint, 2, false, true);
        SetShadowKeywords(c.lightType, c.shadowType, c.screen, c.soft);
        EXPECT_EQ(ShadowKeywordsOn(), c.expected) << c.name;
        EXPECT_TRUE(GetGlobalShaderKeywords() & other) << c.name;
        SetNoShadowKeywords();
        EXPECT_EQ(ShadowKeywordsOn(), std::vector<std::string>{"SHADOWS_OFF"}) << c.name;
        EXPECT_TRUE(GetGlobalShaderKeywords() & other) << c.name;
    }
}

class ShadowDeviceTest : public testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&device); }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        ResetGraphicsCaps();
    }
    NullGfxDevice device;
};

// The split parameters reach the built-in values: matrices 1 to 3, both border vectors, the spheres and their
// squared radii.
TEST_F(ShadowDeviceTest, SplitParameters)
{
    Matrix4x4f matrices[4];
    for (int i = 0; i < 4; ++i)
        matrices[i].SetTranslate(Vector3f(float(i), 0, 0));
    const float distances[5] = {0.3f, 10.3f, 30.3f, 70.3f, 150.3f};
    const Vector4f spheres[4] = {Vector4f(1, 0, 0, 4), Vector4f(2, 0, 0, 9), Vector4f(3, 0, 0, 16),
                                 Vector4f(4, 0, 0, 25)};
    SetShadowSplitParams(matrices, distances, spheres);
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    EXPECT_EQ(values.GetMatrixParam(kShaderMatWorld2Shadow3).GetPosition().x, 3.0f);
    EXPECT_EQ(values.GetMatrixParam(kShaderMatWorld2Shadow1).GetPosition().x, 1.0f);
    const Vector4f& nearBorders = values.GetVectorParam(kShaderVecLightSplitsNear);
    const Vector4f& farBorders = values.GetVectorParam(kShaderVecLightSplitsFar);
    EXPECT_EQ(nearBorders.x, 0.3f);
    EXPECT_EQ(nearBorders.w, 70.3f);
    EXPECT_EQ(farBorders.x, 10.3f);
    EXPECT_EQ(farBorders.w, 150.3f);
    EXPECT_EQ(values.GetVectorParam(kShaderVecOrrinShadowSplitSpheres2).x, 3.0f);
    const Vector4f& radii = values.GetVectorParam(kShaderVecOrrinShadowSplitSqRadii);
    EXPECT_EQ(radii.x, 4.0f);
    EXPECT_EQ(radii.w, 25.0f);
}

// A light whose receivers are all outside the range (an empty receiver box) renders nothing; every output
// matrix still has a defined value.
TEST_F(ShadowDeviceTest, EmptyReceiversGiveNoMap)
{
    ShadowLightCullData data;
    ActiveLight light;
    Matrix4x4f out[4];
    for (Matrix4x4f& m : out)
        m.SetScale(Vector3f(7, 7, 7));
    EXPECT_EQ(RenderShadowMap(data, light, MinMaxAABB(), out), nullptr);
    for (const Matrix4x4f& m : out)
        EXPECT_TRUE(m.IsIdentity());
}

// A device with everything shadows need.
GraphicsCaps& GiveShadowCaps()
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.shaderLevel = 30;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    caps.npotRenderTextures = kNPOTRestricted;
    return caps;
}

// Shadows need render textures, depth render textures and cube targets of any size.
TEST_F(ShadowDeviceTest, SupportsShadowsByCapabilities)
{
    GraphicsCaps& caps = GiveShadowCaps();
    EXPECT_TRUE(SupportsShadows());
    caps.npotRenderTextures = kNPOTNone;
    EXPECT_FALSE(SupportsShadows());
    caps.npotRenderTextures = kNPOTFull;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = false;
    EXPECT_FALSE(SupportsShadows());
}

class SoftShadowQualityTest : public ShadowDeviceTest
{
protected:
    void SetUp() override
    {
        ShadowDeviceTest::SetUp();
        m_SavedKeywords = GetGlobalShaderKeywords();
        InitShadowKeywords();
        RegisterTestClasses<QualitySettings>();
        m_Quality = CreateObjectFromCode<QualitySettings>();
        SetManagerInSlot(kQualitySettingsSlot, m_Quality);
    }
    void TearDown() override
    {
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        DestroyObjectNow(m_Quality);
        SetGlobalShaderKeywords(m_SavedKeywords);
        ShadowDeviceTest::TearDown();
    }
    QualitySettings* m_Quality = nullptr;
    ShaderKeywordSet m_SavedKeywords = 0;
};

// A build without shadows has none whatever the device, and one without soft shadows draws them hard.
TEST_F(SoftShadowQualityTest, BuildSettingsTurnShadowsOffOrHard)
{
    GiveShadowCaps();
    m_Quality->GetCurrent().shadows = 2;
    m_Quality->GetCurrent().shadowDistance = 40.0f;
    RegisterTestClasses<BuildSettings>();
    BuildSettings* build = CreateObjectFromCode<BuildSettings>();
    SetManagerInSlot(kBuildSettingsSlot, build);
    EXPECT_TRUE(SupportsShadows());
    EXPECT_TRUE(SoftShadowsAllowed());
    build->hasSoftShadows = false;
    EXPECT_TRUE(SupportsShadows());
    EXPECT_FALSE(SoftShadowsAllowed());
    build->hasSoftShadows = true;
    build->hasShadows = false;
    EXPECT_FALSE(SupportsShadows());
    EXPECT_FALSE(SoftShadowsAllowed());
    SetManagerInSlot(kBuildSettingsSlot, nullptr);
    DestroyObjectNow(build);
}

// The forward loop passes SoftShadowsAllowed to every SetShadowKeywords of a frame: a quality level with hard
// shadows only (1) draws a soft light with the hard variants, as does a level without shadow distance; only a
// level with soft shadows (2) and a distance keeps "SHADOWS_SOFT".
TEST_F(SoftShadowQualityTest, QualityLevelOneTurnsSoftShadowsHard)
{
    struct Case
    {
        int shadows;
        float distance;
        bool soft;
    } const cases[] = {{2, 40.0f, true}, {1, 40.0f, false}, {2, 0.0f, false}};
    for (const Case& c : cases)
    {
        m_Quality->GetCurrent().shadows = c.shadows;
        m_Quality->GetCurrent().shadowDistance = c.distance;
        EXPECT_EQ(SoftShadowsAllowed(), c.soft) << c.shadows << ", distance " << c.distance;
        for (int type : {kLightDirectional, kLightSpot, kLightPoint})
        {
            SetShadowKeywords(type, 2, false, SoftShadowsAllowed());
            const std::vector<std::string> on = ShadowKeywordsOn();
            EXPECT_EQ(std::find(on.begin(), on.end(), "SHADOWS_SOFT") != on.end(), c.soft)
                << "light type " << type << ", quality shadows " << c.shadows;
        }
    }
}
} // namespace
