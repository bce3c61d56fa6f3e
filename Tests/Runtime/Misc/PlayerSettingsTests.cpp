#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/DefaultCursor.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
class PlayerSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<PlayerSettings>();
        m_Settings = CreateObjectFromCode<PlayerSettings>();
    }
    void TearDown() override { DestroyObjectNow(m_Settings); }

    std::vector<uint8_t> Write(PlayerSettings& settings)
    {
        return WriteBytes(0, [&](BinaryWriteTransfer& t) { settings.WriteBinary(t); });
    }
    // A new object read from the bytes; the caller destroys it.
    PlayerSettings* Read(const std::vector<uint8_t>& bytes)
    {
        auto* copy = CreateObjectFromCode<PlayerSettings>();
        ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
        return copy;
    }

    PlayerSettings* m_Settings = nullptr;
};
} // namespace

// Values older builds numbered differently are converted as they are read; the rest are read as stored.
TEST_F(PlayerSettingsTest, StoredValuesConvertedOnRead)
{
    struct Case
    {
        int PlayerSettings::*field;
        int stored;
        int read;
    };
    for (const Case& c : {Case{&PlayerSettings::targetIOSGraphics, 9000, 4},
                          Case{&PlayerSettings::targetIOSGraphics, 3, 3},
                          Case{&PlayerSettings::targetIOSGraphics, -1, -1},
                          Case{&PlayerSettings::targetResolution, 1, 6},
                          Case{&PlayerSettings::targetResolution, 2, 0},
                          Case{&PlayerSettings::targetResolution, 3, 3}})
    {
        SCOPED_TRACE(c.stored);
        m_Settings->*c.field = c.stored;
        const std::vector<uint8_t> bytes = Write(*m_Settings);
        PlayerSettings* copy = Read(bytes);
        EXPECT_EQ(copy->*c.field, c.read);
        DestroyObjectNow(copy);
    }
}

// Every field comes back from the bytes, the byte kept in place and the aspect ratios included; reading
// checks nothing, so values the consistency check would clamp stay as stored.
TEST_F(PlayerSettingsTest, BinaryRoundTripKeepsValuesAsStored)
{
    m_Settings->companyName = "Orrin Games";
    m_Settings->productName = "Grum";
    m_Settings->defaultScreenOrientation = 2;
    m_Settings->allowedAutorotateToLandscapeLeft = false;
    m_Settings->enableHWStatistics = false;
    m_Settings->m_RenderingPath = 7;
    m_Settings->m_ActiveColorSpace = 5;
    m_Settings->cursorHotspot = Vector2f(3, 4);
    m_Settings->xboxSpeechDB = 0xFFFFFFF0u;
    m_Settings->iPhoneBundleIdentifier = "com.orrin.grum";
    m_Settings->metroEnableLowLatencyPresentationAPI = true;
    for (bool& ratio : m_Settings->m_SupportedAspectRatios.ratios)
        ratio = false;
    m_Settings->m_SupportedAspectRatios.ratios[4] = true;
    const std::vector<uint8_t> bytes = Write(*m_Settings);

    PlayerSettings* copy = Read(bytes);
    EXPECT_EQ(copy->companyName, "Orrin Games");
    EXPECT_EQ(copy->defaultScreenOrientation, 2);
    EXPECT_FALSE(copy->allowedAutorotateToLandscapeLeft);
    EXPECT_FALSE(copy->enableHWStatistics);
    EXPECT_EQ(copy->m_RenderingPath, 7);
    EXPECT_EQ(copy->m_ActiveColorSpace, 5);
    EXPECT_EQ(copy->cursorHotspot, Vector2f(3, 4));
    EXPECT_EQ(copy->xboxSpeechDB, 0xFFFFFFF0u);
    EXPECT_TRUE(copy->metroEnableLowLatencyPresentationAPI);
    EXPECT_EQ(std::vector<bool>(std::begin(copy->m_SupportedAspectRatios.ratios),
                                std::end(copy->m_SupportedAspectRatios.ratios)),
              (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(Write(*copy), bytes);
    DestroyObjectNow(copy);
}

// The consistency check clamps the desktop rendering path and the colour space and leaves the rest; the
// colour space answers gamma where the device has no sRGB; auto-rotation answers per orientation and refuses
// an index outside them.
TEST_F(PlayerSettingsTest, ChecksAndQueries)
{
    struct Clamp
    {
        int renderingPath;
        int colorSpace;
        int checkedPath;
        int checkedColorSpace;
    };
    for (const Clamp& c : {Clamp{7, 5, 2, 1}, Clamp{-3, -1, 0, 0}, Clamp{1, 1, 1, 1}})
    {
        m_Settings->m_RenderingPath = c.renderingPath;
        m_Settings->m_ActiveColorSpace = c.colorSpace;
        m_Settings->m_MobileRenderingPath = 7;
        m_Settings->CheckSettingsConsistency();
        EXPECT_EQ(m_Settings->m_RenderingPath, c.checkedPath);
        EXPECT_EQ(m_Settings->m_ActiveColorSpace, c.checkedColorSpace);
        EXPECT_EQ(m_Settings->m_MobileRenderingPath, 7);
    }

    EXPECT_EQ(m_Settings->GetActiveColorSpace(), 0);
    SetSRGBSupportQuery([] { return true; });
    EXPECT_EQ(m_Settings->GetActiveColorSpace(), 1);
    SetSRGBSupportQuery(nullptr);

    m_Settings->allowedAutorotateToPortraitUpsideDown = false;
    m_Settings->allowedAutorotateToLandscapeRight = false;
    const std::vector<bool> allowed = {m_Settings->GetAutorotationAllowed(0), m_Settings->GetAutorotationAllowed(1),
                                       m_Settings->GetAutorotationAllowed(2), m_Settings->GetAutorotationAllowed(3)};
    EXPECT_EQ(allowed, (std::vector<bool>{true, false, false, true}));
    LogCapture log;
    EXPECT_FALSE(m_Settings->GetAutorotationAllowed(4));
    EXPECT_FALSE(m_Settings->GetAutorotationAllowed(-1));
    EXPECT_EQ(log.Count("orientation out of range"), 2);
}

// Data written with the web screen size under its former names is read into the current fields.
TEST_F(PlayerSettingsTest, FormerWebSizeNamesRegistered)
{
    PlayerSettings::InitializeClass();
    const FieldNameConversionTable* table = GetFieldNameConversionTable();
    ASSERT_NE(table, nullptr);
    for (const auto& rename : {std::pair<const char*, const char*>{"defaultScreenWidthWeb", "defaultWebScreenWidth"},
                               std::pair<const char*, const char*>{"defaultScreenHeightWeb", "defaultWebScreenHeight"}})
    {
        auto found = table->find({"PlayerSettings", rename.first});
        ASSERT_NE(found, table->end()) << rename.first;
        EXPECT_EQ(found->second.count(rename.second), 1u);
    }
    PlayerSettings::CleanupClass();
}

// Loading the settings records their default cursor by the texture's ID, without loading the texture (the
// settings are read before graphics exist); settings without a cursor leave the record as it was.
TEST_F(PlayerSettingsTest, AwakeRecordsTheDefaultCursorWithoutLoadingIt)
{
    DestroyCursorRecord();
    m_Settings->defaultCursor = PPtr<CursorTextureReferenceClass>::FromInstanceID(4242);
    m_Settings->cursorHotspot = Vector2f(2.0f, 5.0f);
    m_Settings->AwakeFromLoad(kDidLoadFromDisk);
    const DefaultCursorRecord* record = GetDefaultCursorRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->defaultInUse);
    EXPECT_EQ(record->current.textureInstanceID, 4242);
    EXPECT_EQ(record->defaultCursor.hotspotY, 5.0f);

    PlayerSettings* plain = CreateObjectFromCode<PlayerSettings>();
    plain->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(GetDefaultCursorRecord()->current.textureInstanceID, 4242);
    DestroyObjectNow(plain);
    DestroyCursorRecord();
}
