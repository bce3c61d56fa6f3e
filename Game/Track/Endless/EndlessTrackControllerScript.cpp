/*
 * Describes the endless track controller, its interface and its enums to the script runtime, so
 * that they can be reached by name. The enum tables expand the same entry lists that the header
 * turns into the C++ enums, which keeps names and values in step. The class block ties the
 * controller to its interface, then registers constants, fields and methods. Fields marked
 * kFieldNotSerialized stay out of the saved data and begin from the header's initial values.
 */
#include "Game/Track/Endless/EndlessTrackController.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/RunnerView.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Builder/TrackSet.h"
#include "Game/Shared/JSONBuilder.h"
#include "Game/Track/Endless/EndlessTrackDebugWin.h"
#include "Game/Track/Endless/QueueConstructor.h"
#include "Game/Track/Endless/SpeedTimeCurve.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <cfloat>

// The endless track controller as the script runtime sees it: its enums, its queue's face and its members.

SCRIPT_DEFINE_ENUM_TABLE(Game, eTransition, "", "EndlessTrackController/eTransition", Game::GetScriptImage,
                         GRUM_ENUM_eTransition)
SCRIPT_DEFINE_INTERFACE(Game::ITrackController, "", "ITrackController", Game::GetScriptImage)
{
    // The interface's members are declared non-virtual in the header, so the names and signatures
    // given here must agree with the ones the controller registers under the same four names.
    // Change one side and the other has to follow.
    builder.AbstractMethod<Game::TrackNode*()>("get_currentNode");
    builder.AbstractMethod<void(Game::TrackNode*)>("SetCurrentNode");
    builder.AbstractMethod<void()>("ResetLaneItems");
    builder.AbstractMethod<Game::TrackNode*(Game::TrackBase*)>("FindActiveNodeWithTrack");
}
// Registered under a plain name, while the other two enums carry the EndlessTrackController/
// prefix that places them inside the controller. In C++ all three sit directly in the Game
// namespace, so the nesting exists just in these strings.
SCRIPT_DEFINE_ENUM_TABLE(Game, TrackQueueState, "", "TrackQueueState", Game::GetScriptImage, GRUM_ENUM_TrackQueueState)
SCRIPT_DEFINE_ENUM_TABLE(Game, eThemeContextFlags, "", "EndlessTrackController/eThemeContextFlags",
                         Game::GetScriptImage, GRUM_ENUM_eThemeContextFlags)

SCRIPT_DEFINE_CLASS(Game::EndlessTrackController, OrrinEngine::ScriptBehaviour, "", "EndlessTrackController",
                    Game::GetScriptImage)
{
    using Self = Game::EndlessTrackController;
    // This promises the four interface methods; their bodies come from the SCRIPT_METHOD entries
    // for get_currentNode, SetCurrentNode, ResetLaneItems and FindActiveNodeWithTrack further
    // down, which therefore have to stay registered.
    builder.Implements<Game::ITrackController>();
    SCRIPT_METHOD(get_kMinesThemeContext);
    SCRIPT_METHOD(get_kForestThemeContext);
    SCRIPT_METHOD(get_kWholePipeContext);
    SCRIPT_METHOD(get_kDefaultBuildList);
    using namespace ScriptRuntime;
    // Just the two size limits are exposed as constants. The header's zone percentage and
    // transition constants remain C++ only, so changing those does not alter what the runtime
    // sees.
    builder.Constant("kMaxQueueSize", Self::kMaxQueueSize);
    builder.Constant("kMaxScratchSize", Self::kMaxScratchSize);
    SCRIPT_FIELD(timeSpeedCurve);
    SCRIPT_FIELD(builderData);
    SCRIPT_FIELD(themeStyles);
    SCRIPT_FIELD(zoneDimensions);
    SCRIPT_FIELD(transitionMinDistance);
    SCRIPT_FIELD(intialTransitionDistance);
    SCRIPT_FIELD(transitionDimensions);
    SCRIPT_FIELD(transitionOrder);
    SCRIPT_FIELD(disableZoneTransitions);
    SCRIPT_FIELD(disableSpacers);
    // With the header's defaults the object window (180 ahead, 30 behind) encloses the asset
    // window (150 ahead, 20 behind). These four are serialized, so authored values can replace the
    // defaults.
    SCRIPT_FIELD(objectRangeAhead);
    SCRIPT_FIELD(objectRangeBehind);
    SCRIPT_FIELD(assetRangeAhead);
    SCRIPT_FIELD(assetRangeBehind);
    SCRIPT_FIELD(altThemeDistanceLast);
    // Here builder is the controller's TrackBuilder member, not the class builder that the calls
    // in this block go through.
    SCRIPT_FIELD(builder, kFieldNotSerialized);
    SCRIPT_FIELD(laneItemsEnabled);
    SCRIPT_FIELD(firstThemeChangeDistance);
    SCRIPT_FIELD(ignoreRepeatingZoneLayers);
    SCRIPT_FIELD(nextThemeTransitionDistance, kFieldNotSerialized);
    SCRIPT_FIELD(distanceSpeedCurve, kFieldNotSerialized);
    // The index fields from here on start at -1, which is no valid list position. Being
    // unserialized, they cannot bring an old position back from saved data.
    SCRIPT_FIELD(zoneDimIdx, kFieldNotSerialized);
    SCRIPT_FIELD(zoneDimIdxPrev, kFieldNotSerialized);
    SCRIPT_FIELD(themeStyleIdx, kFieldNotSerialized);
    // Public in the C++ header but private to the runtime. The registered get_transitionDimIdx and
    // get_transitionCriteriaIdx give read access to the two indices; the count also has a
    // registered setter.
    SCRIPT_FIELD(_transitionDimIdx, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_transitionCriteriaIdx, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_transitionCount, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(trackQueue, kFieldNotSerialized);
    SCRIPT_FIELD(queueConstructor, kFieldNotSerialized);
    SCRIPT_FIELD(_rand, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(trackQueueState, kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    // Build and RebuildThemes hand back an Enumerator for the caller to step, so a plain call does
    // not mean that the work is finished.
    SCRIPT_METHOD(Build);
    SCRIPT_METHOD(RebuildThemes);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(CullAllActiveTracks);
    SCRIPT_METHOD(DestroyAll);
    SCRIPT_METHOD(InitialiseQueue);
    SCRIPT_METHOD(DestroyQueue);
    SCRIPT_METHOD(ClearQueue);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(UpdateLayersAhead);
    SCRIPT_METHOD(SetCurrentNode);
    SCRIPT_METHOD(get_currentNode);
    SCRIPT_METHOD(GetNextTrackNode);
    SCRIPT_METHOD(FindActiveNodeWithTrack);
    SCRIPT_METHOD(DequeueTrackQueueItem);
    SCRIPT_METHOD(SetTrackQueueState);
    SCRIPT_METHOD(DequeueZoneDimension);
    SCRIPT_METHOD(PeekZoneDimension);
    SCRIPT_METHOD(PeekPreviousZoneDimension);
    SCRIPT_METHOD(PeekTransitionCriteria);
    SCRIPT_METHOD(PeekTransitionDimensions);
    SCRIPT_METHOD(DequeueTransition);
    SCRIPT_METHOD(get_transitionCount);
    SCRIPT_METHOD(set_transitionCount);
    SCRIPT_METHOD(get_transitionDimIdx);
    SCRIPT_METHOD(get_transitionCriteriaIdx);
    SCRIPT_METHOD(PeekThemeStyle);
    SCRIPT_METHOD(GetThemeStyle);
    SCRIPT_METHOD(DequeueThemeStyle);
    SCRIPT_METHOD(GetThemeStyleIdx);
    SCRIPT_METHOD(SetThemeStyleByThemeContext);
    SCRIPT_METHOD(GetAllThemeContexts);
    SCRIPT_METHOD(GetAllThemes);
    SCRIPT_METHOD(get_trackQueueCount);
    SCRIPT_METHOD(GetTrackQueueItem);
    SCRIPT_METHOD(PeekBackTrackInQueue);
    SCRIPT_METHOD(GetDefaultLaneItemsRequire);
    SCRIPT_METHOD(GetDefaultLaneItemsExclude);
    SCRIPT_METHOD(GetEndlessTrackCatsExclude);
    SCRIPT_METHOD(EvaluateSpeedAtDistance);
    SCRIPT_METHOD(FindLengthInQueue);
    SCRIPT_METHOD(FindLengthInActiveTracks);
    SCRIPT_METHOD(FindLengthFromGrumToEndOfActiveTracks);
    SCRIPT_METHOD(FindDistanceInTrack);
    SCRIPT_METHOD(DestroyLaneItems);
    SCRIPT_METHOD(ResetLaneItems);
    // Of the public Enqueue methods, the three with a single overload are registered.
    // EnqueueZoneTracks and EnqueueTrack each have two, so exposing one would need an explicit
    // cast like the one used for CreateTrackDataJSON below.
    SCRIPT_METHOD(EnqueueTransition);
    SCRIPT_METHOD(EnqueueStartTrack);
    SCRIPT_METHOD(EnqueueTestTracks);
    SCRIPT_METHOD(get_rand);
    // The name alone is ambiguous between two overloads, so each cast picks one by its exact
    // signature. Both are registered under the same name and differ to the runtime by their
    // parameters.
    builder.Method<static_cast<System::String* (Self::*)(OrrinEngine::Vector3)>(&Self::CreateTrackDataJSON)>(
        "CreateTrackDataJSON");
    builder.Method<static_cast<System::String* (Self::*)(OrrinEngine::Vector3, Game::TrackRefSpline*, float)>(
        &Self::CreateTrackDataJSON)>("CreateTrackDataJSON");
    SCRIPT_METHOD(ToggleDebugWindow);
    SCRIPT_METHOD(DrawWindow);
    SCRIPT_METHOD(GUILayoutDrawNodeDifficultyInfo);
    SCRIPT_METHOD(PrettyLayerAndConfig);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(OnDrawGizmosSelected);
    SCRIPT_METHOD(DrawGizmos);
    // A static member shared by all controllers, so it is registered through its address and not
    // as a per-object field.
    builder.StaticField<&Self::debugProps>("debugProps");
    SCRIPT_FIELD(jsonBuilder, kFieldPrivate | kFieldNotSerialized);
}
