/*
 * Turns theme names into two lists: resource paths with the content files behind them, and index
 * text made in memory. ExpandThemeFolders walks a theme's folder recursively into a sorted set,
 * adds a resource for each accepted file, and records the same file in a ThemeData whose
 * serialized text becomes the theme's index. Problems are appended to the error list and the loop
 * goes on, so one call reports on all the themes.
 */
#include "Tools/DataBuilder/Content/ThemeFolders.h"

#include <set>

#include "Game/Track/Pools/ThemeData.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Tools/DataBuilder/Content/ContentManifest.h"

namespace
{
constexpr const char kIndexName[] = "index";

// Every file below the folder, relative to it, in path order; import settings go with their asset.
void ThemeFolderFiles(const std::string& folder, const std::string& prefix, std::set<std::string>& files)
{
    std::set<std::string> entries;
    ListDirectory(folder, entries);
    for (const std::string& entry : entries)
    {
        // Entries are used as full paths, so the name is what follows the last slash; with no
        // slash, npos + 1 wraps to 0 and the whole entry is kept.
        const std::string name = entry.substr(entry.find_last_of('/') + 1);
        const std::string relative = prefix.empty() ? name : prefix + "/" + name;
        if (DirectoryExists(entry))
            ThemeFolderFiles(entry, relative, files);
        else if (name.size() < 7 || name.compare(name.size() - 7, 7, ".import") != 0)
            files.insert(relative);
    }
}

std::string WithoutExtension(const std::string& path)
{
    // A dot counts only after the last slash, so "a.b/c" stays whole while "a.b/c.png" becomes
    // "a.b/c".
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

// The path the game asks for: the built asset's extension.
std::string ListedPath(const std::string& path)
{
    const std::string stem = WithoutExtension(path);
    return path.substr(stem.size()) == ".trackpiece" ? stem + ".prefab" : path;
}
} // namespace

std::string ThemeContentFolder(const std::string& theme)
{
    return theme == "Core" ? std::string("Resources/Core") : "Resources/Themes/" + theme;
}

bool ExpandThemeFolders(const std::string& contentFolder, const std::vector<std::string>& themes,
                        ThemeFolderContent& content, std::vector<std::string>& errors)
{
    const size_t before = errors.size();
    const std::string manifest = JoinPath(contentFolder, kContentManifestName);
    for (const std::string& theme : themes)
    {
        const std::string folder = ThemeContentFolder(theme);
        const std::string resourceFolder = theme == "Core" ? theme : "Themes/" + theme;
        if (!DirectoryExists(JoinPath(contentFolder, folder)))
        {
            errors.push_back(manifest + ": the theme '" + theme + "' has no folder '" + folder + "'");
            continue;
        }
        std::set<std::string> files;
        ThemeFolderFiles(JoinPath(contentFolder, folder), std::string(), files);
        auto* data = ScriptRuntime::New<Game::ThemeData>();
        for (const std::string& file : files)
        {
            // Only a file directly in the theme's folder can clash: "index.png" reduces to
            // "index", but "sub/index.png" gives "sub/index" and passes.
            if (WithoutExtension(file) == kIndexName)
            {
                errors.push_back(JoinPath(contentFolder, folder + "/" + file) +
                                 ": the builder writes the theme's index; this file would shadow it");
                continue;
            }
            // For Core's "props/ramp.trackpiece" the resource is "Core/props/ramp", the content
            // path keeps ".trackpiece", and the index lists "props/ramp.prefab".
            content.resources.emplace_back(resourceFolder + "/" + WithoutExtension(file), folder + "/" + file);
            data->files->Add(System::String::New(ListedPath(file).c_str()));
        }
        const std::string index = folder + "/" + kIndexName + ".txt";
        content.resources.emplace_back(resourceFolder + "/" + kIndexName, index);
        content.generated.emplace_back(index, ScriptRuntime::ToUtf8(data->WriteToString()));
    }
    // The caller's list may already hold errors, so only growth counts as failure; content keeps
    // whatever was added before or after the error.
    return errors.size() == before;
}
