/*
 * Turns the text of a build manifest into a ContentManifest and reports faults with their place in
 * the file. ReadContentManifest parses the file into a node tree, walks its top-level keys once
 * and hands the values to a ManifestReader, which checks their shape and copies the paths out.
 * Reading goes on after a bad entry, so one run can report several faults. The lists may then be
 * partly filled, and the manifest is complete only when the result is true.
 */
#include "Tools/DataBuilder/Content/ContentManifest.h"

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentReferences.h"
#include "Tools/DataBuilder/Text/YamlText.h"

namespace
{
// Keeps references to the source name and the error list, so both must outlive the reader.
class ManifestReader
{
public:
    ManifestReader(const std::string& sourceName, std::vector<std::string>& errors)
        : m_SourceName(sourceName), m_Errors(errors)
    {
    }

    void Error(const TextNode& at, const std::string& message)
    {
        m_Errors.push_back(FormatTextError(m_SourceName, at.line, at.column, message));
    }
    // Leaves out untouched on failure. A tagged scalar such as "!ref Art/Hero" is refused too: the
    // manifest holds plain paths.
    bool Path(const TextNode& node, std::string& out)
    {
        if (!node.IsScalar() || !node.tag.empty() || !IsContentPath(node.value))
        {
            Error(node, "expected a path inside the content folder");
            return false;
        }
        out = node.value;
        return true;
    }
    // A missing or null list counts as empty, so a key may stand without a value. A bad item is
    // reported and skipped while the items after it are still read; good ones are appended to what
    // out already holds.
    void Paths(const TextNode* node, std::vector<std::string>& out)
    {
        if (node == nullptr || node->IsNull())
            return;
        if (!node->IsSequence())
        {
            Error(*node, "expected a list of paths");
            return;
        }
        for (const TextNode& item : node->items)
        {
            std::string path;
            if (Path(item, path))
                out.push_back(path);
        }
    }
    // Null means "nothing to read" in two cases: an absent or null value, which is fine, and a
    // value of the wrong shape, which has been reported. Callers just skip the block in both.
    const TextNode* Mapping(const TextNode* node)
    {
        if (node == nullptr || node->IsNull())
            return nullptr;
        if (!node->IsMapping())
        {
            Error(*node, "expected a mapping");
            return nullptr;
        }
        return node;
    }

private:
    const std::string& m_SourceName;
    std::vector<std::string>& m_Errors;
};

void ReadBundles(ManifestReader& reader, const TextNode& value,
                 std::vector<std::pair<std::string, std::vector<std::string>>>& bundles)
{
    if (const TextNode* list = reader.Mapping(&value))
        for (const TextNode::Entry& bundle : list->entries)
        {
            // A bundle name is one part of a file name.
            if (bundle.key.empty() || bundle.key.find('/') != std::string::npos || !IsContentPath(bundle.key))
                reader.Error(bundle.value, "'" + bundle.key + "' is no bundle name");
            // The bundle is added even under a bad name, so that its asset paths are checked in
            // the same run; the error already makes the whole read fail.
            bundles.emplace_back(bundle.key, std::vector<std::string>());
            reader.Paths(&bundle.value, bundles.back().second);
        }
}
} // namespace

bool ReadContentManifest(const std::string& path, ContentManifest& manifest, std::vector<std::string>& errors)
{
    // The list may hold errors from earlier work, so success is judged by whether it grew during
    // this call, not by whether it is empty.
    const size_t before = errors.size();
    if (!FileExists(path) || !ReadFileToString(manifest.bytes, path))
    {
        errors.push_back(path + ": the build manifest cannot be read");
        return false;
    }
    TextNode root;
    std::string error;
    if (!ParseYamlText(manifest.bytes, path, root, error))
    {
        errors.push_back(error);
        return false;
    }
    ManifestReader reader(path, errors);
    // An empty file parses to a null root. It has no entries, so it passes as a manifest that
    // lists nothing.
    if (!root.IsMapping() && !root.IsNull())
    {
        reader.Error(root, "the build manifest is a mapping");
        return false;
    }
    for (const TextNode::Entry& entry : root.entries)
    {
        const TextNode& value = entry.value;
        if (entry.key == "globalManagers")
            reader.Paths(&value, manifest.globalManagers);
        else if (entry.key == "levels")
            reader.Paths(&value, manifest.levels);
        else if (entry.key == "copies")
            reader.Paths(&value, manifest.copies);
        else if (entry.key == "themes")
        {
            // A theme name is one part of a path: it names a folder.
            std::vector<std::string> themes;
            // Paths accepts "Themes/Winter" as a content path, so the names are gathered apart
            // first and those with a '/' are refused below. The message points at the "themes"
            // key, because the plain strings no longer know their own place.
            reader.Paths(&value, themes);
            for (const std::string& theme : themes)
                if (theme.find('/') != std::string::npos)
                    errors.push_back(FormatTextError(path, entry.line, entry.column,
                                                     "'" + theme + "' is a theme name, not a path"));
                else
                    manifest.themes.push_back(theme);
        }
        else if (entry.key == "resources")
        {
            if (const TextNode* resources = reader.Mapping(&value))
                for (const TextNode::Entry& resource : resources->entries)
                {
                    std::string asset;
                    // The key is the name the resource is listed under and not a file, so it only
                    // has to be non-empty; the value must be a content path.
                    if (resource.key.empty())
                        reader.Error(resource.value, "a resource needs a path");
                    else if (reader.Path(resource.value, asset))
                        manifest.resources.emplace_back(resource.key, asset);
                }
        }
        else if (entry.key == "files")
        {
            if (const TextNode* files = reader.Mapping(&value))
                for (const TextNode::Entry& file : files->entries)
                {
                    if (!IsContentPath(file.key))
                        reader.Error(file.value, "'" + file.key + "' is no file name inside the data folder");
                    // The entry is made before its list is read, so that Paths can fill it in
                    // place through back().
                    manifest.files.emplace_back(file.key, std::vector<std::string>());
                    reader.Paths(&file.value, manifest.files.back().second);
                }
        }
        else if (entry.key == "bundles")
            ReadBundles(reader, value, manifest.bundles);
        else if (entry.key == "staleBundles")
            reader.Paths(&value, manifest.staleBundles);
        else if (entry.key == "developer")
        {
            if (const TextNode* developer = reader.Mapping(&value))
                for (const TextNode::Entry& part : developer->entries)
                {
                    if (part.key == "levels")
                        reader.Paths(&part.value, manifest.developerLevels);
                    else if (part.key == "bundles")
                        ReadBundles(reader, part.value, manifest.developerBundles);
                    else if (part.key == "additions")
                    {
                        // Pairs a level's scene (key) with the scene added to it (value). Both are
                        // files of the content folder, so both are checked as paths, and a pair
                        // with a bad half is left out.
                        if (const TextNode* additions = reader.Mapping(&part.value))
                            for (const TextNode::Entry& addition : additions->entries)
                            {
                                std::string scene;
                                if (!IsContentPath(addition.key))
                                    reader.Error(addition.value,
                                                 "'" + addition.key + "' is no path inside the content folder");
                                else if (reader.Path(addition.value, scene))
                                    manifest.developerAdditions.emplace_back(addition.key, scene);
                            }
                    }
                    else
                        errors.push_back(
                            FormatTextError(path, part.line, part.column, "unknown key '" + part.key + "'"));
                }
        }
        else
            errors.push_back(FormatTextError(path, entry.line, entry.column, "unknown key '" + entry.key + "'"));
    }
    return errors.size() == before;
}

std::string LevelFileName(int levelIndex)
{
    return LevelDataFileName(levelIndex);
}

// The number is the level's own index with no shift: level 2 gives "sharedassets2.assets".
std::string SharedAssetsFileName(int levelIndex)
{
    return "sharedassets" + std::to_string(levelIndex) + ".assets";
}
