#include "Tools/DataBuilder/Content/TrackLayerTestBuild.h"

#include "Game/Shared/DebugUtilities.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Pools/ThemeData.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/TextAsset.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tools/DataBuilder/BuildErrorLog.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/TrackLayerBends.h"
#include "Tools/DataBuilder/Content/TrackPieceJoins.h"
#include "Tools/DataBuilder/Content/TrackResourceValidation.h"

namespace
{
using ScriptRuntime::Ref;

struct TrackLayerTestBuildSource
{
    ContentAsset* asset = nullptr;
    const ContentObject* entry = nullptr;
    Game::TrackLayer* layer = nullptr;
};

template <class T>
T* TrackLayerTestBuildInstance(const ContentObject& entry)
{
    auto* behaviour = dynamic_cast<ScriptBehaviour*>(entry.object);
    return behaviour != nullptr ? ScriptRuntime::As<T>(reinterpret_cast<System::Object*>(behaviour->GetInstance()))
                                : nullptr;
}

// The kind of a layer is the folder the track's layer matrices keep it in.
enum class TrackLayerTestBuildKind
{
    BaseMesh,
    Decoration,
    LaneItems,
};

TrackLayerTestBuildKind TrackLayerTestBuildKindOf(const std::string& path)
{
    if (path.find("/Layers/BaseMesh/") != std::string::npos)
        return TrackLayerTestBuildKind::BaseMesh;
    if (path.find("/Layers/Decoration/") != std::string::npos)
        return TrackLayerTestBuildKind::Decoration;
    return TrackLayerTestBuildKind::LaneItems;
}

OrrinEngine::GameObject* TrackLayerTestBuildCopy(OrrinEngine::GameObject* prefab)
{
    return reinterpret_cast<OrrinEngine::GameObject*>(
        OrrinEngine::Object::Instantiate(reinterpret_cast<OrrinEngine::Object*>(prefab)));
}

std::string TrackLayerTestBuildName(OrrinEngine::Component* component)
{
    return ScriptRuntime::ToUtf8(component->get_gameObject()->get_name());
}

// Every check below the object, each failure with the object that refused.
void TrackLayerTestBuildValidate(OrrinEngine::GameObject* root, bool skipLayer, std::vector<std::string>& refusals)
{
    auto* found = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(
        root->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<Game::IValidatable>(), true));
    for (OrrinEngine::Component* component : *found)
    {
        // The layer's own check has already run on its source.
        if (skipLayer && ScriptRuntime::As<Game::TrackLayer>(reinterpret_cast<System::Object*>(component)) != nullptr)
            continue;
        try
        {
            reinterpret_cast<Game::IValidatable*>(component)->RunValidation();
        }
        catch (const ScriptRuntime::ScriptException& failure)
        {
            refusals.push_back("'" + TrackLayerTestBuildName(component) + "' refused its check: " + failure.what());
        }
    }
}

// The layer built on a copy of its piece; what went wrong, or nothing.
std::vector<std::string> TrackLayerTestBuildOne(const TrackLayerTestBuildSource& source, Game::TrackBase* pieceSource)
{
    std::vector<std::string> refusals;
    BuildErrorLog log(true);
    Ref<OrrinEngine::GameObject> pieceCopy;
    Ref<OrrinEngine::GameObject> layerCopy;
    try
    {
        pieceCopy = TrackLayerTestBuildCopy(pieceSource->get_gameObject().Get());
        layerCopy = TrackLayerTestBuildCopy(source.layer->get_gameObject().Get());
        Ref<Game::TrackBase> piece(pieceCopy->GetComponent<Game::TrackBase>());
        Ref<Game::TrackLayer> layer(layerCopy->GetComponent<Game::TrackLayer>());
        // A copy of a piece builds its instance before its layers, as a track node does.
        piece->BuildInstance();
        auto* desc = ScriptRuntime::New<Game::LayerDesc>();
        desc->layer = layer.Get();
        auto* list = ScriptRuntime::New<Game::TrackBase::LayerList>();
        list->Add(desc);
        Game::Context* themes = layer->visualisationThemeContext;
        OrrinEngine::Transform* group = nullptr;
        switch (TrackLayerTestBuildKindOf(source.asset->path))
        {
        case TrackLayerTestBuildKind::BaseMesh:
            piece->baseMeshLayers = list;
            piece->BuildBaseMeshLayers(themes);
            group = piece->get_baseMeshLayersGroup();
            break;
        case TrackLayerTestBuildKind::Decoration:
            piece->decorationLayers = list;
            piece->BuildDecorationLayers(themes);
            group = piece->get_decorationLayersGroup();
            break;
        case TrackLayerTestBuildKind::LaneItems:
            piece->laneItemLayers = list;
            piece->BuildLaneItemLayers(themes);
            group = piece->get_laneItemLayersGroup();
            break;
        }
        for (const std::string& refusal : CheckDeformablesBentOntoPiece(piece.Get(), layer.Get(), group))
            refusals.push_back(refusal);
        TrackLayerTestBuildValidate(layerCopy.Get(), true, refusals);
        TrackLayerTestBuildValidate(Ref<OrrinEngine::Transform>(group)->get_gameObject().Get(), false, refusals);
    }
    catch (const ScriptRuntime::ScriptException& failure)
    {
        refusals.push_back(std::string("the layer could not be built on its piece: ") + failure.what());
    }
    for (OrrinEngine::GameObject* copy : {pieceCopy.Get(), layerCopy.Get()})
        if (copy != nullptr)
            OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(copy));
    for (const std::string& error : log.GetErrors())
        refusals.push_back("building the layer on its piece logged: " + error);
    return refusals;
}

struct TrackLayerTestBuildBend
{
    ContentAsset* asset = nullptr;
    const ContentObject* entry = nullptr;
};

// Each dynamic piece joined between copies of a fixed piece of the build, the first one it holds.
void TrackLayerTestBuildJoinBends(const std::vector<TrackLayerTestBuildBend>& bends,
                                  Game::TrackBase::TrackList* pieces, ContentBuildContext& context)
{
    Game::StaticTrack* neighbour = nullptr;
    for (Game::TrackBase* candidate : *pieces)
        if (neighbour == nullptr)
            neighbour = ScriptRuntime::As<Game::StaticTrack>(reinterpret_cast<System::Object*>(candidate));
    if (neighbour == nullptr)
        return;
    for (const TrackLayerTestBuildBend& bend : bends)
    {
        auto* piece = TrackLayerTestBuildInstance<Game::DynamicTrack>(*bend.entry);
        for (const std::string& refusal : CheckDynamicTrackJoins(piece, neighbour))
            context.Error(*bend.asset, bend.entry->line, bend.entry->column, refusal);
    }
}

bool TrackLayerTestBuildRefused(const ContentBuildContext& context, const ContentAsset& asset)
{
    const std::string place = asset.sourceName + ":";
    for (const std::string& error : context.GetErrors())
        if (error.rfind(place, 0) == 0)
            return true;
    return false;
}

// The text of a theme's index as the resource table holds it, empty when it holds none.
std::string TrackLayerTestBuildIndex(const ResourceManager& table, const std::string& theme)
{
    const ResourceManager::Range range =
        table.FindPathRange(theme == "Core" ? std::string("Core/index") : "Themes/" + theme + "/index");
    for (auto entry = range.first; entry != range.second; ++entry)
        if (auto* index = dynamic_cast<TextAsset*>(ResolveObjectPPtr(entry->second.GetInstanceID())))
            return index->GetScriptText();
    return std::string();
}

template <class Manager>
Manager* TrackLayerTestBuildManager(const std::vector<ContentAsset*>& assets)
{
    for (ContentAsset* asset : assets)
        for (ContentObject& entry : asset->objects)
            if (auto* manager = dynamic_cast<Manager*>(entry.object))
                return manager;
    return nullptr;
}

// The engine's managers of this build stand in their slots while the layers are built, as the player's do, and
// whatever stood there comes back after.
class TrackLayerTestBuildSlot
{
public:
    TrackLayerTestBuildSlot(int slot, Object* manager) : m_Slot(slot), m_Previous(GetManagerFromSlot(slot))
    {
        SetManagerInSlot(slot, manager);
    }
    ~TrackLayerTestBuildSlot() { SetManagerInSlot(m_Slot, m_Previous); }
    TrackLayerTestBuildSlot(const TrackLayerTestBuildSlot&) = delete;
    TrackLayerTestBuildSlot& operator=(const TrackLayerTestBuildSlot&) = delete;

private:
    int m_Slot;
    Object* m_Previous;
};
} // namespace

void TestBuildTrackLayers(const std::vector<ContentAsset*>& assets, ContentBuildContext& context,
                          const std::vector<std::string>& themes)
{
    ResourceManager* table = TrackLayerTestBuildManager<ResourceManager>(assets);
    ScriptingManager* scripting = TrackLayerTestBuildManager<ScriptingManager>(assets);
    if (table == nullptr || scripting == nullptr)
        return;
    std::vector<TrackLayerTestBuildSource> layers;
    std::vector<TrackLayerTestBuildBend> bends;
    auto* pieces = ScriptRuntime::New<Game::TrackBase::TrackList>();
    for (ContentAsset* asset : assets)
        for (const ContentObject& entry : asset->objects)
        {
            if (auto* piece = TrackLayerTestBuildInstance<Game::TrackBase>(entry))
            {
                pieces->Add(piece);
                if (ScriptRuntime::As<Game::DynamicTrack>(reinterpret_cast<System::Object*>(piece)) != nullptr)
                    bends.push_back({asset, &entry});
            }
            Game::TrackLayer* layer = TrackLayerTestBuildInstance<Game::TrackLayer>(entry);
            // A layer without a reference piece or preview themes has been refused or has nothing to build on.
            if (layer != nullptr && OrrinEngine::Object::op_Implicit(layer->get_refTrack()) &&
                layer->visualisationThemeContext != nullptr && layer->visualisationThemeContext->get_count() > 0)
                layers.push_back({asset, &entry, layer});
        }
    if (layers.empty())
        return;

    // The game's resource lookups answer from this build's table, and the scripts' faces of engine objects come
    // from this build's scripting manager.
    TrackLayerTestBuildSlot resourceSlot(kResourceManagerSlot, table);
    TrackLayerTestBuildSlot scriptingSlot(kScriptingManagerSlot, scripting);
    // The views the layers add register scripts of their own, which no file of the build holds.
    const ScriptingManager::ScriptSet builtScripts = scripting->GetScriptSet();
    Ref<Game::ResMan> previous(Game::ResMan::get_Instance());
    Ref<Game::ResMan> resources(ScriptRuntime::New<Game::ResMan>());
    Game::ResMan::set_Instance(resources.Get());
    try
    {
        for (const std::string& theme : themes)
        {
            // The index is read from the table itself: the builder makes no script face for text assets.
            auto* data = ScriptRuntime::New<Game::ThemeData>();
            data->LoadFromString(System::String::New(TrackLayerTestBuildIndex(*table, theme)));
            resources->LoadThemeFromData(System::String::New(theme), data, nullptr);
        }
    }
    catch (const ScriptRuntime::ScriptException& failure)
    {
        context.AddErrors({std::string("the themes could not be loaded for the layers' test builds: ") + failure.what()});
        layers.clear();
    }
    for (const TrackLayerTestBuildSource& source : layers)
    {
        Game::TrackBase* pieceSource = nullptr;
        for (Game::TrackBase* candidate : *pieces)
            if (source.layer->IsTrackCompatible(candidate))
                pieceSource = candidate;
        // Layers on a piece this build does not make are checked where that piece is built; a layer already
        // refused would only be refused again.
        if (pieceSource == nullptr || TrackLayerTestBuildRefused(context, *source.asset))
            continue;
        for (const std::string& refusal : TrackLayerTestBuildOne(source, pieceSource))
            context.Error(*source.asset, source.entry->line, source.entry->column, refusal);
    }
    TrackLayerTestBuildJoinBends(bends, pieces, context);
    ValidateTrackResources(context);
    Game::ResMan::set_Instance(previous.Get());
    scripting->GetScriptSet() = builtScripts;
}
