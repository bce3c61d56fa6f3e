#include "Platform/Host/HostUserFolders.h"

#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/xattr.h>

// The folders follow the desktop's base-directory rules: set and absolute wins, anything else falls back to the
// home folder's default, and without a home there is nowhere to write.
TEST(HostUserFoldersTest, BaseDirectoriesOrTheHomeDefaults)
{
    struct Case
    {
        const char* config;
        const char* data;
        const char* home;
        const char* expectedConfig;
        const char* expectedData;
    } cases[] = {
        {nullptr, nullptr, "/home/ann", "/home/ann/.config/grum", "/home/ann/.local/share/grum"},
        {"/cfg", "/dat", "/home/ann", "/cfg/grum", "/dat/grum"},
        {"", "relative/data", "/home/ann/", "/home/ann/.config/grum", "/home/ann/.local/share/grum"},
        {"/cfg", nullptr, nullptr, "/cfg/grum", ""},
        {nullptr, nullptr, "not-absolute", "", ""},
        {nullptr, nullptr, "/", "/.config/grum", "/.local/share/grum"},
    };
    for (const Case& c : cases)
    {
        HostUserFolders folders = HostResolveUserFolders(c.config, c.data, c.home);
        EXPECT_EQ(folders.config, c.expectedConfig) << (c.home ? c.home : "(no home)");
        EXPECT_EQ(folders.data, c.expectedData) << (c.home ? c.home : "(no home)");
    }
    EXPECT_EQ(HostResolveCacheFolder(nullptr, "/home/ann"), "/home/ann/.cache/grum");
    EXPECT_EQ(HostResolveCacheFolder("/tmp/c", "/home/ann"), "/tmp/c/grum");
    EXPECT_EQ(HostResolveCacheFolder("relative", nullptr), "");
}

// Missing parents are made, new folders private to the user; a file in the way is refused with its reason.
TEST(HostUserFoldersTest, MakeFoldersWithParents)
{
    TempFolder folder("grum-folders");
    const std::string deep = folder / "a/b/grum";
    ASSERT_TRUE(HostMakeFolders(deep));
    struct stat info;
    ASSERT_EQ(stat(deep.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(HostMakeFolders(deep)) << "an existing folder is fine";

    folder.Write("file", "x");
    std::string error;
    EXPECT_FALSE(HostMakeFolders(folder / "file/sub", &error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
    EXPECT_FALSE(HostMakeFolders(folder / "file", &error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
}

// The folders asked for by kind come from the environment as the game sees it; the out-of-backup mark is one
// byte of 1 on the file, and a missing file is the platform call's failure.
TEST(HostUserFoldersTest, UserDirectoriesByKindAndBackupMark)
{
    TempFolder folder("grum-kinds");
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const std::string keptData = oldData ? oldData : "", keptCache = oldCache ? oldCache : "";
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    EXPECT_EQ(GetUserLibraryPath(), folder / "data/grum");
    EXPECT_EQ(GetUserDocumentsPath(), folder / "data/grum");
    EXPECT_EQ(GetUserCachesPath(), folder / "cache/grum");
    EXPECT_EQ(GetUserDirectory(1), "");
    oldData ? setenv("XDG_DATA_HOME", keptData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldCache ? setenv("XDG_CACHE_HOME", keptCache.c_str(), 1) : unsetenv("XDG_CACHE_HOME");

    folder.Write("file", "x");
    if (ExcludeFromBackup(folder / "file") != 0)
    {
        EXPECT_EQ(errno, ENOTSUP);
        GTEST_SKIP() << "this file system keeps no user attributes";
    }
    unsigned char value = 0;
    EXPECT_EQ(getxattr((folder / "file").c_str(), "user.com.apple.MobileBackup", &value, sizeof(value)), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(ExcludeFromBackup(folder / "missing"), -1);
}
