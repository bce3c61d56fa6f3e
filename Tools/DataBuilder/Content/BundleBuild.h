#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AssetBundle;
class Object;

// Asset bundles of a content folder's manifest ("bundles: name -> assets"): each is a data file "CAB-<name>"
// whose first object is the bundle, listing its assets under their lower-case paths with the range of the
// preload table each needs, its first asset as the main one, and the class and script hashes of the build; a
// bundle named in "staleBundles" records hashes that do not match. After the data is written, each bundle's files
// are packed into "<name>.orrin3d" (compressed) and "<name>.raw.orrin3d" (stored), with "<name>.crc" holding
// the CRC a download checks.
struct BundleAssetObjects
{
    std::string path;
    // The asset's objects, its main object first.
    std::vector<Object*> objects;
};

// A bundle whose first asset is a scene carries that level, loaded by the scene's name: the scene's objects in
// "BuildPlayer-<scene>", the other assets with what the scene reaches, the level's preload data (local ID 1) and
// the bundle object (local ID 2) in "BuildPlayer-<scene>.sharedAssets", which comes first in the container.
std::string BundleLevelScene(const std::vector<std::string>& assets);
// The bundle's data files in container order; the bundle object is in the first.
std::vector<std::string> BundleFileNames(const std::string& bundleName, const std::vector<std::string>& assets);
int32_t BundleObjectLocalID(const std::vector<std::string>& assets);
AssetBundle& MakeBundleObject(const std::vector<BundleAssetObjects>& assets, bool stale);
bool PackBundleContainers(const std::string& outputFolder, const std::string& bundleName,
                          const std::vector<std::string>& fileNames, std::vector<std::string>& errors);
