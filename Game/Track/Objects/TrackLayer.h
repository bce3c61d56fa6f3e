#pragma once

#include "Game/Shared/DebugUtilities.h"
#include "Game/Track/DecorationLevel.h"
#include "Game/Track/Deform/DeformFillMode.h"
#include "Game/Track/LayerCategory.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace System
{
class Type;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class GameObject;
class Object;
class Transform;
struct Matrix4x4;
}

// A group of track objects authored against one reference piece, used by the track builder as a catalogue of
// named configurations: bit i of a record's mask puts it in configuration i. This holds the configurations,
// the layer's requirements, the range test of the run-time views and the scaling of pool budgets.

namespace Game
{

class BendySpline;
class Context;
class IRunnerPickups;
class IRunnerView;
class TrackBase;
class TrackLayerCache;
class TrackObjectData;
struct ITrackObjectData;
class TrackRefBase;
struct IBendyBaked;
struct ITrackObjectLayerView;
struct IThemedAssetPool;

#define GRUM_ENUM_RangeType(ENTRY) \
    ENTRY(Complete, 0) \
    ENTRY(Partial, 1)
enum class RangeType : int32_t
{
    GRUM_ENUM_RangeType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RangeType);

class TrackLayerConfiguration : public System::Object
{
    SCRIPT_CLASS(TrackLayerConfiguration)
public:
    TrackLayerConfiguration() {}

    // Both ends inclusive.
    bool IsSpeedInRange(float pSpeed) { return !(pSpeed < minSpeed || maxSpeed < pSpeed); }
    void CopyFrom(TrackLayerConfiguration* pSrc);

    System::String* name = nullptr;
    bool ignore = false;
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    bool mirrorable = true;
};

class TrackLayer : public OrrinEngine::ScriptBehaviour, public IValidatable
{
    SCRIPT_CLASS(TrackLayer)
public:
    using ConfigurationList = System::Collections::Generic::List<TrackLayerConfiguration*>;
    static constexpr float speedRangeSliderMax = 18.0f;

    TrackLayer() {}

    using SplineList = System::Collections::Generic::List<BendySpline*>;
    using BakedArray = ScriptRuntime::ArrayOf<IBendyBaked*>;
    using CachedSplines = System::Collections::Generic::Dictionary<System::String*, BakedArray*>;

    TrackRefBase* get_refTrack() { return _refTrack; }
    int32_t get_configurationCount();
    // An index outside the list raises the index error.
    TrackLayerConfiguration* GetConfiguration(int32_t pConfigurationIdx);
    bool get_isRefTrackDynamic();
    int32_t get_dynamicLength() { return _dynamicLength; }
    // Another value drops the spline cache.
    void set_dynamicLength(int32_t value);
    // The child "Track Objects", found or made on first use.
    OrrinEngine::Transform* get_trackObjects();
    // True when the piece was built from this layer's reference (two missing references match too).
    bool IsTrackCompatible(TrackBase* track);
    // The records under the track objects whose own object is active and which carry every bit of both masks,
    // in placement order: along the layer for a dynamic reference, else by distance from the layer's origin.
    ScriptRuntime::ArrayOf<ITrackObjectData*>* FindOrderedTrackData(int32_t pLayerConfigFlags,
                                                                    DecorationLevel pDecorationLevel);
    ScriptRuntime::ArrayOf<ITrackObjectData*>* FindOrderedTrackData(int32_t pLayerConfigFlags,
                                                                    int32_t pDecorationLevelFlag);

    // Ignored configurations count too.
    bool HasConfigurationsForSpeed(float pSpeed);
    // One required category suffices, any excluded one refuses; the difficulty bounds are inclusive.
    bool MeetsLayerRequirements(float pMinDifficulty, float pMaxDifficulty, LayerCategory pLayerCatsRequire,
                                LayerCategory pLayerCatsExclude);
    bool HasCategories(LayerCategory pCat);
    TrackLayerConfiguration* GetFirstActiveConfiguration();
    TrackLayerConfiguration* GetFirstActiveConfiguration(int32_t pConfigurationMask);
    int32_t GetFirstActiveConfigurationIdx(int32_t pConfigurationMask);
    // Moves the preview to the next configuration, back to the first after the last.
    void CycleConfiguration();
    // Adds a configuration (max speed 100) and moves it down to the index; -1 leaves it at the end.
    int32_t AddConfiguration(System::String* pName, int32_t pIndex);
    void SwapConfiguration(int32_t pConfigIdxA, int32_t pConfigIdxB);
    // Renumbers every record's mask; an index outside the list raises and changes nothing.
    void RemoveConfiguration(int32_t pConfigurationIdx);
    void ClearAllObjectsConfigFlags(int32_t pConfigFlag);
    void SetAllObjectsConfigFlags(int32_t pConfigFlag);

    using CacheMap = System::Collections::Generic::Dictionary<System::String*, TrackLayerCache*>;
    using AssetCounts = System::Collections::Generic::Dictionary<System::String*, int32_t>;
    // The largest iterations and track length over the caches; both 0 for none.
    static void GetMaxIterationsAndLength(CacheMap* pTrackCaches, int32_t& pMaxIterations, float& pMaxLength);
    // The scaled asset needs of the records of one configuration mask.
    AssetCounts* ConstructAssetCounts(int32_t pConfigMask, DecorationLevel pDecorationLevel, CacheMap* pTrackCaches,
                                      float pMaxViewableDistance);
    // The per-path maximum over every configuration (ignored ones too) of the scaled needs.
    AssetCounts* ConstructAssetCounts(DecorationLevel level, CacheMap* pTrackCaches, float pMaxViewableDistance);

    using ObjectCounts = System::Collections::Generic::Dictionary<System::Type*, int32_t>;
    // The raw view counts by view type of the records of one configuration mask.
    ObjectCounts* ConstructObjectCounts(int32_t pConfigMask, DecorationLevel level, CacheMap* pTrackCaches);
    // The per-type maximum over every configuration, scaled for the distance.
    ObjectCounts* ConstructObjectCounts(DecorationLevel level, CacheMap* pTrackCaches, float pMaxObjectDistance);
    // A dynamic reference, or a piece that runs straight through: one input and one output on the same
    // alignment and lane splines.
    bool IsMirrorable();
    // Adds a mirrored twin of every mirrorable configuration; a record in several of them gets one copy carrying
    // all the new bits. Returns the number of configurations added.
    int32_t MirrorConfigs();

    // Places every active record on the piece under the target, each copy the piece's fill asks for, with all
    // its assets taken at once: the authoring build of a piece's layers, without the run's pools. The decoration
    // level is not consulted.
    void TestBuildLayer(TrackBase* pTrack, IThemedAssetPool* pAssFactory, DecorationLevel pDecorationLevel,
                        OrrinEngine::Transform* pTargetTransform);
    // Refuses a layer without preview themes: its objects could not be shown while it is authored.
    void RunValidation();

    // The prefab at the path in the layer's preview themes; none (with an error) without them.
    OrrinEngine::GameObject* LoadThemedPrefab(System::String* resManPath);
    // A layer view for the record, the record's object moved under the track objects at the layer's origin.
    ITrackObjectLayerView* AddLayerViewForData(ITrackObjectData* data);
    // The authoring refresh: the spline cache again, then every view under the layer.
    void RefreshDataImmediately();

    // The spline side: a cache of the reference piece's splines and the custom ones, baked in the layer's own
    // space, by name; and conversions between positions and distances along the layer.
    // A reference that fails its own validation is refused (it reports why).
    void SetRefTrack(TrackRefBase* track);
    // The child "Custom Splines", found or made on first use.
    OrrinEngine::Transform* get_customSplineGroup();
    void BuildCachedSplines();
    SplineList* GetAllSplines();
    SplineList* GetAllLaneSplines();
    ScriptRuntime::ArrayOf<BendySpline*>* GetCustomSplines();
    // None for a missing cache, an empty or unknown name.
    BakedArray* FindCachedLocalSplines(System::String* splineName);
    IBendyBaked* FindCachedLocalSpline(System::String* splineName);
    BendySpline* FindCustomWorldSpline(System::String* splineName);
    SplineList* FindCustomWorldSplines(System::String* splineName);
    System::String* GetDefaultSpline();
    bool AreCustomSplinesAllowed();
    // Along the layer's dynamic length; a length of 0 or less gives 0 instead of dividing by it.
    float PositionToTF(OrrinEngine::Vector3 worldPos);
    float LocalPositionToTF(OrrinEngine::Vector3 localPos);
    OrrinEngine::Vector3 TFToPosition(float layerTf);
    OrrinEngine::Vector3 DistanceToPosition(float distance);
    float LocalPositionToDistance(OrrinEngine::Vector3 localPos) { return localPos.z; }
    float PositionToDynamicDistance(OrrinEngine::Vector3 worldPos);
    OrrinEngine::Vector2 PositionToLayerOffset(OrrinEngine::Vector3 worldPos);
    OrrinEngine::Vector2 LocalPositionToLayerOffset(OrrinEngine::Vector3 localPos)
    {
        return OrrinEngine::Vector2(localPos.x, localPos.y);
    }
    // Bends src's meshes and its box, sphere and capsule colliders onto the target spline; with the placement
    // check an object reaching past targetEndDist is left out.
    void DeformObject(bool atomicPlacementCheck, OrrinEngine::GameObject* src, float targetStartDist,
                      float targetEndDist, OrrinEngine::Transform* parentObjectsTo, IBendyBaked* instanceAlignSpline,
                      float layerCenterX, float layerCenterY, float startZ, float endZ, float targetStartTf,
                      float targetLengthTf);
    IBendyBaked* DeformCustomSplineToCurveWithCPs(IBendyBaked* guide, BendySpline* reference, float guideStartTf,
                                                  float guideLengthTf);
    void OnDrawGizmos() { DrawGizmos(false); }
    void OnDrawGizmosSelected() { DrawGizmos(true); }
    void DrawGizmos(bool selected);
    // A labelled handle belongs to the editor's scene view; the player has none, so it draws nothing.
    void DrawHandle(OrrinEngine::Matrix4x4 mat, OrrinEngine::Vector3 offset, System::String* label);
    // A line through the points in turn, with the gizmo colour and matrix.
    static void GizmosDrawLine(System::Collections::Generic::List<OrrinEngine::Vector3>* pPoints);

    // The hero controller and the pickup manager as the track's objects reach them; null while the run's
    // managers are not awake (a layer built by the data builder).
    static IRunnerView* GetGrumController();
    static IRunnerPickups* GetPickupManager();
    // A layer built in a scene stands for itself: its prefab is the object and its path the object's name.
    static OrrinEngine::Object* TryGetPrefab(OrrinEngine::Object* pSceneObj) { return pSceneObj; }
    // Null for no object.
    static System::String* TryGetPrefabPath(OrrinEngine::Object* pSceneObj);
    static System::String* TryGetPrefabPathForGameObject(OrrinEngine::GameObject* pGameObject);

    static int32_t SwapBit(int32_t pValue, int32_t pBitA, int32_t pBitB);
    // A record's mask after configuration k is removed: bits k + 1 to 15 move down one, bits 16 and up stay.
    static int32_t MaskWithoutConfiguration(int32_t pMask, int32_t pConfigurationIdx);
    // The pool budget of a raw per-piece count for the distance that must be covered. The product is taken
    // in 64 bits, and no track length (an empty cache map) gives 0 rather than a division by zero.
    static int32_t ScaleCount(int32_t pRaw, int32_t pMaxIterations, float pMaxLength, float pDistance);

    // Whether a stretch of the layer lies in the window behind and ahead of the hero; pDistToGrum is negative
    // while the stretch's placed point is still ahead. Strict at both ends.
    static bool IsInRange(float pAssetStart, float pAssetEnd, float pTrackLayerScale, float pDistToGrum,
                          float pRangeAhead, float pRangeBehind, RangeType pRangeType);
    // The same over the record's pooling range.
    static bool IsInRange(ITrackObjectData* pData, float pTrackLayerScale, float pDistToGrum, float pRangeAhead,
                          float pRangeBehind, RangeType pRangeType);

    TrackRefBase* _refTrack = nullptr;
    bool hideGizmos = false;
    ConfigurationList* configurations = nullptr;
    int32_t visualisationConfigMask = 0;
    DecorationLevel visualisationQuality = DecorationLevel::Fastest;
    float difficultyRating = 0.0f;
    float speedRangeMin = 0.0f;
    float speedRangeMax = speedRangeSliderMax;
    LayerCategory categoryFlags = LayerCategory::None;
    ScriptRuntime::ArrayOf<System::String*>* excludeThemes = nullptr;
    int32_t _dynamicLength = 50;
    DeformFillMode dynamicFillMode = DeformFillMode::OnceNoScale;
    Context* visualisationThemeContext = nullptr;
    OrrinEngine::Transform* _customSplineGroup = nullptr;
    OrrinEngine::Transform* _trackObjects = nullptr;
    bool showPipeBend = false;
    CachedSplines* cachedLocalSplines = nullptr;

private:
    ConfigurationList* Configurations();
    // The half-pipe's cross-section in 30 segments over the hero's tilt range, each with a short line up the wall.
    void DrawPipeBend();
    ITrackObjectData* MirroredCopy(ITrackObjectData* record);
};

}
