/*
 * Builds a small content folder around one font file and checks both outcomes: a dynamic font that
 * loads back and caches glyphs, and builds refused with a message. The fixture writes valid
 * sources before each test, and Build turns them into data files in a second folder. The first
 * test loads those files through a persistent store, while the second breaks one source at a time
 * and looks only at the build's result and errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/RichText.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextureTestDevice.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

namespace
{
// Read from the system's fonts, so the tests need it installed at this path. The metrics and
// family name expected below belong to this font and change with it.
const char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ResourceManager.asset]\n"
                                          "files:\n  orrin default resources: [BuiltinShaders/Font.shader, Builtin/Arial.ttf]\n");
        m_Content.Write("Settings/ResourceManager.asset", "class: ResourceManager\n");
        m_Content.Write("BuiltinShaders/Font.shader",
                        ReadWholeFile(std::filesystem::path(GRUM_SOURCE_DIR) / "Content/BuiltinShaders/Font.shader"));
        m_Content.Write("Builtin/Arial.ttf", ReadWholeFile(kFontFile));
        // These ids are the ones the first test looks up in the built file. The name in fontNames
        // ends up second in the loaded list, after the font file's own family name.
        m_Content.Write("Builtin/Arial.ttf.import",
                        "{name: Arial.ttf, id: 10102, textureId: 10103, materialId: 10100, fontSize: 20, "
                        "fontNames: [Arial], characterPadding: 1}\n");
    }
    ContentBuildResult Build()
    {
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        return BuildContent(options);
    }

    TempFolder m_Content;
    TempFolder m_Data;
};
} // namespace

// A font file becomes a dynamic font under its fixed ids, with the font file, its metrics at the font size, its
// glyph texture and a material over the font shader; loaded back it renders glyphs into that texture.
TEST_F(FontContentTest, ImportsFontFilesAsDynamicFonts)
{
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(result.errors);
    TextureTestDevice device;
    GetGraphicsCaps().maxTextureSize = 2048;
    TestPersistentStore store;
    const char* file = "orrin default resources";
    ASSERT_TRUE(store.AddFile(file, ReadBytes(m_Data / file)));
    Font* font = dynamic_pptr_cast<Font>(store.Load(file, 10102));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(std::string(font->GetName()), "Arial.ttf");
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->GetFontSize(), 20);
    EXPECT_EQ(font->GetCharacterPadding(), 1);
    // Both values scale with the font size of 20: the ascent is about 0.93 of it and the line
    // spacing about 1.165. The tolerance accepts an ascent from 18.1 to 19.1.
    EXPECT_NEAR(font->GetAscent(), 18.6f, 0.5f);
    EXPECT_NEAR(font->GetLineSpacing(), 23.3f, 0.5f);
    EXPECT_EQ(font->GetFontData().size(), ReadWholeFile(kFontFile).size());
    ASSERT_GE(font->GetFontNames().size(), 2u);
    EXPECT_EQ(font->GetFontNames()[0], "DejaVu Sans");
    EXPECT_EQ(font->GetFontNames()[1], "Arial");
    Texture* texture = font->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(store.PlaceOf(texture->GetInstanceID()).second, 10103);
    Orrin::Material* material = font->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(store.PlaceOf(material->GetInstanceID()).second, 10100);
    EXPECT_EQ(material->GetTexture(FastPropertyName("_MainTex")), texture);
    // PlaceOf gives a file and an id within it. The shader has no id fixed by these sources, so
    // only its file and a nonzero id are checked.
    EXPECT_EQ(store.PlaceOf(material->GetShaderInstanceID()).first, file);
    EXPECT_NE(store.PlaceOf(material->GetShaderInstanceID()).second, 0);

    // The backend is shared by the whole process, so an earlier test may already have initialised
    // it.
    if (!FontBackend::IsInitialized())
        FontBackend::Initialize();
    font->AwakeFromLoad(kDidLoadFromDisk);
    const std::u16string text = u"Grum";
    // The count must match the four letters of the text. The same two zeros go to the calls below,
    // so they ask for the glyph cached here.
    ASSERT_TRUE(font->CacheCharacters(reinterpret_cast<const uint16_t*>(text.data()), 4, 0, 0, {}));
    EXPECT_TRUE(font->IsCharacterCached('G', 0, 0));
    EXPECT_GT(font->GetCharacterAdvance('G', 0, 0), 10.0f);
}

// Sources the importer cannot use fail the build with the file and the reason.
TEST_F(FontContentTest, RefusesBadFontSources)
{
    // Each error is a fragment to find in the build's output, not the whole message. The last
    // three cases keep the font valid and replace only its import settings.
    const struct
    {
        const char* source;
        const char* text;
        const char* error;
    } cases[] = {
        {"Builtin/Arial.ttf", "not a font", "Builtin/Arial.ttf:1:1: not a readable font file"},
        {"Builtin/Arial.ttf.import", "{renderingMode: 7}\n", "renderingMode is a whole number from 0 to 3"},
        {"Builtin/Arial.ttf.import", "{size: 7}\n", "unknown key 'size'"},
        {"Builtin/Arial.ttf.import", "{shader: Missing.shader}\n", "no asset 'Missing.shader'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.source);
        // Put back at the end of each pass so that every case has a single fault; otherwise the
        // unreadable font of the first case would still be there for the later ones.
        const std::string original = ReadWholeFile(m_Content / c.source);
        m_Content.Write(c.source, c.text);
        ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded);
        const std::string errors = testing::PrintToString(result.errors);
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        m_Content.Write(c.source, original);
    }
}
