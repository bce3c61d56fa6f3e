/*
 * Runs the content build on a temporary content folder, once with a valid bitmap font source and
 * then with one faulty source after another. The set-up writes everything the builds share, and
 * the test overwrites only the font source before each build, so a changed result comes from that
 * text alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Tools/ToolsTestSupport.h"

// The data builder's bitmap font source: a face from the content rendered at one size into a glyph table and
// texture, and the faults it reports with their places.
namespace
{
class UiFontContentTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset]\n"
                                          "files:\n  fonts.assets: [UI/Face.uifont]\n");
        m_Content.Write("Settings/ScriptingManager.asset",
                        "class: ScriptingManager\nfields: {m_AssemblyNames: [OrrinEngine.dll, UiToolkit.dll]}\n");
        const std::filesystem::path source = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
        for (const char* file : {"Shaders/UI/Unlit-Transparent-Colored.shader", "Scripts/UI/UIFont.script"})
            m_Content.Write(file, ReadWholeFile(source / file));
        // The face is read from the machine's installed DejaVu Sans, so the test depends on that
        // font being at this path.
        m_Content.Write("Fonts/Face.ttf", ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    }
    void TearDown() override { ScriptingSetAssemblyImages({}); }
};

TEST_F(UiFontContentTest, BuildsAndRefusesFaultySources)
{
    // The escapes spell two characters outside ASCII in UTF-8, one of two bytes and one of three.
    m_Content.Write("UI/Face.uifont", "face: Fonts/Face.ttf\nsize: 20\ncharacters: \"\xC3\xA9\xE2\x80\xA6\"\n");
    ContentBuildResult built = Build();
    EXPECT_TRUE(built.succeeded) << testing::PrintToString(Errors(built));

    // Places are line and column counted from 1: in "size: 500" on the second line the value
    // starts at column 7, hence 2:7.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"[face]\n", "1:1: a bitmap font is a mapping with its 'face'"},
        {"size: 20\n", "1:1: a bitmap font names its 'face'"},
        {"face: Fonts/Face.ttf\ncolour: red\n", "2:1: unknown key 'colour'"},
        {"face: Fonts/Face.ttf\nsize: 500\n", "2:7: a whole number from 6 to 128 expected"},
        {"face: Fonts/Missing.ttf\n", "1:1: the face 'Fonts/Missing.ttf' is not in the content"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_Content.Write("UI/Face.uifont", c.text);
        ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded);
        // Comparing the whole list also requires that each fault gives exactly one error.
        EXPECT_EQ(Errors(result), std::vector<std::string>{std::string("UI/Face.uifont:") + c.error});
    }
}
} // namespace
