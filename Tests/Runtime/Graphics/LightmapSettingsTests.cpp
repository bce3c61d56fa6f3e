/*
 * Checks the lightmap list and the settings stored beside it: defaults, the entry limit, the table
 * of device texture ids, the dual-lightmap switch and the serialized bytes. Appending entries also
 * builds the id table, one row per entry, and the tests read that table back through
 * GetTextureIDRow. Many entries refer to ids for which no texture was made, which is enough
 * wherever just the references matter.
 */
#include <cstring>

#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace
{
using LightmapSettingsTest = TextureTest;

// With lightmapID 0 each entry gets its own negative id: -1000, -1002, -1004 and so on. Any other
// value is shared by all entries, which marks them as one batch. count must not be negative, as it
// is cast to size_t.
std::vector<LightmapData> Entries(int count, int lightmapID = 0)
{
    std::vector<LightmapData> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        entries[size_t(i)].m_Lightmap = PPtr<Texture2D>::FromInstanceID(lightmapID != 0 ? lightmapID : -(1000 + 2 * i));
    return entries;
}
} // namespace

TEST_F(LightmapSettingsTest, NewManagerDefaults)
{
    LightmapSettings* settings = Make<LightmapSettings>();
    EXPECT_EQ(settings->m_LightmapsMode, 1);
    EXPECT_EQ(settings->m_BakedColorSpace, 0);
    // The mode is already 1 here, so this false comes from the flag itself.
    EXPECT_FALSE(settings->GetUseDualLightmapsInForward());
    EXPECT_EQ(settings->GetLightProbes(), nullptr);
    EXPECT_EQ(settings->GetTextureIDRowCount(), 0u);
}

// The list stops at 254 entries; what does not fit is dropped with one message, and a full list is not rebuilt.
TEST_F(LightmapSettingsTest, AppendStopsAtTheLimit)
{
    LightmapSettings* settings = Make<LightmapSettings>();
    settings->AppendLightmaps(Entries(250));
    EXPECT_TRUE(log.All().empty());
    // The id -78 marks the second batch. 250 + 4 = 254, so the last entry, index 253, must carry
    // it.
    std::vector<LightmapData> more = Entries(10, -78);
    settings->AppendLightmaps(more);
    EXPECT_TRUE(log.Contains("Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending "
                             "only 4 lightmaps. Objects that use lightmaps past that limit won't get proper lightmaps."));
    ASSERT_EQ(settings->m_Lightmaps.size(), 254u);
    EXPECT_EQ(settings->m_Lightmaps[253].m_Lightmap.GetInstanceID(), -78);
    EXPECT_EQ(settings->GetTextureIDRowCount(), 254u);
    // The list is full, so even a single entry is dropped, again with a message.
    settings->AppendLightmaps(Entries(1));
    EXPECT_TRUE(log.ContainsPart("Appending only 0 lightmaps"));
    EXPECT_EQ(settings->m_Lightmaps.size(), 254u);
}

// Rows carry the device ids of loaded textures; a missing texture gives 0, which means no lightmap.
TEST_F(LightmapSettingsTest, TextureIDTableFollowsTheEntries)
{
    LightmapSettings* settings = Make<LightmapSettings>();
    Texture2D* lightmap = Make<Texture2D>();
    std::vector<LightmapData> entries(2);
    entries[0].m_Lightmap = PPtr<Texture2D>::FromInstanceID(lightmap->GetInstanceID());
    entries[0].m_IndirectLightmap = PPtr<Texture2D>::FromInstanceID(lightmap->GetInstanceID());
    settings->AppendLightmaps(entries);
    ASSERT_NE(settings->GetTextureIDRow(0), nullptr);
    EXPECT_EQ(settings->GetTextureIDRow(0)[0], lightmap->GetTextureID().m_ID);
    // Entry 0 sets just two references, so this column stays 0.
    EXPECT_EQ(settings->GetTextureIDRow(0)[2], 0);
    // An entry with no texture at all gives a null row, the same answer as index 2, which is past
    // the end. Callers must check for null in both cases.
    EXPECT_EQ(settings->GetTextureIDRow(1), nullptr);
    EXPECT_EQ(settings->GetTextureIDRow(2), nullptr);
}

TEST_F(LightmapSettingsTest, DualInForwardOnlyInDualMode)
{
    LightmapSettings* settings = Make<LightmapSettings>();
    settings->m_UseDualLightmapsInForward = true;
    for (int mode : {0, 2, 3})
    {
        // Changing the mode hides the flag but does not clear it, so it takes effect again when
        // the mode returns to 1.
        settings->m_LightmapsMode = mode;
        EXPECT_FALSE(settings->GetUseDualLightmapsInForward());
    }
    settings->m_LightmapsMode = 1;
    EXPECT_TRUE(settings->GetUseDualLightmapsInForward());
}

// The exact layout: probes, the entries (16 bytes each; the third reference not stored), mode, colour space and
// the bool padded to 4 bytes.
TEST_F(LightmapSettingsTest, SerializedLayout)
{
    LightmapSettings* settings = Make<LightmapSettings>();
    settings->m_Lightmaps = Entries(2);
    // Set so that the copy can show it is lost: it reads back as 0 below.
    settings->m_Lightmaps[0].m_ThirdLightmap = PPtr<Texture2D>::FromInstanceID(-5);
    // These three values differ from a new object's defaults (1, 0, false), so the copy can have
    // them just from the bytes.
    settings->m_LightmapsMode = 2;
    settings->m_BakedColorSpace = 1;
    settings->m_UseDualLightmapsInForward = true;
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*settings, bytes, 0);
    // The 4 after the probes reference is the entry count, and 32 is two entries of 16 bytes; the
    // total is 56.
    ASSERT_EQ(bytes.size(), 8u + 4u + 32u + 4u + 4u + 4u);
    TypeTree tree;
    BuildObjectTypeTree(*settings, tree, 0);
    // Array.data is the element description inside the array node, so the path holds no index.
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_Lightmaps.Array.data.m_Lightmap")->m_Type, "PPtr<Texture2D>");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_LightProbes")->m_Type, "PPtr<LightProbes>");

    LightmapSettings* copy = Make<LightmapSettings>();
    ReadObjectFromBuffer(*copy, bytes, 0);
    ASSERT_EQ(copy->m_Lightmaps.size(), 2u);
    EXPECT_EQ(copy->m_Lightmaps[1].m_Lightmap.GetInstanceID(), settings->m_Lightmaps[1].m_Lightmap.GetInstanceID());
    EXPECT_EQ(copy->m_Lightmaps[0].m_ThirdLightmap.GetInstanceID(), 0);
    EXPECT_EQ(copy->m_LightmapsMode, 2);
    EXPECT_EQ(copy->m_BakedColorSpace, 1);
    EXPECT_TRUE(copy->m_UseDualLightmapsInForward);
}
