#pragma once

#include <string>
#include <vector>

class AssetBundle;
class WebStream;

// Registers the finished stream's files as serialized files in memory and makes the bundle of them; null, with
// the reason logged, for a container that is no bundle, one whose files are loaded already, or (with checks) one
// built against other scripts, classes or run time. Asked again, the same bundle is answered.
AssetBundle* LoadAssetBundleFromStream(WebStream* stream, const std::string& bundleName, bool checkCompatibility);
// The bundle stored in the first file (local object 1 or 2), or an empty one that the run time refuses; tied to
// the stream when one is given.
AssetBundle* CreateOrLoadAssetBundleObject(const std::string& bundleName, const std::string& firstFileName,
                                           WebStream* stream, bool checkCompatibility);
bool CheckAssetBundleCompatibility(AssetBundle& bundle, const std::string& bundleName, std::string& error);
// Names the build gives its own files: a bundle file of such a name would stand in for the game's data.
bool IsReservedDataFileName(const std::string& name);
// Whether the container's file names are those of an asset bundle.
bool IsAssetBundleFileList(const std::vector<std::string>& names);
