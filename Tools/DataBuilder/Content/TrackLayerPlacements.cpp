#include "Tools/DataBuilder/Content/TrackLayerPlacements.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/SourceReads.h"
#include "Tools/DataBuilder/Text/YamlText.h"

namespace
{
const char* const kTrackLayerScript = "Scripts/TrackObjects/TrackLayer.script";
const char* const kRecordScriptFolder = "Scripts/TrackObjects/";
// Kinds whose pooling range is worked out from their own fields at run time; their setters keep nothing.
const char* const kOwnRangeKinds[] = {"JumpPathData", "PickupPathData", "LaneWalkerDataV2", "TrainDataV2"};

struct LayerVector
{
    double x = 0, y = 0, z = 0;
};

// Rotation and scale in the 3x3 part, translation in t.
struct LayerAffine
{
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    LayerVector t;

    LayerVector Apply(const LayerVector& p) const
    {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    LayerAffine Then(const LayerAffine& local) const
    {
        LayerAffine out;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out.m[r][c] = m[r][0] * local.m[0][c] + m[r][1] * local.m[1][c] + m[r][2] * local.m[2][c];
        out.t = Apply(local.t);
        return out;
    }
};

double LayerNumber(const TextNode* node, double fallback)
{
    if (node == nullptr || !node->IsScalar())
        return fallback;
    char* end = nullptr;
    const double value = std::strtod(node->value.c_str(), &end);
    return end != node->value.c_str() && *end == '\0' ? value : fallback;
}

LayerVector LayerVectorOf(const TextNode* node, double fallback)
{
    if (node == nullptr || !node->IsMapping())
        return {fallback, fallback, fallback};
    return {LayerNumber(node->Find("x"), fallback), LayerNumber(node->Find("y"), fallback),
            LayerNumber(node->Find("z"), fallback)};
}

// Translation, rotation (a quaternion) and scale, applied scale first.
LayerAffine LayerTRS(const LayerVector& t, double qx, double qy, double qz, double qw, const LayerVector& s)
{
    LayerAffine out;
    const double r[3][3] = {{1 - 2 * (qy * qy + qz * qz), 2 * (qx * qy - qz * qw), 2 * (qx * qz + qy * qw)},
                            {2 * (qx * qy + qz * qw), 1 - 2 * (qx * qx + qz * qz), 2 * (qy * qz - qx * qw)},
                            {2 * (qx * qz - qy * qw), 2 * (qy * qz + qx * qw), 1 - 2 * (qx * qx + qy * qy)}};
    const double scale[3] = {s.x, s.y, s.z};
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            out.m[row][c] = r[row][c] * scale[c];
    out.t = t;
    return out;
}

LayerAffine LayerTransformOf(const TextNode* fields)
{
    if (fields == nullptr || !fields->IsMapping())
        return {};
    const LayerVector t = LayerVectorOf(fields->Find("m_LocalPosition"), 0);
    const TextNode* q = fields->Find("m_LocalRotation");
    const double qx = q ? LayerNumber(q->Find("x"), 0) : 0, qy = q ? LayerNumber(q->Find("y"), 0) : 0;
    const double qz = q ? LayerNumber(q->Find("z"), 0) : 0, qw = q ? LayerNumber(q->Find("w"), 1) : 1;
    return LayerTRS(t, qx, qy, qz, qw, LayerVectorOf(fields->Find("m_LocalScale"), 1));
}

const TextNode* LayerComponentFields(const TextNode& gameObject, const char* className)
{
    const TextNode* components = gameObject.Find("components");
    if (components == nullptr || !components->IsSequence())
        return nullptr;
    for (const TextNode& component : components->items)
    {
        const TextNode* name = component.Find("class");
        if (name != nullptr && name->value == className)
        {
            const TextNode* fields = component.Find("fields");
            return fields != nullptr ? fields : &component;
        }
    }
    return nullptr;
}

// The script a behaviour's fields refer to ("Scripts/TrackObjects/TrackLayer.script"), empty for none.
std::string LayerScriptOf(const TextNode& fields)
{
    const TextNode* script = fields.IsMapping() ? fields.Find("m_Script") : nullptr;
    return script != nullptr && script->tag == "ref" ? script->value : std::string();
}

class LayerPlacer
{
public:
    LayerPlacer(ContentAsset& asset, ContentBuildContext& context)
        : m_Asset(asset), m_Context(context), m_Reads(asset), m_ContentRoot(m_Reads.ContentRoot())
    {
    }

    void Run()
    {
        const TextNode* gameObjects = m_Asset.document.Find("gameObjects");
        if (gameObjects == nullptr || !gameObjects->IsSequence())
            return;
        for (const TextNode& root : gameObjects->items)
        {
            TextNode* layer = LayerBehaviour(const_cast<TextNode&>(root));
            if (layer == nullptr)
                continue;
            m_Reads.Clear();
            double length = 0;
            if (!ReferenceLength(*layer, length))
                continue;
            if (const TextNode* children = root.Find("children"); children != nullptr && children->IsSequence())
                for (const TextNode& child : children->items)
                    PlaceUnder(const_cast<TextNode&>(child), LayerAffine(), length);
            FoldReadsIntoHash();
        }
    }

private:
    TextNode* LayerBehaviour(TextNode& gameObject)
    {
        TextNode* components = const_cast<TextNode*>(gameObject.Find("components"));
        if (components == nullptr || !components->IsSequence())
            return nullptr;
        for (TextNode& component : components->items)
        {
            TextNode* fields = const_cast<TextNode*>(component.Find("fields"));
            if (fields != nullptr && LayerScriptOf(*fields) == kTrackLayerScript)
                return fields;
        }
        return nullptr;
    }

    // The length of the layer's reference piece, which must run straight and level.
    bool ReferenceLength(const TextNode& layer, double& length)
    {
        const TextNode* ref = layer.Find("_refTrack");
        if (ref == nullptr || ref->tag != "ref")
        {
            m_Context.Error(m_Asset, &layer, "a track layer needs its '_refTrack' to place its records");
            return false;
        }
        const std::string piecePath = ref->value.substr(0, ref->value.find('#'));
        TextNode piece;
        if (!ReadSource(piecePath, piece, ref))
            return false;
        length = LayerNumber(piece.Find("length"), 0);
        if (LayerNumber(piece.Find("heading"), 0) != 0 || LayerNumber(piece.Find("slope"), 0) != 0 || length <= 0)
        {
            m_Context.Error(m_Asset, ref,
                            "records are placed along a straight, level reference piece; '" + piecePath +
                                "' is not one");
            return false;
        }
        return true;
    }

    void PlaceUnder(TextNode& gameObject, const LayerAffine& parent, double length)
    {
        const LayerAffine local = LayerTransformOf(LayerComponentFields(gameObject, "Transform"));
        const LayerAffine here = parent.Then(local);
        if (const TextNode* components = gameObject.Find("components");
            components != nullptr && components->IsSequence())
            for (const TextNode& component : components->items)
            {
                auto* fields = const_cast<TextNode*>(component.Find("fields"));
                const std::string script = fields != nullptr ? LayerScriptOf(*fields) : std::string();
                if (script.rfind(kRecordScriptFolder, 0) == 0 && script != kTrackLayerScript)
                    PlaceRecord(*fields, script, here, length);
            }
        const TextNode* children = gameObject.Find("children");
        if (children == nullptr || !children->IsSequence() || children->items.empty())
            return;
        if (!IsPlainPlacement(local))
            m_Context.Error(m_Asset, &gameObject,
                            "a group of track objects may move them but neither turn nor scale them");
        for (const TextNode& child : children->items)
            PlaceUnder(const_cast<TextNode&>(child), here, length);
    }

    static bool IsPlainPlacement(const LayerAffine& a)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (std::fabs(a.m[r][c] - (r == c ? 1.0 : 0.0)) > 1e-9)
                    return false;
        return true;
    }

    void PlaceRecord(TextNode& fields, const std::string& script, const LayerAffine& here, double length)
    {
        const std::string kind =
            script.substr(std::string(kRecordScriptFolder).size(),
                          script.size() - std::string(kRecordScriptFolder).size() - std::string(".script").size());
        const bool ownRange =
            std::find(std::begin(kOwnRangeKinds), std::end(kOwnRangeKinds), kind) != std::end(kOwnRangeKinds);
        std::vector<const char*> derived = {"_layerSplineDist", "_splineOffsetPos"};
        if (!ownRange)
            derived.insert(derived.end(), {"_poolingRangeMin", "_poolingRangeMax"});
        bool written = false;
        for (const char* key : derived)
            if (const TextNode::Entry* entry = fields.FindEntry(key))
            {
                m_Context.Error(m_Asset, entry->line, entry->column,
                                std::string("'") + key + "' follows from where the record is placed: leave it out");
                written = true;
            }
        if (written)
            return;
        // The layer's views write the distance, offset and range once the objects are built; here the records
        // the game could not place are refused, and the models they measure join the layer's hash.
        const LayerVector at = here.t;
        if (at.z < 0 || at.z > length)
        {
            m_Context.Error(m_Asset, &fields,
                            "the record lies off its reference piece (at " + Number(at.z) + " m along a piece of " +
                                Number(length) + " m)");
            return;
        }
        if (ownRange)
            return;
        for (const char* key : {"_modelPrefabPath", "_collisionPrefabPath"})
        {
            const TextNode* path = fields.Find(key);
            if (path != nullptr && path->IsScalar() && !path->value.empty())
                ReadModel(path->value, path);
        }
    }

    // Every theme folder's copy of the model; one is needed.
    void ReadModel(const std::string& themePath, const TextNode* at)
    {
        bool found = false;
        for (const std::string& theme : ThemeRoots())
        {
            const std::string path = theme + themePath;
            TextNode model;
            if (FileExists(m_ContentRoot + path) && ReadSource(path, model, at))
                found = true;
        }
        if (!found)
            m_Context.Error(m_Asset, at, "no theme holds '" + themePath + "'");
    }

    // "Resources/Core/" first, then each theme folder under "Resources/Themes".
    std::vector<std::string> ThemeRoots()
    {
        if (m_ThemeRoots.empty())
        {
            m_ThemeRoots.push_back("Resources/Core/");
            std::set<std::string> folders;
            const std::string themes = m_ContentRoot + "Resources/Themes";
            if (DirectoryExists(themes))
                ListDirectory(themes, folders);
            for (const std::string& folder : folders)
                if (DirectoryExists(folder))
                    m_ThemeRoots.push_back("Resources/Themes/" + folder.substr(themes.size() + 1) + "/");
        }
        return m_ThemeRoots;
    }

    bool ReadSource(const std::string& path, TextNode& root, const TextNode* at)
    {
        std::string error;
        const ContentSourceReads::Outcome outcome = m_Reads.Read(path, root, error);
        if (outcome == ContentSourceReads::kUnreadable)
            m_Context.Error(m_Asset, at, error);
        else if (outcome == ContentSourceReads::kMalformed)
            m_Context.AddErrors({error});
        return outcome == ContentSourceReads::kRead;
    }

    void FoldReadsIntoHash() { m_Reads.FoldInto(m_Asset); }

    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.7g", std::fabs(value) < 5e-8 ? 0.0 : value);
        return text;
    }

    ContentAsset& m_Asset;
    ContentBuildContext& m_Context;
    ContentSourceReads m_Reads;
    std::string m_ContentRoot;
    std::vector<std::string> m_ThemeRoots;
};
} // namespace

void PlaceTrackLayerRecords(ContentAsset& asset, ContentBuildContext& context)
{
    LayerPlacer(asset, context).Run();
}
