#pragma once

#include <string>
#include <utility>
#include <vector>

// The theme folders of the manifest's "themes": each file of a theme's folder becomes a resource under the
// theme's resource folder, and the theme's index (one text asset, "Core/index" or "Themes/<name>/index") lists
// them by their path in the theme, as the game's theme resource manager reads it: with the extension of what
// the file is built into (a ".trackpiece" is listed as the ".prefab" it becomes).
struct ThemeFolderContent
{
    // Resource path to content path.
    std::vector<std::pair<std::string, std::string>> resources;
    // Content path to text of the assets the builder writes (the indexes), which have no file of their own.
    std::vector<std::pair<std::string, std::string>> generated;
};

// "Resources/Core" for Core, "Resources/Themes/<theme>" for any other theme.
std::string ThemeContentFolder(const std::string& theme);

// False, with errors naming the manifest, when a theme has no folder or a folder holds a file named "index".
bool ExpandThemeFolders(const std::string& contentFolder, const std::vector<std::string>& themes,
                        ThemeFolderContent& content, std::vector<std::string>& errors);
