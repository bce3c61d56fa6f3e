/*
 * Builds and draws the editing-time preview of a scatter row. Data flows one way: RefreshData
 * writes the snapped offset and measured bounds into the record, BuildVisualisation turns the
 * record into per-instance arrays and a count, and DrawVisualisation reads those arrays back. The
 * gizmo callbacks redraw the same arrays without working them out again, so a changed record or
 * seed shows only after a rebuild. The layer and the record may both be missing, so the methods
 * test for them before use.
 */
#include "Game/Track/Objects/ScatterSplineLayerView.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/HierarchyBounds.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectLayerView.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Game/Track/Pieces/TrackRefBase.h"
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

// Loads the model used for measuring bounds. A loader installed on TrackObjectLayerView replaces
// the resource manager completely, and a null from it is final: there is no second try through
// ResMan.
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

// The three arrays are made once at the row's full capacity, so a rebuild overwrites them; only
// the first `instances` entries belong to the current row.
ScatterSplineLayerView::ScatterSplineLayerView()
    : positions(ScriptRuntime::ArrayOf<Vector3>::New(ScatterSplineData::kMaxObjects)),
      rotations(ScriptRuntime::ArrayOf<Quaternion>::New(ScatterSplineData::kMaxObjects)),
      localScales(ScriptRuntime::ArrayOf<Vector3>::New(ScatterSplineData::kMaxObjects)),
      visualiser(ScriptRuntime::New<MeshVisualiser>())
{
}

// Looks the layer up without regard to the cached one. RefreshAll needs this after the object has
// been moved under another layer, because get_parent would keep an old layer that is still alive.
void ScatterSplineLayerView::RefreshParent()
{
    _parent = reinterpret_cast<TrackLayer*>(
        get_transform()->GetComponentInParent(ScriptRuntime::TypeObjectOf<TrackLayer>()));
}

// The result can still be null when no layer is found, which is why callers test it with
// ObjectAlive again.
TrackLayer* ScatterSplineLayerView::get_parent()
{
    if (!ObjectAlive(_parent))
        RefreshParent();
    return _parent;
}

void ScatterSplineLayerView::SetData(ITrackObjectData* pData)
{
    data = ScriptRuntime::Cast<ScatterSplineData>(reinterpret_cast<System::Object*>(pData));
}

// The order matters: the parent comes first because the data step and the preview go through the
// layer, and the data comes before the preview because the row is laid out from the bounds and
// offset stored there.
void ScatterSplineLayerView::RefreshAll(bool includeVisualisation)
{
    RefreshParent();
    RefreshName(true);
    RefreshData();
    if (includeVisualisation)
        RefreshVisualisation();
}

// The flag has no effect here; only allowCustomName keeps a name from being replaced. An empty
// model path gives the bare prefix "Scatter: ".
void ScatterSplineLayerView::RefreshName(bool)
{
    if (allowCustomName || data == nullptr)
        return;
    const std::string model = System::String::IsNullOrEmpty(data->modelPath)
                                  ? std::string()
                                  : ScriptRuntime::ToUtf8(ResMan::PrettyAssetName(data->modelPath));
    get_gameObject()->set_name(System::String::New("Scatter: " + model));
}

// Does two separate jobs. Snapping needs a live layer and measuring needs a theme, so either can
// be skipped while the other still runs.
void ScatterSplineLayerView::RefreshData()
{
    if (data == nullptr)
        return;
    TrackLayer* layer = get_parent();
    if (ObjectAlive(layer))
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> transform(data->get_transform());
        Vector3 position;
        Quaternion rotation;
        Vector2 offset;
        float distance = 0.0f;
        if (TrackObjectLayerView::CalcTrackObjectSplineOffset(layer, data->get_splineName(), transform->get_position(),
                                                              transform->get_rotation(), position, rotation, offset,
                                                              distance))
        {
            transform->set_position(position);
            transform->set_rotation(rotation);
            // With the lock on, the record still moves to the snapped place and its distance is
            // updated, but the stored offset stays as it was.
            if (!TrackObjectLayerView::lockSplineOffsets)
                data->positionOffset = offset;
            data->_layerSplineDist = distance;
        }
    }
    // The scale is reset even when no layer was found or the snap failed, so a scale set on the
    // record's own transform does not last.
    data->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    // Without a theme, or when the load below fails, the bounds measured earlier stay in the
    // record.
    if (System::String::IsNullOrEmpty(themeForBounds))
        return;
    OrrinEngine::GameObject* model = ScatterLayerLoad(themeForBounds, data->modelPath);
    if (!ObjectAlive(model))
    {
        GameLogError("[TrackBuilder] Could not load model in theme in order to calculate and store model bounds. "
                     "Change ThemeForBounds or ModelPath. model: " +
                         TrackText(data->modelPath) + " theme:" + TrackText(themeForBounds),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        return;
    }
    auto* filters = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::MeshFilter*>*>(
        model->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::MeshFilter>(), true));
    // The root's inverse matrix brings the meshes into the model's own space, so where the model
    // itself stands does not shift the bounds.
    data->modelBounds = GameObject_Bounds::MeshBounds(filters, model->get_transform()->get_worldToLocalMatrix());
}

// Takes the theme from the layer, not from themeForBounds, so the model previewed can differ from
// the one measured.
OrrinEngine::GameObject* ScatterSplineLayerView::LoadModelPrefab()
{
    TrackLayer* layer = get_parent();
    return ObjectAlive(layer) && data != nullptr ? layer->LoadThemedPrefab(data->modelPath) : nullptr;
}

// Destroying first also sets the count to 0. If the build then stops early, for want of a layer or
// spline, the draw finds no instances instead of showing the old row.
void ScatterSplineLayerView::RefreshVisualisation()
{
    DestroyVisualisation();
    BuildVisualisation();
    DrawVisualisation(false);
}

// The meshes and the row are built independently: a model that fails to load does not stop the
// arrays from being filled. It relies on DestroyVisualisation having cleared the count.
void ScatterSplineLayerView::BuildVisualisation()
{
    TrackLayer* layer = get_parent();
    if (!ObjectAlive(layer) || data == nullptr)
        return;
    OrrinEngine::GameObject* model = LoadModelPrefab();
    if (visualiser != nullptr && ObjectAlive(model))
        visualiser->BuildGameObject(model, model->get_transform()->get_worldToLocalMatrix());
    TrackLayer::BakedArray* splines = layer->FindCachedLocalSplines(data->get_splineName());
    if (splines == nullptr)
        return;
    // ScatterAlongSpline needs somewhere to write distances, but the preview never reads them, so
    // this array is not kept.
    auto* distances = ScriptRuntime::ArrayOf<float>::New(ScatterSplineData::kMaxObjects);
    // The last spline's row is the one kept.
    for (IBendyBaked* guide : *splines)
    {
        IBendyBaked* spline = data->GetOffsetSpline(guide);
        // A new generator is made from the seed on each pass, so rebuilding an unchanged record
        // gives the same row again.
        instances = data->ScatterAlongSpline(positions, rotations, localScales, distances, spline, 0.0f,
                                             ScriptRuntime::Ref<IBendyBaked>(spline)->get_Length(),
                                             ScriptRuntime::New<System::Random>(seed));
    }
}

void ScatterSplineLayerView::DestroyVisualisation()
{
    if (visualiser != nullptr)
        visualiser->DestroyMeshes();
    instances = 0;
}

void ScatterSplineLayerView::DrawVisualisation(bool pGizmoMode)
{
    TrackLayer* layer = get_parent();
    if (!ObjectAlive(layer) || visualiser == nullptr)
        return;
    // The row is laid out on the layer's local splines, so each instance is scaled, turned and
    // moved first and then carried by the layer's matrix. With an unrotated, unscaled layer at
    // (10, 0, 0), an instance at (0, 0, 5) is drawn at (10, 0, 5).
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

// Without a live layer, or with a layer that has no configurations, there is nothing to filter by
// and the row counts as active, even without a record.
bool ScatterSplineLayerView::IsConfigActive()
{
    TrackLayer* layer = get_parent();
    if (!ObjectAlive(layer) || layer->get_configurationCount() == 0)
        return true;
    // One shared bit is enough: a mask of 6 against active configs of 4 leaves 4 and passes, while
    // 6 against 1 leaves 0 and hides the row.
    if (data == nullptr || (layer->visualisationConfigMask & data->get_activeConfigs()) == 0)
        return false;
    // The quality is an index that becomes a bit. Quality 2 gives 4, so flags of 5 show the row
    // and flags of 3 hide it; flags of 0, the record's default, hide it at every quality.
    const int32_t quality = 1 << int32_t(layer->visualisationQuality);
    return (int32_t(data->get_activeQualityFlags()) & quality) != 0;
}

bool ScatterSplineLayerView::ShouldDrawGizmos()
{
    TrackLayer* layer = get_parent();
    if (!ObjectAlive(layer) || !ObjectAlive(layer->get_refTrack()) || visualiser == nullptr || layer->hideGizmos)
        return false;
    return IsConfigActive();
}

void ScatterSplineLayerView::OnDrawGizmos()
{
    if (ShouldDrawGizmos())
        DrawGizmos(false);
}

void ScatterSplineLayerView::OnDrawGizmosSelected()
{
    if (ShouldDrawGizmos())
        DrawGizmos(true);
}

void ScatterSplineLayerView::DrawGizmos(bool selected)
{
    // An unselected row still goes through the whole draw, but at alpha 0.
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(0.0f, 0.0f, 1.0f, selected ? 0.1f : 0.0f));
    DrawVisualisation(true);
}

// Unit scale is passed on purpose-neutral terms: the record's scale fields do not enter this
// range, and without a record both offsets are zero.
void ScatterSplineLayerView::CalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max)
{
    TrackObjectLayerView::CalculateRangeAndOriginFromModel(
        model, data != nullptr ? data->splineOffsetPos : Vector2(), data != nullptr ? data->rotationOffset : Vector3(),
        Vector3(1.0f, 1.0f, 1.0f), min, max);
}

}

SCRIPT_DEFINE_CLASS(Game::ScatterSplineLayerView, OrrinEngine::ScriptBehaviour, "", "ScatterSplineLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::ScatterSplineLayerView;
    using namespace ScriptRuntime;
    builder.Implements<Game::ITrackObjectLayerView>();
    // Only the record, the theme, the custom-name switch and the seed are serialized. The arrays,
    // count, visualiser and parent are flagged out because they can be worked out again from
    // those.
    SCRIPT_FIELD(data);
    SCRIPT_FIELD(themeForBounds);
    SCRIPT_FIELD(positions, kFieldNotSerialized);
    SCRIPT_FIELD(rotations, kFieldNotSerialized);
    SCRIPT_FIELD(localScales, kFieldNotSerialized);
    SCRIPT_FIELD(instances, kFieldNotSerialized);
    SCRIPT_FIELD(allowCustomName);
    SCRIPT_FIELD(seed);
    SCRIPT_FIELD(visualiser, kFieldNotSerialized);
    SCRIPT_FIELD(_parent, kFieldNotSerialized);
    SCRIPT_METHOD(get_parent);
    SCRIPT_METHOD(get_viewScriptBehaviour);
    SCRIPT_METHOD(SetData);
    SCRIPT_METHOD(RefreshAll);
    SCRIPT_METHOD(RefreshName);
    SCRIPT_METHOD(RefreshData);
    SCRIPT_METHOD(RefreshVisualisation);
    SCRIPT_METHOD(BuildVisualisation);
    SCRIPT_METHOD(DrawVisualisation);
    SCRIPT_METHOD(DestroyVisualisation);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(LoadModelPrefab);
    SCRIPT_METHOD(IsConfigActive);
    SCRIPT_METHOD(ShouldDrawGizmos);
    // The cast spells out the parameter types, which picks this exact form should the name be
    // overloaded.
    builder.Method<static_cast<void (Self::*)(OrrinEngine::GameObject*, float&, float&)>(
        &Self::CalculateRangeAndOriginFromModel)>("CalculateRangeAndOriginFromModel");
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(OnDrawGizmosSelected);
    SCRIPT_METHOD(DrawGizmos);
}
