#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <sys/xattr.h>

#include "Runtime/Web/Caching.h"
#include "Tests/Support/TempFolder.h"

// The disk cache in a temporary folder, on a clock the test sets; the cache manager starts over with it.
class CacheTestFolder
{
public:
    static constexpr int32_t kCacheTestNow = 1700000000;
    static constexpr int32_t kCacheTestDay = 86400;

    CacheTestFolder()
    {
        ResetCachingManager();
        SetCachingBaseFolder(m_Base.Path());
        s_Now = kCacheTestNow;
        SetCachingClock([] { return s_Now.load(); });
    }
    ~CacheTestFolder()
    {
        ResetCachingManager();
        SetCachingClock(nullptr);
        SetCachingBaseFolder("");
    }
    CacheTestFolder(const CacheTestFolder&) = delete;
    CacheTestFolder& operator=(const CacheTestFolder&) = delete;

    std::string Root() const { return m_Base / "OrrinCache"; }
    std::string Shared() const { return Root() + "/Shared"; }
    std::string BundleFolder(const std::string& url, int32_t version) const
    {
        return Shared() + "/" + GetCacheFolderName(url, version);
    }
    // The names in a folder, without the paths.
    static std::set<std::string> FolderNames(const std::string& path)
    {
        std::set<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
            names.insert(entry.path().filename().string());
        return names;
    }

    // False only when the file system keeps no user attributes at all: then there is no mark to check.
    static bool BackupMarksKept(const std::string& anyPath)
    {
        char value;
        return getxattr(anyPath.c_str(), "user.com.apple.MobileBackup", &value, 1) >= 0 || errno != ENOTSUP;
    }
    // Whether the file carries the out-of-backup mark.
    static bool ExcludedFromBackup(const std::string& path)
    {
        unsigned char value = 0;
        return getxattr(path.c_str(), "user.com.apple.MobileBackup", &value, 1) == 1 && value == 1;
    }

    inline static std::atomic<int32_t> s_Now{kCacheTestNow};
    TempFolder m_Base{"orrin-cache"};
};

class CacheFolderTest : public testing::Test, public CacheTestFolder
{
};
