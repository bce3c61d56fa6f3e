/*
 * Checks that deleting a path and probing it for locks act only inside a given root folder. The
 * fixture builds a root beside an outside folder, with symbolic links leading from one to the
 * other, and the tests pass in relative, absolute and linked paths. Results are judged by the
 * returned bool, the text of the logged error and the files left on disk.
 */
#include "Runtime/Files/RootedPath.h"

#include "Platform/System/PlatformFile.h"
#include "Tests/Runtime/Files/FileTestSupport.h"

namespace fs = std::filesystem;

namespace
{
// root/ holds sub/file and links to outside/, which must survive every refused request.
class RootedPathTest : public FileTest
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        m_Root = m_Temp.MakeFolder("root");
        m_Temp.Write("root/sub/file", "f");
        m_Temp.Write("root/sub/other", "o");
        m_Temp.Write("outside/keep", "k");
        fs::create_symlink(m_Temp / "outside", m_Temp / "root/link");
        fs::create_symlink(m_Temp / "outside", m_Temp / "root/sub/inner-link");
    }
    // Compares the content, not just existence, so a target that was emptied or rewritten counts
    // as damage too.
    bool OutsideIntact() const { return ReadWholeFile(m_Temp / "outside/keep") == "k"; }

    std::string m_Root;
};
} // namespace

// Every way out of the root is refused with a message; the paths that stay inside are deleted.
TEST_F(RootedPathTest, DeleteKeepsToTheRoot)
{
    // "sub/.." would resolve to the root itself but is refused for its "..", and "root-sibling"
    // starts with the same text as the root, so a bare string prefix test would accept it.
    struct Case
    {
        std::string path;
        bool result;
        // Null means the case must log no new error; otherwise the newest error has to contain
        // this text.
        const char* message;
    } cases[] = {
        {"../outside", false, "\"..\" may lead out of the root"},
        {"sub/../../outside/keep", false, "\"..\" may lead out of the root"},
        {"sub/..", false, "\"..\" may lead out of the root"},
        {m_Temp / "outside", false, "an absolute path outside the root"},
        {m_Temp / "root-sibling", false, "an absolute path outside the root"},
        {"/", false, "an absolute path outside the root"},
        {"link", false, "is a symbolic link"},
        {"link/keep", false, "is a symbolic link"},
        {"./link/keep", false, "is a symbolic link"},
        {"", false, "it is the root folder itself"},
        {".", false, "it is the root folder itself"},
        {m_Root + "/", false, "it is the root folder itself"},
        {"sub/other", true, nullptr},
        {m_Root + "/sub/file", true, nullptr},
        {"sub/missing", false, "failed"},
    };
    for (const Case& c : cases)
    {
        // The log gathers errors over the whole loop, so this count keeps an earlier case's
        // message from passing for this one.
        const size_t before = m_Log.Errors().size();
        EXPECT_EQ(DeletePathRecursiveInRoot(m_Root, c.path), c.result) << c.path;
        if (c.message)
        {
            ASSERT_GT(m_Log.Errors().size(), before) << c.path;
            EXPECT_NE(m_Log.Errors().back().find(c.message), std::string::npos) << m_Log.Errors().back();
        }
        else
        {
            EXPECT_EQ(m_Log.Errors().size(), before) << c.path;
        }
        EXPECT_TRUE(OutsideIntact()) << c.path;
    }
    EXPECT_FALSE(fs::exists(m_Temp / "root/sub/other"));
    EXPECT_FALSE(fs::exists(m_Temp / "root/sub/file"));
    EXPECT_TRUE(fs::is_directory(m_Root));
}

// Deleting a folder that holds a link removes the link only; a root given through a link still works.
TEST_F(RootedPathTest, DeleteInsideRemovesLinksNotTargets)
{
    // sub still contains inner-link, so a recursive delete that followed links would take
    // outside/keep with it.
    EXPECT_TRUE(DeletePathRecursiveInRoot(m_Root, "sub"));
    EXPECT_FALSE(fs::exists(m_Temp / "root/sub"));
    EXPECT_TRUE(OutsideIntact());

    fs::create_symlink(m_Root, m_Temp / "root-alias");
    m_Temp.Write("root/again", "a");
    EXPECT_TRUE(DeletePathRecursiveInRoot(m_Temp / "root-alias", m_Temp / "root-alias/again"));
    EXPECT_FALSE(fs::exists(m_Temp / "root/again"));

    EXPECT_FALSE(DeletePathRecursiveInRoot(m_Temp / "no-root", "x"));
    EXPECT_TRUE(m_Log.ContainsPart("the root folder does not exist"));
}

// The lock probe keeps to the root too; a refused path answers "locked" so that nobody deletes it.
TEST_F(RootedPathTest, LockProbeKeepsToTheRoot)
{
    EXPECT_FALSE(IsPathLockedInRoot(m_Root, "sub"));
    // The empty path, refused for deletion, is answered here as not locked.
    EXPECT_FALSE(IsPathLockedInRoot(m_Root, ""));
    EXPECT_TRUE(IsPathLockedInRoot(m_Root, "../outside"));
    EXPECT_TRUE(IsPathLockedInRoot(m_Root, "link"));
    EXPECT_TRUE(m_Log.ContainsPart("Refusing to check the lock of \"link\""));

    File holder;
    ASSERT_TRUE(holder.Open(m_Temp / "root/sub/file", FileModeRead));
    ASSERT_TRUE(PlatformFileTryLockExclusive(holder.GetPlatformStream()));
    // Asking about the folder finds the lock held on a file inside it; holder must stay open until
    // after this call, because closing the file gives the lock up.
    EXPECT_TRUE(IsPathLockedInRoot(m_Root, "sub"));
    holder.Close();
}
