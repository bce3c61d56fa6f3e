#pragma once

#include "Game/Track/Objects/ITrackObjectLayerView.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

// The authoring view of a record in a layer: it snaps the object onto the spline its record names and writes
// into the record its offset from that spline, its distance along the layer and the range its model and
// collision occupy along the layer (over every theme that holds them). The track generation orders records by that
// distance and decides from that range which objects hold pooled assets. While a run plays it does nothing.

namespace OrrinEngine
{
class GameObject;
class Transform;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System
{
class String;
class Type;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

namespace Game
{

class MeshVisualiser;
class ResManAsset;
class TrackLayer;
class TrackObjectData;
struct ITrackObjectData;
struct IBendyBaked;

class TrackObjectLayerView : public OrrinEngine::ScriptBehaviour, public ITrackObjectLayerView
{
    SCRIPT_CLASS(TrackObjectLayerView)
public:
    using StringArray = ScriptRuntime::ArrayOf<System::String*>;
    // Where the views load a theme's copy of a model from: the resource manager, or what a tool that builds the
    // data without one sets here.
    using ThemedModelLoader = OrrinEngine::GameObject* (*)(System::String* theme, System::String* path);
    using ThemeLister = StringArray* (*)();

    static constexpr const char* toolTipLockSplineOffsets =
        "When moving transforms around, this will force the user to change the offset from the spline by hand.If "
        "disabled, moving the transform will also change the spline offset, allowing the object to be moved away "
        "from the spline.";
    static constexpr const char* toolTipClampPositions =
        "Applied when object is selected, it will clamp movement to neared meter.";

    TrackObjectLayerView();

    // The component's own; the interface's forms dispatch to these.
    using OrrinEngine::ScriptBehaviour::get_enabled;
    using OrrinEngine::ScriptBehaviour::get_gameObject;

    TrackObjectData* get_data();
    void set_data(TrackObjectData* value) { _data = value; }
    // The record the view shows, whatever its kind: the common one, or the first record on the view's object.
    ITrackObjectData* get_record();
    void RefreshParent();
    // Rebuilds the preview meshes and draws them when the view is shown and its configuration previewed.
    void RefreshVisualisation();
    bool IsConfigActive();
    bool ShouldDrawGizmos();
    bool IsSelectedDirectly() { return false; }
    IBendyBaked* FindCachedLocalSpline();
    OrrinEngine::Vector3 GetPosition(float tf);
    OrrinEngine::Quaternion GetRot(float tf);
    // An offset from the object's own place, taken through the view's local-to-world matrix in place; scale one.
    void OffsetToWorld(OrrinEngine::Vector3& pos, OrrinEngine::Quaternion& rot, OrrinEngine::Vector3& scale);
    // The two ends of the pooling range on the record's spline, as flat squares across it.
    void DrawPoolingRangeGizmos();
    // The box and sphere colliders of pSourceObject at the transform's placement, filled and outlined in green.
    void DrawCollisionGizmos(OrrinEngine::Matrix4x4 pGizmoTransform, OrrinEngine::GameObject* pSourceObject);
    // The outermost range over the models of every theme that loads them; 0 and 0 when none does.
    void CalculateRangesForThemes(TrackObjectData* pData, StringArray* pModels, StringArray* pThemes, float& pRangeMin,
                                  float& pRangeMax);

    // Snaps a world position onto the layer's cached spline of that name: false (outputs zero) without the
    // spline, on a dynamic layer of 0.1 m or less, or past either end of the spline.
    static bool CalcTrackObjectSplineOffset(TrackLayer* layer, System::String* splineName,
                                            OrrinEngine::Vector3 objectWorldPos, OrrinEngine::Quaternion objectWorldRot,
                                            OrrinEngine::Vector3& clampedObjectWorldPos,
                                            OrrinEngine::Quaternion& clampedObjectWorldRot,
                                            OrrinEngine::Vector2& posSplineLocal, float& objectSplineDist);
    // Moves the record's object onto the layer's spline and writes its distance along it; false (offset zero) where
    // it cannot be snapped. The offset is the object's from the spline, for kinds to keep as theirs.
    static bool SnapRecordOntoSpline(TrackLayer* layer, TrackObjectData* record, OrrinEngine::Vector2& offset);
    // The stretch along z that the model's meshes and box colliders occupy with the offset applied, always
    // holding the origin; 0 and 0 for a model with neither.
    static void CalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, OrrinEngine::Vector2 splineOffsetPos,
                                                 OrrinEngine::Vector3 splineOffsetRot, OrrinEngine::Vector3 scale,
                                                 float& min, float& max);

    // The virtual protocol; the kinds override the Base forms.
    TrackLayer* get_parent();
    OrrinEngine::ScriptBehaviour* get_viewScriptBehaviour() { return this; }
    // The record must be a common one.
    void SetData(ITrackObjectData* pData);
    void RefreshAll(bool includeVisualisation);
    void Awake();
    System::Type* GetExpectedModelType();
    System::Type* GetExpectedCollisionType();
    ResManAsset* GetModelPrefabPathAttrib();
    ResManAsset* GetCollisionPrefabPathAttrib();
    OrrinEngine::GameObject* GetModelPrefab();
    OrrinEngine::GameObject* GetCollisionPrefab();
    System::String* GetTrackObjectTypeName();
    System::String* GetLayerPrefixName();
    void Update();
    void RefreshData();
    void RefreshName();
    void OnDestroy();
    OrrinEngine::GameObject* GetGameObjectForVisualisation();
    void DestroyVisualisation();
    void BuildVisualisation();
    void GetObjectPosition(OrrinEngine::Vector3& pos, OrrinEngine::Quaternion& rot, OrrinEngine::Vector3& scale);
    void DrawVisualisation();
    void CalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max);
    void OnDrawGizmos();
    void OnDrawGizmosSelected();
    void DrawGizmos(bool selected);

    TrackLayer* BaseGetParent();
    void BaseSetData(ITrackObjectData* pData);
    void BaseRefreshAll(bool includeVisualisation);
    void BaseAwake() {}
    System::Type* BaseGetExpectedModelType();
    System::Type* BaseGetExpectedCollisionType();
    ResManAsset* BaseGetModelPrefabPathAttrib();
    ResManAsset* BaseGetCollisionPrefabPathAttrib();
    OrrinEngine::GameObject* BaseGetModelPrefab();
    OrrinEngine::GameObject* BaseGetCollisionPrefab();
    System::String* BaseGetTrackObjectTypeName();
    System::String* BaseGetLayerPrefixName();
    void BaseUpdate();
    void BaseRefreshData();
    void BaseRefreshName();
    void BaseOnDestroy() { DestroyVisualisation(); }
    OrrinEngine::GameObject* BaseGetGameObjectForVisualisation() { return GetModelPrefab(); }
    void BaseDestroyVisualisation();
    void BaseBuildVisualisation();
    void BaseGetObjectPosition(OrrinEngine::Vector3& pos, OrrinEngine::Quaternion& rot, OrrinEngine::Vector3& scale);
    void BaseDrawVisualisation();
    void BaseCalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max);
    void BaseOnDrawGizmos();
    void BaseOnDrawGizmosSelected();
    void BaseDrawGizmos(bool selected);

    static inline bool lockSplineOffsets = true;
    static inline bool clampPositions = true;
    static inline ThemedModelLoader s_ThemedModelLoader = nullptr;
    static inline ThemeLister s_ThemeLister = nullptr;

    TrackObjectData* _data = nullptr;
    MeshVisualiser* visualiser = nullptr;
    TrackLayer* _parent = nullptr;
};

// The layer view type of each record type, fixed when the factory is first used.
class TrackObjectLayerViewFactory : public System::Object
{
    SCRIPT_CLASS(TrackObjectLayerViewFactory)
public:
    TrackObjectLayerViewFactory();

    static TrackObjectLayerViewFactory* get_Instance();
    // The type registered for the record's exact type; a subclass does not inherit its base's entry.
    System::Type* ViewTypeForData(ITrackObjectData* data);
    // A new view of that type on target, given the record; null for a record type without a view.
    ITrackObjectLayerView* AddViewForData(OrrinEngine::GameObject* target, ITrackObjectData* data);
    void AddViewType(System::Type* pDataType, System::Type* pLayerViewType);

    System::Collections::Generic::Dictionary<System::Type*, System::Type*>* dataTypeMap = nullptr;
    static inline TrackObjectLayerViewFactory* s_Instance = nullptr;
};

}
