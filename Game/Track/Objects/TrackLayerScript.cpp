/*
 * Registers the layer, its range type and its configuration class with the script runtime. The
 * range type and the configuration get names under TrackLayer/, as if nested in the layer,
 * although in C++ they stand beside it. Each class block lists its fields first and its methods
 * after them, and no layer logic runs here. A method with a single signature goes through the
 * macro, while an overloaded one is registered by hand with its exact signature spelled out.
 */
#include "Game/Track/Objects/TrackLayer.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Track/Builder/TrackLayerMeta.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefBase.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/RunnerView.h"
#include "Game/Track/TrackLog.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Game/Track/Objects/TrackObjectLayerView.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Game/Track/Objects/TrackObjectTrackView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

// A track layer as the script runtime sees it, with its range type and its configuration.

SCRIPT_DEFINE_ENUM_TABLE(Game, RangeType, "", "TrackLayer/RangeType", Game::GetScriptImage, GRUM_ENUM_RangeType)

SCRIPT_DEFINE_CLASS_FLAGS(Game::TrackLayerConfiguration, System::Object, "", "TrackLayer/Configuration",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(ignore);
    // Both bounds start at 0 and IsSpeedInRange includes both ends, so a configuration left at its
    // defaults accepts speed 0 but already refuses 0.1.
    SCRIPT_FIELD(minSpeed);
    SCRIPT_FIELD(maxSpeed);
    SCRIPT_FIELD(mirrorable);
    SCRIPT_METHOD(IsSpeedInRange);
    SCRIPT_METHOD(CopyFrom);
}

SCRIPT_DEFINE_CLASS(Game::TrackLayer, OrrinEngine::ScriptBehaviour, "", "TrackLayer", Game::GetScriptImage)
{
    using Game::TrackLayer;
    builder.Implements<Game::IValidatable>();
    SCRIPT_FIELD(_refTrack);
    SCRIPT_FIELD(hideGizmos);
    // The order of this list carries meaning: a configuration's position is its bit number in
    // every record's mask. Reordering or removing entries without renumbering the masks would move
    // objects into other configurations.
    SCRIPT_FIELD(configurations);
    // A bit mask and not an index: the value 5, binary 101, stands for configurations 0 and 2.
    SCRIPT_FIELD(visualisationConfigMask);
    SCRIPT_FIELD(visualisationQuality);
    SCRIPT_FIELD(difficultyRating);
    SCRIPT_FIELD(speedRangeMin);
    SCRIPT_FIELD(speedRangeMax);
    SCRIPT_FIELD(categoryFlags);
    SCRIPT_FIELD(excludeThemes);
    // A value written straight to this field does not pass through set_dynamicLength, so it leaves
    // splines baked for the old length in the cache.
    SCRIPT_FIELD(_dynamicLength);
    SCRIPT_FIELD(dynamicFillMode);
    SCRIPT_FIELD(visualisationThemeContext);
    SCRIPT_FIELD(_customSplineGroup);
    SCRIPT_FIELD(_trackObjects);
    SCRIPT_FIELD(showPipeBend);
    // Kept out of serialization because it is derived data: BuildCachedSplines can make it again
    // from the reference piece and the custom splines.
    SCRIPT_FIELD(cachedLocalSplines, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(set_dynamicLength);
    SCRIPT_METHOD(LoadThemedPrefab);
    SCRIPT_METHOD(TestBuildLayer);
    SCRIPT_METHOD(TryGetPrefab);
    SCRIPT_METHOD(TryGetPrefabPath);
    SCRIPT_METHOD(TryGetPrefabPathForGameObject);
    SCRIPT_METHOD(RunValidation);
    SCRIPT_METHOD(AddLayerViewForData);
    SCRIPT_METHOD(RefreshDataImmediately);
    SCRIPT_METHOD(SetRefTrack);
    SCRIPT_METHOD(get_customSplineGroup);
    SCRIPT_METHOD(BuildCachedSplines);
    SCRIPT_METHOD(GetAllSplines);
    SCRIPT_METHOD(GetAllLaneSplines);
    SCRIPT_METHOD(GetCustomSplines);
    SCRIPT_METHOD(FindCachedLocalSplines);
    SCRIPT_METHOD(FindCachedLocalSpline);
    SCRIPT_METHOD(FindCustomWorldSpline);
    SCRIPT_METHOD(FindCustomWorldSplines);
    SCRIPT_METHOD(GetDefaultSpline);
    SCRIPT_METHOD(AreCustomSplinesAllowed);
    SCRIPT_METHOD(PositionToTF);
    SCRIPT_METHOD(LocalPositionToTF);
    SCRIPT_METHOD(TFToPosition);
    SCRIPT_METHOD(DistanceToPosition);
    SCRIPT_METHOD(LocalPositionToDistance);
    SCRIPT_METHOD(PositionToDynamicDistance);
    SCRIPT_METHOD(PositionToLayerOffset);
    SCRIPT_METHOD(LocalPositionToLayerOffset);
    SCRIPT_METHOD(DeformObject);
    SCRIPT_METHOD(DeformCustomSplineToCurveWithCPs);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(OnDrawGizmosSelected);
    SCRIPT_METHOD(DrawGizmos);
    SCRIPT_METHOD(GizmosDrawLine);
    SCRIPT_METHOD(DrawHandle);
    SCRIPT_METHOD(get_refTrack);
    SCRIPT_METHOD(get_configurationCount);
    SCRIPT_METHOD(GetConfiguration);
    SCRIPT_METHOD(get_isRefTrackDynamic);
    SCRIPT_METHOD(get_dynamicLength);
    SCRIPT_METHOD(get_trackObjects);
    SCRIPT_METHOD(IsTrackCompatible);
    // The cast chooses one C++ overload, since the address of an overloaded member is ambiguous
    // without it. This form takes a decoration level, the next an integer flag, and both answer to
    // the same script name.
    builder.Method<static_cast<ScriptRuntime::ArrayOf<Game::ITrackObjectData*>* (TrackLayer::*)(int32_t, Game::DecorationLevel)>(
        &TrackLayer::FindOrderedTrackData)>("FindOrderedTrackData");
    builder.Method<static_cast<ScriptRuntime::ArrayOf<Game::ITrackObjectData*>* (TrackLayer::*)(int32_t, int32_t)>(
        &TrackLayer::FindOrderedTrackData)>("FindOrderedTrackData");
    SCRIPT_METHOD(HasConfigurationsForSpeed);
    SCRIPT_METHOD(MeetsLayerRequirements);
    SCRIPT_METHOD(HasCategories);
    builder.Method<static_cast<Game::TrackLayerConfiguration* (TrackLayer::*)()>(
        &TrackLayer::GetFirstActiveConfiguration)>("GetFirstActiveConfiguration");
    builder.Method<static_cast<Game::TrackLayerConfiguration* (TrackLayer::*)(int32_t)>(
        &TrackLayer::GetFirstActiveConfiguration)>("GetFirstActiveConfiguration");
    SCRIPT_METHOD(GetFirstActiveConfigurationIdx);
    SCRIPT_METHOD(CycleConfiguration);
    SCRIPT_METHOD(AddConfiguration);
    SCRIPT_METHOD(SwapConfiguration);
    SCRIPT_METHOD(RemoveConfiguration);
    SCRIPT_METHOD(ClearAllObjectsConfigFlags);
    SCRIPT_METHOD(SetAllObjectsConfigFlags);
    SCRIPT_METHOD(GetMaxIterationsAndLength);
    // The two casts differ in the leading mask parameter alone. Each has to repeat the header's
    // parameter list exactly, so a change of signature there must be made here as well.
    builder.Method<static_cast<TrackLayer::AssetCounts* (TrackLayer::*)(int32_t, Game::DecorationLevel, TrackLayer::CacheMap*, float)>(
        &TrackLayer::ConstructAssetCounts)>("ConstructAssetCounts");
    builder.Method<static_cast<TrackLayer::AssetCounts* (TrackLayer::*)(Game::DecorationLevel, TrackLayer::CacheMap*, float)>(
        &TrackLayer::ConstructAssetCounts)>("ConstructAssetCounts");
    SCRIPT_METHOD(IsMirrorable);
    SCRIPT_METHOD(MirrorConfigs);
    SCRIPT_METHOD(SwapBit);
    // IsInRange is static, so these casts are to plain function pointers and not to member
    // pointers. The first form takes the two ends of a stretch as numbers, the second a record.
    builder.Method<static_cast<bool (*)(float, float, float, float, float, float, Game::RangeType)>(
        &TrackLayer::IsInRange)>("IsInRange");
    builder.Method<static_cast<bool (*)(Game::ITrackObjectData*, float, float, float, float, Game::RangeType)>(
        &TrackLayer::IsInRange)>("IsInRange");
}
