/*
 * Works out the per-user folders from base directories and makes folders on request. The resolve
 * functions depend only on their arguments; the environment variants feed them the process's
 * values, and GetUserDirectory picks among the results by kind. An empty string means that no home
 * is known, and it passes through every step until HostMakeFolders refuses it. Resolving a path
 * does not create it.
 */
#include "Platform/Host/HostUserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
bool IsAbsolute(const char* path)
{
    return path && path[0] == '/';
}

std::string InHome(const char* home, const char* relative)
{
    if (!IsAbsolute(home))
        return std::string();
    std::string base = home;
    // Trailing slashes go but a lone "/" stays, so "/home/a//" gives "/home/a/.config" and "/"
    // gives "/.config", not "//.config".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return (base == "/" ? std::string() : base) + "/" + relative;
}

std::string Grum(const std::string& base)
{
    // An empty base stays empty; adding the suffix would turn an unknown home into "/grum" at the
    // root.
    return base.empty() ? base : base + "/grum";
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

HostUserFolders HostResolveUserFolders(const char* configHome, const char* dataHome, const char* home)
{
    HostUserFolders folders;
    folders.config = Grum(IsAbsolute(configHome) ? std::string(configHome) : InHome(home, ".config"));
    folders.data = Grum(IsAbsolute(dataHome) ? std::string(dataHome) : InHome(home, ".local/share"));
    return folders;
}

std::string HostResolveCacheFolder(const char* cacheHome, const char* home)
{
    return Grum(IsAbsolute(cacheHome) ? std::string(cacheHome) : InHome(home, ".cache"));
}

namespace
{
const char* HomeFolder()
{
    const char* home = getenv("HOME");
    if (!IsAbsolute(home))
    {
        // The record belongs to the C library and a later lookup may overwrite it, so callers must
        // copy the path promptly, as the resolve functions do by building strings.
        const passwd* account = getpwuid(getuid());
        home = account ? account->pw_dir : nullptr;
    }
    return home;
}
} // namespace

HostUserFolders HostUserFoldersFromEnvironment()
{
    return HostResolveUserFolders(getenv("XDG_CONFIG_HOME"), getenv("XDG_DATA_HOME"), HomeFolder());
}

std::string HostCacheFolderFromEnvironment()
{
    return HostResolveCacheFolder(getenv("XDG_CACHE_HOME"), HomeFolder());
}

bool HostMakeFolders(const std::string& path, std::string* error, unsigned mode)
{
    if (path.empty())
    {
        if (error)
            *error = "no folder given";
        return false;
    }
    // Makes each prefix that ends before a slash or at the end: "/a/b" gives "/a", then "/a/b".
    // Starting at 1 keeps a leading slash from producing an empty name.
    for (size_t i = 1; i <= path.size(); ++i)
    {
        if (i != path.size() && path[i] != '/')
            continue;
        const std::string prefix = path.substr(0, i);
        // EEXIST is accepted so that existing parents, or ones another process has just made, are
        // no failure; they keep the mode they have.
        if (mkdir(prefix.c_str(), mode_t(mode)) != 0 && errno != EEXIST)
        {
            if (error)
                *error = "cannot make the folder '" + prefix + "': " + strerror(errno);
            return false;
        }
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so the end result is
    // checked. A link to a folder passes, since stat follows links.
    if (!IsFolder(path))
    {
        if (error)
            *error = "'" + path + "' is not a folder";
        return false;
    }
    return true;
}

std::string GetUserDirectory(int kind)
{
    switch (kind)
    {
    case kUserLibraryDirectory:
    case kUserDocumentsDirectory:
        return HostUserFoldersFromEnvironment().data;
    case kUserCachesDirectory:
        return HostCacheFolderFromEnvironment();
    default:
        return std::string();
    }
}

std::string GetUserDocumentsPath()
{
    return GetUserDirectory(kUserDocumentsDirectory);
}

std::string GetUserLibraryPath()
{
    return GetUserDirectory(kUserLibraryDirectory);
}

std::string GetUserCachesPath()
{
    return GetUserDirectory(kUserCachesDirectory);
}

int ExcludeFromBackup(const std::string& path)
{
    const unsigned char excluded = 1;
    // Flags of 0 create the attribute or replace it, so marking the same path twice succeeds.
    return setxattr(path.c_str(), "user.com.apple.MobileBackup", &excluded, sizeof(excluded), 0);
}
