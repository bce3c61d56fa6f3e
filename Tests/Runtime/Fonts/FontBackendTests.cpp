#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <string>

#include "Platform/Host/HostFonts.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Tests/Runtime/Fonts/FontTestFixture.h"
#include "Tests/Support/TempFolder.h"

namespace
{
const std::string kFixtureFonts = std::string(GRUM_TEST_FIXTURES) + "/fonts";

// System fonts from a folder of the test's own; the process-wide map is built again without them afterwards.
class SystemFontTest : public FontTest
{
protected:
    void TearDown() override
    {
        SetHostFontDirectories({});
        FontBackend::BuildSystemFontMap();
        ResetHostFontDirectories();
        ClearHostFontTable();
        FontTest::TearDown();
    }
    void Link(const std::string& target, const char* name)
    {
        std::filesystem::create_symlink(target, m_Folder.Path() + "/" + name);
    }
    void UseFolder()
    {
        SetHostFontDirectories({m_Folder.Path()});
        FontBackend::BuildSystemFontMap();
    }
    const FontBackend::SystemFontLocation* Find(const char* family, uint32_t style)
    {
        return FontBackend::FindSystemFont(FontFaceKey{family, style});
    }
    TempFolder m_Folder;
};
} // namespace

// Font files by extension in any case; hidden, backup and other files are not listed. Two files of one family
// and style: the later one wins only when its style name is the canonical one.
TEST_F(SystemFontTest, BuildsTheSystemFontMap)
{
    Link(kTestFontPath, "DejaVuSans.ttf");
    Link(kTestBoldFontPath, "DejaVuSans-Bold.TTF");
    Link(kFixtureFonts + "/tiny.ttf", "a-tiny.otf");
    Link(kFixtureFonts + "/tiny.ttf", "b-tiny.ttf");
    Link(kFixtureFonts + "/tiny.ttf", "tiny.ttf~");
    Link(kFixtureFonts + "/tiny.ttf", "notes.txt");
    UseFolder();
    std::vector<std::string> files;
    FontBackend::ListSystemFontFiles(files);
    EXPECT_EQ(files.size(), 4u);
    ASSERT_NE(Find("DejaVu Sans", 0), nullptr);
    EXPECT_EQ(Find("DejaVu Sans", 0)->path, m_Folder.Path() + "/DejaVuSans.ttf");
    ASSERT_NE(Find("DejaVu Sans", 1), nullptr);
    EXPECT_EQ(Find("DejaVu Sans", 1)->path, m_Folder.Path() + "/DejaVuSans-Bold.TTF");
    ASSERT_NE(Find("Tiny", 0), nullptr);
    EXPECT_EQ(Find("Tiny", 0)->path, m_Folder.Path() + "/b-tiny.ttf");
    EXPECT_EQ(FontBackend::GetSystemFontCount(), 3u);
}

// The platform's table names a file's faces without opening it: a collection listed with three faces gives three.
TEST_F(SystemFontTest, TakesFacesFromThePlatformTable)
{
    Link(kFixtureFonts + "/tiny.ttf", "Collection.ttc");
    for (int index = 0; index < 3; ++index)
    {
        HostFontFace face;
        face.faceIndex = index;
        face.familyName = "Listed";
        face.styleName = index == 0 ? "Regular" : index == 1 ? "Italic" : "Bold";
        face.styleFlags = index == 0 ? 0 : index == 1 ? FT_STYLE_FLAG_ITALIC : FT_STYLE_FLAG_BOLD;
        face.faceFlags = FT_FACE_FLAG_SCALABLE;
        AddHostFontTableEntry("Collection", face);
    }
    UseFolder();
    EXPECT_EQ(FontBackend::GetSystemFontCount(), 3u);
    ASSERT_NE(Find("Listed", 2), nullptr);
    EXPECT_EQ(Find("Listed", 2)->faceIndex, 1);
    EXPECT_EQ(Find("Listed", 1)->faceIndex, 2);
}

// A font without data of its own draws from the system's files, by name: "DejaVu Sans Bold" asked for plain
// text is looked for as (DejaVu Sans Bold, plain), then as (DejaVu Sans, bold).
TEST_F(SystemFontTest, FindsFacesByDerivedNames)
{
    Link(kTestFontPath, "DejaVuSans.ttf");
    Link(kTestBoldFontPath, "DejaVuSans-Bold.ttf");
    UseFolder();
    Font* font = MakeDynamicFont();
    font->GetFontDataForWrite().clear();
    font->GetFaceMap().Clear();
    FT_Face face = FontBackend::FindFaceForCharacter(font->GetFaceMap(), {"DejaVu Sans Bold"}, {}, 0, 'A');
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->style_flags & FT_STYLE_FLAG_BOLD);
    EXPECT_EQ(FontBackend::FindFaceForCharacter(font->GetFaceMap(), {"Nothing Like It"}, {}, 0, 'A'), nullptr);
    RenderedGlyph glyph;
    font->GetFontNamesForWrite() = {"DejaVu Sans"};
    EXPECT_TRUE(FontBackend::RenderGlyph(*font, 0, 0, 'A', glyph));
    EXPECT_GT(glyph.width, 0);
    // No face of the font, the fallback families or the (absent) built-in font has this code.
    EXPECT_FALSE(FontBackend::RenderGlyph(*font, 0, 0, 0xE000, glyph));
    EXPECT_EQ(glyph.width, 0);
    EXPECT_EQ(glyph.advance, 0.0f);
}

// The fonts of the machine itself, through the platform's usual font folders. (Its plain DejaVu Sans is named
// "Book", not "Regular", so the first plain face of the family found, the extra-light one, keeps the key.)
TEST_F(SystemFontTest, FindsTheMachinesFonts)
{
    ResetHostFontDirectories();
    FontBackend::BuildSystemFontMap();
    ASSERT_NE(Find("DejaVu Sans", 0), nullptr);
    EXPECT_EQ(Find("DejaVu Sans", 0)->path.rfind("/usr/share/fonts/truetype/dejavu/DejaVuSans", 0), 0u);
    ASSERT_NE(Find("DejaVu Sans", 1), nullptr);
    EXPECT_EQ(Find("DejaVu Sans", 1)->path, kTestBoldFontPath);
}

// A file whose only face is italic also serves plain requests with that face, drawn without added slant; a
// bold request on it gets the synthetic widening.
TEST_F(FontTest, ItalicOnlyFontServesEveryStyle)
{
    Font* font = MakeDynamicFont((kFixtureFonts + "/tiny-italic.ttf").c_str());
    std::vector<FontFaceKey> keys = font->GetFaceMap().GetKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].family, "Tiny");
    EXPECT_EQ(keys[0].style, 0u);
    EXPECT_EQ(keys[1].style, 2u);
    RenderedGlyph plain, bold;
    ASSERT_TRUE(FontBackend::RenderGlyph(*font, 0, 0, 'A', plain));
    const int plainWidth = plain.width;
    ASSERT_TRUE(FontBackend::RenderGlyph(*font, 0, kStyleBold, 'A', bold));
    EXPECT_GT(bold.width, plainWidth);
}

// Rendering modes: mode 2 gives hard-edged glyphs (only 0 and 255); an unknown mode renders as mode 0 after an
// error.
TEST_F(FontTest, RenderingModesChooseTheRasterisation)
{
    Font* font = MakeDynamicFont();
    font->SetFontRenderingMode(2);
    RenderedGlyph glyph;
    ASSERT_TRUE(FontBackend::RenderGlyph(*font, 0, 0, 'S', glyph));
    ASSERT_NE(glyph.bitmap, nullptr);
    bool onlyExtremes = true;
    for (int y = 0; y < glyph.rows; ++y)
        for (int x = 0; x < glyph.width; ++x)
        {
            const uint8_t b = glyph.bitmap[y * glyph.pitch + x];
            onlyExtremes = onlyExtremes && (b == 0 || b == 255);
        }
    EXPECT_TRUE(onlyExtremes);
    EXPECT_EQ(FontBackend::LoadFlagsForRenderingMode(9), FontBackend::LoadFlagsForRenderingMode(0));
    EXPECT_TRUE(log.ContainsPart("Unknown font rendering mode."));
}

// An outline larger than the largest font texture is measured, not rendered: rendering one (a damaged font draws
// them at any size) took seconds and hundreds of megabytes for a bitmap the cache drops. The glyph keeps its size,
// advance and message, and a glyph that fits still renders.
TEST_F(FontTest, OutlinesBeyondAnyFontTextureAreMeasuredOnly)
{
    Font* font = MakeDynamicFont();
    RenderedGlyph fits, huge;
    ASSERT_TRUE(FontBackend::RenderGlyph(*font, 2000, 0, 'W', fits));
    EXPECT_NE(fits.bitmap, nullptr);
    ASSERT_TRUE(FontBackend::RenderGlyph(*font, 8000, 0, 'W', huge));
    EXPECT_EQ(huge.bitmap, nullptr);
    EXPECT_GT(huge.width, kMaxFontTextureSize);
    EXPECT_NEAR(float(huge.width), float(fits.width) * 4.0f, 8.0f);
    EXPECT_NEAR(huge.advance, fits.advance * 4.0f, 4.0f);
    font->PackCharacter('W', 8000, 0);
    EXPECT_TRUE(log.ContainsPart(FormatToString("Character 87 of the font is %dx%d pixels at size 8000",
                                                huge.width, huge.rows)));
}

// A font file FreeType cannot read leaves the font without faces of its own, with a message.
TEST_F(FontTest, UnreadableFontDataIsReported)
{
    Font* font = Make<Font>();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(12);
    font->GetFontDataForWrite() = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    font->SetTexture(Make<Texture2D>());
    font->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(log.ContainsPart("Failed to load font from memory"));
    EXPECT_EQ(font->GetFaceMap().GetCount(), 0u);
}
