#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ConvertedProgramCache.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"

struct ContentAsset;
struct ContentObject;
class DataFileSet;
class Image;
class Object;

// What importers see of a build: errors with their source positions, object making, and field reading with
// references resolved to any object the build has made.
class ContentBuildContext : public TextReferenceResolver
{
public:
    explicit ContentBuildContext(DataFileSet& build) : m_Build(build) {}

    void Error(const ContentAsset& asset, const TextNode* at, const std::string& message);
    void Error(const ContentAsset& asset, int32_t line, int32_t column, const std::string& message);
    void AddErrors(const std::vector<std::string>& errors);
    const std::vector<std::string>& GetErrors() const { return m_Errors; }
    // A fault the build survives (the data lacks something), reported beside the errors.
    void Warning(const ContentAsset& asset, const std::string& message);
    const std::vector<std::string>& GetWarnings() const { return m_Warnings; }
    bool HasErrors() const { return !m_Errors.empty(); }

    // A new object of the class for the asset's object, owned by the build and named for references; Reset has
    // given it its defaults. Null (with an error) for a class that cannot be made.
    Object* CreateObject(ContentAsset& asset, ContentObject& object);
    // Records an object made otherwise (a game object made with its components).
    void Adopt(ContentAsset& asset, ContentObject& entry, Object& object);
    // Reads the object's fields from its text through the class's own transfer; fields the transfer never
    // asks for are errors. flags are transfer flags (kCloneTransfer leaves the hierarchy links alone).
    bool ReadFields(ContentAsset& asset, ContentObject& object, uint32_t flags);
    // Reads only these of the object's fields, ahead of the full read, which reports what is wrong with them.
    void ReadFieldsAhead(ContentAsset& asset, ContentObject& object, const TextNode& fields, uint32_t flags);

    // The assets of the build by path; null for an unknown path.
    void SetAssetLookup(const ContentAsset* (*lookup)(void* data, const std::string& path), void* data);
    const ContentAsset* FindAsset(const std::string& path) const;

    bool ResolveReference(const std::string& reference, int expectedClassID, int& instanceID,
                          std::string& error) override;

    DataFileSet& GetBuild() { return m_Build; }

    // Shader sources with their Metal programs, kept between builds where the build names a cache folder.
    void SetConvertedPrograms(ConvertedProgramCache cache) { m_ConvertedPrograms = std::move(cache); }
    const ConvertedProgramCache& GetConvertedPrograms() const { return m_ConvertedPrograms; }

private:
    DataFileSet& m_Build;
    ConvertedProgramCache m_ConvertedPrograms;
    std::vector<std::string> m_Errors;
    std::vector<std::string> m_Warnings;
    const ContentAsset* m_CurrentAsset = nullptr;
    const ContentAsset* (*m_Lookup)(void*, const std::string&) = nullptr;
    void* m_LookupData = nullptr;
};

// Turns the sources of one asset type into objects, in three steps over every asset of the build: Describe
// (all assets), then Create, then Fill (the assets the build needs), so that references between any two
// assets resolve however the assets refer to each other.
class ContentImporter
{
public:
    virtual ~ContentImporter() {}
    // Reads the source (the asset's bytes and import settings) and lists the objects it makes and the
    // references it holds; false (with errors) for a source that cannot be read.
    virtual bool Describe(ContentAsset& asset, ContentBuildContext& context) const = 0;
    // Makes every listed object; no reference is resolved yet.
    virtual bool Create(ContentAsset& asset, ContentBuildContext& context) const = 0;
    // Gives the asset's behaviours their scripts, before any asset is filled: a script field holds a behaviour
    // through its script instance, so a reference from an asset filled earlier would otherwise be left empty.
    virtual void ReadScripts(ContentAsset&, ContentBuildContext&) const {}
    // Sets the objects' fields.
    virtual bool Fill(ContentAsset& asset, ContentBuildContext& context) const = 0;
    // Objects that refer to this asset's objects read its content while they are built (a script's class
    // decides its behaviours' fields), so their files depend on its source, not only on its place.
    virtual bool ReferrersReadContent() const { return false; }
};

// An importer whose source becomes an object document it writes and one RGBA texture it draws, the object
// "Texture" that the document names '#Texture' (shape atlases, bitmap fonts).
class DrawnTextureImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const final;
    bool Create(ContentAsset& asset, ContentBuildContext& context) const final;
    void ReadScripts(ContentAsset& asset, ContentBuildContext& context) const final;
    bool Fill(ContentAsset& asset, ContentBuildContext& context) const final;

    // The document's start: the material over the texture, named "Material", and the game object named after
    // the asset with its behaviour's script, whose fields follow, indented by ten spaces.
    static std::string DocumentHead(const ContentAsset& asset, const std::string& shader, const std::string& script);

protected:
    // The document's text; false after reporting what is wrong with the source.
    virtual bool WriteDocument(ContentAsset& asset, ContentBuildContext& context, std::string& text) const = 0;
    // The texture's picture (RGBA32); false after reporting.
    virtual bool Draw(ContentAsset& asset, ContentBuildContext& context, Image& picture) const = 0;
};

// The importer of an asset type (an extension without its dot, lower case); later registrations replace
// earlier ones. The built-in types are "asset", "prefab", "scene", "script" (object sources), "txt" and
// "bytes" (text assets), "png", "falloff", "swatch" and "skycube" (textures), "obj", "primitive" and "bodymesh" (meshes), "ttf", "otf" and "ttc" (fonts), "wav",
// "ogg" and "tone" (audio clips), "trackpiece" (track pieces), "clipset" (legacy clips of a rig), "navmesh" (navigation meshes), "uiatlas" (shape
// atlases), "uifont" (bitmap fonts), "terrain" (terrain assets), "thumbnail" (pictures drawn of models) and "prockit" (procedural
// packages with their materials).
void RegisterContentImporter(const std::string& assetType, const ContentImporter* importer);
const ContentImporter* FindContentImporter(const std::string& assetType);

// The importers of object sources and of text assets.
const ContentImporter& GetObjectSourceImporter();
// Lists the objects and references of an object source whose document is already parsed; importers that make
// an object source of their own (track pieces) describe it through this and build it with the object source
// importer's Create and Fill.
void DescribeObjectDocument(ContentAsset& asset, ContentBuildContext& context);
const ContentImporter& GetScriptSourceImporter();
const ContentImporter& GetTextAssetImporter();
// The import-setting keys every single-object asset takes: "name" and "id" (a whole number from 1 on). False
// for another key; errors go to the context.
bool ReadNameOrIDSetting(const TextNode::Entry& entry, TextReadTransfer& reader, ContentObject& object,
                         ContentBuildContext& context, const std::string& sourceName);

// Parses a generated source's text into root; false, with errors, unless it is a mapping (what says what the
// mapping holds, for the message).
bool ParseMappingSource(const ContentAsset& asset, ContentBuildContext& context, TextNode& root,
                        const std::string& what);
// A colour of the sources, a mapping of r, g, b and a from 0 to 1 (those left out keep their value in out).
bool ReadSourceColour(const ContentAsset& asset, ContentBuildContext& context, const TextNode& node, float out[4]);

// The Create step of an asset of one object: makes it and gives it its name.
bool CreateSingleNamedObject(ContentAsset& asset, ContentBuildContext& context);

// Meshes from OBJ sources, and the built-in primitive shapes.
const ContentImporter& GetMeshImporter();
const ContentImporter& GetPrimitiveMeshImporter();
// Characters' bodies and clothing built around a rig's bones, skinned to them or rigid on one.
const ContentImporter& GetBodyMeshImporter();
const ContentImporter& GetTextureImporter();
const ContentImporter& GetShaderImporter();
// Font files into dynamic fonts with their texture and material.
const ContentImporter& GetFontImporter();
// WAV and Ogg Vorbis files, and generated tones, into audio clips.
const ContentImporter& GetAudioClipImporter();
// Track-piece sources into piece prefabs with their reference, splines and board mesh.
const ContentImporter& GetTrackPieceImporter();
// Poses of a rig's bones keyed by move into one legacy clip per set and move.
const ContentImporter& GetClipSetImporter();
// Walkable-cell grids into navigation mesh assets.
const ContentImporter& GetNavMeshImporter();
// Shape atlas sources into an atlas texture, its material and the atlas behaviour that lists the sprites.
const ContentImporter& GetUiAtlasImporter();
const ContentImporter& GetUiFontImporter();
// Terrain sources into terrain assets, their heights from a 16-bit grey picture beside them.
const ContentImporter& GetTerrainDataImporter();
const ContentImporter& GetProcKitPackageImporter();
