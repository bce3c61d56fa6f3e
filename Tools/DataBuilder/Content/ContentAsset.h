#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Serialize/TextNode.h"

class ContentImporter;
class Object;

enum class ContentObjectKind : uint8_t
{
    kObject,
    kGameObject,
    kComponent,
};

// One object an asset makes: its path inside the asset ("" for a lone object, "World/Track" for a game object,
// "World/Track:Transform" for a component, "Hero:ScriptBehaviour[1]" for the second of a class), its class and
// the text of its fields.
struct ContentObject
{
    std::string path;
    std::string name;
    int classID = -1;
    ContentObjectKind kind = ContentObjectKind::kObject;
    // A component's game object, a game object's parent game object: an index into the asset's objects, or -1.
    int owner = -1;
    int32_t explicitID = 0;
    // Into the asset's document; null when the source gives no fields.
    const TextNode* fields = nullptr;
    // Where the object is written in the source, for messages; a source of its own (one a scene's source
    // expands) when its name is given.
    int32_t line = 0;
    int32_t column = 0;
    std::string sourceName;
    // A game object marked static in the source (so are the game objects under it): it never moves.
    bool isStatic = false;
    // A combined mesh of a static hierarchy: its top game object (an index into the asset's objects) and the
    // materials of the renderers it combines, as their sources give them.
    int staticRoot = -1;
    std::string staticMaterials;

    // Filled while building.
    int32_t localID = 0;
    Object* object = nullptr;
};

// A reference written in an asset's source, "asset#object": the asset path ("" for the asset itself) and the
// object path ("" for the referenced asset's main object).
struct ContentReference
{
    std::string asset;
    std::string object;
    const TextNode* at = nullptr;
};

// One source of the content folder, its path (relative to the folder, '/'-separated, with its extension) its
// identity. Its type is its extension; an importer of that type makes its objects. Assets never move once
// listed, so pointers into them stay valid for the whole build.
struct ContentAsset
{
    std::string path;
    std::string type;
    // The path as messages name it.
    std::string sourceName;
    std::string bytes;
    // The parsed text of an object source; the import settings (the "<path>.import" file) when there are any.
    TextNode document;
    TextNode importSettings;
    std::string importSettingsBytes;
    // Over the source and its import settings.
    std::string contentHash;
    const ContentImporter* importer = nullptr;
    std::vector<ContentObject> objects;
    std::vector<ContentReference> references;
    // Asset paths this one refers to, sorted, once each (itself left out).
    std::vector<std::string> referencedAssets;
    // Assets its importer reads while building it that the player never loads with it (the models a thumbnail
    // is drawn from): made with it, but neither placed by it nor listed among what it needs at run time.
    std::vector<std::string> drawnFrom;
    // The data file that holds it.
    std::string file;
    bool needed = false;
    bool created = false;

    // The object "" names: the object of path "", else the first object.
    int MainObjectIndex() const;
    // -1 when the asset has no object of that path.
    int FindObject(const std::string& objectPath) const;
    // The file name without folders and extension.
    std::string Stem() const;
};

// The MD5 of the text in hexadecimal: the content hashes and file keys of a build.
std::string ContentDigest(const std::string& text);
