#pragma once

#include <string>
#include <utility>
#include <vector>

// The build manifest ("Build.manifest" in the content folder): what the data folder holds.
//   globalManagers: the settings assets whose managers go into "mainData"
//   levels: the scenes in level order; level 0 lives in "mainData", level i in "level<i-1>", and the assets
//     a level's scene reaches that no other entry places go into "sharedassets<i>.assets", as do those the
//     global managers reach; each shared-assets file starts with the level's preload data
//   resources: resource path to asset; the assets and what they reach go into "resources.assets", and the
//     resource manager lists them under their lower-case paths
//   themes: theme names; every file under a theme's folder ("Resources/Core" for Core, "Resources/Themes/<name>"
//     for the others) is a resource under its path in the theme ("Core/...", "Themes/<name>/..."), and the
//     builder writes the theme's "index" from them
//   files: more data files, each with the assets placed in it (the built-in resource files among them)
//   copies: files copied into the data folder as they are
//   bundles: asset bundles, each a name and its assets (Content/BundleBuild.h); staleBundles: the names of those
//     that record hashes the build does not have
//   developer: what only a developer build holds: "additions", a level's scene to a scene whose objects load
//     with it (written into the level's own file), "levels", scenes after the others, and "bundles", asset
//     bundles as above
struct ContentManifest
{
    std::vector<std::string> globalManagers;
    std::vector<std::string> levels;
    std::vector<std::pair<std::string, std::string>> resources;
    std::vector<std::string> themes;
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    std::vector<std::string> copies;
    std::vector<std::pair<std::string, std::vector<std::string>>> bundles;
    std::vector<std::string> staleBundles;
    std::vector<std::pair<std::string, std::string>> developerAdditions;
    std::vector<std::string> developerLevels;
    std::vector<std::pair<std::string, std::vector<std::string>>> developerBundles;
    std::string bytes;
};

constexpr const char kContentManifestName[] = "Build.manifest";

// False with the problems in errors ("file:line:column: message").
bool ReadContentManifest(const std::string& path, ContentManifest& manifest, std::vector<std::string>& errors);

std::string LevelFileName(int levelIndex);
std::string SharedAssetsFileName(int levelIndex);
