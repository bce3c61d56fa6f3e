#include "Tools/DataBuilder/Content/TrackLayerViews.h"

#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Objects/ITrackObjectLayerView.h"
#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/ScatterSplineLayerView.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectLayerView.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/ThemeFolders.h"

namespace
{
// The build's lookups while the views run; the views ask through plain function pointers.
const std::function<Object*(const std::string&)>* g_TrackLayerViewsFind = nullptr;
const std::vector<std::string>* g_TrackLayerViewsThemes = nullptr;

OrrinEngine::GameObject* TrackLayerViewsModel(System::String* theme, System::String* path)
{
    Object* found = (*g_TrackLayerViewsFind)(ThemeContentFolder(ScriptRuntime::ToUtf8(theme)) + "/" +
                                             ScriptRuntime::ToUtf8(path));
    return found != nullptr ? reinterpret_cast<OrrinEngine::GameObject*>(GetOrCreateScriptingWrapper(found)) : nullptr;
}

Game::TrackObjectLayerView::StringArray* TrackLayerViewsThemes()
{
    auto* themes = Game::TrackObjectLayerView::StringArray::New(int32_t(g_TrackLayerViewsThemes->size()));
    for (size_t i = 0; i < g_TrackLayerViewsThemes->size(); ++i)
        themes->Data()[i] = System::String::New((*g_TrackLayerViewsThemes)[i]);
    return themes;
}

// What a record's view refreshes, with the record's authored place kept. The view is not added to the record's
// object: a component made here would join the data, and its script with it.
// Why the record cannot be placed (no spline of its name, a place past the spline's ends, a scatter row whose
// model has no volume in any theme), or empty when it can.
std::string TrackLayerViewsRefresh(Game::TrackLayer* layer, Game::ITrackObjectData* record)
{
    System::Type* type = Game::TrackObjectLayerViewFactory::get_Instance()->ViewTypeForData(record);
    if (type == nullptr)
        return std::string();
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(record->get_transform());
    OrrinEngine::Vector3 unusedPosition;
    OrrinEngine::Quaternion unusedRotation;
    OrrinEngine::Vector2 unusedOffset;
    float unusedDistance = 0.0f;
    if (!Game::TrackObjectLayerView::CalcTrackObjectSplineOffset(layer, record->get_splineName(),
                                                                  transform->get_position(), transform->get_rotation(),
                                                                  unusedPosition, unusedRotation, unusedOffset,
                                                                  unusedDistance))
        return "the record '" + ScriptRuntime::ToUtf8(record->get_name()) + "' is not on a spline named '" +
               ScriptRuntime::ToUtf8(record->get_splineName()) +
               "' of the layer's reference piece, or lies past its ends";
    const OrrinEngine::Vector3 position = transform->get_localPosition();
    const OrrinEngine::Quaternion rotation = transform->get_localRotation();
    auto* view = reinterpret_cast<Game::ITrackObjectLayerView*>(System::Activator::CreateInstance(type));
    view->SetData(record);
    // The refresh of the record without the rest of RefreshAll (the object's name and preview stay as authored):
    // each family of view has its own.
    auto* object = reinterpret_cast<System::Object*>(view);
    auto* scatter = ScriptRuntime::As<Game::ScatterSplineLayerView>(object);
    Game::ScatterSplineData* row = scatter != nullptr ? scatter->data : nullptr;
    if (scatter != nullptr)
    {
        scatter->_parent = layer;
        // A row is spaced by its model's bounds, measured in the first theme that holds the model.
        if (row != nullptr && !System::String::IsNullOrEmpty(row->modelPath))
            for (const std::string& theme : *g_TrackLayerViewsThemes)
                if (TrackLayerViewsModel(System::String::New(theme), row->modelPath) != nullptr)
                {
                    scatter->themeForBounds = System::String::New(theme);
                    break;
                }
        scatter->RefreshData();
    }
    else if (auto* common = ScriptRuntime::As<Game::TrackObjectLayerView>(object))
    {
        common->_parent = layer;
        common->RefreshData();
    }
    transform->set_localPosition(position);
    transform->set_localRotation(rotation);
    if (row != nullptr)
    {
        const OrrinEngine::Vector3 size = row->modelBounds.get_size();
        if (size.x == 0.0f || size.y == 0.0f || size.z == 0.0f)
            return "the scatter row '" + ScriptRuntime::ToUtf8(record->get_name()) + "' has no model with a volume: '" +
                   ScriptRuntime::ToUtf8(row->modelPath) + "' is in no theme or has no mesh";
    }
    return std::string();
}
} // namespace

void RefreshTrackLayerRecords(const std::vector<ContentAsset*>& assets, ContentBuildContext& context,
                              const std::function<Object*(const std::string&)>& mainObject,
                              const std::vector<std::string>& themes)
{
    g_TrackLayerViewsFind = &mainObject;
    g_TrackLayerViewsThemes = &themes;
    Game::TrackObjectLayerView::s_ThemedModelLoader = &TrackLayerViewsModel;
    Game::TrackObjectLayerView::s_ThemeLister = &TrackLayerViewsThemes;
    // Authored placements carry their offsets: the views write them.
    const bool locked = Game::TrackObjectLayerView::lockSplineOffsets;
    Game::TrackObjectLayerView::lockSplineOffsets = false;
    for (ContentAsset* asset : assets)
        for (ContentObject& entry : asset->objects)
        {
            auto* behaviour = dynamic_cast<ScriptBehaviour*>(entry.object);
            auto* layer = behaviour != nullptr ? ScriptRuntime::As<Game::TrackLayer>(
                                                     reinterpret_cast<System::Object*>(behaviour->GetInstance()))
                                               : nullptr;
            if (layer == nullptr)
                continue;
            // The layer's own check: a layer that could not show its objects while it is authored is refused.
            try
            {
                layer->RunValidation();
            }
            catch (const ScriptRuntime::ScriptException& failure)
            {
                context.Error(*asset, entry.line, entry.column, failure.what());
            }
            if (!OrrinEngine::Object::op_Implicit(layer->get_refTrack()))
                continue;
            ScriptRuntime::Ref<OrrinEngine::Transform> root(layer->get_transform());
            const int32_t children = root->get_childCount();
            OrrinEngine::Transform* customGroup = layer->_customSplineGroup;
            OrrinEngine::Transform* objectGroup = layer->_trackObjects;
            try
            {
                layer->BuildCachedSplines();
                Game::TrackObjectData::ForEachRecord(layer->get_trackObjects(), [&](Game::ITrackObjectData* record) {
                    const std::string refusal = TrackLayerViewsRefresh(layer, record);
                    if (!refusal.empty())
                        context.Error(*asset, entry.line, entry.column, refusal);
                });
            }
            catch (const std::exception& failure)
            {
                context.Error(*asset, entry.line, entry.column,
                              std::string("the layer's records could not be placed: ") + failure.what());
            }
            // The groups the layer finds or makes on first use are not part of the source: what was made goes.
            layer->cachedLocalSplines = nullptr;
            while (root->get_childCount() > children)
                OrrinEngine::Object::DestroyImmediate(root->GetChild(root->get_childCount() - 1)->get_gameObject().Get());
            layer->_customSplineGroup = customGroup;
            layer->_trackObjects = objectGroup;
        }
    Game::TrackObjectLayerView::lockSplineOffsets = locked;
    Game::TrackObjectLayerView::s_ThemedModelLoader = nullptr;
    Game::TrackObjectLayerView::s_ThemeLister = nullptr;
    g_TrackLayerViewsFind = nullptr;
    g_TrackLayerViewsThemes = nullptr;
}
