/*
 * Answers which folders to search for font files and which faces belong to a base name. The folder
 * list is walked afresh on each call unless an override is set. The faces come from a table that
 * AddHostFontTableEntry fills, and a lookup in it depends on the system version of the current
 * device profile. The override, the table and the kept names are shared by the whole process
 * without locks.
 */
#include "Platform/Host/HostFonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/SystemFontTable.h"

namespace
{
// An empty list that was set is still an override and gives no folders; only a reset brings the
// search back.
std::optional<std::vector<std::string>> s_DirectoryOverride;
SystemFontTable s_FontTable;
// Names of faces added at run time, kept for the table's life since the table only refers to its texts.
std::set<std::string> s_AddedNames;

const char* KeepName(const std::string& name)
{
    // A std::set does not move its elements when it grows, so the pointer stays valid while the
    // name is in the set. A repeated name gives the pointer to the copy already there.
    return s_AddedNames.insert(name).first->c_str();
}

std::vector<std::string> FontRoots()
{
    std::vector<std::string> roots;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Only absolute paths count; a relative XDG_DATA_HOME is passed over in favour of the folder
    // under HOME.
    if (dataHome != nullptr && dataHome[0] == '/')
        roots.push_back(std::string(dataHome) + "/fonts");
    else if (home != nullptr && home[0] == '/')
        roots.push_back(std::string(home) + "/.local/share/fonts");
    if (home != nullptr && home[0] == '/')
        roots.push_back(std::string(home) + "/.fonts");
    roots.push_back("/usr/local/share/fonts");
    roots.push_back("/usr/share/fonts");
    return roots;
}

// The root and every folder below it, sorted; links to folders are not followed, so a loop cannot trap it.
void AddFolders(const std::string& root, std::vector<std::string>& out)
{
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        return;
    std::vector<std::string> found{root};
    std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied,
                                                     error);
    // is_directory looks through a link, so the is_symlink test is what keeps linked folders out
    // of the list.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_directory(error) && !it->is_symlink(error))
            found.push_back(it->path().string());
    // The root stays first. The rest is sorted because the walk's order is unspecified, and would
    // otherwise differ between machines.
    std::sort(found.begin() + 1, found.end());
    out.insert(out.end(), found.begin(), found.end());
}
} // namespace

std::vector<std::string> GetSystemFontFolders()
{
    if (s_DirectoryOverride)
        return *s_DirectoryOverride;
    std::vector<std::string> folders;
    for (const std::string& root : FontRoots())
        AddFolders(root, folders);
    return folders;
}

void SetHostFontDirectories(const std::vector<std::string>& directories)
{
    s_DirectoryOverride = directories;
}

void ResetHostFontDirectories()
{
    s_DirectoryOverride.reset();
}

bool LookUpHostFontTable(const std::string& baseName, std::vector<HostFontFace>& faces)
{
    SystemFontLookup first;
    // Face 0 stands for the whole name here: `first` is not used further, and a failed lookup
    // leaves `faces` untouched.
    if (!LookupSystemFontFace(s_FontTable, HostCurrentDeviceProfile().systemVersion, baseName, 0, first))
        return false;
    faces.clear();
    // There is no check against end(), so this relies on the lookup above having found baseName in
    // the table.
    for (const auto& [index, face] : s_FontTable.find(baseName)->second)
        faces.push_back(HostFontFace{index, face.familyName, face.styleName, face.styleFlags, face.faceFlags});
    return true;
}

void AddHostFontTableEntry(const std::string& baseName, const HostFontFace& face)
{
    AddSystemFontFace(s_FontTable, baseName.c_str(), face.faceIndex, KeepName(face.familyName), KeepName(face.styleName),
                      int32_t(face.styleFlags), int32_t(face.faceFlags));
}

void ClearHostFontTable()
{
    // The kept names stay, so name pointers taken from the table earlier remain valid.
    s_FontTable.clear();
}
