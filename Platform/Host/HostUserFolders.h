#pragma once

#include <string>

// Where the game keeps what it writes for the user: preferences in the configuration folder, save data (the
// persistent data path) in the data folder, each a "grum" folder under the base directories the desktop
// names. The process environment is only read, never changed, so child processes see what the user set.
struct HostUserFolders
{
    std::string config; // $XDG_CONFIG_HOME/grum, default ~/.config/grum; empty when no home is known
    std::string data;   // $XDG_DATA_HOME/grum, default ~/.local/share/grum; empty when no home is known
};

// The rule on given values (null for unset): a base directory that is empty or relative is ignored, as the
// desktop's base-directory rules ask, and the home folder's default is used instead.
HostUserFolders HostResolveUserFolders(const char* configHome, const char* dataHome, const char* home);
// The same from the environment; HOME falls back to the account's home folder.
HostUserFolders HostUserFoldersFromEnvironment();

// The cache folder: $XDG_CACHE_HOME/grum, default ~/.cache/grum (same rule on the given values); empty when no
// home is known. What lives there can be thrown away and made again.
std::string HostResolveCacheFolder(const char* cacheHome, const char* home);
std::string HostCacheFolderFromEnvironment();

// Makes the folder and its missing parents (by default with mode 0700: they hold the user's own data); false
// with the reason in `error` when it cannot be made or is not a folder.
bool HostMakeFolders(const std::string& path, std::string* error = nullptr, unsigned mode = 0700);

// The user folders the engine asks the platform for by kind (the platform's own directory constants). The
// desktop has one data folder for what the user keeps and what the application keeps, so Documents and
// Library are both the data folder; Caches is the cache folder. Unknown kinds and an unknown home give "".
enum HostUserDirectoryKind
{
    kUserLibraryDirectory = 5,
    kUserDocumentsDirectory = 9,
    kUserCachesDirectory = 13,
};
std::string GetUserDirectory(int kind);
std::string GetUserDocumentsPath();
std::string GetUserLibraryPath();
std::string GetUserCachesPath();

// Marks a file or folder as not to be copied into device backups: the attribute "com.apple.MobileBackup"
// set to one byte of value 1, in the user namespace of extended attributes (the only one an application
// may write here). Returns the platform call's result: 0 on success, -1 with errno set otherwise (a file
// system without user attributes gives ENOTSUP).
int ExcludeFromBackup(const std::string& path);
