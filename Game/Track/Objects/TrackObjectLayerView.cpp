/*
 * Keeps an authored track object in step with the layer it belongs to while it is edited: snaps it
 * to its spline, names it, measures its pooling range and previews its prefabs. Outside play mode
 * each Update runs a full refresh in a fixed order, parent layer, name, record, then preview,
 * because later steps read what earlier ones set. The view shares three things between its
 * methods: the cached record, the cached layer and the mesh visualiser. Most public methods only
 * dispatch by script name to a Base body, which other kinds of view replace. A factory at the end
 * picks the view type for a record's exact type and attaches it.
 */
#include "Game/Track/Objects/TrackObjectLayerView.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/HierarchyBounds.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Objects/BreakableObject.h"
#include "Game/Track/Objects/DeformableObj.h"
#include "Game/Track/Objects/GrindObject.h"
#include "Game/Track/Objects/JumpPathData.h"
#include "Game/Track/Objects/LaneWalkerDataV2.h"
#include "Game/Track/Objects/LaneWalkerLayerViewV2.h"
#include "Game/Track/Objects/PickupPathData.h"
#include "Game/Track/Objects/PickupPathLayerView.h"
#include "Game/Track/Objects/PlaceholderPickupData.h"
#include "Game/Track/Objects/ScatterSplineData.h"
#include "Game/Track/Objects/ScatterSplineLayerView.h"
#include "Game/Track/Objects/SidePopperData.h"
#include "Game/Track/Objects/SidePopperLayerView.h"
#include "Game/Track/Objects/TrackLayer.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectKindLayerViews.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Objects/TrainDataV2.h"
#include "Game/Track/Objects/TriggerObjectData.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/MeshVisualiser.h"
#include "Game/Track/Pools/ResMan.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Transform/Transform.h"

#include <cfloat>
#include <cmath>

namespace Game
{

using OrrinEngine::Quaternion;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using ScriptRuntime::Ref;

namespace
{

// Searches the root itself and everything below it, inactive objects included. The array is cast
// without a check, so type must yield objects that can be read as T; it is a separate argument so
// that a search can go by interface.
template <class T>
ScriptRuntime::ArrayOf<T*>* LayerViewAllUnder(OrrinEngine::GameObject* root,
                                              System::Type* type = ScriptRuntime::TypeObjectOf<T>())
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(root->GetComponentsInChildren(type, true));
}

// An installed loader hook takes precedence, and ResMan is then not consulted. The result can be
// null, so callers test it before use.
OrrinEngine::GameObject* LayerViewLoad(System::String* theme, System::String* path)
{
    if (TrackObjectLayerView::s_ThemedModelLoader != nullptr)
        return TrackObjectLayerView::s_ThemedModelLoader(theme, path);
    ResMan* resources = ResMan::get_Instance();
    return resources != nullptr ? resources->LoadObjectWithTheme<OrrinEngine::GameObject>(theme, path) : nullptr;
}

// Without a hook or a ResMan the result is an empty array and not null, which lets callers loop
// over it directly.
TrackObjectLayerView::StringArray* LayerViewThemes()
{
    if (TrackObjectLayerView::s_ThemeLister != nullptr)
        return TrackObjectLayerView::s_ThemeLister();
    ResMan* resources = ResMan::get_Instance();
    return resources != nullptr ? resources->GetListOfLoadedThemes() : TrackObjectLayerView::StringArray::New(0);
}

// Folds a box's z extent into the range.
void LayerViewFold(const OrrinEngine::Bounds& box, float& min, float& max)
{
    // fmin and fmax return the other argument when one is not a number, so a bad coordinate in one
    // box does not wipe out a range already gathered.
    min = std::fmin(min, box.get_min().z);
    max = std::fmax(max, box.get_max().z);
}
}

// Finds the record on first use and caches it, taking the first hit when several lie under this
// object. A failed search is not remembered, so the next call looks again. Finds records of the
// TrackObjectData family only; get_record covers the rest.
TrackObjectData* TrackObjectLayerView::get_data()
{
    if (_data == nullptr)
    {
        auto* records = LayerViewAllUnder<TrackObjectData>(OrrinEngine::ScriptBehaviour::get_gameObject().Get());
        if (records->get_Length() > 0)
            _data = (*records)[0];
    }
    return _data;
}

// The visualiser is not serialized, so every view gets a fresh one when it is constructed.
TrackObjectLayerView::TrackObjectLayerView() : visualiser(ScriptRuntime::New<MeshVisualiser>()) {}

// Overwrites the cached layer even when none is found, so a view moved out of its layer ends up
// with null and not with the old one.
void TrackObjectLayerView::RefreshParent()
{
    _parent = reinterpret_cast<TrackLayer*>(
        get_transform()->GetComponentInParent(ScriptRuntime::TypeObjectOf<TrackLayer>()));
}

// The old meshes must go before the build, which adds to the visualiser. The build runs even for a
// view that is not shown; only the drawing depends on the object being active, the layer being
// alive and the configuration matching.
void TrackObjectLayerView::RefreshVisualisation()
{
    RefreshParent();
    DestroyVisualisation();
    BuildVisualisation();
    if (OrrinEngine::ScriptBehaviour::get_gameObject()->get_activeInHierarchy() && ObjectAlive(_parent) &&
        IsConfigActive())
        DrawVisualisation();
}

// Falls back to a search by interface for records outside the TrackObjectData family. That result
// is not cached, so each such call walks the hierarchy.
ITrackObjectData* TrackObjectLayerView::get_record()
{
    if (TrackObjectData* common = get_data())
        return common;
    auto* records = LayerViewAllUnder<OrrinEngine::Component>(OrrinEngine::ScriptBehaviour::get_gameObject().Get(),
                                                             ScriptRuntime::TypeObjectOf<ITrackObjectData>());
    return records->get_Length() > 0 ? reinterpret_cast<ITrackObjectData*>((*records)[0]) : nullptr;
}

// Decides whether the object exists in the configuration and quality the layer is previewing.
// Without a layer, or with a layer that has no configurations, the answer is true even when there
// is no record.
bool TrackObjectLayerView::IsConfigActive()
{
    TrackLayer* layer = get_parent();
    ITrackObjectData* record = get_record();
    if (!ObjectAlive(layer) || layer->get_configurationCount() == 0)
        return true;
    // One shared bit is enough: a preview mask of 4 against activeConfigs 6 leaves 4, so the test
    // passes.
    if (record == nullptr || (layer->visualisationConfigMask & record->get_activeConfigs()) == 0)
        return false;
    // A quality level is an index and the record holds flags, so level 3 becomes 1 << 3 = 8, the
    // Good flag.
    const int32_t quality = 1 << int32_t(layer->visualisationQuality);
    return (int32_t(record->get_activeQualityFlags()) & quality) != 0;
}

// The reference track is required as well as the layer, and hideGizmos on the layer silences its
// views together. Views that override the two OnDrawGizmos methods can bypass this test.
bool TrackObjectLayerView::ShouldDrawGizmos()
{
    TrackLayer* layer = get_parent();
    if (!ObjectAlive(layer) || !ObjectAlive(layer->get_refTrack()) || layer->hideGizmos)
        return false;
    return IsConfigActive();
}

// The spline comes back in the layer's local space, so results taken from it still need the
// layer's transform. Null means no layer, no record or no spline of that name.
IBendyBaked* TrackObjectLayerView::FindCachedLocalSpline()
{
    TrackLayer* layer = get_parent();
    if (!ObjectAlive(layer) || get_data() == nullptr)
        return nullptr;
    return layer->FindCachedLocalSpline(get_data()->get_splineName());
}

// Gives the world position at spline parameter tf. The record's x and y offset is turned by the
// spline's orientation, so it stays across the spline through bends, and the sum is then taken
// from layer space to world space. The layer, the record and the spline must exist; nothing is
// checked here.
Vector3 TrackObjectLayerView::GetPosition(float tf)
{
    Ref<IBendyBaked> spline(FindCachedLocalSpline());
    const Vector2 offset = get_data()->get_splineOffsetPos();
    return get_parent()->get_transform()->TransformPoint(spline->InterpolateFast(tf) +
                                                         spline->GetOrientationFast(tf) * Vector3(offset.x, offset.y, 0.0f));
}

// The order of the product matters: the record's own rotation applies first, in the spline's
// frame, then the spline's orientation, then the layer's rotation. It has the same preconditions
// as GetPosition.
Quaternion TrackObjectLayerView::GetRot(float tf)
{
    Ref<IBendyBaked> spline(FindCachedLocalSpline());
    return Matrix44_GetRotation::GetRotation(get_parent()->get_transform()->get_localToWorldMatrix()) *
           spline->GetOrientationFast(tf) * Quaternion::Euler(get_data()->get_splineOffsetRot());
}

// Measures each path in each theme and returns the union, so the range covers the object whichever
// theme is loaded. A model reaching from -1 to 2 in one theme and from -3 to 1 in another gives -3
// to 2. Empty paths and models that do not load are passed over.
void TrackObjectLayerView::CalculateRangesForThemes(TrackObjectData*, StringArray* pModels, StringArray* pThemes,
                                                    float& pRangeMin, float& pRangeMax)
{
    float low = FLT_MAX;
    float high = -FLT_MAX;
    int32_t found = 0;
    for (int32_t m = 0; m < pModels->get_Length(); ++m)
    {
        System::String* path = (*pModels)[m];
        if (System::String::IsNullOrEmpty(path))
            continue;
        for (int32_t t = 0; t < pThemes->get_Length(); ++t)
        {
            OrrinEngine::GameObject* model = LayerViewLoad((*pThemes)[t], path);
            if (!ObjectAlive(model))
                continue;
            float a = 0.0f, b = 0.0f;
            // This is the virtual form, which brings in the record's offset, so a kind that
            // overrides it changes what is measured here.
            CalculateRangeAndOriginFromModel(model, a, b);
            low = std::fmin(low, a);
            high = std::fmax(high, b);
            ++found;
        }
    }
    // Without this test an empty search would hand back the inverted starting extremes as a range.
    pRangeMin = found > 0 ? low : 0.0f;
    pRangeMax = found > 0 ? high : 0.0f;
}

// Projects a world position onto a named spline and returns the spline point, its orientation, the
// sideways offset and the distance along. The incoming rotation is not used. It returns false for
// a missing spline, a dynamic track no longer than 0.1, or a point lying beyond either end.
bool TrackObjectLayerView::CalcTrackObjectSplineOffset(TrackLayer* layer, System::String* splineName,
                                                       Vector3 objectWorldPos, Quaternion, Vector3& clampedObjectWorldPos,
                                                       Quaternion& clampedObjectWorldRot, Vector2& posSplineLocal,
                                                       float& objectSplineDist)
{
    // The outputs are cleared before the first exit, so a false result leaves neutral values and
    // not the caller's old ones.
    clampedObjectWorldPos = Vector3();
    clampedObjectWorldRot = Quaternion::get_identity();
    posSplineLocal = Vector2();
    objectSplineDist = 0.0f;
    Ref<TrackLayer> owner(layer);
    IBendyBaked* spline = owner->FindCachedLocalSpline(splineName);
    if (spline == nullptr)
        return false;
    if (owner->get_isRefTrackDynamic() && float(owner->get_dynamicLength()) <= 0.1f)
        return false;
    Ref<OrrinEngine::Transform> transform(owner->get_transform());
    // The search runs in the layer's local space, where the spline is baked, so the world position
    // is converted first.
    const Vector3 p = transform->get_worldToLocalMatrix().MultiplyPoint3x4(objectWorldPos);
    float tf = 0.0f;
    const Vector3 n = spline->GetNearestPointOnApproximation(p, tf);
    const Quaternion o = spline->GetOrientationFast(tf);
    // In the spline's frame x and y are the sideways offset and z points along it. At an end the
    // sign of z tells an object level with the end (z of 0, accepted) from one beyond it. The last
    // test below also rejects a tf that is not a number.
    const Vector3 r = Quaternion::Inverse(o) * (p - n);
    // Not past the end, not before the start.
    if (!(tf < 1.0f || r.z <= 0.0f) || (tf <= 0.0f && r.z < 0.0f) || !(tf >= 0.0f && tf <= 1.0f))
        return false;
    const OrrinEngine::Matrix4x4 toWorld = transform->get_localToWorldMatrix();
    // The returned position is the point on the spline, without the sideways offset. An object 2
    // to the right and 1 above gets the spline point here and (2, 1) in posSplineLocal.
    clampedObjectWorldPos = toWorld.MultiplyPoint3x4(n);
    clampedObjectWorldRot = Matrix44_GetRotation::GetRotation(toWorld) * o;
    posSplineLocal = Vector2(r.x, r.y);
    objectSplineDist = spline->TFToDistance(tf);
    return true;
}

// Moves the record's object onto its spline and stores the distance along it, but leaves the
// measured offset for the caller to store or ignore. On failure the object and the distance stay
// untouched and the offset is zero.
bool TrackObjectLayerView::SnapRecordOntoSpline(TrackLayer* layer, TrackObjectData* record, Vector2& offset)
{
    offset = Vector2();
    if (!ObjectAlive(layer))
        return false;
    // The record's object, which the view sits on.
    Ref<OrrinEngine::Transform> transform(Ref<TrackObjectData>(record)->get_transform());
    Vector3 position;
    Quaternion rotation;
    float distance = 0.0f;
    if (!CalcTrackObjectSplineOffset(layer, record->get_splineName(), transform->get_position(),
                                     transform->get_rotation(), position, rotation, offset, distance))
        return false;
    transform->set_position(position);
    transform->set_rotation(rotation);
    record->set_layerSplineDist(distance);
    return true;
}

// Measures how far a model reaches along z, the spline's direction, once its offset, rotation and
// scale are applied. Mesh filters and box colliders count, inactive ones included; other collider
// types do not.
void TrackObjectLayerView::CalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, Vector2 splineOffsetPos,
                                                            Vector3 splineOffsetRot, Vector3 scale, float& min,
                                                            float& max)
{
    // The range starts inverted, so the first box folded in replaces both ends. If both extremes
    // survive to the end, nothing was measured.
    min = FLT_MAX;
    max = -FLT_MAX;
    if (ObjectAlive(model))
    {
        // The root's own placement is cancelled first, so where the prefab happens to stand does
        // not affect the range.
        const OrrinEngine::Matrix4x4 placement =
            OrrinEngine::Matrix4x4::TRS(Vector3(splineOffsetPos.x, splineOffsetPos.y, 0.0f),
                                        Quaternion::Euler(splineOffsetRot), scale) *
            model->get_transform()->get_worldToLocalMatrix();
        auto* filters = LayerViewAllUnder<OrrinEngine::MeshFilter>(model);
        if (filters->get_Length() > 0)
            LayerViewFold(GameObject_Bounds::MeshBounds(filters, placement), min, max);
        auto* boxes = LayerViewAllUnder<OrrinEngine::BoxCollider>(model);
        if (boxes->get_Length() > 0)
            LayerViewFold(GameObject_Bounds::ColliderBounds(boxes, placement), min, max);
    }
    // Nothing measured (or a value that is not a number): no range; otherwise it holds the origin.
    if ((std::fabs(min - FLT_MAX) < 1e-6f * FLT_MAX && std::fabs(max + FLT_MAX) < 1e-6f * FLT_MAX) || !(min <= max))
    {
        min = max = 0.0f;
        return;
    }
    // The range is widened to include the record's own point on the spline: 2 to 5 becomes 0 to 5,
    // and -4 to -1 becomes -4 to 0.
    if (min > 0.0f)
        min = 0.0f;
    if (max < 0.0f)
        max = 0.0f;
}

// Most methods from here on follow this pattern: the plain name dispatches through the script
// class, and the Base form is the default body. Call the plain name to respect overrides, and the
// Base form only from an override that wants the default behaviour.
TrackLayer* TrackObjectLayerView::get_parent()
{
    return ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetParent>(this);
}

// Looks for the layer again only when the cached one is missing or destroyed. The result is still
// null when no layer lies above the view.
TrackLayer* TrackObjectLayerView::BaseGetParent()
{
    if (!ObjectAlive(_parent))
        RefreshParent();
    return _parent;
}

void TrackObjectLayerView::SetData(ITrackObjectData* pData)
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseSetData>(this, pData);
}

// The cached field holds the TrackObjectData family only, so a view for records of another family
// needs its own SetData.
void TrackObjectLayerView::BaseSetData(ITrackObjectData* pData)
{
    _data = ScriptRuntime::Cast<TrackObjectData>(reinterpret_cast<System::Object*>(pData));
}

void TrackObjectLayerView::RefreshAll(bool includeVisualisation)
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseRefreshAll>(this, includeVisualisation);
}

// The parent comes first because the snapping and the theme loading go through the layer. The
// preview comes last so that it is placed with the refreshed position and offset.
void TrackObjectLayerView::BaseRefreshAll(bool includeVisualisation)
{
    RefreshParent();
    RefreshName();
    RefreshData();
    if (includeVisualisation)
        RefreshVisualisation();
}

void TrackObjectLayerView::Awake()
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseAwake>(this);
}

System::Type* TrackObjectLayerView::GetExpectedModelType()
{
    return ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetExpectedModelType>(this);
}

// Kinds whose prefabs carry another component override this, and a kind with no fixed component
// returns null.
System::Type* TrackObjectLayerView::BaseGetExpectedModelType()
{
    return ScriptRuntime::TypeObjectOf<TrackObjectModel>();
}

System::Type* TrackObjectLayerView::GetExpectedCollisionType()
{
    return ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetExpectedCollisionType>(this);
}

System::Type* TrackObjectLayerView::BaseGetExpectedCollisionType()
{
    return ScriptRuntime::TypeObjectOf<TrackObjectCollision>();
}

ResManAsset* TrackObjectLayerView::GetModelPrefabPathAttrib()
{
    return ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetModelPrefabPathAttrib>(this);
}

// No folder is given, only the suffix; a kind whose models live in one folder overrides this to
// name it.
ResManAsset* TrackObjectLayerView::BaseGetModelPrefabPathAttrib()
{
    return ScriptRuntime::New<ResManAsset>(nullptr, ScriptRuntime::Literal<".prefab">(), nullptr, nullptr);
}

ResManAsset* TrackObjectLayerView::GetCollisionPrefabPathAttrib()
{
    return ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetCollisionPrefabPathAttrib>(this);
}

// The longer suffix tells collision prefabs apart from model prefabs, which use plain ".prefab".
ResManAsset* TrackObjectLayerView::BaseGetCollisionPrefabPathAttrib()
{
    return ScriptRuntime::New<ResManAsset>(nullptr, ScriptRuntime::Literal<".collision.prefab">(), nullptr, nullptr);
}

OrrinEngine::GameObject* TrackObjectLayerView::GetModelPrefab()
{
    return ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetModelPrefab>(this);
}

// Loads through the layer, so the preview follows the layer's choice of theme, unlike the range
// measurement, which goes through all listed themes.
OrrinEngine::GameObject* TrackObjectLayerView::BaseGetModelPrefab()
{
    TrackLayer* layer = get_parent();
    return ObjectAlive(layer) && get_data() != nullptr ? layer->LoadThemedPrefab(get_data()->get_modelPrefabPath())
                                                       : nullptr;
}

OrrinEngine::GameObject* TrackObjectLayerView::GetCollisionPrefab()
{
    return ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetCollisionPrefab>(this);
}

OrrinEngine::GameObject* TrackObjectLayerView::BaseGetCollisionPrefab()
{
    TrackLayer* layer = get_parent();
    return ObjectAlive(layer) && get_data() != nullptr ? layer->LoadThemedPrefab(get_data()->get_collisionPrefabPath())
                                                       : nullptr;
}

System::String* TrackObjectLayerView::GetTrackObjectTypeName()
{
    return ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetTrackObjectTypeName>(this);
}

System::String* TrackObjectLayerView::BaseGetTrackObjectTypeName()
{
    return ScriptRuntime::Literal<"Obj">();
}

System::String* TrackObjectLayerView::GetLayerPrefixName()
{
    return ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetLayerPrefixName>(this);
}

// Gives "[Obj]" without a group and "[A-Obj]" for group "A". The type part is fetched by dispatch,
// so a kind needs to override only its type name to get the right prefix.
System::String* TrackObjectLayerView::BaseGetLayerPrefixName()
{
    System::String* group = get_data() != nullptr ? get_data()->get_contiguousGroup() : nullptr;
    const std::string type = ScriptRuntime::ToUtf8(GetTrackObjectTypeName());
    if (System::String::IsNullOrEmpty(group))
        return System::String::New("[" + type + "]");
    return System::String::New("[" + ScriptRuntime::ToUtf8(group) + "-" + type + "]");
}

void TrackObjectLayerView::Update()
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseUpdate>(this);
}

// In play mode this does nothing, so the authored record is not rewritten while the game runs.
void TrackObjectLayerView::BaseUpdate()
{
    if (!OrrinEngine::Application::get_isPlaying())
        RefreshAll(true);
}

void TrackObjectLayerView::RefreshData()
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseRefreshData>(this);
}

// Writes the snapped distance, the offset and the pooling range back into the record. The range is
// recomputed even when the snap fails, using the offset the record already has.
void TrackObjectLayerView::BaseRefreshData()
{
    TrackObjectData* record = get_data();
    if (record == nullptr)
        return;
    Vector2 offset;
    // The snap has to stand on the left of the test: it also moves the object and stores the
    // distance, which must happen when the offsets are locked too. The offset is stored before the
    // ranges are measured, because the measuring reads it from the record.
    if (SnapRecordOntoSpline(get_parent(), record, offset) && !lockSplineOffsets)
        record->_splineOffsetPos = offset;
    // Model and collision prefabs are measured together, so a collision shape longer than its
    // model widens the range.
    auto* models = StringArray::New(2);
    models->Data()[0] = record->get_modelPrefabPath();
    models->Data()[1] = record->get_collisionPrefabPath();
    float min = 0.0f, max = 0.0f;
    CalculateRangesForThemes(record, models, LayerViewThemes(), min, max);
    record->set_poolingRangeMin(min);
    record->set_poolingRangeMax(max);
}

void TrackObjectLayerView::RefreshName()
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseRefreshName>(this);
}

// Takes the model's asset name, or the collision prefab's when there is no model. With neither
// path the name is the prefix and a trailing space.
void TrackObjectLayerView::BaseRefreshName()
{
    TrackObjectData* record = get_data();
    if (record == nullptr)
        return;
    System::String* model = record->get_modelPrefabPath();
    System::String* path = !System::String::IsNullOrEmpty(model) ? model : record->get_collisionPrefabPath();
    const std::string asset = System::String::IsNullOrEmpty(path) ? std::string()
                                                                   : ScriptRuntime::ToUtf8(ResMan::PrettyAssetName(path));
    OrrinEngine::ScriptBehaviour::get_gameObject()->set_name(
        System::String::New(ScriptRuntime::ToUtf8(GetLayerPrefixName()) + " " + asset));
}

void TrackObjectLayerView::OnDestroy()
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseOnDestroy>(this);
}

OrrinEngine::GameObject* TrackObjectLayerView::GetGameObjectForVisualisation()
{
    return ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetGameObjectForVisualisation>(this);
}

void TrackObjectLayerView::DestroyVisualisation()
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseDestroyVisualisation>(this);
}

// Drops the meshes but keeps the visualiser, which the next build fills again.
void TrackObjectLayerView::BaseDestroyVisualisation()
{
    if (visualiser != nullptr)
        visualiser->DestroyMeshes();
}

void TrackObjectLayerView::BuildVisualisation()
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseBuildVisualisation>(this);
}

// The root's inverse matrix makes the stored meshes relative to the prefab root, so the matrix
// given when drawing decides alone where they appear.
void TrackObjectLayerView::BaseBuildVisualisation()
{
    if (!ObjectAlive(get_parent()) || visualiser == nullptr)
        return;
    OrrinEngine::GameObject* source = GetGameObjectForVisualisation();
    if (ObjectAlive(source))
        visualiser->BuildGameObject(source, source->get_transform()->get_worldToLocalMatrix());
}

void TrackObjectLayerView::GetObjectPosition(Vector3& pos, Quaternion& rot, Vector3& scale)
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseGetObjectPosition>(this, pos, rot, scale);
}

// The record supplies the offset in the spline's frame, and the view's transform, which the snap
// has aligned to the spline, takes it to world space. It needs a record. An offset of (2, 0, 0)
// under an unrotated, unscaled view at (10, 0, 0) gives (12, 0, 0).
void TrackObjectLayerView::BaseGetObjectPosition(Vector3& pos, Quaternion& rot, Vector3& scale)
{
    get_data()->GetTotalSplineOffset(pos, rot);
    OffsetToWorld(pos, rot, scale);
}

// pos and rot are read as local values and overwritten with world ones, while scale is output
// only. A scale on the view's transform stretches the offset but not the object, because the
// returned scale is fixed at 1.
void TrackObjectLayerView::OffsetToWorld(Vector3& pos, Quaternion& rot, Vector3& scale)
{
    const OrrinEngine::Matrix4x4 toWorld = get_transform()->get_localToWorldMatrix();
    pos = toWorld.MultiplyPoint3x4(pos);
    rot = Matrix44_GetRotation::GetRotation(toWorld) * rot;
    scale = Vector3(1.0f, 1.0f, 1.0f);
}

void TrackObjectLayerView::DrawVisualisation()
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseDrawVisualisation>(this);
}

// Also requires a live reference track, so a layer without one shows no preview even though the
// meshes were built.
void TrackObjectLayerView::BaseDrawVisualisation()
{
    TrackLayer* layer = get_parent();
    if (!ObjectAlive(layer) || !ObjectAlive(layer->get_refTrack()) || visualiser == nullptr)
        return;
    Vector3 pos, scale;
    Quaternion rot;
    GetObjectPosition(pos, rot, scale);
    visualiser->DrawMeshes(OrrinEngine::Matrix4x4::TRS(pos, rot, scale));
}

void TrackObjectLayerView::CalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max)
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseCalculateRangeAndOriginFromModel>(this, model, min, max);
}

// Passes the record's offset and rotation to the measuring form above, with unit scale. Without a
// record the model is measured with no offset.
void TrackObjectLayerView::BaseCalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max)
{
    TrackObjectData* record = get_data();
    CalculateRangeAndOriginFromModel(model, record != nullptr ? record->get_splineOffsetPos() : Vector2(),
                                     record != nullptr ? record->get_splineOffsetRot() : Vector3(),
                                     Vector3(1.0f, 1.0f, 1.0f), min, max);
}

void TrackObjectLayerView::OnDrawGizmos()
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseOnDrawGizmos>(this);
}

void TrackObjectLayerView::BaseOnDrawGizmos()
{
    if (ShouldDrawGizmos())
        DrawGizmos(false);
}

void TrackObjectLayerView::OnDrawGizmosSelected()
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseOnDrawGizmosSelected>(this);
}

void TrackObjectLayerView::BaseOnDrawGizmosSelected()
{
    if (ShouldDrawGizmos())
        DrawGizmos(true);
}

void TrackObjectLayerView::DrawGizmos(bool selected)
{
    ScriptRuntime::CallVirtual<&TrackObjectLayerView::BaseDrawGizmos>(this, selected);
}

// The preview meshes are drawn in blue, with a fill of zero alpha unless selected. Collision
// shapes are drawn only when no model prefab loads, so an object with collision alone can still be
// seen.
void TrackObjectLayerView::BaseDrawGizmos(bool selected)
{
    Vector3 pos, scale;
    Quaternion rot;
    GetObjectPosition(pos, rot, scale);
    const OrrinEngine::Matrix4x4 placement = OrrinEngine::Matrix4x4::TRS(pos, rot, scale);
    if (visualiser != nullptr)
        visualiser->DrawGizmos(OrrinEngine::Color(0.0f, 0.0f, 1.0f, selected ? 0.1f : 0.0f), placement);
    if (ObjectAlive(GetModelPrefab()))
        return;
    OrrinEngine::GameObject* collision = GetCollisionPrefab();
    if (ObjectAlive(collision))
        DrawCollisionGizmos(placement, collision);
}

// Draws the box and sphere colliders of a prefab as if it stood at the given placement.
void TrackObjectLayerView::DrawCollisionGizmos(OrrinEngine::Matrix4x4 pGizmoTransform,
                                               OrrinEngine::GameObject* pSourceObject)
{
    Ref<OrrinEngine::GameObject> source(pSourceObject);
    const OrrinEngine::Matrix4x4 toSource = source->get_transform()->get_worldToLocalMatrix();
    const OrrinEngine::Color fill(0.0f, 1.0f, 0.0f, 0.1f);
    const OrrinEngine::Color outline(0.0f, 1.0f, 0.0f, 1.0f);
    for (OrrinEngine::BoxCollider* box : *LayerViewAllUnder<OrrinEngine::BoxCollider>(source.Get()))
    {
        // Read from the right: collider space to the prefab's world space, then into the root's
        // space, then to the placement. This keeps each child's offset within the prefab while
        // ignoring where the prefab itself stands.
        OrrinEngine::Gizmos::set_matrix(pGizmoTransform * toSource * box->get_transform()->get_localToWorldMatrix());
        OrrinEngine::Gizmos::set_color(fill);
        OrrinEngine::Gizmos::DrawCube(box->get_center(), box->get_size());
        OrrinEngine::Gizmos::set_color(outline);
        OrrinEngine::Gizmos::DrawWireCube(box->get_center(), box->get_size());
    }
    for (OrrinEngine::SphereCollider* sphere : *LayerViewAllUnder<OrrinEngine::SphereCollider>(source.Get()))
    {
        OrrinEngine::Gizmos::set_matrix(pGizmoTransform * toSource * sphere->get_transform()->get_localToWorldMatrix());
        OrrinEngine::Gizmos::set_color(fill);
        OrrinEngine::Gizmos::DrawSphere(sphere->get_center(), sphere->get_radius());
        OrrinEngine::Gizmos::set_color(outline);
        OrrinEngine::Gizmos::DrawWireSphere(sphere->get_center(), sphere->get_radius());
    }
    // Resets the shared gizmo matrix, so that later drawing does not inherit the last collider's
    // frame.
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
}

// Draws a flat square across the spline at each end of the pooling range. The range is relative to
// the object: at distance 50 with a range of -2 to 3, the squares stand at 48 and 53.
void TrackObjectLayerView::DrawPoolingRangeGizmos()
{
    TrackObjectData* record = get_data();
    IBendyBaked* spline = FindCachedLocalSpline();
    if (record == nullptr || spline == nullptr)
        return;
    Ref<IBendyBaked> baked(spline);
    OrrinEngine::Gizmos::set_color(OrrinEngine::Color(0.0f, 1.0f, 0.0f, 0.5f));
    const OrrinEngine::Matrix4x4 toWorld = get_parent()->get_transform()->get_localToWorldMatrix();
    for (float end : {record->get_poolingRangeMin(), record->get_poolingRangeMax()})
    {
        // The baked spline is sampled by parameter, so the distance has to be converted first.
        const float tf = baked->DistanceToTF(record->get_layerSplineDist() + end);
        OrrinEngine::Gizmos::set_matrix(toWorld * OrrinEngine::Matrix4x4::TRS(baked->InterpolateFast(tf),
                                                                               baked->GetOrientationFast(tf),
                                                                               Vector3(1.0f, 1.0f, 1.0f)));
        OrrinEngine::Gizmos::DrawCube(Vector3(), Vector3(5.0f, 0.0f, 5.0f));
    }
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
}

// Pairs each record type with its view type. The lookup goes by exact type, so the order of the
// entries does not matter, and a new record kind needs an entry of its own here even if it derives
// from a listed one.
TrackObjectLayerViewFactory::TrackObjectLayerViewFactory()
    : dataTypeMap(ScriptRuntime::New<System::Collections::Generic::Dictionary<System::Type*, System::Type*>>())
{
    using ScriptRuntime::TypeObjectOf;
    AddViewType(TypeObjectOf<BreakableObjectData>(), TypeObjectOf<BreakableObjectLayerView>());
    AddViewType(TypeObjectOf<SidePopperData>(), TypeObjectOf<SidePopperLayerView>());
    AddViewType(TypeObjectOf<GrindObjectData>(), TypeObjectOf<GrindObjectLayerView>());
    AddViewType(TypeObjectOf<ScatterSplineData>(), TypeObjectOf<ScatterSplineLayerView>());
    AddViewType(TypeObjectOf<RespawnTriggerData>(), TypeObjectOf<RespawnTriggerLayerView>());
    AddViewType(TypeObjectOf<TrackObjectData>(), TypeObjectOf<TrackObjectLayerView>());
    AddViewType(TypeObjectOf<PlaceholderPickupData>(), TypeObjectOf<PlaceholderPickupLayerView>());
    AddViewType(TypeObjectOf<DeformableObjData>(), TypeObjectOf<DeformableObjLayerView>());
    AddViewType(TypeObjectOf<JumpPathData>(), TypeObjectOf<JumpPathLayerView>());
    AddViewType(TypeObjectOf<PickupPathData>(), TypeObjectOf<PickupPathLayerView>());
    AddViewType(TypeObjectOf<TriggerObjectData>(), TypeObjectOf<TriggerObjectLayerView>());
    AddViewType(TypeObjectOf<LaneWalkerDataV2>(), TypeObjectOf<LaneWalkerLayerViewV2>());
    AddViewType(TypeObjectOf<TrainDataV2>(), TypeObjectOf<TrainLayerViewV2>());
}

// Created on first use and then shared, so view types added later are seen by every user of the
// instance.
TrackObjectLayerViewFactory* TrackObjectLayerViewFactory::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = ScriptRuntime::New<TrackObjectLayerViewFactory>();
    return s_Instance;
}

// GetType gives the record's runtime type and base types are not tried. An unlisted kind or a null
// record yields null and not the plain view.
System::Type* TrackObjectLayerViewFactory::ViewTypeForData(ITrackObjectData* data)
{
    System::Type* view = nullptr;
    if (data != nullptr)
        dataTypeMap->TryGetValue(reinterpret_cast<System::Object*>(data)->GetType(), view);
    return view;
}

// Attaches the view and hands it the record. Null means that no view type is listed, and the
// target is then left unchanged.
ITrackObjectLayerView* TrackObjectLayerViewFactory::AddViewForData(OrrinEngine::GameObject* target,
                                                                   ITrackObjectData* data)
{
    System::Type* type = ViewTypeForData(data);
    if (type == nullptr)
        return nullptr;
    // The component is cast without a check, so types registered through AddViewType must
    // implement ITrackObjectLayerView.
    auto* view = reinterpret_cast<ITrackObjectLayerView*>(Ref<OrrinEngine::GameObject>(target)->AddComponent(type));
    view->SetData(data);
    return view;
}

// A record type can be added once; the dictionary's Add refuses a key it already holds, so this
// cannot replace an existing pairing.
void TrackObjectLayerViewFactory::AddViewType(System::Type* pDataType, System::Type* pLayerViewType)
{
    dataTypeMap->Add(pDataType, pLayerViewType);
}

}

SCRIPT_DEFINE_CLASS(Game::TrackObjectLayerView, OrrinEngine::ScriptBehaviour, "", "TrackObjectLayerView",
                    Game::GetScriptImage)
{
    using Self = Game::TrackObjectLayerView;
    using namespace ScriptRuntime;
    builder.Implements<Game::ITrackObjectLayerView>();
    SCRIPT_FIELD(_data);
    // The visualiser and the parent are left out of serialization because they can be rebuilt: the
    // constructor makes one and a search up the hierarchy finds the other.
    SCRIPT_FIELD(visualiser, kFieldNotSerialized);
    SCRIPT_FIELD(_parent, kFieldNotSerialized);
    SCRIPT_METHOD(get_data);
    SCRIPT_METHOD(set_data);
    SCRIPT_METHOD(RefreshParent);
    SCRIPT_METHOD(RefreshVisualisation);
    SCRIPT_METHOD(IsConfigActive);
    SCRIPT_METHOD(ShouldDrawGizmos);
    SCRIPT_METHOD(IsSelectedDirectly);
    SCRIPT_METHOD(FindCachedLocalSpline);
    SCRIPT_METHOD(GetPosition);
    SCRIPT_METHOD(GetRot);
    SCRIPT_METHOD(CalculateRangesForThemes);
    SCRIPT_METHOD(DrawPoolingRangeGizmos);
    SCRIPT_METHOD(DrawCollisionGizmos);
    SCRIPT_METHOD(CalcTrackObjectSplineOffset);
    // Two overloads share this name, so the cast picks the static one that takes explicit offsets.
    // The form that reads them from the record is registered as virtual further down.
    builder.Method<static_cast<void (*)(OrrinEngine::GameObject*, OrrinEngine::Vector2, OrrinEngine::Vector3,
                                        OrrinEngine::Vector3, float&, float&)>(&Self::CalculateRangeAndOriginFromModel)>(
        "CalculateRangeAndOriginFromModel");
    SCRIPT_METHOD(get_viewScriptBehaviour);
    // The strings from here on are the slots that other views name in their Override calls.
    // Renaming one means changing it in those registrations too.
    builder.Virtual<&Self::BaseGetParent>("get_parent");
    builder.Virtual<&Self::BaseSetData>("SetData");
    builder.Virtual<&Self::BaseRefreshAll>("RefreshAll");
    builder.Virtual<&Self::BaseAwake>("Awake");
    builder.Virtual<&Self::BaseGetExpectedModelType>("GetExpectedModelType");
    builder.Virtual<&Self::BaseGetExpectedCollisionType>("GetExpectedCollisionType");
    builder.Virtual<&Self::BaseGetModelPrefabPathAttrib>("GetModelPrefabPathAttrib");
    builder.Virtual<&Self::BaseGetCollisionPrefabPathAttrib>("GetCollisionPrefabPathAttrib");
    builder.Virtual<&Self::BaseGetModelPrefab>("GetModelPrefab");
    builder.Virtual<&Self::BaseGetCollisionPrefab>("GetCollisionPrefab");
    builder.Virtual<&Self::BaseGetTrackObjectTypeName>("GetTrackObjectTypeName");
    builder.Virtual<&Self::BaseGetLayerPrefixName>("GetLayerPrefixName");
    builder.Virtual<&Self::BaseUpdate>("Update");
    builder.Virtual<&Self::BaseRefreshData>("RefreshData");
    builder.Virtual<&Self::BaseRefreshName>("RefreshName");
    builder.Virtual<&Self::BaseOnDestroy>("OnDestroy");
    builder.Virtual<&Self::BaseGetGameObjectForVisualisation>("GetGameObjectForVisualisation");
    builder.Virtual<&Self::BaseDestroyVisualisation>("DestroyVisualisation");
    builder.Virtual<&Self::BaseBuildVisualisation>("BuildVisualisation");
    builder.Virtual<&Self::BaseGetObjectPosition>("GetObjectPosition");
    builder.Virtual<&Self::BaseDrawVisualisation>("DrawVisualisation");
    builder.Virtual<&Self::BaseCalculateRangeAndOriginFromModel>("CalculateRangeAndOriginFromModel");
    builder.Virtual<&Self::BaseOnDrawGizmos>("OnDrawGizmos");
    builder.Virtual<&Self::BaseOnDrawGizmosSelected>("OnDrawGizmosSelected");
    builder.Virtual<&Self::BaseDrawGizmos>("DrawGizmos");
}

SCRIPT_DEFINE_CLASS(Game::TrackObjectLayerViewFactory, System::Object, "", "TrackObjectLayerViewFactory",
                    Game::GetScriptImage)
{
    SCRIPT_METHOD(get_Instance);
    SCRIPT_METHOD(ViewTypeForData);
    SCRIPT_METHOD(AddViewForData);
    SCRIPT_METHOD(AddViewType);
}
