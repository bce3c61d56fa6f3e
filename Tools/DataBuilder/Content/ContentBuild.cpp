/*
 * Builds the player's data files from a folder of content sources and rewrites only the files
 * whose inputs changed. BuildContent hands its options to a ContentBuilder, whose Build runs fixed
 * stages: read the manifest, load sources along their references, give each reached asset a file,
 * number the objects, then key every file and compare it with the last build record. If a file is
 * dirty, the objects it needs are created, filled, checked, written to a staging folder, verified
 * and moved into place. The stages share the asset and file maps, and each reads what earlier ones
 * left there, so their order matters.
 */
#include "Tools/DataBuilder/Content/ContentBuild.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include <sys/stat.h>

#include "Platform/System/PlatformDigest.h"
#include "Runtime/Allocator/TempString.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Tools/DataBuilder/BuildErrorLog.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Tools/DataBuilder/Content/BuildRecord.h"
#include "Tools/DataBuilder/Content/BundleBuild.h"
#include "Tools/DataBuilder/Content/ClassBuildSteps.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/ContentManifest.h"
#include "Tools/DataBuilder/Content/ContentReferences.h"
#include "Tools/DataBuilder/Content/LocalIDs.h"
#include "Tools/DataBuilder/Content/ThemeFolders.h"
#include "Tools/DataBuilder/Content/BlendShapeCurveChecks.h"
#include "Tools/DataBuilder/Content/DeveloperChecks.h"
#include "Tools/DataBuilder/Content/OcclusionBake.h"
#include "Tools/DataBuilder/Content/StaticBatching.h"
#include "Tools/DataBuilder/Content/TrackLayerTestBuild.h"
#include "Tools/DataBuilder/Content/TrackLayerViews.h"
#include "Tools/DataBuilder/Content/FrontEndNameChecks.h"
#include "Tools/DataBuilder/Content/MissionSetChecks.h"
#include "Tools/DataBuilder/Content/PrizeTableChecks.h"
#include "Tools/DataBuilder/Content/ThumbnailImporter.h"
#include "Tools/DataBuilder/Content/UiNameChecks.h"
#include "Runtime/Serialize/DataChecksums.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tools/DataBuilder/DataVerification.h"
#include "Tools/DataBuilder/Text/YamlText.h"

namespace
{
// Takes the manifest's resources and whatever they reach that no earlier placement has claimed.
constexpr const char kResourcesFile[] = "resources.assets";
// The place of a bundle's own object in its first file's ID table.
constexpr const char kBundleObjectKey[] = "#AssetBundle";
// Lies inside the output folder, so a verified file gets to its place by a rename instead of a
// second write.
constexpr const char kStagingFolder[] = ".staging";
// The place of a shared-assets file's preload data in the file's ID table.
constexpr const char kPreloadDataKey[] = "#PreloadData";


// Tells one build of this program from another by its size and modification time. BuilderIdentity
// puts the result into every file's key, so a changed builder rewrites all its files.
std::string RunningProgramIdentity()
{
    // stat follows the link to the executable itself, so the numbers are those of the program and
    // not of the link.
    struct stat info = {};
    if (stat("/proc/self/exe", &info) != 0)
        return "unknown";
    // A program of 1000 bytes last modified at second 50 and nanosecond 7 gives "1000-50.7".
    return std::to_string(info.st_size) + "-" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

// A path that does not exist is skipped, so callers can clear leftovers without knowing whether
// there are any.
void DeleteIfThere(const std::string& path)
{
    if (FileExists(path) || DirectoryExists(path))
        DeletePathRecursive(path);
}

// The streamed-resource image the player looks for beside a data file.
std::string StreamedImagePath(const std::string& dataFilePath)
{
    return dataFilePath + "." + GetResourceImageExtension(ResourceImageGroup::kCount - 1);
}

// A missing file reads as an empty one, so a source without import settings needs no case of its
// own in LoadAsset.
std::string ReadIfThere(const std::string& path)
{
    std::string text;
    if (FileExists(path))
        ReadFileToString(text, path);
    return text;
}

// One output file while it is being built. PlaceAssets fills the asset list, NumberObjects the ID
// table, ComputeKeys the key and ChooseDirtyFiles the flag, in that order.
struct DataFile
{
    // Borrowed from m_Assets, which owns them. Sorted by path at the end of PlaceAssets, so the
    // order does not tell how an asset came to be placed.
    std::vector<ContentAsset*> assets;
    // A digest of the file's rows of local ID, class and object key. Files that refer into this
    // one mix it into their own keys, so renumbering here rewrites them as well.
    std::string idTable;
    // A digest of all the file's inputs, kept in the build record for the next build to compare.
    std::string key;
    // Set when the file must be written in this run. Files that stay clean still take part in
    // numbering and keys.
    bool dirty = false;
};

// Holds the state of a single build. The maps and lists only grow from stage to stage and are not
// reset, so a builder is good for one Run.
class ContentBuilder
{
public:
    explicit ContentBuilder(const ContentBuildOptions& options) : m_Options(options), m_Context(m_Build)
    {
        // The lambda captures nothing and gets the builder back through the data pointer, so the
        // builder must stay at its address for as long as the context may look assets up.
        m_Context.SetAssetLookup(
            [](void* data, const std::string& path) -> const ContentAsset* {
                return static_cast<ContentBuilder*>(data)->Find(path);
            },
            this);
    }

    // Runs the build and joins the errors from three places: the context, the result itself and
    // the log. The log is created before Build and read after the objects are destroyed, so it
    // spans both steps.
    ContentBuildResult Run()
    {
        BuildErrorLog log;
        const bool built = Build();
        m_Build.DestroyObjects();
        // An error already in the result is not added again from the log. With the insertion
        // below, the final order is the context's errors, the result's own, then the log's.
        for (const std::string& error : log.GetErrors())
            if (std::find(m_Result.errors.begin(), m_Result.errors.end(), error) == m_Result.errors.end())
                m_Result.errors.push_back(error);
        m_Result.errors.insert(m_Result.errors.begin(), m_Context.GetErrors().begin(), m_Context.GetErrors().end());
        m_Result.warnings = m_Context.GetWarnings();
        // A build that got through all its stages still counts as failed when any error was
        // gathered on the way.
        m_Result.succeeded = built && m_Result.errors.empty();
        return m_Result;
    }

private:
    // Null for a path that was not loaded. Before CheckReferences has passed, callers have to
    // expect that for any reference.
    ContentAsset* Find(const std::string& path) const
    {
        auto found = m_Assets.find(path);
        return found != m_Assets.end() ? found->second.get() : nullptr;
    }

    // Runs the stages and stops at the first one that fails. Problems found while loading and
    // checking are collected first, so a single run reports many of them.
    bool Build()
    {
        // Sources name their classes, so the class registry comes first.
        InitializeDataBuildEngine();
        // BuilderIdentity depends only on the options, so it can be asked here, long before
        // ComputeKeys stores it.
        if (!m_Options.cacheFolder.empty())
            m_Context.SetConvertedPrograms(ConvertedProgramCache(m_Options.cacheFolder, BuilderIdentity()));
        std::vector<std::string> errors;
        if (!ReadContentManifest(JoinPath(m_Options.contentFolder, kContentManifestName), m_Manifest, errors))
        {
            m_Context.AddErrors(errors);
            return false;
        }
        // Comes before anything walks the manifest, because it appends to the level and bundle
        // lists that all later stages read.
        TakeDeveloperSection();
        ThemeFolderContent themes;
        if (!ExpandThemeFolders(m_Options.contentFolder, m_Manifest.themes, themes, errors))
        {
            m_Context.AddErrors(errors);
            return false;
        }
        // Theme folders yield extra resource entries and sources that exist only in memory. Both
        // must be known before LoadAssets, whose existence check looks into m_Generated.
        m_Manifest.resources.insert(m_Manifest.resources.end(), themes.resources.begin(), themes.resources.end());
        m_Generated.insert(themes.generated.begin(), themes.generated.end());
        LoadAssets();
        CheckReferences();
        // Loading errors do not stop the build before the references are checked, so both kinds
        // are reported together. Past this point every loaded asset has an importer.
        if (m_Context.HasErrors())
            return false;
        PlaceAssets();
        // Must follow placement. It asks which shaders and scripts have a file, and it adds
        // references to the managers. Were those there earlier, PlaceReached would follow them and
        // put what the resources reach beside the first level instead of in the resources file.
        CollectManifestReferences();
        if (m_Context.HasErrors() || !NumberObjects())
            return false;
        ComputeKeys();
        // Read before anything is written, since it serves twice: to choose the dirty files now
        // and to find outdated files in FinishFolder.
        const BuildRecord previous = ReadBuildRecord(JoinPath(m_Options.outputFolder, kBuildRecordName));
        ChooseDirtyFiles(previous);
        // With nothing dirty no object is made at all, but FinishFolder still runs, because copies
        // may have changed and files may have left the manifest.
        if (std::any_of(m_Files.begin(), m_Files.end(), [](const auto& file) { return file.second.dirty; }))
            if (!MakeObjects() || !WriteAndVerify() || !PackBundles())
                return false;
        return FinishFolder(previous);
    }

    // A developer build takes the developer levels after the others, its bundles beside the others, and each
    // addition to a level that is built.
    void TakeDeveloperSection()
    {
        if (!m_Options.developer)
            return;
        // Appending keeps the indexes of the other levels, and with them their file names. With
        // three ordinary levels, indexes 0 to 2 stay and the first developer level becomes 3.
        m_Manifest.levels.insert(m_Manifest.levels.end(), m_Manifest.developerLevels.begin(),
                                 m_Manifest.developerLevels.end());
        m_Manifest.bundles.insert(m_Manifest.bundles.end(), m_Manifest.developerBundles.begin(),
                                  m_Manifest.developerBundles.end());
        // Checked after the developer levels have joined the list, so an addition may name one of
        // those too.
        for (const auto& addition : m_Manifest.developerAdditions)
            if (std::find(m_Manifest.levels.begin(), m_Manifest.levels.end(), addition.first) == m_Manifest.levels.end())
                m_Context.AddErrors({JoinPath(m_Options.contentFolder, kContentManifestName) +
                                     ": the developer addition to '" + addition.first + "' names no level"});
            else
                m_Additions.push_back(addition);
    }
    // The level's scene and its developer additions, which share its file.
    std::vector<ContentAsset*> LevelAssets(size_t level) const
    {
        // The scene comes first, then its additions in manifest order. PlaceAssets uses the list
        // as the starting points for the level's shared-assets file.
        std::vector<ContentAsset*> assets;
        if (ContentAsset* scene = Find(m_Manifest.levels[level]))
            assets.push_back(scene);
        for (const auto& addition : m_Additions)
            if (addition.first == m_Manifest.levels[level])
                if (ContentAsset* asset = Find(addition.second))
                    assets.push_back(asset);
        return assets;
    }

    // Sources, from the manifest's entries along their references.
    void LoadAssets()
    {
        std::deque<std::string> queue;
        // Only manifest entries are reported here, with the manifest as the place of the error. A
        // reference to a missing source is left to CheckReferences, which can point at the line
        // that holds it.
        auto root = [&](const std::string& path) {
            if (!IsContentPath(path) || !SourceExists(path))
                m_Context.AddErrors({JoinPath(m_Options.contentFolder, kContentManifestName) + ": no asset '" + path + "'"});
            else
                queue.push_back(path);
        };
        for (const std::string& path : m_Manifest.globalManagers)
            root(path);
        for (const std::string& path : m_Manifest.levels)
            root(path);
        for (const auto& addition : m_Additions)
            root(addition.second);
        for (const auto& resource : m_Manifest.resources)
            root(resource.second);
        for (const auto& file : m_Manifest.files)
            for (const std::string& path : file.second)
                root(path);
        for (const auto& bundle : m_Manifest.bundles)
            for (const std::string& path : bundle.second)
                root(path);
        while (!queue.empty())
        {
            const std::string path = queue.front();
            queue.pop_front();
            // The first test ends circles and repeats: if A refers to B and B to A, the second A
            // taken from the queue is dropped. The second test skips missing references without a
            // word.
            if (m_Assets.count(path) != 0 || !SourceExists(path))
                continue;
            ContentAsset& asset = LoadAsset(path);
            for (const std::string& referenced : asset.referencedAssets)
                queue.push_back(referenced);
            // These are loaded so that their hashes and objects are at hand, but PlaceReached does
            // not follow them: being drawn from gives an asset no place in a data file.
            for (const std::string& read : asset.drawnFrom)
                queue.push_back(read);
        }
    }

    bool SourceExists(const std::string& path) const
    {
        // Generated sources have no file on disk, so they are looked up first.
        return m_Generated.count(path) != 0 || FileExists(JoinPath(m_Options.contentFolder, path));
    }

    // Reads one source and its import settings, hashes them and lets the importer for its type
    // describe the objects and references. Nothing is created here; that waits for MakeObjects.
    ContentAsset& LoadAsset(const std::string& path)
    {
        auto owned = std::make_unique<ContentAsset>();
        ContentAsset& asset = *owned;
        // The asset enters the map before it is described, so lookups during Describe can find it.
        // The pointer keeps its address fixed, and the raw pointers kept elsewhere depend on that.
        m_Assets[path] = std::move(owned);
        asset.path = path;
        asset.sourceName = JoinPath(m_Options.contentFolder, path);
        // The type is the lower-case extension, and only a dot after the last slash counts:
        // "Art/Hero.PNG" gives "png", while "a.b/c" has its dot at 1 and its slash at 3 and gives
        // no type.
        const size_t dot = path.find_last_of('.');
        const size_t slash = path.find_last_of('/');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            asset.type = ToLowerCopy(path.substr(dot + 1));
        // A generated source wins over a file of the same path and takes no import settings. Its
        // sourceName still points into the content folder, for use in messages.
        if (auto generated = m_Generated.find(path); generated != m_Generated.end())
            asset.bytes = generated->second;
        else
        {
            ReadFileToString(asset.bytes, asset.sourceName);
            asset.importSettingsBytes = ReadIfThere(asset.sourceName + ".import");
        }
        // The zero byte marks where the source ends, so a source "ab" with settings "c" hashes
        // differently from "a" with settings "bc". A change to the settings alone also changes the
        // hash.
        asset.contentHash = ContentDigest(asset.bytes + '\0' + asset.importSettingsBytes);
        std::string error;
        if (!asset.importSettingsBytes.empty() &&
            !ParseYamlText(asset.importSettingsBytes, asset.sourceName + ".import", asset.importSettings, error))
            m_Context.AddErrors({error});
        asset.importer = FindContentImporter(asset.type);
        // The asset stays in the map without an importer. The recorded error ends the build after
        // CheckReferences, which is why MakeObjects can call importers without a null test.
        if (asset.importer == nullptr)
            m_Context.Error(asset, nullptr, "no importer takes sources of the type '" + asset.type + "'");
        else
            asset.importer->Describe(asset, m_Context);
        return asset;
    }

    // Every reference must name an asset of the build and an object it makes.
    void CheckReferences()
    {
        for (const auto& entry : m_Assets)
        {
            const ContentAsset& asset = *entry.second;
            for (const ContentReference& reference : asset.references)
            {
                // An empty asset name means the reference points into its own source.
                const ContentAsset* target = reference.asset.empty() ? &asset : Find(reference.asset);
                // An empty object name asks for the target's main object. A target that describes
                // no objects is not checked for the name, only for being part of the build.
                if (target == nullptr)
                    m_Context.Error(asset, reference.at, "no asset '" + reference.asset + "'");
                else if (!target->objects.empty() &&
                         (reference.object.empty() ? target->MainObjectIndex() : target->FindObject(reference.object)) < 0)
                    m_Context.Error(asset, reference.at, "'" + target->path + "' has no object '" + reference.object + "'");
            }
        }
    }

    // Gives an asset its file. The reason text goes into the message when two manifest entries
    // claim the asset for different files.
    void Place(ContentAsset& asset, const std::string& file, const std::string& why)
    {
        // An asset lives in exactly one file, since its objects have one local ID each. The first
        // placement stands and the second is reported.
        if (!asset.file.empty() && asset.file != file)
        {
            m_Context.AddErrors({JoinPath(m_Options.contentFolder, kContentManifestName) + ": '" + asset.path +
                                 "' is placed in '" + asset.file + "' and, as " + why + ", in '" + file + "'"});
            return;
        }
        asset.file = file;
        m_Files[file].assets.push_back(&asset);
    }
    // Places what the assets reach and no entry placed, into the file.
    void PlaceReached(std::vector<ContentAsset*> from, const std::string& file)
    {
        // The starting assets count as seen, so a circle back to one of them ends there. The list
        // is taken by value because it serves as the work stack.
        std::set<ContentAsset*> seen(from.begin(), from.end());
        while (!from.empty())
        {
            ContentAsset* asset = from.back();
            from.pop_back();
            for (const std::string& path : asset->referencedAssets)
                if (ContentAsset* target = Find(path); target != nullptr && seen.insert(target).second)
                {
                    if (target->file.empty())
                        Place(*target, file, "reached");
                    // The walk goes on through assets that already have a file. If a level refers
                    // to a prefab in the resources file and that prefab to an unplaced texture,
                    // the texture goes into the level's shared-assets file.
                    from.push_back(target);
                }
        }
    }
    // Gives out files in two rounds: first what the manifest names, then what those assets reach.
    // In the second round the first call to reach an asset keeps it, so the order of the calls is
    // part of the result: a texture used by levels 0 and 1 goes beside level 0.
    void PlaceAssets()
    {
        // Indexing alone creates the entry, so the file is numbered, keyed and written even if no
        // asset lands in it. The shared-assets, bundle and listed files below are created the same
        // way.
        m_Files[kPlayerMainDataFile];
        for (const std::string& path : m_Manifest.globalManagers)
            if (ContentAsset* asset = Find(path))
                Place(*asset, kPlayerMainDataFile, "a global manager");
        for (size_t i = 0; i < m_Manifest.levels.size(); ++i)
        {
            m_Files[SharedAssetsFileName(int(i))];
            if (ContentAsset* asset = Find(m_Manifest.levels[i]))
                Place(*asset, LevelFileName(int(i)), "a level");
            for (const auto& addition : m_Additions)
                if (addition.first == m_Manifest.levels[i])
                    if (ContentAsset* asset = Find(addition.second))
                        Place(*asset, LevelFileName(int(i)), "a level's developer addition");
        }
        std::vector<ContentAsset*> resources;
        for (const auto& resource : m_Manifest.resources)
            if (ContentAsset* asset = Find(resource.second))
            {
                // Two resource names may lead to the same asset, and a second Place would add it
                // to the file's list again.
                if (asset->file != kResourcesFile)
                    Place(*asset, kResourcesFile, "a resource");
                resources.push_back(asset);
            }
        for (const auto& bundle : m_Manifest.bundles)
        {
            // The first of these files takes the bundle's assets and later its own object; the
            // last takes its level, if it has one.
            const std::vector<std::string> files = BundleFileNames(bundle.first, bundle.second);
            for (const std::string& file : files)
                m_Files[file];
            const std::string scene = BundleLevelScene(bundle.second);
            for (const std::string& path : bundle.second)
                if (ContentAsset* asset = Find(path))
                    Place(*asset, path == scene ? files.back() : files.front(),
                          path == scene ? "a bundle's level" : "a bundle's asset");
        }
        std::vector<ContentAsset*> listed;
        for (const auto& file : m_Manifest.files)
        {
            m_Files[file.first];
            for (const std::string& path : file.second)
                if (ContentAsset* asset = Find(path))
                {
                    Place(*asset, file.first, "listed");
                    listed.push_back(asset);
                }
        }
        // Levels come before bundles, managers and resources, so an unplaced asset that both a
        // level and a resource reach goes beside the level.
        for (size_t i = 0; i < m_Manifest.levels.size(); ++i)
            PlaceReached(LevelAssets(i), SharedAssetsFileName(int(i)));
        for (const auto& bundle : m_Manifest.bundles)
            if (ContentAsset* scene = Find(BundleLevelScene(bundle.second)))
                PlaceReached({scene}, BundleFileNames(bundle.first, bundle.second).front());
        // "mainData" is level 0's file, whose objects a level load reads as new scene objects: the assets the
        // global managers reach go beside the first level's.
        if (!m_Manifest.levels.empty())
        {
            std::vector<ContentAsset*> managers;
            for (const std::string& path : m_Manifest.globalManagers)
                if (ContentAsset* asset = Find(path))
                    managers.push_back(asset);
            PlaceReached(managers, SharedAssetsFileName(0));
        }
        PlaceReached(resources, kResourcesFile);
        // Covers the starting points that had no call of their own, such as bundle assets and
        // listed files: what they reach and nobody has claimed joins their own file. An asset that
        // no placed one reaches keeps an empty file name.
        for (const auto& entry : m_Assets)
            if (!entry.second->file.empty())
                PlaceReached({entry.second.get()}, entry.second->file);
        // Makes the list independent of the order of placement. NumberObjects and ComputeKeys walk
        // it, so a changing order would change keys without a change of content.
        for (auto& file : m_Files)
            std::sort(file.second.assets.begin(), file.second.assets.end(),
                      [](const ContentAsset* a, const ContentAsset* b) { return a->path < b->path; });
    }

    // The resource manager refers to every resource, and each resource to what it reaches.
    void CollectManifestReferences()
    {
        for (const auto& entry : m_Assets)
            for (const ContentObject& object : entry.second->objects)
                if (object.classID >= 0 && TakesManifestFields(object.classID))
                {
                    // ApplyManifest later writes instance IDs of all the resources into this
                    // asset, so writing its file requires those objects to exist. The added
                    // references make MakeObjects create them. The break below keeps an asset with
                    // several such objects from being listed twice.
                    m_ManifestAssets.push_back(entry.second.get());
                    for (const auto& resource : m_Manifest.resources)
                        entry.second->referencedAssets.push_back(resource.second);
                    // A script mapper also receives the list of shaders, so it refers to every
                    // placed one on top of the resources.
                    if (ClassRegistry::IsDerivedFrom(object.classID, ScriptMapper::kClassID))
                        for (const ContentAsset* shader : PlacedShaderAssets())
                            entry.second->referencedAssets.push_back(shader->path);
                    break;
                }
        for (const auto& resource : m_Manifest.resources)
        {
            std::vector<std::string> reached;
            std::vector<const ContentAsset*> from = {Find(resource.second)};
            // The resource starts out as seen, so it is not listed among its own dependencies even
            // when a circle leads back to it.
            std::set<const ContentAsset*> seen(from.begin(), from.end());
            while (!from.empty())
            {
                const ContentAsset* asset = from.back();
                from.pop_back();
                for (const std::string& path : asset->referencedAssets)
                    if (const ContentAsset* target = Find(path); target != nullptr && seen.insert(target).second)
                    {
                        reached.push_back(path);
                        from.push_back(target);
                    }
            }
            // The walk takes from the end of its stack, so the order found depends on the shape of
            // the graph. Sorting gives ComputeKeys a steady text to digest.
            std::sort(reached.begin(), reached.end());
            m_ResourceDependencies.emplace_back(resource.second, reached);
        }
        std::vector<ContentAsset*> changed = m_ManifestAssets;
        // Runs after the walk over the resources, so the script references added for the registry
        // do not show up in the dependency lists.
        ReferenceScriptsFromTheirRegistry(changed);
        for (ContentAsset* asset : changed)
        {
            // The added references may repeat ones the source already had. unique drops only
            // neighbours, so the list is sorted first.
            std::sort(asset->referencedAssets.begin(), asset->referencedAssets.end());
            asset->referencedAssets.erase(std::unique(asset->referencedAssets.begin(), asset->referencedAssets.end()),
                                          asset->referencedAssets.end());
        }
    }

    static bool IsScript(const ContentObject& object)
    {
        // The registry is asked only about class IDs of zero or more; an object with a negative
        // one is no script.
        return object.classID >= 0 && ClassRegistry::IsDerivedFrom(object.classID, ScriptAsset::kClassID);
    }
    static bool IsScriptingManager(const ContentObject& object)
    {
        return object.classID >= 0 && ClassRegistry::IsDerivedFrom(object.classID, ScriptingManager::kClassID);
    }
    // The script manager's registry lists every script the build makes, yet a build makes only what the files
    // it writes reach: so the manager's asset refers to every placed script. A build that writes its file then
    // makes them all, and one that renumbers, adds or removes a script writes it again.
    void ReferenceScriptsFromTheirRegistry(std::vector<ContentAsset*>& changed)
    {
        std::vector<std::string> scripts;
        for (const auto& entry : m_Assets)
            if (!entry.second->file.empty() &&
                std::any_of(entry.second->objects.begin(), entry.second->objects.end(), IsScript))
                scripts.push_back(entry.first);
        for (const auto& entry : m_Assets)
            if (std::any_of(entry.second->objects.begin(), entry.second->objects.end(), IsScriptingManager))
            {
                // The manager's own source may hold a script too, and an asset need not refer to
                // itself.
                for (const std::string& script : scripts)
                    if (script != entry.first)
                        entry.second->referencedAssets.push_back(script);
                changed.push_back(entry.second.get());
            }
    }

    // The level whose shared-assets file this is (a bundle's level among them); null for other files.
    ContentAsset* PreloadedLevel(const std::string& fileName) const
    {
        for (size_t i = 0; i < m_Manifest.levels.size(); ++i)
            if (fileName == SharedAssetsFileName(int(i)))
                return Find(m_Manifest.levels[i]);
        // In a bundle with a level, the first file plays the part that a shared-assets file plays
        // for an ordinary level.
        for (const auto& bundle : m_Manifest.bundles)
            if (const std::string scene = BundleLevelScene(bundle.second);
                !scene.empty() && BundleFileNames(bundle.first, bundle.second).front() == fileName)
                return Find(scene);
        return nullptr;
    }

    // Gives every object in every file its local ID and digests the result per file.
    // PreloadedLevel and the bundle lookups depend on placement being final.
    bool NumberObjects()
    {
        bool numbered = true;
        for (auto& file : m_Files)
        {
            // The two lists run in step: entry i belongs to object i, and AssignLocalIDs has to
            // leave the order alone. A null object stands for one the builder makes itself, the
            // preload data or the bundle's own object.
            std::vector<LocalIDEntry> entries;
            std::vector<ContentObject*> objects;
            // The preload data takes its row under the fixed ID that MakeObjects later adds it
            // with, so the two must agree.
            if (PreloadedLevel(file.first) != nullptr)
            {
                LocalIDEntry entry;
                entry.key = kPreloadDataKey;
                entry.explicitID = kPreloadDataLocalID;
                entry.where = JoinPath(m_Options.contentFolder, kContentManifestName);
                entries.push_back(std::move(entry));
                objects.push_back(nullptr);
            }
            if (const auto* bundle = BundleOfFile(file.first))
            {
                LocalIDEntry entry;
                entry.key = kBundleObjectKey;
                entry.explicitID = BundleObjectLocalID(bundle->second);
                entry.where = JoinPath(m_Options.contentFolder, kContentManifestName);
                entries.push_back(std::move(entry));
                objects.push_back(nullptr);
            }
            for (ContentAsset* asset : file.second.assets)
                for (ContentObject& object : asset->objects)
                {
                    LocalIDEntry entry;
                    // The key names an object within the build, as in "Art/Hero.prefab#Body". The
                    // position in the source goes along for error messages.
                    entry.key = asset->path + "#" + object.path;
                    entry.explicitID = object.explicitID;
                    entry.where = asset->sourceName + ":" + std::to_string(object.line) + ":" +
                                  std::to_string(object.column);
                    entries.push_back(std::move(entry));
                    objects.push_back(&object);
                }
            std::vector<std::string> errors;
            // The call stands before the && so that it runs for every file. After one failure, the
            // remaining files are still numbered and their errors reported.
            numbered = AssignLocalIDs(file.first, entries, errors) && numbered;
            m_Context.AddErrors(errors);
            std::vector<std::string> rows;
            for (size_t i = 0; i < entries.size(); ++i)
            {
                const int classID = objects[i] != nullptr                 ? objects[i]->classID
                                    : entries[i].key == kBundleObjectKey ? AssetBundle::kClassID
                                                                         : PreloadData::kClassID;
                if (objects[i] != nullptr)
                    objects[i]->localID = entries[i].localID;
                rows.push_back(std::to_string(entries[i].localID) + " " + std::to_string(classID) + " " +
                               entries[i].key);
            }
            // The rows are sorted as text, so "10 ..." comes before "2 ...". Only a repeatable
            // order matters here, not a numeric one.
            std::sort(rows.begin(), rows.end());
            // The file name opens the table, so an object that keeps its ID and key but moves to
            // another file still changes what its referrers digest.
            std::string table = file.first + "\n";
            for (const std::string& row : rows)
                table += row + "\n";
            file.second.idTable = ContentDigest(table);
        }
        return numbered;
    }

    // An identity given in the options replaces the one taken from the running program. The engine
    // version is added in either case.
    std::string BuilderIdentity() const
    {
        const std::string identity =
            m_Options.builderIdentity.empty() ? RunningProgramIdentity() : m_Options.builderIdentity;
        return identity + " " + kEngineVersionText;
    }

    // A file's key covers what its bytes are made of: the builder and the manifest, its objects' places,
    // its sources, the places of what they refer to, and the sources of referenced assets whose content
    // referrers read.
    void ComputeKeys()
    {
        m_BuilderIdentity = BuilderIdentity();
        // One line for each resource with everything it reaches. It goes only into the keys of
        // files that hold a manifest asset, since those are the objects that store the table.
        std::string resourceTable;
        for (const auto& dependency : m_ResourceDependencies)
        {
            resourceTable += dependency.first + ":";
            for (const std::string& path : dependency.second)
                resourceTable += " " + path;
            resourceTable += "\n";
        }
        for (auto& file : m_Files)
        {
            // The manifest goes in whole, so any edit to it rewrites every file.
            std::string key = m_BuilderIdentity + "\n" + ContentDigest(m_Manifest.bytes) + "\n" + file.second.idTable + "\n";
            std::set<std::string> referencedFiles;
            for (const ContentAsset* asset : file.second.assets)
            {
                key += asset->path + " " + asset->contentHash + "\n";
                for (const std::string& path : asset->referencedAssets)
                    if (const ContentAsset* target = Find(path))
                    {
                        referencedFiles.insert(target->file);
                        // For other targets only the places count. Editing such an asset changes
                        // the key of its own file but leaves a referrer's file alone, as long as
                        // the IDs and classes in the target's file stay the same.
                        if (target->importer != nullptr && target->importer->ReferrersReadContent())
                            key += "reads " + path + " " + target->contentHash + "\n";
                    }
                if (std::find(m_ManifestAssets.begin(), m_ManifestAssets.end(), asset) != m_ManifestAssets.end())
                    key += resourceTable;
                // A picture drawn from other assets depends on every source they reach.
                if (!asset->drawnFrom.empty())
                {
                    std::set<std::string> reached;
                    std::vector<std::string> pending = asset->drawnFrom;
                    while (!pending.empty())
                    {
                        const std::string path = pending.back();
                        pending.pop_back();
                        // insert tells whether the path is new. One already reached gives null and
                        // is not followed again, which ends circles.
                        const ContentAsset* target = reached.insert(path).second ? Find(path) : nullptr;
                        if (target)
                        {
                            pending.insert(pending.end(), target->referencedAssets.begin(), target->referencedAssets.end());
                            pending.insert(pending.end(), target->drawnFrom.begin(), target->drawnFrom.end());
                        }
                    }
                    for (const std::string& path : reached)
                        if (const ContentAsset* target = Find(path))
                            key += "draws " + path + " " + target->contentHash + "\n";
                }
            }
            // The preload data lists what the level refers to in other files.
            if (const ContentAsset* level = PreloadedLevel(file.first))
                for (const auto& target : PreloadTargets(*level, file.first))
                {
                    // Preload targets come from the level's file, which is not this one, so its
                    // sources are not in the key yet. Both the chosen objects and the ID tables of
                    // their files have to be.
                    key += "preloads " + target.first + "#" + target.second + "\n";
                    referencedFiles.insert(Find(target.first)->file);
                }
            // By now everything a placed asset refers to has a file, so the index finds an entry
            // and does not add one to the map being walked.
            for (const std::string& referenced : referencedFiles)
                key += "places " + referenced + " " + m_Files[referenced].idTable + "\n";
            file.second.key = ContentDigest(key);
        }
    }

    void ChooseDirtyFiles(const BuildRecord& previous)
    {
        // Compared on its own as well as through the key: a different builder makes all files
        // dirty at once.
        const bool sameBuilder = previous.builder == m_BuilderIdentity;
        for (auto& file : m_Files)
        {
            auto recorded = previous.files.find(file.first);
            const std::string stamp = FileStamp(JoinPath(m_Options.outputFolder, file.first));
            // A file is kept only if its key matches the record and the copy on disk still bears
            // the recorded stamp, so an output that was deleted or touched is written again. The
            // test against end() has to come before the record is read.
            file.second.dirty = m_Options.rebuildAll || !sameBuilder || recorded == previous.files.end() ||
                                recorded->second.key != file.second.key || stamp.empty() ||
                                recorded->second.fileStamp != stamp;
            (file.second.dirty ? m_Result.writtenFiles : m_Result.upToDateFiles).push_back(file.first);
        }
    }

    // Global managers first (the script manager opens the assemblies), then scripts (their classes decide
    // the behaviours' fields), then the rest; by path within each.
    static int Rank(const ContentAsset& asset)
    {
        // A single global manager among the objects is enough to put the whole asset first, since
        // assets are created and filled as a unit.
        for (const ContentObject& object : asset.objects)
            if (object.classID >= 0 && ClassRegistry::IsDerivedFrom(object.classID, GlobalGameManager::kClassID))
                return 0;
        return asset.importer != nullptr && asset.importer->ReferrersReadContent() ? 1 : 2;
    }

    // Creates and fills the objects behind the dirty files, runs the passes and checks that need
    // them complete, then hands them to the file set under their local IDs. Any error leaves
    // before the next step could use an incomplete object.
    bool MakeObjects()
    {
        // What the files to write hold and everything that reaches into, and the global managers, which set up
        // the world the others are read in.
        std::vector<ContentAsset*> from;
        for (auto& file : m_Files)
            if (file.second.dirty)
            {
                from.insert(from.end(), file.second.assets.begin(), file.second.assets.end());
                // The preload data in a shared-assets file is made from the level's references, so
                // the level is needed even when its own file is up to date.
                if (ContentAsset* level = PreloadedLevel(file.first))
                    from.push_back(level);
            }
        for (const std::string& path : m_Manifest.globalManagers)
            if (ContentAsset* asset = Find(path))
                from.push_back(asset);
        while (!from.empty())
        {
            ContentAsset* asset = from.back();
            from.pop_back();
            // The flag doubles as the visited mark, so shared targets and circles are handled
            // once.
            if (asset->needed)
                continue;
            asset->needed = true;
            for (const std::string& path : asset->referencedAssets)
                if (ContentAsset* target = Find(path))
                    from.push_back(target);
            for (const std::string& path : asset->drawnFrom)
                if (ContentAsset* target = Find(path))
                    from.push_back(target);
        }
        std::vector<ContentAsset*> order;
        // m_Assets is ordered by path, and the stable sort keeps that order within each rank.
        for (auto& entry : m_Assets)
            if (entry.second->needed)
                order.push_back(entry.second.get());
        std::stable_sort(order.begin(), order.end(),
                         [](const ContentAsset* a, const ContentAsset* b) { return Rank(*a) < Rank(*b); });

        // Instance IDs grow in this order whichever assets a build needs, so what is sorted by them comes out
        // the same in every build.
        for (ContentAsset* asset : order)
            asset->created = asset->importer->Create(*asset, m_Context);
        if (m_Context.HasErrors())
            return false;
        // A second loop, because by now every needed object exists: references can point forwards,
        // backwards or in a circle without regard to the order of filling.
        for (size_t i = 0; i < order.size(); ++i)
        {
            // With ranks 0, 0, 1, 2, 2 the condition below holds at i = 3 alone, and assets 3 and
            // 4 both get their scripts before asset 3 is filled.
            ContentAsset* asset = order[i];
            // Once the managers and the scripts are filled, the behaviours of all the rest get their scripts.
            if (Rank(*asset) == 2 && (i == 0 || Rank(*order[i - 1]) < 2))
                for (size_t j = i; j < order.size(); ++j)
                    order[j]->importer->ReadScripts(*order[j], m_Context);
            asset->importer->Fill(*asset, m_Context);
            for (ContentObject& object : asset->objects)
                if (object.object != nullptr)
                    CompleteBuiltObject(*object.object);
        }
        // The passes from here to the static batches work on the whole set, so they wait until the
        // loop above has filled everything. The callback gives an asset's main object, or null if
        // the asset is not loaded, names no main object or has none made.
        RefreshTrackLayerRecords(order, m_Context,
                                 [this](const std::string& path) -> Object* {
                                     const ContentAsset* asset = Find(path);
                                     const int main = asset != nullptr ? asset->MainObjectIndex() : -1;
                                     return main >= 0 ? asset->objects[size_t(main)].object : nullptr;
                                 },
                                 m_Manifest.themes);
        RenderThumbnails(order, m_Context, [this](const std::string& path) -> Object* {
            const ContentAsset* asset = Find(path);
            const int main = asset != nullptr ? asset->MainObjectIndex() : -1;
            return main >= 0 ? asset->objects[size_t(main)].object : nullptr;
        });
        BakeOcclusionData(order, m_Context);
        CombineStaticBatches(order, m_Context);
        // An optional hook for the caller. It sees the objects after the passes above but before
        // the manifest fields are filled in.
        if (m_Options.inspectFilled)
            for (ContentAsset* asset : order)
                for (ContentObject& object : asset->objects)
                    if (object.object != nullptr)
                        m_Options.inspectFilled(asset->path, object.path, *object.object);
        // Every object is filled, so the names that delegates and references reach can be looked up.
        for (ContentAsset* asset : order)
        {
            // A first loop gathers what the checks compare against, because the object that holds
            // a value may come after the one being checked. -1 means no multiplier found yet; the
            // first object that yields zero or more decides.
            int32_t maxScoreMultiplier = -1;
            std::vector<std::string> characters;
            bool runFlow = false;
            for (ContentObject& object : asset->objects)
                if (object.object != nullptr)
                {
                    runFlow = runFlow || HoldsRunFlow(*object.object);
                    if (maxScoreMultiplier < 0)
                        maxScoreMultiplier = MaxScoreMultiplierOf(*object.object);
                    if (characters.empty())
                        characters = PrizeCharacterNamesOf(*object.object);
                }
            for (ContentObject& object : asset->objects)
                if (object.object != nullptr)
                {
                    for (const std::string& error : CheckMissionSets(*object.object, maxScoreMultiplier))
                        m_Context.Error(*asset, object.line, object.column, error);
                    for (const std::string& error : CheckUiNames(*object.object))
                        m_Context.Error(*asset, object.line, object.column, error);
                    for (const std::string& error : CheckBlendShapeCurves(*object.object))
                        m_Context.Error(*asset, object.line, object.column, error);
                    for (const std::string& error : CheckFrontEndNames(*object.object, runFlow))
                        m_Context.Error(*asset, object.line, object.column, error);
                    // Run only for builds that are not developer builds, so what it reports does
                    // not stop a developer build.
                    if (!m_Options.developer)
                        for (const std::string& error : CheckReleaseComponent(*object.object))
                            m_Context.Error(*asset, object.line, object.column, error);
                    for (const std::string& error : CheckPrizeTable(*object.object))
                        m_Context.Error(*asset, object.line, object.column, error);
                    for (const std::string& error : CheckPrizeScenes(*object.object, characters))
                        m_Context.Error(*asset, object.line, object.column, error);
                }
        }
        ApplyManifest();
        // With the resource table filled the layers take their models as the game does.
        TestBuildTrackLayers(order, m_Context, m_Manifest.themes);
        // The checks, the manifest step and the track layer test all add to the same list, so one
        // run shows their errors together before anything is written.
        if (m_Context.HasErrors())
            return false;
        // Files that are up to date take part too, though WriteAndVerify does not write them: the
        // file set then knows the file and local ID of the objects that written files refer to.
        for (auto& file : m_Files)
        {
            std::vector<std::pair<int32_t, Object*>> objects;
            for (ContentAsset* asset : file.second.assets)
                if (asset->needed)
                    for (ContentObject& object : asset->objects)
                        objects.emplace_back(object.localID, object.object);
            std::sort(objects.begin(), objects.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            // A bundle travels as one file, so its clips keep their bytes in place.
            m_Build.GetFile(file.first).SetWritesStreamedResources(!IsBundleFile(file.first));
            // Preload data and bundle objects are made anew and described by no source, so they
            // are added only where the file is really written.
            if (file.second.dirty)
                if (const ContentAsset* level = PreloadedLevel(file.first))
                    m_Build.Add(file.first, MakePreloadData(*level, file.first), kPreloadDataLocalID);
            if (file.second.dirty)
                if (const auto* bundle = BundleOfFile(file.first))
                    m_Build.Add(file.first, MakeBundle(*bundle, file.second.assets), BundleObjectLocalID(bundle->second));
            for (const auto& object : objects)
                m_Build.Add(file.first, *object.second, object.first);
        }
        return true;
    }

    // What the level refers to outside its own two files, read before them when it loads: asset and object
    // paths, in that order.
    std::set<std::pair<std::string, std::string>> PreloadTargets(const ContentAsset& level,
                                                                 const std::string& sharedFile) const
    {
        // A set drops repeats and sorts by path and object name, so both the key and the preload
        // list come out the same in every build.
        std::set<std::pair<std::string, std::string>> targets;
        // The level's file may hold developer additions beside its scene.
        const auto file = m_Files.find(level.file);
        std::vector<const ContentAsset*> sources = {&level};
        if (file != m_Files.end())
            sources.assign(file->second.assets.begin(), file->second.assets.end());
        // Reads the references as the sources state them, not referencedAssets, which by now also
        // holds the resources, shaders and scripts added for the managers. References within an
        // asset are skipped, since their target is in the level's own file.
        for (const ContentAsset* asset : sources)
            for (const ContentReference& reference : asset->references)
                if (const ContentAsset* target = reference.asset.empty() ? nullptr : Find(reference.asset))
                    if (!target->file.empty() && target->file != level.file && target->file != sharedFile)
                        targets.emplace(target->path, reference.object);
        return targets;
    }
    PreloadData& MakePreloadData(const ContentAsset& level, const std::string& sharedFile)
    {
        auto* preload = CreateObjectFromCode<PreloadData>();
        for (const auto& target : PreloadTargets(level, sharedFile))
        {
            const ContentAsset& asset = *Find(target.first);
            // An empty object name means the main object, the same rule as in CheckReferences.
            const int index = target.second.empty() ? asset.MainObjectIndex() : asset.FindObject(target.second);
            if (index >= 0 && asset.objects[size_t(index)].object != nullptr)
                preload->m_Assets.push_back(PPtr<Object>::FromInstanceID(asset.objects[size_t(index)].object->GetInstanceID()));
        }
        return *preload;
    }

    // The bundle whose object the file holds.
    const std::pair<std::string, std::vector<std::string>>* BundleOfFile(const std::string& fileName) const
    {
        // Matches only a bundle's first file. To learn whether a file belongs to a bundle at all,
        // use IsBundleFile.
        for (const auto& bundle : m_Manifest.bundles)
            if (BundleFileNames(bundle.first, bundle.second).front() == fileName)
                return &bundle;
        return nullptr;
    }
    bool IsBundleFile(const std::string& fileName) const
    {
        for (const auto& bundle : m_Manifest.bundles)
            for (const std::string& file : BundleFileNames(bundle.first, bundle.second))
                if (file == fileName)
                    return true;
        return false;
    }
    // The bundle lists its own assets, in the manifest's order; what they reach rides along in its table.
    AssetBundle& MakeBundle(const std::pair<std::string, std::vector<std::string>>& bundle,
                            const std::vector<ContentAsset*>& placed)
    {
        std::vector<BundleAssetObjects> assets;
        std::vector<const ContentAsset*> order;
        // A bundle's level is loaded as a level, not looked up as an asset.
        const std::string scene = BundleLevelScene(bundle.second);
        for (const std::string& path : bundle.second)
            if (const ContentAsset* asset = Find(path); asset != nullptr && path != scene)
                order.push_back(asset);
        // Assets that were only reached follow the listed ones, in path order, because the placed
        // list is sorted.
        for (const ContentAsset* asset : placed)
            if (std::find(order.begin(), order.end(), asset) == order.end())
                order.push_back(asset);
        for (const ContentAsset* asset : order)
        {
            BundleAssetObjects entry{asset->path, {}};
            const int main = asset->MainObjectIndex();
            if (main >= 0 && asset->objects[size_t(main)].object != nullptr)
                entry.objects.push_back(asset->objects[size_t(main)].object);
            // The main object leads its entry and the others follow in source order. With four
            // objects and main index 2 the order is 2, 0, 1, 3.
            for (size_t i = 0; i < asset->objects.size(); ++i)
                if (int(i) != main && asset->objects[i].object != nullptr)
                    entry.objects.push_back(asset->objects[i].object);
            assets.push_back(std::move(entry));
        }
        const bool stale = std::find(m_Manifest.staleBundles.begin(), m_Manifest.staleBundles.end(), bundle.first) !=
                           m_Manifest.staleBundles.end();
        return MakeBundleObject(assets, stale);
    }

    // Zero stands for no object: the asset is not loaded, has no main object, or was not made in
    // this build.
    int MainInstanceID(const std::string& path) const
    {
        const ContentAsset* asset = Find(path);
        if (asset == nullptr || asset->MainObjectIndex() < 0)
            return 0;
        const Object* object = asset->objects[size_t(asset->MainObjectIndex())].object;
        return object != nullptr ? object->GetInstanceID() : 0;
    }

    static bool IsShader(const ContentObject& object)
    {
        return object.classID >= 0 && ClassRegistry::IsDerivedFrom(object.classID, Shader::kClassID);
    }
    // The shader sources that are written somewhere, in path order.
    std::vector<const ContentAsset*> PlacedShaderAssets() const
    {
        std::vector<const ContentAsset*> assets;
        for (const auto& entry : m_Assets)
            if (!entry.second->file.empty() &&
                std::any_of(entry.second->objects.begin(), entry.second->objects.end(), IsShader))
                assets.push_back(entry.second.get());
        return assets;
    }
    // Holds only shaders made in this build. Where the list is used that is all of them, because a
    // needed script mapper refers to every placed shader and so has them all created.
    std::vector<int> PlacedShaders() const
    {
        std::vector<int> shaders;
        for (const ContentAsset* asset : PlacedShaderAssets())
            for (const ContentObject& object : asset->objects)
                if (object.object != nullptr && IsShader(object))
                    shaders.push_back(object.object->GetInstanceID());
        return shaders;
    }

    void ApplyManifest()
    {
        ManifestFields fields;
        fields.levelPaths = m_Manifest.levels;
        // Resource names are stored in lower case, so "Hero/Icon" is kept as "hero/icon".
        for (const auto& resource : m_Manifest.resources)
            fields.resources.emplace_back(ToLowerCopy(resource.first), MainInstanceID(resource.second));
        for (const auto& dependency : m_ResourceDependencies)
        {
            std::vector<int> ids;
            // Objects without an instance ID are left out, and a resource with nothing left gets
            // no row.
            for (const std::string& path : dependency.second)
                if (const int id = MainInstanceID(path))
                    ids.push_back(id);
            if (!ids.empty())
                fields.dependencies.emplace_back(MainInstanceID(dependency.first), ids);
        }
        fields.shaders = PlacedShaders();
        // An asset that is not needed has no objects in this build, and its file keeps the fields
        // written earlier.
        for (ContentAsset* asset : m_ManifestAssets)
            if (asset->needed)
                for (ContentObject& object : asset->objects)
                    if (object.object != nullptr)
                        ApplyManifestFields(*object.object, fields);
    }

    // Stages all dirty files first, verifies them together and only then moves them. A failure
    // before the moves leaves the data files in the output folder as they were.
    bool WriteAndVerify()
    {
        const std::string staging = JoinPath(m_Options.outputFolder, kStagingFolder);
        // Clears what an interrupted build may have left, so nothing old is taken for part of this
        // one.
        DeleteIfThere(staging);
        std::vector<DataFileToVerify> staged;
        for (auto& file : m_Files)
        {
            if (!file.second.dirty)
                continue;
            std::vector<uint8_t> bytes;
            const std::string path = JoinPath(staging, file.first);
            // The staging folder is the build's own: its files need no temporary names.
            const size_t slash = path.find_last_of('/');
            if (!m_Build.WriteToMemory(file.first, bytes) || !MakeFolders(path.substr(0, slash)) ||
                !WriteBytesToFile(bytes.data(), int32_t(bytes.size()), path))
            {
                m_Result.errors.push_back("cannot write the data file '" + path + "'");
                return false;
            }
            const std::vector<uint8_t>& streamed = m_Build.GetFile(file.first).GetStreamedResourceImage();
            // Most of a file's life is decided by this being empty or not: without streamed data
            // no image is written, and the move below then removes an older one.
            if (!streamed.empty() &&
                !WriteBytesToFile(streamed.data(), int32_t(streamed.size()), StreamedImagePath(path)))
            {
                m_Result.errors.push_back("cannot write the data file '" + StreamedImagePath(path) + "'");
                return false;
            }
            m_Result.writtenObjectCount += m_Build.GetFile(file.first).GetObjectCount();
            staged.push_back(DataFileToVerify{file.first, path});
        }
        // The output folder goes along with the staged names, because a written file can refer to
        // files that are up to date and were not staged.
        const std::vector<std::string> problems = VerifyDataFiles(m_Options.outputFolder, staged);
        if (!problems.empty())
        {
            for (const std::string& problem : problems)
                m_Result.errors.push_back("the written data does not load back: " + problem);
            DeleteIfThere(staging);
            return false;
        }
        // Files move one at a time, so a failure can leave some new files among old ones. The
        // build record is not written in that case, so the next build still compares against the
        // earlier one.
        for (const DataFileToVerify& file : staged)
        {
            const std::string target = JoinPath(m_Options.outputFolder, file.name);
            const size_t slash = target.find_last_of('/');
            if (!MakeFolders(target.substr(0, slash)) || !RenamePath(file.stagedPath, target))
            {
                m_Result.errors.push_back("cannot move the data file '" + file.name + "' into place");
                return false;
            }
            // The player reads an image beside a file whenever one is there, so an old one must not stay.
            const std::string image = StreamedImagePath(file.stagedPath);
            if (!FileExists(image))
                DeleteIfThere(StreamedImagePath(target));
            else if (!RenamePath(image, StreamedImagePath(target)))
            {
                m_Result.errors.push_back("cannot move the data file '" + file.name + ".resS' into place");
                return false;
            }
        }
        DeleteIfThere(staging);
        return true;
    }

    // Runs after the moves because the containers are packed from the files in the output folder.
    // A bundle none of whose files is dirty keeps the container it has.
    bool PackBundles()
    {
        for (const auto& bundle : m_Manifest.bundles)
        {
            const std::vector<std::string> files = BundleFileNames(bundle.first, bundle.second);
            if (std::any_of(files.begin(), files.end(), [&](const std::string& file) { return m_Files[file].dirty; }) &&
                !PackBundleContainers(m_Options.outputFolder, bundle.first, files, m_Result.errors))
                return false;
        }
        return true;
    }

    // Copies, files no longer built, and the record.
    bool FinishFolder(const BuildRecord& previous)
    {
        BuildRecord record;
        record.builder = m_BuilderIdentity;
        // Stamps are taken after the files have reached their places, so the next build finds the
        // same stamp unless something touches the file in between.
        for (const auto& file : m_Files)
            record.files[file.first] = {file.second.key, FileStamp(JoinPath(m_Options.outputFolder, file.first))};
        for (const std::string& copy : m_Manifest.copies)
        {
            const std::string source = JoinPath(m_Options.contentFolder, copy);
            std::string bytes;
            if (!FileExists(source) || !ReadFileToString(bytes, source))
            {
                m_Result.errors.push_back(JoinPath(m_Options.contentFolder, kContentManifestName) + ": cannot copy '" +
                                          copy + "'");
                return false;
            }
            const std::string target = JoinPath(m_Options.outputFolder, copy);
            // An unchanged copy is not written again, so its file stays untouched.
            if (ReadIfThere(target) != bytes && !WriteDataFileAtomically(target, bytes.data(), bytes.size()))
                return false;
            record.copies[copy] = {ContentDigest(bytes), FileStamp(target)};
        }
        // Only files named in the earlier record are removed. Anything else in the output folder
        // was not put there by a recorded build and is left alone.
        for (const auto& file : previous.files)
            if (record.files.count(file.first) == 0)
            {
                DeleteIfThere(JoinPath(m_Options.outputFolder, file.first));
                DeleteIfThere(StreamedImagePath(JoinPath(m_Options.outputFolder, file.first)));
            }
        // A name that used to be a copy may now belong to a built data file, so both lists are
        // asked before deleting.
        for (const auto& copy : previous.copies)
            if (record.copies.count(copy.first) == 0 && record.files.count(copy.first) == 0)
                DeleteIfThere(JoinPath(m_Options.outputFolder, copy.first));
        // The player checks each data file against this list as it opens it; written last, from the files in place.
        std::vector<std::string> summed;
        for (const auto& file : m_Files)
        {
            // The list holds names relative to the output folder, while the test for the image
            // needs the full path.
            summed.push_back(file.first);
            if (FileExists(StreamedImagePath(JoinPath(m_Options.outputFolder, file.first))))
                summed.push_back(StreamedImagePath(file.first));
        }
        std::string error;
        if (!WriteDataChecksums(m_Options.outputFolder, summed, &error))
        {
            m_Result.errors.push_back(error);
            return false;
        }
        // Comes after every other step has succeeded, so a build that fails earlier leaves the
        // previous record for the next comparison.
        return WriteBuildRecord(JoinPath(m_Options.outputFolder, kBuildRecordName), record);
    }

    // A reference, not a copy: the caller's options must outlive the builder.
    const ContentBuildOptions& m_Options;
    // Grows after reading, by the developer section and the theme resources; its bytes still feed
    // the keys.
    ContentManifest m_Manifest;
    // A level's scene and the developer scene added to it, in a developer build.
    std::vector<std::pair<std::string, std::string>> m_Additions;
    // Declared before m_Context, whose constructor takes it. Members are built in this order and
    // destroyed in reverse.
    DataFileSet m_Build;
    ContentBuildContext m_Context;
    // Owns every asset by content path. Its order by path gives the stages that walk it the same
    // sequence in each build.
    std::map<std::string, std::unique_ptr<ContentAsset>> m_Assets;
    // Sources the builder writes itself (the theme indexes), by content path.
    std::map<std::string, std::string> m_Generated;
    // Output files by name. After PlaceAssets no entry is added, only the fields are filled.
    std::map<std::string, DataFile> m_Files;
    // Assets with an object that takes manifest fields, found by CollectManifestReferences and
    // filled in by ApplyManifest.
    std::vector<ContentAsset*> m_ManifestAssets;
    // For each resource, in manifest order, the sorted paths of everything it reaches.
    std::vector<std::pair<std::string, std::vector<std::string>>> m_ResourceDependencies;
    // Stored by ComputeKeys, then compared with the old record and written into the new one.
    std::string m_BuilderIdentity;
    ContentBuildResult m_Result;
};
} // namespace

// Each call gets a fresh builder, which lives no longer than the options it refers to.
ContentBuildResult BuildContent(const ContentBuildOptions& options)
{
    ContentBuilder builder(options);
    return builder.Run();
}

// Returns the MD5 digest as 32 lower-case hex digits. It serves to notice changes in content, keys
// and ID tables. The length comes from the string's size, so zero bytes inside the text count as
// well.
std::string ContentDigest(const std::string& text)
{
    uint8_t digest[16] = {};
    PlatformComputeDigest(PlatformDigestKind::MD5, text.data(), text.size(), digest, sizeof(digest));
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : digest)
    {
        // The high four bits come first: 0xA7 gives 10 and 7, and so "a7".
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}
