#pragma once

#include "Game/Shared/DebugUtilities.h"
#include "Game/Shared/PickupTypes.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace System
{
class Type;
}

namespace OrrinEngine
{
class GameObject;
class Transform;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The authored record of one object placed along the track: in which configurations and at which quality
// levels it exists, the spline it follows and how far along, its offset from that spline, its model and
// collision prefabs and the stretch of the layer it occupies for pooling. Shared read-only by every placement.

namespace Game
{

class PickupStateChanged;
class TrackBase;

#define GRUM_ENUM_eTrackObjectPickup(ENTRY) \
    ENTRY(Magnet, 0) \
    ENTRY(DoubleJump, 1) \
    ENTRY(CoinJump, 2) \
    ENTRY(ScoreMultiplier, 3) \
    ENTRY(CoinMultiplier, 4) \
    ENTRY(BoostStart, 5) \
    ENTRY(Rocket, 6) \
    ENTRY(TrickGrind, 7)
enum class eTrackObjectPickup : int32_t
{
    GRUM_ENUM_eTrackObjectPickup(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eTrackObjectPickup);

#define GRUM_ENUM_eTrackObjectBehaviour(ENTRY) \
    ENTRY(Hide, 0) \
    ENTRY(Show, 1)
enum class eTrackObjectBehaviour : int32_t
{
    GRUM_ENUM_eTrackObjectBehaviour(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eTrackObjectBehaviour);

// Sky objects sit in the air along the boost path and are never removed by a destroy pass.
#define GRUM_ENUM_eTrackObjectSkyMode(ENTRY) \
    ENTRY(Floor, 0) \
    ENTRY(SkyComplete, 1) \
    ENTRY(SkyPartial, 2)
enum class eTrackObjectSkyMode : int32_t
{
    GRUM_ENUM_eTrackObjectSkyMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eTrackObjectSkyMode);

// The flag of decoration level n is 1 << n.
#define GRUM_ENUM_DecorationLevelFlags(ENTRY) \
    ENTRY(Fastest, 1) \
    ENTRY(Fast, 2) \
    ENTRY(Simple, 4) \
    ENTRY(Good, 8) \
    ENTRY(Beautiful, 16) \
    ENTRY(Fantastic, 32)
enum class DecorationLevelFlags : int32_t
{
    GRUM_ENUM_DecorationLevelFlags(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(DecorationLevelFlags);

class PickupBehaviour : public System::Object
{
    SCRIPT_CLASS(PickupBehaviour)
public:
    PickupBehaviour() {}

    eTrackObjectPickup pickup = eTrackObjectPickup::Magnet;
    int32_t minUpgrade = 0;
    int32_t maxUpgrade = 0;
    eTrackObjectBehaviour behaviour = eTrackObjectBehaviour::Hide;
    bool limitToSameTrack = false;
};

class TrackLayerCache;

// How the layer, the track builder and the view factories see any record, whatever its kind.
struct ITrackObjectData
{
    SCRIPT_INTERFACE(ITrackObjectData)
    using AssetCounts = System::Collections::Generic::Dictionary<System::String*, int32_t>;
    using ObjectCounts = System::Collections::Generic::Dictionary<System::Type*, int32_t>;

    System::String* get_name();
    void set_name(System::String* value);
    ScriptRuntime::Ref<OrrinEngine::GameObject> get_gameObject();
    ScriptRuntime::Ref<OrrinEngine::Transform> get_transform();
    int32_t get_activeConfigs();
    void set_activeConfigs(int32_t value);
    DecorationLevelFlags get_activeQualityFlags();
    void set_activeQualityFlags(DecorationLevelFlags value);
    float get_chance();
    System::String* get_contiguousGroup();
    void set_contiguousGroup(System::String* value);
    System::String* get_splineName();
    float get_layerSplineDist();
    float get_poolingRangeMin();
    float get_poolingRangeMax();
    eTrackObjectSkyMode get_skyMode();
    bool get_visibleDuringBoost();
    bool get_destroyOnBoostEnd();
    bool get_indestructable();
    void AddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches, float pMaxViewableDistance);
    void AddObjectTypeRequirements(ObjectCounts*& pObjectCounts, System::Object* pTrackCaches);
    void MirrorAboutSpline();
};

class TrackObjectData : public OrrinEngine::ScriptBehaviour, public IValidatable, public ITrackObjectData
{
    SCRIPT_CLASS(TrackObjectData)
public:
    using AssetCounts = System::Collections::Generic::Dictionary<System::String*, int32_t>;
    using ObjectCounts = System::Collections::Generic::Dictionary<System::Type*, int32_t>;
    // The component's own; the interface's forms dispatch to these.
    using OrrinEngine::ScriptBehaviour::get_gameObject;
    using OrrinEngine::ScriptBehaviour::get_name;
    using OrrinEngine::ScriptBehaviour::get_transform;
    using OrrinEngine::ScriptBehaviour::set_name;
    static constexpr int32_t kDefaultMask = 0x07FFFFFF;
    static constexpr int32_t kAllQualities = 0x7FFFFFFF;

    TrackObjectData() {}

    int32_t get_activeConfigs() { return _activeConfigs; }
    void set_activeConfigs(int32_t value) { _activeConfigs = value; }
    DecorationLevelFlags get_activeQualityFlags() { return _activeQualities; }
    void set_activeQualityFlags(DecorationLevelFlags value) { _activeQualities = value; }
    System::String* get_contiguousGroup() { return _contiguousGroup; }
    void set_contiguousGroup(System::String* value) { _contiguousGroup = value; }
    float get_chance() { return _chance; }
    void set_chance(float value) { _chance = value; }
    bool get_indestructable() { return _indestructable; }
    void set_indestructable(bool value) { _indestructable = value; }
    System::String* get_modelPrefabPath() { return _modelPrefabPath; }
    void set_modelPrefabPath(System::String* value) { _modelPrefabPath = value; }
    System::String* get_collisionPrefabPath() { return _collisionPrefabPath; }
    void set_collisionPrefabPath(System::String* value) { _collisionPrefabPath = value; }
    System::String* get_splineName() { return _splineName; }
    void set_splineName(System::String* value) { _splineName = value; }
    float get_layerSplineDist() { return _layerSplineDist; }
    void set_layerSplineDist(float value) { _layerSplineDist = value; }
    OrrinEngine::Vector2 get_splineOffsetPos() { return _splineOffsetPos; }
    void set_splineOffsetPos(OrrinEngine::Vector2 value) { _splineOffsetPos = value; }
    OrrinEngine::Vector3 get_splineOffsetRot() { return _splineOffsetRot; }
    void set_splineOffsetRot(OrrinEngine::Vector3 value) { _splineOffsetRot = value; }
    bool get_usePipeBend() { return _usePipeBend; }
    void set_usePipeBend(bool value) { _usePipeBend = value; }

    // The virtual protocol; kinds override the Base forms.
    eTrackObjectSkyMode get_skyMode();
    bool get_visibleDuringBoost();
    bool get_destroyOnBoostEnd();
    float get_poolingRangeMin();
    void set_poolingRangeMin(float value);
    float get_poolingRangeMax();
    void set_poolingRangeMax(float value);
    // The offset from the spline point in the spline's frame.
    void GetTotalSplineOffset(OrrinEngine::Vector3& posOffset, OrrinEngine::Quaternion& rotOffset);
    // The point and tilt of the half-pipe's cross-section at splineOffsetX, in tilt units clamped to the hero's
    // limit. Without a hero (the layer tools) the cross-section is flat.
    static void GetPipeOffset(float splineOffsetX, OrrinEngine::Vector3& transformedOffset,
                              OrrinEngine::Quaternion& rotation);
    // The offset of a point (x, y) across the spline, on the pipe when usePipeBend is set: the pipe tilt first,
    // then the record's own rotation in the tilted frame.
    void GetSplineOffsetAt(float x, float y, OrrinEngine::Vector3& posOffset, OrrinEngine::Quaternion& rotOffset);
    void AddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches, float pMaxViewableDistance);
    // Views a record needs beyond its own one, by view type; none for the plain record.
    void AddObjectTypeRequirements(ObjectCounts*& pObjectCounts, System::Object* pTrackCaches);
    void MirrorAboutSpline();
    void RunValidation();

    eTrackObjectSkyMode BaseSkyMode() { return eTrackObjectSkyMode::Floor; }
    bool BaseVisibleDuringBoost() { return true; }
    bool BaseDestroyOnBoostEnd() { return true; }
    float BasePoolingRangeMin() { return _poolingRangeMin; }
    void BaseSetPoolingRangeMin(float value) { _poolingRangeMin = value; }
    float BasePoolingRangeMax() { return _poolingRangeMax; }
    void BaseSetPoolingRangeMax(float value) { _poolingRangeMax = value; }
    void BaseGetTotalSplineOffset(OrrinEngine::Vector3& posOffset, OrrinEngine::Quaternion& rotOffset);
    // One of each prefab; the track caches and the view distance are for kinds that need more.
    void BaseAddAssetPoolRequirements(AssetCounts*& pAssetCounts, System::Object* pTrackCaches,
                                      float pMaxViewableDistance);
    void BaseAddObjectTypeRequirements(ObjectCounts*&, System::Object*) {}
    // Swaps left and right in the prefab paths and mirrors the offset about the spline.
    void BaseMirrorAboutSpline();
    void BaseRunValidation() {}

    void OnBeforeSerialize() {}
    // A stored record with no quality bits is shown at every level.
    void OnAfterDeserialize();

    static void AddAssetRequirement(AssetCounts*& pAssetCounts, System::String* prefabPath, int32_t delta);

    // The hero's pickup a rule watches. CoinMultiplier has its own kind (the table it comes from left it out, so
    // a rule on it would have watched the pickup of value 0).
    static ePickups ConvertToPickup(eTrackObjectPickup pPickup);
    // Whether the object shows now on that piece: the first rule that applies decides, by its pickup's state;
    // with no rule that applies, the opposite of the first rule's behaviour; Show with no rules or no pickups.
    eTrackObjectBehaviour EvaluateBehaviours(TrackBase* pParentTrack);
    // Subscribe or unsubscribe the callback for every rule's pickup (once per rule); nothing without pickups.
    void AddPickupDelegateForBehaviours(PickupStateChanged* pDelegate);
    void RemovePickupDelegateForBehaviours(PickupStateChanged* pDelegate);
    bool HasPickupBehaviours();

    // Every record under the root, of whatever kind, inactive ones included, in hierarchy order.
    static ScriptRuntime::ArrayOf<ITrackObjectData*>* FindRecords(OrrinEngine::Component* root);
    template <class F>
    static void ForEachRecord(OrrinEngine::Component* root, F&& visit)
    {
        ScriptRuntime::ArrayOf<ITrackObjectData*>* records = FindRecords(root);
        for (int32_t i = 0; i < RecordCount(records); ++i)
            visit(RecordAt(records, i));
    }

    // The common record behind an interface pointer; null for none or for a record of another family.
    static TrackObjectData* Of(ITrackObjectData* record);

    static int32_t RecordCount(ScriptRuntime::ArrayOf<ITrackObjectData*>* records);
    static ITrackObjectData* RecordAt(ScriptRuntime::ArrayOf<ITrackObjectData*>* records, int32_t index);

    int32_t _activeConfigs = kDefaultMask;
    DecorationLevelFlags _activeQualities = DecorationLevelFlags(kDefaultMask);
    System::String* _contiguousGroup = nullptr;
    float _chance = 1.0f;
    bool _indestructable = false;
    System::String* _modelPrefabPath = nullptr;
    System::String* _collisionPrefabPath = nullptr;
    System::String* _splineName = nullptr;
    float _layerSplineDist = 0.0f;
    float _poolingRangeMin = 0.0f;
    float _poolingRangeMax = 0.0f;
    OrrinEngine::Vector2 _splineOffsetPos{0.0f, 0.0f};
    OrrinEngine::Vector3 _splineOffsetRot{0.0f, 0.0f, 0.0f};
    bool _usePipeBend = false;
    ScriptRuntime::ArrayOf<PickupBehaviour*>* pickupBehaviour = nullptr;
};

}
