#include "Game/Track/Objects/ScatterSplineLayerView.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/HierarchyBounds.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

namespace
{
using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

OrrinEngine::GameObject* ScatterLayerLoad(System::String* theme, System::String* path)
{
    if (TrackObjectLayerView::s_ThemedModelLoader != nullptr)
        return TrackObjectLayerView::s_ThemedModelLoader(theme, path);
    ResMan* resources = ResMan::get_Instance();
    OrrinEngine::GameObject* model = nullptr;
    if (resources == nullptr || !resources->TryLoadObjectWithTheme(theme, path, model))
        return nullptr;
    return model;
}
}

ScatterSplineLayerView::ScatterSplineLayerView()
    : positions(ScriptRuntime::ArrayOf<Vector3>::New(ScatterSplineData::kMaxObjects)),
      rotations(ScriptRuntime::ArrayOf<Quaternion>::New(ScatterSplineData::kMaxObjects)),
      localScales(ScriptRuntime::ArrayOf<Vector3>::New(ScatterSplineData::kMaxObjects))
{
}

ScatterSplineData* ScatterSplineLayerView::get_scatterData()
{
    if (data == nullptr)
        data = ScriptRuntime::As<ScatterSplineData>(reinterpret_cast<System::Object*>(get_record()));
    return data;
}

void ScatterSplineLayerView::ScatterSetData(ITrackObjectData* pData)
{
    data = ScriptRuntime::Cast<ScatterSplineData>(reinterpret_cast<System::Object*>(pData));
}

void ScatterSplineLayerView::ScatterRefreshName()
{
    ScatterSplineData* record = get_scatterData();
    if (allowCustomName || record == nullptr)
        return;
    const std::string model = System::String::IsNullOrEmpty(record->modelPath)
                                  ? std::string()
                                  : ScriptRuntime::ToUtf8(ResMan::PrettyAssetName(record->modelPath));
    OrrinEngine::ScriptBehaviour::get_gameObject()->set_name(System::String::New("Scatter: " + model));
}

void ScatterSplineLayerView::ScatterRefreshData()
{
    ScatterSplineData* record = get_scatterData();
    if (record == nullptr)
        return;
    TrackLayer* layer = get_parent();
    if (OrrinEngine::Object::op_Implicit(layer))
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> transform(record->get_transform());
        Vector3 position;
        Quaternion rotation;
        Vector2 offset;
        float distance = 0.0f;
        if (CalcTrackObjectSplineOffset(layer, record->get_splineName(), transform->get_position(),
                                        transform->get_rotation(), position, rotation, offset, distance))
        {
            transform->set_position(position);
            transform->set_rotation(rotation);
            if (!lockSplineOffsets)
                record->positionOffset = offset;
            record->_layerSplineDist = distance;
        }
    }
    record->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    if (System::String::IsNullOrEmpty(themeForBounds))
        return;
    OrrinEngine::GameObject* model = ScatterLayerLoad(themeForBounds, record->modelPath);
    if (!OrrinEngine::Object::op_Implicit(model))
    {
        GameLogError("[TrackBuilder] Could not load model in theme in order to calculate and store model bounds. "
                     "Change ThemeForBounds or ModelPath. model: " +
                         TrackText(record->modelPath) + " theme:" + TrackText(themeForBounds),
                     reinterpret_cast<System::Object*>(OrrinEngine::ScriptBehaviour::get_gameObject().Get()));
        return;
    }
    auto* filters = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>*>(
        model->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::MeshFilter>(), true));
    record->modelBounds = GameObject_Bounds::MeshBounds(filters, model->get_transform()->get_worldToLocalMatrix());
}

OrrinEngine::GameObject* ScatterSplineLayerView::LoadModelPrefab()
{
    TrackLayer* layer = get_parent();
    ScatterSplineData* record = get_scatterData();
    return OrrinEngine::Object::op_Implicit(layer) && record != nullptr ? layer->LoadThemedPrefab(record->modelPath)
                                                                        : nullptr;
}

void ScatterSplineLayerView::ScatterBuildVisualisation()
{
    TrackLayer* layer = get_parent();
    ScatterSplineData* record = get_scatterData();
    if (!OrrinEngine::Object::op_Implicit(layer) || record == nullptr)
        return;
    TrackLayer::BakedArray* splines = layer->FindCachedLocalSplines(record->get_splineName());
    if (splines == nullptr)
        return;
    OrrinEngine::GameObject* model = LoadModelPrefab();
    if (visualiser != nullptr && OrrinEngine::Object::op_Implicit(model))
        visualiser->BuildGameObject(model, model->get_transform()->get_worldToLocalMatrix());
    auto* distances = ScriptRuntime::ArrayOf<float>::New(ScatterSplineData::kMaxObjects);
    // The last spline's row is the one kept.
    for (IBendyBaked* guide : *splines)
    {
        IBendyBaked* spline = record->GetOffsetSpline(guide);
        instances = record->ScatterAlongSpline(positions, rotations, localScales, distances, spline, 0.0f,
                                               ScriptRuntime::Ref<IBendyBaked>(spline)->get_Length(),
                                               ScriptRuntime::New<System::Random>(seed));
    }
}

void ScatterSplineLayerView::ScatterDestroyVisualisation()
{
    BaseDestroyVisualisation();
    instances = 0;
}

void ScatterSplineLayerView::DrawScatter(bool pGizmoMode)
{
    TrackLayer* layer = get_parent();
    if (!OrrinEngine::Object::op_Implicit(layer) || visualiser == nullptr)
        return;
    const OrrinEngine::Matrix4x4 toWorld = layer->get_transform()->get_localToWorldMatrix();
    for (int32_t i = 0; i < instances; ++i)
    {
        const OrrinEngine::Matrix4x4 placement =
            toWorld * OrrinEngine::Matrix4x4::TRS((*positions)[i], (*rotations)[i], (*localScales)[i]);
        if (pGizmoMode)
            visualiser->DrawGizmos(placement);
        else
            visualiser->DrawMeshes(placement);
    }
}

void ScatterSplineLayerView::ScatterDrawGizmos(bool selected)
{
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(0.0f, 0.0f, 1.0f, selected ? 0.1f : 0.0f));
    DrawScatter(true);
}

void ScatterSplineLayerView::ScatterCalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min,
                                                                     float& max)
{
    ScatterSplineData* record = get_scatterData();
    CalculateRangeAndOriginFromModel(model, record != nullptr ? record->splineOffsetPos : Vector2(),
                                     record != nullptr ? record->rotationOffset : Vector3(), Vector3(1.0f, 1.0f, 1.0f),
                                     min, max);
}

}

SCRIPT_DEFINE_CLASS(Game::ScatterSplineLayerView, Game::TrackObjectLayerView, "", "ScatterSplineLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::ScatterSplineLayerView;
    using namespace ScriptRuntime;
    SCRIPT_FIELD(data);
    SCRIPT_FIELD(themeForBounds);
    SCRIPT_FIELD(positions, kFieldNotSerialized);
    SCRIPT_FIELD(rotations, kFieldNotSerialized);
    SCRIPT_FIELD(localScales, kFieldNotSerialized);
    SCRIPT_FIELD(instances, kFieldNotSerialized);
    SCRIPT_FIELD(allowCustomName);
    SCRIPT_FIELD(seed);
    SCRIPT_METHOD(get_scatterData);
    builder.Override<&Self::ScatterSetData>("SetData");
    SCRIPT_METHOD(LoadModelPrefab);
    builder.Override<&Self::ScatterRefreshName>("RefreshName");
    builder.Override<&Self::ScatterRefreshData>("RefreshData");
    builder.Override<&Self::ScatterBuildVisualisation>("BuildVisualisation");
    builder.Override<&Self::ScatterDestroyVisualisation>("DestroyVisualisation");
    builder.Override<&Self::ScatterDrawVisualisation>("DrawVisualisation");
    builder.Override<&Self::ScatterDrawGizmos>("DrawGizmos");
    SCRIPT_METHOD(DrawScatter);
    builder.Override<&Self::ScatterCalculateRangeAndOriginFromModel>("CalculateRangeAndOriginFromModel");
}
