#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Fonts/FontTestFixture.h"
#include "Tests/Support/TempFolder.h"

namespace
{
const char kOverride[] = "Font size and style overrides are only supported for dynamic fonts.";
}

// Case conversion reduces codes to their low byte; a bitmap font answers lower case with upper-case records.
TEST_F(FontTest, BitmapFontMapsCharactersThroughItsCaseConversion)
{
    Font* font = MakeBitmapFont();
    struct Case
    {
        int convertCase, code, index;
    } cases[] = {{0, 97, 97}, {1, 97, 65}, {1, 0x141, 65}, {2, 0x141, 97}, {2, 65, 97}, {5, 97, 97}, {-2, 0x141, 0x141}};
    for (const Case& c : cases)
    {
        font->SetConvertCase(c.convertCase);
        EXPECT_EQ(font->MapCharacterToIndex(c.code), c.index) << c.convertCase << " " << c.code;
    }
    font->SetConvertCase(1);
    Rectf vert, uv;
    bool flipped = true;
    font->GetCharacterRects('a', 0, 0, vert, uv, flipped);
    EXPECT_FLOAT_EQ(uv.x, 65.0f / 128.0f);
    EXPECT_FALSE(flipped);
}

// Overrides on a bitmap font are refused with an error per query; the font's own size counts as no override.
TEST_F(FontTest, BitmapFontRefusesSizeAndStyleOverrides)
{
    Font* font = MakeBitmapFont();
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('a', 10, 0), 10.0f);
    EXPECT_EQ(log.Count(kOverride), 0);
    EXPECT_TRUE(font->IsCharacterCached('a', 20, 0));
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance('a', 0, kStyleBold), 10.0f);
    EXPECT_EQ(log.Count(kOverride), 2);
    EXPECT_FALSE(font->HasCharacter(200));
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance(200, 0, 0), 0.0f);
}

// A dynamic font claims every code above 31, whatever its faces hold.
TEST_F(FontTest, DynamicFontHasEveryPrintableCharacter)
{
    Font* font = MakeDynamicFont();
    EXPECT_TRUE(font->HasCharacter(32));
    EXPECT_TRUE(font->HasCharacter(0x10FFF));
    EXPECT_FALSE(font->HasCharacter(31));
    EXPECT_FALSE(font->HasCharacter(0));
}

// Table rebuild: index -1 takes the list position; a zero-width direct slot is absent for the cache test but
// still answers rectangle queries; later direct records overwrite, later sorted ones are ignored.
TEST_F(FontTest, RebuildsCharacterTables)
{
    Font* font = Make<Font>();
    font->SetConvertCase(Font::kDynamicFont);
    auto& rects = font->GetCharacterRectsForWrite();
    CharacterInfo a;
    a.index = 0xFFFFFFFFu;
    a.width = 3;
    rects.push_back(a);
    CharacterInfo zero;
    zero.index = 66;
    zero.width = 0;
    zero.vert = Rectf(1, 2, 3, 4);
    rects.push_back(zero);
    CharacterInfo big1, big2;
    big1.index = big2.index = 300;
    big1.size = big2.size = 30;
    big1.width = 7;
    big2.width = 9;
    rects.push_back(big1);
    rects.push_back(big2);
    font->RebuildCharacterTables();
    EXPECT_EQ(rects[0].index, 0u);
    EXPECT_TRUE(font->IsCharacterCached(0, 0, 0));
    EXPECT_FALSE(font->IsCharacterCached(66, 0, 0));
    Rectf vert, uv;
    bool flipped;
    font->GetCharacterRects(66, 0, 0, vert, uv, flipped);
    EXPECT_EQ(vert, Rectf(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(font->GetCharacterAdvance(300, 30, 0), 7.0f);
}

TEST_F(FontTest, LineSpacingScalesWithSize)
{
    Font* font = MakeBitmapFont();
    EXPECT_FLOAT_EQ(font->LineSpacingForSize(20), 24.0f);
    EXPECT_FLOAT_EQ(font->LineSpacingForSize(0), 12.0f);
    EXPECT_FLOAT_EQ(font->SizeForLineSpacing(24.0f), 20.0f);
    font->SetFontSize(0);
    EXPECT_FLOAT_EQ(font->LineSpacingForSize(20), 12.0f);
}

// Old metrics: without any texture the scale is 1, so every quad becomes a unit square and the spacing stays.
TEST_F(FontTest, ConvertsOldMetricsOnLoad)
{
    Font* font = MakeBitmapFont();
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*font, bytes, 0);
    // m_PixelScale follows the kerning map (empty): find it as the float 0.1 and make it negative.
    const float old = 0.1f, negative = -0.5f;
    size_t at = 0;
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], &old, 4) == 0)
            at = i;
    ASSERT_NE(at, 0u);
    std::memcpy(&bytes[at], &negative, 4);
    Font* copy = Make<Font>();
    ReadObjectFromBuffer(*copy, bytes, 0);
    copy->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(copy->GetPixelScale(), 1.0f);
    EXPECT_EQ(Rectf(copy->GetCharacterRects()[0].vert), Rectf(0, 0, 1, -1));
    EXPECT_FLOAT_EQ(copy->GetLineSpacing(), 12.0f);
}

// The stored form: a dynamic font writes no character table, and one read into a dynamic font is skipped;
// the font size is stored as a float; the type tree names the record's fields in order.
TEST_F(FontTest, SerializesItsRecord)
{
    Font* font = MakeDynamicFont();
    font->CacheCharacters(reinterpret_cast<const uint16_t*>(u"Wo"), 2, 0, 0, {});
    ASSERT_FALSE(font->GetCharacterRects().empty());
    font->GetKerningValuesForWrite().push_back({{'W', 'o'}, -1.5f});
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*font, bytes, 0);
    Font* copy = Make<Font>();
    ReadObjectFromBuffer(*copy, bytes, 0);
    EXPECT_TRUE(copy->GetCharacterRects().empty());
    EXPECT_EQ(copy->GetFontSize(), 16);
    EXPECT_EQ(copy->GetFontData(), font->GetFontData());
    ASSERT_EQ(copy->GetKerningValues().size(), 1u);
    EXPECT_FLOAT_EQ(copy->GetKerningValues()[0].second, -1.5f);

    TypeTree tree;
    BuildObjectTypeTree(*font, tree, 0);
    for (const char* field : {"m_AsciiStartOffset", "m_DefaultMaterial", "m_CharacterRects", "m_Texture",
                              "m_KerningValues", "m_PixelScale", "m_FontData", "m_FontSize", "m_Ascent",
                              "m_DefaultStyle", "m_FontNames", "m_FallbackFonts", "m_FontRenderingMode"})
        EXPECT_NE(FindTypeTreeChildByPath(tree, field), nullptr) << field;
}

// A dynamic font read from a data file on disk leaves its font file there until a glyph is wanted, so a fallback
// font no text needs costs no memory: the first glyph reads it, and the font then draws and saves as one read
// whole would (a save before any glyph holds the font file too). A data file gone by then is reported.
TEST_F(FontTest, FontReadFromDiskReadsItsFontFileOnFirstGlyph)
{
    Font* font = MakeDynamicFont();
    std::vector<uint8_t> record;
    WriteObjectToBuffer(*font, record, 0);
    // Bytes before the record: the font file's place is an offset in the whole data file.
    std::vector<uint8_t> file(100, 0xAB);
    // g++ 12 takes this insertion's move of the vector's bytes for a write past its first 100 (a false positive
    // inside the standard headers): silenced for this statement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    file.insert(file.end(), record.begin(), record.end());
#pragma GCC diagnostic pop
    TempFolder folder;
    const std::string path = folder / "sharedassets0.assets";
    ASSERT_TRUE(WriteBytesToFile(file.data(), int32_t(file.size()), path));
    auto readFromDisk = [&] {
        Font* copy = Make<Font>();
        FileCacherRead cache(path, 4096, 2);
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(cache, 100, uint32_t(record.size()));
        copy->ReadBinary(transfer);
        EXPECT_EQ(transfer.GetCachedReader().EndRead(), uint32_t(file.size()));
        copy->AwakeFromLoad(kDidLoadFromDisk);
        return copy;
    };

    Font* drawn = readFromDisk();
    EXPECT_TRUE(drawn->HasDeferredFontData());
    ASSERT_TRUE(drawn->CacheCharacters(reinterpret_cast<const uint16_t*>(u"Wo"), 2, 0, 0, {}));
    EXPECT_FALSE(drawn->HasDeferredFontData());
    EXPECT_EQ(drawn->GetFontData(), font->GetFontData());
    ASSERT_TRUE(font->CacheCharacters(reinterpret_cast<const uint16_t*>(u"Wo"), 2, 0, 0, {}));
    EXPECT_FLOAT_EQ(drawn->GetCharacterAdvance('W', 0, 0), font->GetCharacterAdvance('W', 0, 0));
    EXPECT_GT(drawn->GetCharacterAdvance('W', 0, 0), 0.0f);

    Font* saved = readFromDisk();
    std::vector<uint8_t> again;
    WriteObjectToBuffer(*saved, again, 0);
    EXPECT_EQ(again, record);

    Font* orphaned = readFromDisk();
    std::filesystem::remove(path);
    orphaned->CacheCharacters(reinterpret_cast<const uint16_t*>(u"Wo"), 2, 0, 0, {});
    EXPECT_TRUE(log.ContainsPart("Could not read the font file of"));
    EXPECT_TRUE(orphaned->GetFontData().empty());
    EXPECT_EQ(orphaned->GetCharacterAdvance('W', 0, 0), 0.0f);
}

// A dynamic font without names is given "Arial", after its own face's family.
TEST_F(FontTest, DynamicFontWithoutNamesFallsBackToArial)
{
    Font* font = MakeDynamicFont();
    EXPECT_TRUE(log.ContainsPart("Font does not contain font names!"));
    ASSERT_EQ(font->GetFontNames().size(), 2u);
    EXPECT_EQ(font->GetFontNames()[0], "DejaVu Sans");
    EXPECT_EQ(font->GetFontNames()[1], "Arial");
}
