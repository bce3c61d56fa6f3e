#pragma once

#include <string>
#include <vector>

class AssetBundle;
class Object;

// Asset bundles of a content folder's manifest ("bundles: name -> assets"): each is a data file "CAB-<name>"
// whose first object is the bundle, listing its assets under their lower-case paths with the range of the
// preload table each needs, its first asset as the main one, and the class and script hashes of the build; a
// bundle named in "staleBundles" records hashes that do not match. After the data is written, each bundle file
// is packed into "<name>.orrin3d" (compressed) and "<name>.raw.orrin3d" (stored), with "<name>.crc" holding
// the CRC a download checks.
struct BundleAssetObjects
{
    std::string path;
    // The asset's objects, its main object first.
    std::vector<Object*> objects;
};

std::string BundleFileName(const std::string& bundleName);
AssetBundle& MakeBundleObject(const std::vector<BundleAssetObjects>& assets, bool stale);
bool PackBundleContainers(const std::string& outputFolder, const std::string& bundleName,
                          std::vector<std::string>& errors);
