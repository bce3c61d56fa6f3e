/*
 * Lays out asset bundles: decides which files a bundle consists of, fills the bundle object that
 * describes its assets, and packs the finished files into containers. Whether the first asset is a
 * scene settles the layout, and the file names and the bundle object's local ID both follow from
 * that one test. Packing reads the bundle's files back from the output folder, so they must have
 * been written by then.
 */
#include "Tools/DataBuilder/Content/BundleBuild.h"

#include <cstdio>
#include <set>

#include "Runtime/Allocator/TempString.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Runtime/Web/WebFileWriter.h"
#include "Tools/DataBuilder/Content/ClassBuildSteps.h"

std::string BundleLevelScene(const std::vector<std::string>& assets)
{
    // Just the first asset is looked at; a scene further down the list does not make a level
    // bundle.
    if (assets.empty() || GetPathExtension(assets.front()) != "scene")
        return std::string();
    return assets.front();
}

std::vector<std::string> BundleFileNames(const std::string& bundleName, const std::vector<std::string>& assets)
{
    const std::string scene = BundleLevelScene(assets);
    if (scene.empty())
        return {"CAB-" + bundleName};
    const std::string level = "BuildPlayer-" + StripPathExtension(GetPathLeaf(scene));
    // "Levels/Arena.scene" gives "BuildPlayer-Arena.sharedAssets" and then "BuildPlayer-Arena".
    return {level + ".sharedAssets", level};
}

int32_t BundleObjectLocalID(const std::vector<std::string>& assets)
{
    // The level's preload data takes the first place of its shared-assets file.
    return BundleLevelScene(assets).empty() ? 1 : 2;
}

AssetBundle& MakeBundleObject(const std::vector<BundleAssetObjects>& assets, bool stale)
{
    auto* bundle = CreateObjectFromCode<AssetBundle>();
    std::set<int> classes;
    for (const BundleAssetObjects& asset : assets)
    {
        // An asset without objects gets no entry, and so cannot become the main asset either.
        if (asset.objects.empty())
            continue;
        AssetInfo info;
        // Taken before the asset's objects are appended, so the entry marks its own run in the
        // table: assets of 3 and 2 objects get (0, 3) and (3, 2).
        info.preloadIndex = int32_t(bundle->m_PreloadTable.size());
        info.preloadSize = int32_t(asset.objects.size());
        // The asset's first object stands for it, so the order of `objects` matters.
        info.asset = PPtr<Object>(asset.objects[0]);
        for (Object* object : asset.objects)
        {
            bundle->m_PreloadTable.push_back(PPtr<Object>(object));
            classes.insert(object->GetClassID());
            if (auto* script = dynamic_pptr_cast<ScriptAsset>(object))
            {
                AssetBundleScriptInfo scriptInfo;
                scriptInfo.className = script->GetScriptClassName();
                scriptInfo.nameSpace = script->GetScriptNamespace();
                scriptInfo.assemblyName = script->GetAssemblyName();
                scriptInfo.hash = script->GetPropertiesHash();
                bundle->m_ScriptCompatibility.push_back(scriptInfo);
            }
        }
        // Tested before the entry is added: the first asset that has objects becomes the main one.
        if (bundle->m_Container.empty())
            bundle->m_MainAsset = info;
        bundle->m_Container.emplace(ToLowerCopy(asset.path), info);
    }
    for (const auto& [classID, hash] : CollectRuntimeClassHashes())
        if (classes.count(classID) != 0)
            bundle->m_ClassCompatibility.emplace_back(classID, stale ? hash ^ 0x5A5A5A5Au : hash);
    return *bundle;
}

bool PackBundleContainers(const std::string& outputFolder, const std::string& bundleName,
                          const std::vector<std::string>& fileNames, std::vector<std::string>& errors)
{
    // Held in memory once, so both containers and the checksum are made from the same bytes.
    std::vector<WebFileWriterFile> files;
    for (const std::string& fileName : fileNames)
    {
        std::string bytes;
        if (!ReadFileToString(bytes, JoinPath(outputFolder, fileName)))
        {
            errors.push_back("cannot read the bundle file '" + fileName + "' to pack it");
            return false;
        }
        files.push_back({fileName, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    // The same files are written twice, compressed and raw. A failure leaves at once, and
    // containers written before it stay in the folder.
    for (bool compressed : {true, false})
    {
        WebFileWriterOptions options;
        options.compressed = compressed;
        const std::vector<uint8_t> container = WriteWebFile(files, options);
        const std::string path = JoinPath(outputFolder, bundleName + (compressed ? ".orrin3d" : ".raw.orrin3d"));
        // An empty result counts as a failure to write, so no empty container is left behind as if
        // it were good.
        if (container.empty() || !WriteBytesToFile(container.data(), int32_t(container.size()), path))
        {
            errors.push_back("cannot write the bundle container '" + path + "'");
            return false;
        }
    }
    char crc[16];
    // Computed from the packed files and not from a container, so one number serves the compressed
    // and the raw form.
    std::snprintf(crc, sizeof crc, "%u\n", ComputeWebFileCRC(files));
    const std::string path = JoinPath(outputFolder, bundleName + ".crc");
    if (!WriteBytesToFile(crc, int32_t(std::string(crc).size()), path))
    {
        errors.push_back("cannot write '" + path + "'");
        return false;
    }
    return true;
}
