#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

namespace
{
class RenderSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<RenderSettings, PlayerSettings>();
        ResetPublishedFogAndAmbient();
        m_Settings = CreateObjectFromCode<RenderSettings>();
        m_Settings->Reset();
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override
    {
        UseLinearColorSpace(false);
        DestroyObjectNow(m_Settings);
    }

    void UseLinearColorSpace(bool linear)
    {
        if (linear && m_Player == nullptr)
        {
            PlayerSettings::InitializeClass();
            m_Player = CreateObjectFromCode<PlayerSettings>();
            m_Player->m_ActiveColorSpace = 1;
            SetManagerInSlot(kPlayerSettingsSlot, m_Player);
            // Linear needs a device that reads sRGB textures.
            SetSRGBSupportQuery([] { return true; });
        }
        else if (!linear && m_Player != nullptr)
        {
            SetSRGBSupportQuery(nullptr);
            SetManagerInSlot(kPlayerSettingsSlot, nullptr);
            DestroyObjectNow(m_Player);
            m_Player = nullptr;
            PlayerSettings::CleanupClass();
        }
    }

    static void ExpectVector(const float (&v)[4], float value)
    {
        for (float component : v)
            EXPECT_FLOAT_EQ(component, value);
    }

    RenderSettings* m_Settings = nullptr;
    PlayerSettings* m_Player = nullptr;
};
} // namespace

// Without fog the published range and density are the no-fog values whatever the fields hold; with fog they
// are the fields, and the mode takes the stored one unvalidated.
TEST_F(RenderSettingsTest, FogPublishesItsValuesOnlyWhenOn)
{
    m_Settings->SetLinearFogStart(5);
    m_Settings->SetLinearFogEnd(50);
    m_Settings->SetFogDensity(0.3f);
    const PublishedFogAndAmbient& published = GetPublishedFogAndAmbient();
    EXPECT_EQ(published.globalFogMode, 0);
    ExpectVector(published.fogStart, 10000);
    ExpectVector(published.fogEnd, 20000);
    ExpectVector(published.fogDensity, 0);

    m_Settings->SetUseFog(true);
    EXPECT_EQ(published.globalFogMode, 3);
    ExpectVector(published.fogStart, 5);
    ExpectVector(published.fogEnd, 50);
    ExpectVector(published.fogDensity, 0.3f);
    m_Settings->SetFogMode(7);
    EXPECT_EQ(published.globalFogMode, 7);
    m_Settings->SetFogColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(published.fogColor, ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
}

// The setters store unclamped; only the consistency check brings density and halo strength into [0, 1].
TEST_F(RenderSettingsTest, SettersStoreUncheckedUntilTheCheck)
{
    m_Settings->SetUseFog(true);
    m_Settings->SetFogDensity(2);
    m_Settings->SetLinearFogStart(-4);
    m_Settings->m_HaloStrength = -1;
    EXPECT_EQ(m_Settings->m_FogDensity, 2.0f);
    ExpectVector(GetPublishedFogAndAmbient().fogDensity, 2);
    ExpectVector(GetPublishedFogAndAmbient().fogStart, -4);
    m_Settings->CheckConsistency();
    EXPECT_EQ(m_Settings->m_FogDensity, 1.0f);
    EXPECT_EQ(m_Settings->m_HaloStrength, 0.0f);
    EXPECT_EQ(m_Settings->m_LinearFogStart, -4.0f);
}

// Gamma-authored colours go to linear space by the three-part curve, alpha untouched.
TEST_F(RenderSettingsTest, LinearColorSpaceConvertsFogAndAmbient)
{
    const float cases[][2] = {
        {0.0f, 0.0f},
        {0.04045f, 0.04045f / 12.92f},
        {0.5f, std::pow((0.5f + 0.055f) / 1.055f, 2.4f)},
        {1.0f, 1.0f},
        {1.5f, std::pow(1.5f, 2.4f)},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GammaToLinearSpace(c[0]), c[1]) << c[0];

    UseLinearColorSpace(true);
    m_Settings->SetFogColor(ColorRGBAf(1.5f, 0.5f, 0, 0.3f));
    const ColorRGBAf& fog = GetPublishedFogAndAmbient().fogColor;
    EXPECT_FLOAT_EQ(fog.r, std::pow(1.5f, 2.4f));
    EXPECT_FLOAT_EQ(fog.g, std::pow((0.5f + 0.055f) / 1.055f, 2.4f));
    EXPECT_FLOAT_EQ(fog.b, 0.0f);
    EXPECT_FLOAT_EQ(fog.a, 0.3f);
    m_Settings->SetAmbientLight(ColorRGBAf(0.5f, 0.5f, 0.5f, 1));
    m_Settings->SetupAmbient();
    EXPECT_FLOAT_EQ(GetPublishedFogAndAmbient().deviceAmbient.r, 0.5f * GammaToLinearSpace(0.5f));
    EXPECT_FLOAT_EQ(GetPublishedFogAndAmbient().deviceAmbient.a, 0.5f);
}

// The ambient colour reaches the device halved and only when a render loop sets it up; setting it re-applies
// the fog.
TEST_F(RenderSettingsTest, AmbientReachesTheDeviceAtSetup)
{
    const PublishedFogAndAmbient& published = GetPublishedFogAndAmbient();
    m_Settings->SetupAmbient();
    EXPECT_EQ(published.deviceAmbient, ColorRGBAf(0.1f, 0.1f, 0.1f, 0.5f));
    const int fogApplies = published.fogApplyCount;
    m_Settings->SetAmbientLight(ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(published.fogApplyCount, fogApplies + 1);
    EXPECT_EQ(published.deviceAmbient, ColorRGBAf(0.1f, 0.1f, 0.1f, 0.5f));
    m_Settings->SetupAmbient();
    EXPECT_EQ(published.deviceAmbient, ColorRGBAf(0.5f, 0, 0, 0.5f));
}

// The flare fog share uses the squared-exponential formula for every mode, and none without fog.
TEST_F(RenderSettingsTest, FogFactor)
{
    EXPECT_EQ(m_Settings->CalcFogFactor(100), 0.0f);
    m_Settings->SetUseFog(true);
    m_Settings->SetFogMode(1);
    EXPECT_EQ(m_Settings->CalcFogFactor(0), 0.0f);
    EXPECT_NEAR(m_Settings->CalcFogFactor(100), 1.0f - std::exp(-1.0f), 1e-6f);
}

// The serialized layout: fog first (the flag padded to 4), colours as four floats, references as two words.
TEST_F(RenderSettingsTest, SerializedForm)
{
    m_Settings->SetUseFog(true);
    m_Settings->SetFogColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1));
    m_Settings->SetLinearFogEnd(123);
    m_Settings->m_FlareFadeSpeed = 9;
    const std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { m_Settings->WriteBinary(t); });
    EXPECT_EQ(bytes.size(), size_t(4 + 16 + 4 * 4 + 16 + 8 + 3 * 4 + 8 + 8));
    EXPECT_EQ(bytes[0], 1);

    RenderSettings* copy = CreateObjectFromCode<RenderSettings>();
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    EXPECT_TRUE(copy->m_Fog);
    EXPECT_EQ(copy->m_FogColor, ColorRGBAf(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(copy->m_LinearFogEnd, 123.0f);
    EXPECT_EQ(copy->m_FlareFadeSpeed, 9.0f);
    EXPECT_EQ(copy->m_AmbientLight, ColorRGBAf(0.2f, 0.2f, 0.2f, 1));
    DestroyObjectNow(copy);

    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    m_Settings->BuildTypeTree(builder);
    std::vector<std::string> fields;
    for (const TypeTree& child : root.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type + ":" + std::to_string(child.m_MetaFlag & 0xFFFu));
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "m_Fog:bool:2048", "m_FogColor:ColorRGBA:2048", "m_FogMode:int:2048",
                          "m_FogDensity:float:2048", "m_LinearFogStart:float:2048", "m_LinearFogEnd:float:2048",
                          "m_AmbientLight:ColorRGBA:2048", "m_SkyboxMaterial:PPtr<Material>:2048",
                          "m_HaloStrength:float:0", "m_FlareStrength:float:0", "m_FlareFadeSpeed:float:0",
                          "m_HaloTexture:PPtr<Texture2D>:0", "m_SpotCookie:PPtr<Texture2D>:0"}));

    // Older data stored the ambient colour as "m_Ambient".
    RenderSettings::InitializeClass();
    const FieldNameConversionTable* table = GetFieldNameConversionTable();
    ASSERT_NE(table, nullptr);
    auto found = table->find({"RenderSettings", "m_AmbientLight"});
    ASSERT_NE(found, table->end());
    EXPECT_EQ(found->second.count("m_Ambient"), 1u);
}

// With a device the fog values land in its built-in parameters (the no-fog values while fog is off), the
// ambient colour reaches it halved only at SetupAmbient, and an awake switches its fixed-function lights off.
TEST_F(RenderSettingsTest, FogAndAmbientReachTheDevice)
{
    NullGfxDevice device;
    SetGfxDevice(&device);
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    m_Settings->SetLinearFogEnd(50);
    EXPECT_EQ(values.GetVectorParam(kShaderVecOrrinFogEnd).y, 20000.0f);
    EXPECT_EQ(values.GetVectorParam(kShaderVecOrrinFogDensity).w, 0.0f);
    m_Settings->SetUseFog(true);
    m_Settings->SetFogColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(values.GetVectorParam(kShaderVecOrrinFogEnd).x, 50.0f);
    EXPECT_EQ(values.GetVectorParam(kShaderVecOrrinFogStart).z, 0.0f);
    EXPECT_FLOAT_EQ(values.GetVectorParam(kShaderVecOrrinFogDensity).x, 0.01f);
    EXPECT_FLOAT_EQ(values.GetVectorParam(kShaderVecOrrinFogColor).w, 0.4f);

    m_Settings->SetAmbientLight(ColorRGBAf(0.4f, 0.2f, 0, 1));
    EXPECT_EQ(device.CountCalls(NullGfxCall::SetAmbient), 0);
    m_Settings->SetupAmbient();
    EXPECT_EQ(device.CountCalls(NullGfxCall::SetAmbient), 1);
    EXPECT_FLOAT_EQ(values.GetVectorParam(kShaderVecGLStateLightmodelAmbient).x, 0.2f);

    m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(device.CountCalls(NullGfxCall::DisableLights), 1);
    SetGfxDevice(nullptr);
}

// Without a cookie of its own or the built-in one, spot lights get none.
TEST_F(RenderSettingsTest, DefaultSpotCookieIsNoneWithoutTheBuiltin)
{
    EXPECT_EQ(m_Settings->GetDefaultSpotCookie(), nullptr);
}
