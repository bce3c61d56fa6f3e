#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Host/HostFonts.h"
#include "Tests/Support/TempFolder.h"

namespace
{
// Points the user's font root at a temporary folder for one test.
class HostFontsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        m_Had = old != nullptr;
        if (old != nullptr)
            m_Old = old;
        setenv("XDG_DATA_HOME", m_Data.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_Had)
            setenv("XDG_DATA_HOME", m_Old.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        ResetHostFontDirectories();
        ClearHostFontTable();
    }
    TempFolder m_Data;

private:
    bool m_Had = false;
    std::string m_Old;
};
} // namespace

// The user's font root and every folder below it come first, root before its folders and those sorted; the
// system's roots follow.
TEST_F(HostFontsTest, ListsFontFoldersBelowTheRoots)
{
    const std::string root = m_Data.Path() + "/fonts";
    for (const char* folder : {"/fonts/b/deep", "/fonts/a"})
        std::filesystem::create_directories(m_Data.Path() + folder);
    const std::vector<std::string> folders = GetSystemFontFolders();
    ASSERT_GE(folders.size(), 4u);
    EXPECT_EQ(folders[0], root);
    EXPECT_EQ(folders[1], root + "/a");
    EXPECT_EQ(folders[2], root + "/b");
    EXPECT_EQ(folders[3], root + "/b/deep");
    EXPECT_NE(std::find(folders.begin(), folders.end(), "/usr/share/fonts"), folders.end());
}

// Tests can replace the list, and the table answers only for files it lists faces of.
TEST_F(HostFontsTest, OverridesAndTable)
{
    SetHostFontDirectories({"/nowhere"});
    EXPECT_EQ(GetSystemFontFolders(), std::vector<std::string>{"/nowhere"});
    ResetHostFontDirectories();
    EXPECT_NE(GetSystemFontFolders(), std::vector<std::string>{"/nowhere"});

    std::vector<HostFontFace> faces;
    EXPECT_FALSE(LookUpHostFontTable("Collection", faces));
    HostFontFace face;
    face.familyName = "Family";
    face.faceIndex = 2;
    AddHostFontTableEntry("Collection", face);
    ASSERT_TRUE(LookUpHostFontTable("Collection", faces));
    EXPECT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].faceIndex, 2);
}
