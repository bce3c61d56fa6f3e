/*
 * Checks the light component through its public calls: value clamping, visible extent, shader
 * keyword choice, the fixed-function record, halo registration and the serialized form. Each test
 * makes its own light with the culling fixture's MakeLight, changes it through setters and reads
 * the derived state back. Two tests also touch state outside the light, the global shader keyword
 * set and the halo manager slot, and put it back before they end. Within a test the order of steps
 * matters, since later checks build on values left by earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Tests/Runtime/Camera/CullingTestSupport.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

namespace
{
using LightTest = CullingTest;

// Intensity is clamped to [0, 8] by the script-facing setter; NaN stores 0.
TEST_F(LightTest, IntensityIsClamped)
{
    Light* light = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    // NaN needs its own row because every ordered comparison with it is false, so a plain min/max
    // clamp could let it through. The rows with 8 and 0 pin both ends as inclusive.
    const float cases[][2] = {{9, 8}, {-1, 0}, {3.5f, 3.5f}, {8, 8}, {0, 0}, {NAN, 0}};
    for (const auto& c : cases)
    {
        light->SetIntensity(c[0]);
        EXPECT_EQ(light->GetIntensity(), c[1]) << c[0];
        // Intensity feeds the vertex light, so each set has to leave the prepared one marked as
        // not valid; otherwise drawing could go on with the old brightness.
        EXPECT_FALSE(light->IsVertexLightValid());
    }
    light->SetColor(ColorRGBAf(0.5f, 1, 0, 1));
    light->SetIntensity(2);
    // Intensity multiplies all four channels, alpha included, and the result is not cut off at 1:
    // (0.5, 1, 0, 1) times 2 gives (1, 2, 0, 2).
    EXPECT_EQ(light->GetFinalColor(), ColorRGBAf(1, 2, 0, 2));
}

// The consistency check keeps spot angles in [1, 179] and ranges and sizes non-negative; a tiny spot has no
// visible extent.
TEST_F(LightTest, ConsistencyAndVisibleExtent)
{
    Light* light = MakeLight(kLightSpot, Vector3f(0, 0, 0));
    const float angles[][2] = {{0, 1}, {200, 179}, {45, 45}};
    for (const auto& a : angles)
    {
        light->SetSpotAngle(a[0]);
        light->CheckConsistency();
        EXPECT_EQ(light->GetSpotAngle(), a[1]);
    }
    light->SetRange(-3);
    light->CheckConsistency();
    EXPECT_EQ(light->GetRange(), 0.0f);
    // The spot angle is still 45 from the last row above, so only the range decides the result
    // here and at range 1.
    light->SetRange(0.0005f);
    EXPECT_FALSE(light->HasVisibleExtent());
    light->SetRange(1);
    EXPECT_TRUE(light->HasVisibleExtent());
    light->SetType(kLightPoint);
    light->SetRange(1e-9f);
    EXPECT_FALSE(light->HasVisibleExtent());
    // The range is still 1e-9, which hid the point light; a directional light is visible
    // regardless of it.
    light->SetType(kLightDirectional);
    EXPECT_TRUE(light->HasVisibleExtent());
}

// Each type picks its shader keyword and light texture mode; the keyword replaces the light bits of the global
// set and leaves the others.
TEST_F(LightTest, KeywordsAndTextureModesByType)
{
    Light* light = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    struct Case
    {
        int type, keyword, mode;
    };
    const Case cases[] = {{kLightDirectional, kLightKeywordDirectional, kLightTextureDirectional},
                          {kLightPoint, kLightKeywordPoint, kLightTexturePoint},
                          {kLightSpot, kLightKeywordSpot, kLightTextureSpot}};
    for (const Case& c : cases)
    {
        light->SetType(c.type);
        EXPECT_EQ(light->GetLightKeyword(), c.keyword);
        EXPECT_EQ(light->GetLightTextureMode(), c.mode);
    }
    // Bit 3 stands in for an earlier light keyword and must disappear, while bit 20 lies outside
    // the light bits and must survive.
    SetGlobalShaderKeywords(ShaderKeywordMask(3) | ShaderKeywordMask(20));
    light->SetType(kLightSpot);
    light->SetLightKeyword();
    EXPECT_EQ(GetGlobalShaderKeywords(), ShaderKeywordMask(kLightKeywordSpot) | ShaderKeywordMask(20));
    // The keyword set is global, so it is emptied to keep this test's bits out of later ones.
    SetGlobalShaderKeywords(0);
    // Spot terms for 30 degrees.
    light->SetSpotAngle(30);
    // Both terms use half the angle: cot(15°) is about 3.73205 and 1 / cos(15°) about 1.03528.
    EXPECT_NEAR(light->GetCotanHalfSpotAngle(), 3.7320509f, 1e-5f);
    EXPECT_NEAR(light->GetInvCosHalfSpotAngle(), 1.0352762f, 1e-6f);
}

// The fixed-function record of each type, and the point-light matrix scaling by the range.
TEST_F(LightTest, VertexLightRecordAndLightMatrix)
{
    Light* light = MakeLight(kLightPoint, Vector3f(1, 2, 3));
    light->SetRange(5);
    GfxVertexLight record;
    light->BuildVertexLight(record);
    EXPECT_EQ(record.position[0], 1.0f);
    // The fourth component is 1 for a light with a position and 0 for one that is only a
    // direction.
    EXPECT_EQ(record.position[3], 1.0f);
    EXPECT_EQ(record.spotAngle, -1.0f);
    EXPECT_FLOAT_EQ(record.quadAtten, 1.0f);
    EXPECT_EQ(record.range, 5.0f);
    // With a quadratic factor of 1, 1 / (1 + 1 * 1) gives 0.5.
    EXPECT_FLOAT_EQ(light->AttenuateApprox(1.0f), 0.5f);
    Matrix4x4f m;
    light->CalculateLightMatrix(light->GetWorldToLightMatrix(), m);
    // The point lies exactly one range from the light along x: (6, 2, 3) minus (1, 2, 3) is (5, 0,
    // 0), and dividing by the range of 5 gives (1, 0, 0).
    const Vector3f p = m.MultiplyPoint3(Vector3f(6, 2, 3));
    EXPECT_NEAR(Distance(p, Vector3f(1, 0, 0)), 0.0f, 1e-5f);

    light->SetType(kLightDirectional);
    // The record is reused, so building must overwrite what the point light left, such as the 1 in
    // position[3].
    light->BuildVertexLight(record);
    EXPECT_EQ(record.position[3], 0.0f);
    EXPECT_EQ(record.quadAtten, 0.0f);
    EXPECT_EQ(record.type, kLightDirectional);
}

// A disabled light, or one on an inactive game object, holds no entry in the level's halo manager even with
// halos on; enabling it again makes one. Without a halo manager the light keeps no handle.
TEST_F(LightTest, HaloEntryFollowsEnabledState)
{
    Light* light = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    light->SetDrawHalo(true);
    EXPECT_EQ(light->GetHaloHandle(), 0);
    // Switched off again so that the next SetDrawHalo(true) is a real change, made once a manager
    // exists.
    light->SetDrawHalo(false);

    RegisterTestClasses<HaloManager>();
    HaloManager* manager = CreateObjectFromCode<HaloManager>();
    SetManagerInSlot(kHaloManagerSlot, manager);
    light->SetDrawHalo(true);
    EXPECT_NE(light->GetHaloHandle(), 0);
    EXPECT_EQ(manager->GetHalos().size(), 1u);
    light->SetEnabled(false);
    EXPECT_EQ(light->GetHaloHandle(), 0);
    EXPECT_TRUE(manager->GetHalos().empty());
    // Asking for a halo while disabled must not register one.
    light->SetDrawHalo(true);
    EXPECT_EQ(light->GetHaloHandle(), 0);
    light->SetEnabled(true);
    EXPECT_NE(light->GetHaloHandle(), 0);
    // Activated first so that the deactivation is a real transition for an enabled light that
    // holds a handle.
    light->GetGameObject().Activate();
    light->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(light->GetHaloHandle(), 0);
    EXPECT_TRUE(manager->GetHalos().empty());
    // The slot is cleared before the manager is destroyed, so it never points at a dead object.
    SetManagerInSlot(kHaloManagerSlot, nullptr);
    DestroyObjectNow(manager);
}

// The serialized form: field names, types and order, and the bytes read back.
TEST_F(LightTest, SerializedForm)
{
    Light* light = MakeLight(kLightSpot, Vector3f(0, 0, 0));
    light->SetRange(12);
    light->SetSpotAngle(40);
    light->SetCullingMask(0x33);
    light->SetRenderMode(kLightRenderModeForcePixel);
    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    light->BuildTypeTree(builder);
    EXPECT_EQ(root.m_Version, 3);
    std::vector<std::string> fields;
    for (const TypeTree& child : root.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    // Comparing the whole list also catches an added, missing or moved field.
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8", "m_Type:int", "m_Color:ColorRGBA",
                          "m_Intensity:float", "m_Range:float", "m_SpotAngle:float", "m_CookieSize:float",
                          "m_Shadows:ShadowSettings", "m_Cookie:PPtr<Texture>", "m_DrawHalo:bool",
                          "m_ActuallyLightmapped:bool", "m_Flare:PPtr<Flare>", "m_RenderMode:int",
                          "m_CullingMask:BitField", "m_Lightmapping:int"}));

    const std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { light->WriteBinary(t); });
    // The copy starts as a point light, so reading back a spot proves the type came from the
    // bytes.
    Light* copy = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    EXPECT_EQ(copy->GetType(), kLightSpot);
    EXPECT_EQ(copy->GetRange(), 12.0f);
    EXPECT_EQ(copy->GetSpotAngle(), 40.0f);
    EXPECT_EQ(copy->GetCullingMask(), 0x33u);
    EXPECT_EQ(copy->GetRenderMode(), kLightRenderModeForcePixel);
}
} // namespace
