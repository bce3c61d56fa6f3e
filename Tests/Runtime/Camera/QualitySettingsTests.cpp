#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/PreferencesStore.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

namespace
{
int s_ResolutionRequests = 0;

void CountResolutionRequest(int32_t, int32_t, bool, int32_t)
{
    ++s_ResolutionRequests;
}

class QualitySettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<QualitySettings>();
        GetPreferencesStore().DeleteKey(kGraphicsQualityPreferenceKey);
        ResetAppliedQualityValues();
        s_ResolutionRequests = 0;
        GetScriptPlatformServices().screen.requestResolution = &CountResolutionRequest;
        m_Quality = CreateObjectFromCode<QualitySettings>();
    }
    void TearDown() override
    {
        DestroyObjectNow(m_Quality);
        GetScriptPlatformServices().screen.requestResolution = nullptr;
        GetPreferencesStore().DeleteKey(kGraphicsQualityPreferenceKey);
        // The applied values are process-wide; later tests expect the defaults.
        ResetAppliedQualityValues();
    }

    QualitySettings* m_Quality = nullptr;
};

// One row of the default level table, every field in serialized order.
struct LevelRow
{
    const char* name;
    int pixelLights, shadows, shadowResolution, shadowProjection, cascades;
    float shadowDistance;
    int blendWeights, textureQuality, anisotropic, antiAliasing;
    bool softParticles, softVegetation;
    int vSync;
    float lodBias;
    int maxLOD, raycastBudget;
};

void ExpectLevel(const QualitySetting& level, const LevelRow& row)
{
    SCOPED_TRACE(row.name);
    EXPECT_EQ(level.name, row.name);
    EXPECT_EQ(level.pixelLightCount, row.pixelLights);
    EXPECT_EQ(level.shadows, row.shadows);
    EXPECT_EQ(level.shadowResolution, row.shadowResolution);
    EXPECT_EQ(level.shadowProjection, row.shadowProjection);
    EXPECT_EQ(level.shadowCascades, row.cascades);
    EXPECT_FLOAT_EQ(level.shadowDistance, row.shadowDistance);
    EXPECT_EQ(level.blendWeights, row.blendWeights);
    EXPECT_EQ(level.textureQuality, row.textureQuality);
    EXPECT_EQ(level.anisotropicTextures, row.anisotropic);
    EXPECT_EQ(level.antiAliasing, row.antiAliasing);
    EXPECT_EQ(level.softParticles, row.softParticles);
    EXPECT_EQ(level.softVegetation, row.softVegetation);
    EXPECT_EQ(level.vSyncCount, row.vSync);
    EXPECT_FLOAT_EQ(level.lodBias, row.lodBias);
    EXPECT_EQ(level.maximumLODLevel, row.maxLOD);
    EXPECT_EQ(level.particleRaycastBudget, row.raycastBudget);
}
} // namespace

// Construction leaves the list empty; Reset builds the six levels of the table with "Good" current.
TEST_F(QualitySettingsTest, ResetBuildsTheSixDefaultLevels)
{
    EXPECT_TRUE(m_Quality->levels.empty());
    m_Quality->Reset();
    const LevelRow expected[] = {
        {"Fastest", 0, 0, 0, 1, 1, 15, 1, 1, 0, 0, false, false, 0, 0.3f, 0, 4},
        {"Fast", 0, 0, 0, 1, 1, 20, 2, 0, 0, 0, false, false, 0, 0.4f, 0, 16},
        {"Simple", 1, 1, 0, 1, 1, 20, 2, 0, 1, 0, false, false, 0, 0.7f, 0, 64},
        {"Good", 2, 2, 1, 1, 2, 40, 2, 0, 1, 0, false, true, 1, 1.0f, 0, 256},
        {"Beautiful", 3, 2, 2, 1, 2, 70, 4, 0, 2, 2, true, true, 1, 1.5f, 0, 1024},
        {"Fantastic", 4, 2, 2, 1, 4, 150, 4, 0, 2, 2, true, true, 1, 2.0f, 0, 4096},
    };
    ASSERT_EQ(m_Quality->levels.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        ExpectLevel(m_Quality->levels[i], expected[i]);
    EXPECT_EQ(m_Quality->currentQuality, 3);
    EXPECT_EQ(m_Quality->GetQualityNames(),
              (std::vector<std::string>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}));
    EXPECT_FLOAT_EQ(m_Quality->GetShadowDistance(), 40.0f);
}

// The consistency check repairs an empty list with one "Good" level and snaps every level into range.
TEST_F(QualitySettingsTest, ConsistencyCheckRepairsAndSnaps)
{
    m_Quality->currentQuality = 4;
    m_Quality->CheckConsistency();
    ASSERT_EQ(m_Quality->levels.size(), 1u);
    EXPECT_EQ(m_Quality->levels[0].name, "Good");
    EXPECT_EQ(m_Quality->levels[0].shadowCascades, 2);
    EXPECT_EQ(m_Quality->currentQuality, 0);

    struct Case
    {
        int QualitySetting::*field;
        int stored;
        int expected;
    };
    const Case cases[] = {
        {&QualitySetting::shadowCascades, 3, 2},   {&QualitySetting::shadowCascades, 9, 4},
        {&QualitySetting::blendWeights, 3, 2},     {&QualitySetting::blendWeights, 0, 1},
        {&QualitySetting::antiAliasing, 1, 0},     {&QualitySetting::antiAliasing, 3, 2},
        {&QualitySetting::antiAliasing, 6, 4},     {&QualitySetting::antiAliasing, 16, 8},
        {&QualitySetting::maximumLODLevel, 9, 7},  {&QualitySetting::textureQuality, 12, 10},
        {&QualitySetting::pixelLightCount, -3, 0}, {&QualitySetting::shadows, 5, 2},
        {&QualitySetting::shadowResolution, -1, 0}, {&QualitySetting::shadowProjection, 2, 1},
        {&QualitySetting::anisotropicTextures, 7, 3}, {&QualitySetting::vSyncCount, 3, 2},
        {&QualitySetting::particleRaycastBudget, -9, -9},
    };
    for (const Case& c : cases)
    {
        QualitySetting level;
        level.*c.field = c.stored;
        m_Quality->levels = {level};
        m_Quality->CheckConsistency();
        EXPECT_EQ(m_Quality->levels[0].*c.field, c.expected) << "stored " << c.stored;
    }
    QualitySetting negative;
    negative.shadowDistance = -5;
    negative.lodBias = -1;
    m_Quality->levels = {negative};
    m_Quality->CheckConsistency();
    EXPECT_EQ(m_Quality->levels[0].shadowDistance, 0.0f);
    EXPECT_EQ(m_Quality->levels[0].lodBias, 0.0f);
}

// The remembered preference wins over the stored index, clamped to the list; an absent or non-integer value
// keeps the stored index.
TEST_F(QualitySettingsTest, AwakeRestoresTheRememberedLevel)
{
    struct Case
    {
        const char* remembered;
        int expected;
    };
    const Case cases[] = {{nullptr, 1}, {"9", 4}, {"-2", 0}, {"3", 3}, {"text", 1}};
    for (const Case& c : cases)
    {
        PreferencesStore& store = GetPreferencesStore();
        store.DeleteKey(kGraphicsQualityPreferenceKey);
        if (c.remembered != nullptr && std::string(c.remembered) == "text")
            store.SetString(kGraphicsQualityPreferenceKey, c.remembered);
        else if (c.remembered != nullptr)
            store.SetInt(kGraphicsQualityPreferenceKey, std::stoi(c.remembered));
        m_Quality->levels = BuildDefaultQualityLevels();
        m_Quality->levels.resize(5);
        m_Quality->currentQuality = 1;
        m_Quality->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(m_Quality->currentQuality, c.expected) << (c.remembered ? c.remembered : "absent");
    }
}

// An empty list read from a damaged file gets the repair level instead of leaving no current level.
TEST_F(QualitySettingsTest, AwakeWithNoLevelsHasOneLevel)
{
    GetPreferencesStore().SetInt(kGraphicsQualityPreferenceKey, 3);
    m_Quality->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(m_Quality->levels.size(), 1u);
    EXPECT_EQ(m_Quality->currentQuality, 0);
    EXPECT_EQ(m_Quality->GetCurrent().name, "Good");
}

// The chosen index is clamped and stored under the preference on every call, also when unchanged.
TEST_F(QualitySettingsTest, SetQualityLevelClampsAndRemembers)
{
    m_Quality->Reset();
    m_Quality->levels.resize(3);
    const int cases[][2] = {{99, 2}, {-5, 0}, {1, 1}};
    for (const auto& c : cases)
    {
        m_Quality->SetQualityLevel(c[0], false);
        EXPECT_EQ(m_Quality->currentQuality, c[1]);
        EXPECT_EQ(GetPreferencesStore().GetInt(kGraphicsQualityPreferenceKey, -100), c[1]);
    }
    GetPreferencesStore().DeleteKey(kGraphicsQualityPreferenceKey);
    m_Quality->SetQualityLevel(1, false);
    EXPECT_EQ(GetPreferencesStore().GetInt(kGraphicsQualityPreferenceKey, -100), 1);
}

// The screen is asked again only with the flag and only when anti-aliasing or vertical sync differ.
TEST_F(QualitySettingsTest, ExpensiveChangesRequestTheScreenAgain)
{
    struct Case
    {
        int from, to;
        bool flag;
        int requests;
    };
    const Case cases[] = {
        {3, 4, true, 1}, // anti-aliasing 0 -> 2
        {3, 4, false, 0},
        {2, 3, true, 1}, // vertical sync 0 -> 1
        {0, 1, true, 0}, // same anti-aliasing and vertical sync
        {4, 4, true, 0},
    };
    m_Quality->Reset();
    for (const Case& c : cases)
    {
        m_Quality->SetQualityLevel(c.from, false);
        s_ResolutionRequests = 0;
        m_Quality->SetQualityLevel(c.to, c.flag);
        EXPECT_EQ(s_ResolutionRequests, c.requests) << c.from << " -> " << c.to << " flag " << c.flag;
    }
}

// Applying hands the current level's texture and level-of-detail values on, the stripped level as a floor.
TEST_F(QualitySettingsTest, ApplyPublishesTheCurrentLevel)
{
    m_Quality->Reset();
    m_Quality->levels[5].maximumLODLevel = 0;
    m_Quality->strippedMaximumLODLevel = 2;
    m_Quality->SetQualityLevel(5, false);
    const AppliedQualityValues& applied = GetAppliedQualityValues();
    EXPECT_EQ(applied.anisotropicTextures, 2);
    EXPECT_EQ(applied.masterTextureLimit, 0);
    EXPECT_FLOAT_EQ(applied.lodBias, 2.0f);
    EXPECT_EQ(applied.maximumLODLevel, 2);
    m_Quality->levels[0].maximumLODLevel = 5;
    m_Quality->SetQualityLevel(0, false);
    EXPECT_EQ(applied.maximumLODLevel, 5);
    EXPECT_EQ(applied.masterTextureLimit, 1);
}

// Applying a level hands its filtering mode and texture limit on to the textures through the hook the shaders
// module installs; without it a lower level would leave every texture at full size.
TEST_F(QualitySettingsTest, ApplyReachesTheTextures)
{
    GetShadersModule().initialize();
    m_Quality->Reset();
    m_Quality->SetQualityLevel(0, false);
    EXPECT_EQ(Texture::GetAnisotropicFilteringMode(), 0);
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 1);
    m_Quality->SetQualityLevel(5, false);
    EXPECT_EQ(Texture::GetAnisotropicFilteringMode(), 2);
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 0);
    SetQualityTextureApply(nullptr);
    Texture::ResetGlobalTextureState();
}

// The bias setter does nothing for the same value; a new one runs the check over every level (so values read
// unchecked are corrected then) and applies; a non-positive bias becomes 0. The light count is stored as given.
TEST_F(QualitySettingsTest, BiasAndLightCountSetters)
{
    m_Quality->Reset();
    m_Quality->levels[0].shadowCascades = 3;
    const int applies = GetAppliedQualityValues().applyCount;
    m_Quality->SetLODBias(1.0f);
    EXPECT_EQ(GetAppliedQualityValues().applyCount, applies);
    EXPECT_EQ(m_Quality->levels[0].shadowCascades, 3);

    m_Quality->SetLODBias(-1.0f);
    EXPECT_EQ(m_Quality->GetCurrent().lodBias, 0.0f);
    EXPECT_EQ(GetAppliedQualityValues().lodBias, 0.0f);
    EXPECT_EQ(GetAppliedQualityValues().applyCount, applies + 1);
    EXPECT_EQ(m_Quality->levels[0].shadowCascades, 2);

    m_Quality->SetPixelLightCount(-1);
    EXPECT_EQ(m_Quality->GetCurrent().pixelLightCount, -1);
    EXPECT_EQ(m_Quality->currentQuality, 3);
}

// The serialized form: the current index, the levels with their own version and flags, then the stripped
// level; reading sizes the list to the stored count.
TEST_F(QualitySettingsTest, SerializedForm)
{
    m_Quality->Reset();
    m_Quality->levels[2].name = "Custom";
    m_Quality->levels[2].softVegetation = true;
    m_Quality->levels[2].lodBias = 0.25f;
    m_Quality->strippedMaximumLODLevel = 3;
    m_Quality->currentQuality = 2;
    const std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { m_Quality->WriteBinary(t); });
    // 4 + 4 + levels (name field: 4 + length padded to 4; then 12 ints/floats + 2 bools padded + 4 values) + 4.
    size_t expectedSize = 4 + 4 + 4;
    for (const QualitySetting& level : m_Quality->levels)
        expectedSize += 4 + (level.name.size() + 3) / 4 * 4 + 10 * 4 + 4 + 4 * 4;
    EXPECT_EQ(bytes.size(), expectedSize);

    QualitySettings* copy = CreateObjectFromCode<QualitySettings>();
    copy->levels.resize(9);
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    ASSERT_EQ(copy->levels.size(), 6u);
    EXPECT_EQ(copy->levels[2].name, "Custom");
    EXPECT_TRUE(copy->levels[2].softVegetation);
    EXPECT_FLOAT_EQ(copy->levels[2].lodBias, 0.25f);
    EXPECT_EQ(copy->levels[5].particleRaycastBudget, 4096);
    EXPECT_EQ(copy->currentQuality, 2);
    EXPECT_EQ(copy->strippedMaximumLODLevel, 3);
    DestroyObjectNow(copy);

    TypeTree root;
    TypeTreeBuilder builder(root, 0);
    m_Quality->BuildTypeTree(builder);
    EXPECT_EQ(root.m_Version, 5);
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children)
        names.push_back(child.m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"m_CurrentQuality", "m_QualitySettings", "m_StrippedMaximumLODLevel"}));
    std::vector<TypeTreeRow> rows;
    FlattenTypeTree(root, 0, rows);
    int levelVersion = -1;
    for (const TypeTree& child : root.m_Children)
        if (child.m_Name == "m_QualitySettings")
            levelVersion = child.m_Children.front().m_Children.back().m_Version;
    EXPECT_EQ(levelVersion, 2);
    for (const TypeTreeRow& row : rows)
    {
        const std::string name = row.name;
        const uint32_t expected = name == "softVegetation"             ? 0x801u
                                  : name == "m_StrippedMaximumLODLevel" ? 0u
                                  : name == "pixelLightCount" || name == "m_CurrentQuality" ? 0x800u
                                                                                             : row.metaFlags & 0xFFFu;
        EXPECT_EQ(row.metaFlags & 0xFFFu, expected) << name;
    }
}
