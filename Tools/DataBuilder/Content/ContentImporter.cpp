/*
 * Keeps the table that maps an asset type to its importer, and implements the build context and
 * source-reading helpers that importers share. Objects enter the build through CreateObject or
 * Adopt, which fill in the entry's object pointer; field reading and reference resolution both
 * work from that pointer, so objects must be made before fields that refer to them are read.
 * ReadFields runs an object's own transfer with the context as resolver, and the transfer's
 * reference strings come back through ResolveReference. Failures collect as text in the context's
 * error list, while return values only tell the caller whether to go on.
 */
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/ThumbnailImporter.h"

#include <map>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Text/YamlText.h"
#include "Runtime/Serialize/DataFileSet.h"

namespace
{
// A function-local static is built on the first call, so a registration made during another file's
// static initialization still finds the built-in entries in place. The map holds plain pointers
// and owns no importer, so a registered one must outlive its use.
std::map<std::string, const ContentImporter*>& Importers()
{
    static std::map<std::string, const ContentImporter*> importers = [] {
        std::map<std::string, const ContentImporter*> builtin;
        for (const char* type : {"asset", "prefab", "scene", "guiskin"})
            builtin[type] = &GetObjectSourceImporter();
        builtin["script"] = &GetScriptSourceImporter();
        for (const char* type : {"txt", "bytes"})
            builtin[type] = &GetTextAssetImporter();
        builtin["obj"] = &GetMeshImporter();
        builtin["primitive"] = &GetPrimitiveMeshImporter();
        builtin["bodymesh"] = &GetBodyMeshImporter();
        for (const char* type : {"png", "falloff", "swatch", "skycube"})
            builtin[type] = &GetTextureImporter();
        builtin["shader"] = &GetShaderImporter();
        for (const char* type : {"ttf", "otf", "ttc"})
            builtin[type] = &GetFontImporter();
        for (const char* type : {"wav", "ogg", "tone"})
            builtin[type] = &GetAudioClipImporter();
        builtin["uiatlas"] = &GetUiAtlasImporter();
        builtin["uifont"] = &GetUiFontImporter();
        builtin["trackpiece"] = &GetTrackPieceImporter();
        builtin["clipset"] = &GetClipSetImporter();
        builtin["terrain"] = &GetTerrainDataImporter();
        builtin["navmesh"] = &GetNavMeshImporter();
        builtin["thumbnail"] = &GetThumbnailImporter();
        builtin["prockit"] = &GetProcKitPackageImporter();
        return builtin;
    }();
    return importers;
}
} // namespace

void RegisterContentImporter(const std::string& assetType, const ContentImporter* importer)
{
    Importers()[assetType] = importer;
}

const ContentImporter* FindContentImporter(const std::string& assetType)
{
    // Looked up with find, since operator[] would insert a null entry for an unknown type.
    auto found = Importers().find(assetType);
    return found != Importers().end() ? found->second : nullptr;
}

// The object with the empty path wins wherever it stands in the list; without one it is the first
// object, and -1 if the asset lists none.
int ContentAsset::MainObjectIndex() const
{
    const int unnamed = FindObject(std::string());
    return unnamed >= 0 ? unnamed : (objects.empty() ? -1 : 0);
}

// Compares whole paths exactly and returns the first match, so of two objects with the same path
// only the earlier can be referred to.
int ContentAsset::FindObject(const std::string& objectPath) const
{
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].path == objectPath)
            return int(i);
    return -1;
}

std::string ContentAsset::Stem() const
{
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // path.
    std::string name = path.substr(path.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    // Only the last extension goes, and a leading dot doesn't count as one: "ui/rock.big.png"
    // gives "rock.big", while "ui/.rock" stays ".rock".
    if (dot != std::string::npos && dot != 0)
        name.erase(dot);
    return name;
}

void ContentBuildContext::Error(const ContentAsset& asset, const TextNode* at, const std::string& message)
{
    Error(asset, at != nullptr ? at->line : 0, at != nullptr ? at->column : 0, message);
}

void ContentBuildContext::Error(const ContentAsset& asset, int32_t line, int32_t column, const std::string& message)
{
    m_Errors.push_back(line > 0 ? FormatTextError(asset.sourceName, line, column, message)
                                : asset.sourceName + ": " + message);
}

void ContentBuildContext::Warning(const ContentAsset& asset, const std::string& message)
{
    m_Warnings.push_back(asset.sourceName + ": " + message);
}

void ContentBuildContext::AddErrors(const std::vector<std::string>& errors)
{
    m_Errors.insert(m_Errors.end(), errors.begin(), errors.end());
}

Object* ContentBuildContext::CreateObject(ContentAsset& asset, ContentObject& entry)
{
    Object* object = Object::CreateByClassID(entry.classID, 0, kMemBaseObject, kCreateObjectRegistered);
    if (object == nullptr)
    {
        Error(asset, entry.line, entry.column,
              "the class '" + std::string(ClassRegistry::GetClassName(entry.classID)) + "' cannot be made");
        return nullptr;
    }
    // Defaults must be set before any field is read, because a field the source leaves out keeps
    // the value it has here.
    object->Reset();
    Adopt(asset, entry, *object);
    return object;
}

void ContentBuildContext::Adopt(ContentAsset&, ContentObject& entry, Object& object)
{
    entry.object = &object;
    m_Build.Own(object);
}

bool ContentBuildContext::ReadFields(ContentAsset& asset, ContentObject& entry, uint32_t flags)
{
    if (entry.object == nullptr)
        return false;
    // An entry without fields is still read, against an empty node, so the class's transfer runs
    // for it as for the others.
    static const TextNode kNoFields;
    // Lets ResolveReference place references that name no asset, such as "#Texture"; it is set
    // only while a read is running.
    m_CurrentAsset = &asset;
    TextReadTransfer transfer(entry.fields != nullptr ? *entry.fields : kNoFields,
                              entry.sourceName.empty() ? asset.sourceName : entry.sourceName, this, flags);
    transfer.SetRootTypeName(entry.object->GetClassName());
    entry.object->ReadText(transfer);
    // Has to follow ReadText: a field counts as unknown only once the transfer has had its chance
    // to ask for it.
    transfer.ReportUnknownFields();
    m_CurrentAsset = nullptr;
    AddErrors(transfer.GetErrors());
    return !transfer.HasErrors();
}

void ContentBuildContext::ReadFieldsAhead(ContentAsset& asset, ContentObject& entry, const TextNode& fields,
                                          uint32_t flags)
{
    if (entry.object == nullptr)
        return;
    m_CurrentAsset = &asset;
    TextReadTransfer transfer(fields, entry.sourceName.empty() ? asset.sourceName : entry.sourceName, this, flags);
    transfer.SetRootTypeName(entry.object->GetClassName());
    entry.object->ReadText(transfer);
    // The transfer's errors are dropped here on purpose; adding them would report the same fault
    // twice once ReadFields reads the object in full.
    m_CurrentAsset = nullptr;
}

// The data pointer is handed back unchanged on each lookup, so it must stay valid as long as
// assets are looked up. Until a lookup is set, only references within the current asset resolve.
void ContentBuildContext::SetAssetLookup(const ContentAsset* (*lookup)(void*, const std::string&), void* data)
{
    m_Lookup = lookup;
    m_LookupData = data;
}

const ContentAsset* ContentBuildContext::FindAsset(const std::string& path) const
{
    return m_Lookup != nullptr ? m_Lookup(m_LookupData, path) : nullptr;
}

bool ContentBuildContext::ResolveReference(const std::string& reference, int expectedClassID, int& instanceID,
                                           std::string& error)
{
    // Splits at the first '#': "props/rock.prefab#Body" is object "Body" of that asset, "#Body" is
    // "Body" of the asset being read, and "props/rock.prefab" is that asset's main object.
    const size_t hash = reference.find('#');
    std::string assetPath = reference.substr(0, hash);
    const std::string objectPath = hash == std::string::npos ? std::string() : reference.substr(hash + 1);
    const ContentAsset* asset = assetPath.empty() ? m_CurrentAsset : FindAsset(assetPath);
    if (asset == nullptr)
    {
        error = "no asset '" + assetPath + "'";
        return false;
    }
    const int index = objectPath.empty() ? asset->MainObjectIndex() : asset->FindObject(objectPath);
    if (index < 0)
    {
        error = "'" + asset->path + "' has no object '" + objectPath + "'";
        return false;
    }
    const ContentObject& target = asset->objects[size_t(index)];
    // A listed object has no pointer until it is created, so this catches references to assets
    // that were described but not made.
    if (target.object == nullptr)
    {
        error = "'" + reference + "' was not made in this build";
        return false;
    }
    // An expected class of 0 accepts an object of any class; otherwise derived classes pass too.
    if (expectedClassID != 0 && !target.object->IsDerivedFrom(expectedClassID))
    {
        error = "'" + reference + "' is a " + target.object->GetClassName() + ", not a " +
                ClassRegistry::GetClassName(expectedClassID);
        return false;
    }
    instanceID = target.object->GetInstanceID();
    return true;
}

bool ReadNameOrIDSetting(const TextNode::Entry& entry, TextReadTransfer& reader, ContentObject& object,
                         ContentBuildContext& context, const std::string& sourceName)
{
    if (entry.key == "name")
    {
        std::string name;
        reader.TransferSTLStyleArray(name);
        object.name = name;
        return true;
    }
    if (entry.key != "id")
        return false;
    reader.TransferBasicData(object.explicitID);
    // The range is checked only if the reader has no errors, so an unreadable number isn't also
    // reported as out of range. The reader keeps its own errors; the caller has to collect them.
    if (!reader.HasErrors() && object.explicitID <= 0)
        context.AddErrors({FormatTextError(sourceName, entry.value.line, entry.value.column,
                                           "an id is a whole number from 1 on")});
    // True means the key was recognized, even when its value was bad.
    return true;
}

bool CreateSingleNamedObject(ContentAsset& asset, ContentBuildContext& context)
{
    // Needs at least one listed object, so Describe must have succeeded first.
    ContentObject& entry = asset.objects.front();
    Object* object = context.CreateObject(asset, entry);
    if (object == nullptr)
        return false;
    object->SetName(entry.name.c_str());
    return true;
}

bool ParseMappingSource(const ContentAsset& asset, ContentBuildContext& context, TextNode& root,
                        const std::string& what)
{
    std::string error;
    if (!ParseYamlText(asset.bytes, asset.sourceName, root, error))
    {
        context.AddErrors({error});
        return false;
    }
    if (!root.IsMapping())
    {
        context.Error(asset, &root, what);
        return false;
    }
    return true;
}

// Components are written as they are read, so after a failure out may already hold some of the new
// values. {r: 0.5, a: 1} sets out[0] and out[3] and leaves the other two.
bool ReadSourceColour(const ContentAsset& asset, ContentBuildContext& context, const TextNode& node, float out[4])
{
    static const char* const kComponents[] = {"r", "g", "b", "a"};
    if (!node.IsMapping())
    {
        context.Error(asset, &node, "a colour is a mapping of r, g, b and a");
        return false;
    }
    for (const TextNode::Entry& entry : node.entries)
    {
        int component = -1;
        for (int i = 0; i < 4; ++i)
            if (entry.key == kComponents[i])
                component = i;
        float value = 0;
        TextReadTransfer reader(entry.value, asset.sourceName, nullptr);
        reader.TransferBasicData(value);
        context.AddErrors(reader.GetErrors());
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well.
        if (component < 0 || reader.HasErrors() || !(value >= 0 && value <= 1))
        {
            context.Error(asset, entry.line, entry.column, "a colour's components are r, g, b and a, from 0 to 1");
            return false;
        }
        out[component] = value;
    }
    return true;
}
