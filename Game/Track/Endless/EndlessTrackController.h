#pragma once

#include "Game/Track/DecorationLevel.h"
#include "Game/Track/Endless/EndlessTrackData.h"
#include "Game/Track/LayerCategory.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pieces/TrackCategory.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
class Random;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class AnimationCurve;
struct Vector3;
}

// Keeps an endless run supplied with track: it chooses pieces zone by zone (split around the theme transitions),
// keeps them in a queue ahead of the built track, and each frame sets the hero's speed from the distance-speed
// curve, tops up the nodes ahead when the hero enters another piece and lets the nodes place their objects.

namespace Game
{

class Context;
class EndlessTrackDebugWin;
class JSONBuilder;
class QueueConstructor;
class SpeedTimeCurve;
class TrackBase;
class TrackBuilder;
class TrackBuilderData;
class TrackQueue;
class TrackNodeLayerMgr;
class TrackQueueItem;
class TrackRefSpline;
class YieldTimer;

#define GRUM_ENUM_TrackQueueState(ENTRY) \
    ENTRY(AddAutomatically, 0) \
    ENTRY(Manual, 1)
enum class TrackQueueState : int32_t
{
    GRUM_ENUM_TrackQueueState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TrackQueueState);

#define GRUM_ENUM_eThemeContextFlags(ENTRY) \
    ENTRY(Normal, 1) \
    ENTRY(Debug, 2) \
    ENTRY(All, 3)
enum class eThemeContextFlags : int32_t
{
    GRUM_ENUM_eThemeContextFlags(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eThemeContextFlags);

#define GRUM_ENUM_eTransition(ENTRY) \
    ENTRY(VegasCasinoDayToNight, 0) \
    ENTRY(VegasBridgeNightToDay, 1) \
    ENTRY(VegasBridgeDayToNight, 2)
enum class eTransition : int32_t
{
    GRUM_ENUM_eTransition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eTransition);

// What the run's other parts ask of the track controller.
struct ITrackController
{
    SCRIPT_INTERFACE(ITrackController)
    TrackNode* get_currentNode();
    void SetCurrentNode(TrackNode* pNode);
    void ResetLaneItems();
    TrackNode* FindActiveNodeWithTrack(TrackBase* pTrackInstance);
};

class EndlessTrackController : public OrrinEngine::ScriptBehaviour, public ITrackController
{
    SCRIPT_CLASS(EndlessTrackController)
public:
    using ContextList = System::Collections::Generic::List<Context*>;
    using ProgressReport = System::Action<float>;

    static constexpr int32_t kMaxQueueSize = 128;
    static constexpr int32_t kMaxScratchSize = 512;
    static constexpr float kZoneMinimumPercent = 0.1f;
    static constexpr int32_t kTransitionCount = 3;
    static constexpr eTransition kTransitionRepeat = eTransition::VegasBridgeNightToDay;
    // Theme contexts made once; the game chooses its own.
    static Context* get_kMinesThemeContext();
    static Context* get_kForestThemeContext();
    static Context* get_kWholePipeContext();
    static ScriptRuntime::ArrayOf<Context*>* get_kDefaultBuildList();
    // How much of a zone goes before a theme transition the gap ahead reaches into (none within a tenth of the
    // zone's start, all of it within a tenth of its end) and how much after it, at most the exit length.
    static void SplitZoneAtTransition(float pGap, float pZoneLength, float pExitZoneLength, float& pBefore,
                                      float& pAfter);

    EndlessTrackController();

    void Awake();
    // Refuses authored data the refills cannot work with (no zones, transitions or theme styles) before anything
    // is built.
    ScriptRuntime::Enumerator Build(ContextList* pAllThemes, ContextList* pLoadThemes, DecorationLevel pDecorationLevel,
                                    YieldTimer* pTimer, ProgressReport* pOnProgress);
    ScriptRuntime::Enumerator RebuildThemes(ContextList* pThemeContexts, YieldTimer* pTimer,
                                            ProgressReport* pOnProgress);
    void Reset();
    void CullAllActiveTracks();
    void DestroyAll();
    void InitialiseQueue();
    void DestroyQueue();
    void ClearQueue();

    void Update();
    TrackNode* UpdateLayersAhead(int32_t& pTracksAddedToQueue, int32_t pAhead);
    void SetCurrentNode(TrackNode* pNode);
    TrackNode* get_currentNode();
    TrackNode* GetNextTrackNode();
    TrackNode* FindActiveNodeWithTrack(TrackBase* pTrackInstance);
    TrackQueueItem* DequeueTrackQueueItem(float pTrackDistance);
    void SetTrackQueueState(TrackQueueState pNewState) { trackQueueState = pNewState; }

    ZoneDimensions* DequeueZoneDimension();
    ZoneDimensions* PeekZoneDimension();
    ZoneDimensions* PeekPreviousZoneDimension();
    EndlessTransitionCriteria* PeekTransitionCriteria();
    TransitionDimensions* PeekTransitionDimensions();
    // Criteria cycle; dimensions stick at the last entry.
    void DequeueTransition(float pNextThemeTransitionDistance);
    int32_t get_transitionCount() { return _transitionCount; }
    void set_transitionCount(int32_t value) { _transitionCount = value; }
    int32_t get_transitionDimIdx() { return _transitionDimIdx; }
    int32_t get_transitionCriteriaIdx() { return _transitionCriteriaIdx; }
    ThemeStyle* PeekThemeStyle();
    ThemeStyle* GetThemeStyle(int32_t pIndex);
    ThemeStyle* DequeueThemeStyle();
    int32_t GetThemeStyleIdx(Context* pTheme);
    void SetThemeStyleByThemeContext(Context* pStartingContext);
    ContextList* GetAllThemeContexts(eThemeContextFlags pFlags);
    System::Collections::Generic::List<System::String*>* GetAllThemes();

    int32_t get_trackQueueCount();
    TrackQueueItem* GetTrackQueueItem(int32_t pIndex);
    TrackQueueItem* PeekBackTrackInQueue();
    LayerCategory GetDefaultLaneItemsRequire() { return LayerCategory::None; }
    LayerCategory GetDefaultLaneItemsExclude();
    TrackCategory GetEndlessTrackCatsExclude() { return TrackCategory::ManuallyAdded; }

    float EvaluateSpeedAtDistance(float pDistance);
    float FindLengthInQueue();
    float FindLengthInActiveTracks();
    float FindLengthFromGrumToEndOfActiveTracks();
    // False (none, 0) behind the hero or past the end of the built chain.
    bool FindDistanceInTrack(float pDistanceUnscaled, TrackNode*& pTrackNode, float& pTravelInTrack);
    void DestroyLaneItems(float pRangeAhead, float pRangeBehind, float pOffsetFromGrum, DestroyType pDestroyType,
                          RangeType pRangeType);
    void ResetLaneItems();

    float EnqueueZoneTracks(int32_t& pTracksAdded, ZoneDimensions* pDim, float pTargetLengthOverride,
                            bool pAddSetpiece, LayerCategory pLaneItemExclude);
    float EnqueueZoneTracks(int32_t& pTracksAdded);
    float EnqueueTransition(int32_t& pTracksAdded, EndlessTransitionCriteria* pData, float pZoneTargetLength,
                            int32_t pZoneTargetCount);
    float EnqueueStartTrack(int32_t& pTracksAdded, float pFirstThemeTransitionDistance, int32_t pFirstTransitionIndex);
    float EnqueueTestTracks(int32_t& pTracksAdded, TrackSectionListData* pSectionListData);
    float EnqueueTrack(int32_t& pTracksAdded, Context* pThemeContext, EndlessTrackCriteriaData* pCriteriaData,
                       float pQueueTargetLength, int32_t pQueueTargetCount);
    float EnqueueTrack(int32_t& pTracksAdded, Context* pThemeContext, float pQueueTargetLength,
                       int32_t pQueueTargetCount, float pMinDifficulty, float pMaxDifficulty,
                       TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude, LayerType pLayersRequired,
                       LayerCategory pLaneItemsRequire, LayerCategory pLaneItemsExclude,
                       LayerCategory pBaseMeshesRequire, LayerCategory pBaseMeshesExclude,
                       LayerCategory pDecorationsRequire, LayerCategory pDecorationsExclude,
                       System::String* pLaneItemPathContains);

    // The one generator behind every random choice of the endless track.
    System::Random* get_rand();

    // The track data record of a position: by the nearest lane point of the live nodes, or on a given lane.
    System::String* CreateTrackDataJSON(OrrinEngine::Vector3 pWorldPos);
    System::String* CreateTrackDataJSON(OrrinEngine::Vector3 pWorldPos, TrackRefSpline* pLane, float pLaneTf);
    // The developer window over the track's state, shown by a host at debugProps.window while debugProps.show.
    static void ToggleDebugWindow();
    void DrawWindow(int32_t pWindowId);
    void GUILayoutDrawNodeDifficultyInfo(TrackNode* node, bool expanded);
    static System::String* PrettyLayerAndConfig(TrackNodeLayerMgr* pLayerMgr);
    // The marker where assets behind the hero are released.
    void OnDrawGizmos();
    void OnDrawGizmosSelected();
    void DrawGizmos();

    static inline EndlessTrackDebugWin* debugProps = nullptr;
    static EndlessTrackDebugWin* get_debugProps();
    JSONBuilder* jsonBuilder = nullptr;

    SpeedTimeCurve* timeSpeedCurve = nullptr;
    TrackBuilderData* builderData = nullptr;
    System::Collections::Generic::List<ThemeStyle*>* themeStyles = nullptr;
    System::Collections::Generic::List<ZoneDimensions*>* zoneDimensions = nullptr;
    float transitionMinDistance = 0.0f;
    float intialTransitionDistance = 2000.0f;
    ScriptRuntime::ArrayOf<TransitionDimensions*>* transitionDimensions = nullptr;
    ScriptRuntime::ArrayOf<EndlessTransitionCriteria*>* transitionOrder = nullptr;
    bool disableZoneTransitions = true;
    bool disableSpacers = false;
    float objectRangeAhead = 180.0f;
    float objectRangeBehind = 30.0f;
    float assetRangeAhead = 150.0f;
    float assetRangeBehind = 20.0f;
    float altThemeDistanceLast = 0.0f;
    TrackBuilder* builder = nullptr;
    bool laneItemsEnabled = true;
    float firstThemeChangeDistance = 0.0f;
    bool ignoreRepeatingZoneLayers = false;

    float nextThemeTransitionDistance = 0.0f;
    OrrinEngine::AnimationCurve* distanceSpeedCurve = nullptr;
    int32_t zoneDimIdx = -1;
    int32_t zoneDimIdxPrev = -1;
    int32_t themeStyleIdx = -1;
    int32_t _transitionDimIdx = -1;
    int32_t _transitionCriteriaIdx = -1;
    int32_t _transitionCount = -1;
    TrackQueue* trackQueue = nullptr;
    QueueConstructor* queueConstructor = nullptr;
    System::Random* _rand = nullptr;
    TrackQueueState trackQueueState = TrackQueueState::AddAutomatically;

    // The hero's travel along the current node's piece.
    float CurrentTravel();

private:
    void Refill(int32_t& pTracksAdded);
    Context* StyleTheme();
    bool HasRefillData();
    float EnqueueQuery(int32_t& pTracksAdded, float targetLength, int32_t targetCount, TrackCategory trackRequire,
                       TrackCategory trackExclude, LayerType layers, LayerCategory laneRequire,
                       LayerCategory laneExclude, ErrorReport reporting);
};

}
