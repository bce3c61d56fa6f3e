/*
 * Keeps an endless track laid ahead of the runner. Build checks the authored data, turns the speed
 * ramp into a curve over distance and creates the TrackBuilder, without which Update does nothing.
 * Update finds the node the runner is on and, when it has changed, tops up the layers ahead from
 * trackQueue. If the queue runs dry in the automatic state, Refill adds a zone, or a zone split
 * round a transition, moving cursors along the authored lists as it goes. Positions ahead are
 * worked out by summing approximate node lengths.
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

namespace Game
{

EndlessTrackController::EndlessTrackController()
    : queueConstructor(ScriptRuntime::New<QueueConstructor>(kMaxScratchSize))
{
}

// Makes an unseeded generator if asked before Awake has run; Awake then replaces it with the
// seeded one.
System::Random* EndlessTrackController::get_rand()
{
    if (_rand == nullptr)
        _rand = ScriptRuntime::New<System::Random>();
    return _rand;
}

void EndlessTrackController::Awake()
{
    // The wall clock's seconds field: a headless run reads the virtual clock, so its start instant picks its track.
    _rand = ScriptRuntime::New<System::Random>(System::DateTime::get_Now().get_Second());
    trackQueue = ScriptRuntime::New<TrackQueue>(kMaxQueueSize);
    // The seeded generator has to be in place before this, or get_rand would make an unseeded one.
    // The seed runs from 0 to 59, so there are at most sixty different orders of the styles.
    if (themeStyles != nullptr)
        Random_Shuffle::Shuffle(get_rand(), themeStyles);
}

// Reports each group of missing data instead of stopping at the first, so one run shows what has
// to be filled in. Refill and the Peek methods index these lists on the strength of this check.
bool EndlessTrackController::HasRefillData()
{
    auto* self = reinterpret_cast<System::Object*>(get_gameObject().Get());
    bool ok = true;
    if (zoneDimensions == nullptr || zoneDimensions->get_Count() == 0)
    {
        GameLogError("[TrackBuilder] EndlessTrackController has no zoneDimensions: the track cannot be refilled", self);
        ok = false;
    }
    if (transitionOrder == nullptr || transitionOrder->get_Length() == 0 || transitionDimensions == nullptr ||
        transitionDimensions->get_Length() == 0)
    {
        GameLogError("[TrackBuilder] EndlessTrackController needs at least one transitionOrder and one "
                     "transitionDimensions entry",
                     self);
        ok = false;
    }
    if (themeStyles == nullptr || themeStyles->get_Count() == 0)
    {
        GameLogError("[TrackBuilder] EndlessTrackController has no themeStyles", self);
        ok = false;
    }
    // Testing ok in the condition does two jobs: a null themeStyles has already cleared it, so the
    // list is not touched, and the first bad entry ends the loop, so just one is logged.
    for (int32_t i = 0; ok && i < themeStyles->get_Count(); ++i)
    {
        ThemeStyle* style = themeStyles->get_Item(i);
        if (style == nullptr || style->themeContext == nullptr || style->themeContext->get_count() == 0)
        {
            GameLogError("[TrackBuilder] EndlessTrackController themeStyles entry " + std::to_string(i) +
                             " has no theme context",
                         self);
            ok = false;
        }
    }
    return ok;
}

ScriptRuntime::Enumerator EndlessTrackController::Build(ContextList* pAllThemes, ContextList* pLoadThemes,
                                                        DecorationLevel pDecorationLevel, YieldTimer* pTimer,
                                                        ProgressReport* pOnProgress)
{
    ScriptRuntime::Ref<YieldTimer> timer(pTimer);
    // Leaves before a builder is made. Update and get_currentNode test for a live builder, so
    // after a failed first build they stay idle.
    if (!HasRefillData())
        co_return;
    ScriptRuntime::Ref<SpeedTimeCurve> ramp(timeSpeedCurve);
    // The area under speed over time is distance, which lets the ramp be read by distance
    // travelled. EvaluateSpeedAtDistance needs this curve, so it is made before any track can be
    // queued or placed.
    distanceSpeedCurve = SpeedTimeCurve::CreateCurveOfArea(ramp->timeSpeedCurve, 0.0f, 1.0f, 100, 0.0f, ramp->speedMin,
                                                           ramp->speedRampDuration, ramp->speedMax - ramp->speedMin);
    auto* object = ScriptRuntime::New<OrrinEngine::GameObject>(
        System::String::Concat(get_name(), ScriptRuntime::Literal<" Builder">()));
    builder = object->AddComponent<TrackBuilder>().Get();
    ScriptRuntime::Ref<OrrinEngine::Transform> t(object->get_transform());
    // With false the child does not try to keep its world pose; the next two lines then put it on
    // the controller's own origin and axes.
    t->SetParent(get_transform().Get(), false);
    t->set_localPosition(OrrinEngine::Vector3());
    t->set_localRotation(OrrinEngine::Quaternion::get_identity());
    builder->data = builderData;
    System::Collections::IEnumerator* inner =
        builder->BuildAll(pAllThemes, pLoadThemes, pDecorationLevel, pTimer, pOnProgress).GetEnumerator();
    // Steps the builder's enumerator by hand and passes a yield on only when the timer asks for
    // one, so several short steps can run in the same frame. The timer is told when control comes
    // back, before the next step starts.
    while (inner->MoveNext())
        if (timer->ShouldYieldAfter(inner->get_Current()))
        {
            co_yield YieldTimer::Forward(inner->get_Current());
            timer->ResumedFromYield();
        }
}

// Needs the builder that Build made. It steps the pool update in the same way, yielding only when
// the timer says so.
ScriptRuntime::Enumerator EndlessTrackController::RebuildThemes(ContextList* pThemeContexts, YieldTimer* pTimer,
                                                                ProgressReport* pOnProgress)
{
    ScriptRuntime::Ref<YieldTimer> timer(pTimer);
    System::Collections::IEnumerator* inner =
        ScriptRuntime::Ref<TrackBuilder>(builder)->UpdatePoolsForThemes(pThemeContexts, pTimer, pOnProgress).GetEnumerator();
    while (inner->MoveNext())
        if (timer->ShouldYieldAfter(inner->get_Current()))
        {
            co_yield YieldTimer::Forward(inner->get_Current());
            timer->ResumedFromYield();
        }
    // Reached only when the inner enumerator has run out, so the collection happens once for the
    // whole update and not between its steps.
    ScriptRuntime::Collect();
}

// Puts the zone, style and transition cursors back on their first entries; -1 for the previous
// zone makes PeekPreviousZoneDimension return null. The builder object stays, unlike in
// DestroyAll. As the style goes back to 0, a starting theme has to be chosen after this call, not
// before it.
void EndlessTrackController::Reset()
{
    Vorrel::Log(ScriptRuntime::Literal<"[Endless] Reset">(), false);
    trackQueueState = TrackQueueState::AddAutomatically;
    CullAllActiveTracks();
    trackQueue = ScriptRuntime::New<TrackQueue>(kMaxQueueSize);
    zoneDimIdx = 0;
    zoneDimIdxPrev = -1;
    themeStyleIdx = 0;
    _transitionDimIdx = 0;
    _transitionCriteriaIdx = 0;
    _transitionCount = 0;
}

void EndlessTrackController::CullAllActiveTracks()
{
    if (OrrinEngine::Object::op_Implicit(builder))
        builder->CullActiveTracks();
}

void EndlessTrackController::DestroyAll()
{
    if (OrrinEngine::Object::op_Implicit(builder))
    {
        // The builder cleans up first because the component goes with its game object. Clearing
        // the pointer afterwards makes the liveness tests elsewhere fail cleanly.
        builder->DestroyAll();
        OrrinEngine::Object::DestroyImmediate(builder->get_gameObject().Get());
        builder = nullptr;
    }
    trackQueue = ScriptRuntime::New<TrackQueue>(kMaxQueueSize);
}

void EndlessTrackController::InitialiseQueue()
{
    trackQueue = ScriptRuntime::New<TrackQueue>(kMaxQueueSize);
}

void EndlessTrackController::DestroyQueue()
{
    // Leaves an empty queue and not null, because get_trackQueueCount, FindLengthInQueue and
    // UpdateLayersAhead read trackQueue without a test.
    trackQueue = ScriptRuntime::New<TrackQueue>(kMaxQueueSize);
}

void EndlessTrackController::ClearQueue()
{
    // Empties the queue in place, so a reference to it held elsewhere stays current; the methods
    // above swap in a new queue.
    ScriptRuntime::Ref<TrackQueue>(trackQueue)->Clear();
}

// The fraction of the current node already covered, taken at the runner's collision front. It is 0
// without a node or a runner, which callers can't tell from standing at the node's start.
float EndlessTrackController::CurrentTravel()
{
    TrackNode* node = get_currentNode();
    IRunnerView* hero = GetRunnerView();
    if (node == nullptr || hero == nullptr)
        return 0.0f;
    return node->GetApproximateTravelInTrack(hero->CollisionFront());
}

void EndlessTrackController::Update()
{
    IRunnerView* hero = GetRunnerView();
    if (!OrrinEngine::Object::op_Implicit(builder) || hero == nullptr)
        return;
    TrackNode* node = builder->FindActiveNodeWithTrack(hero->CurrentTrackBase());
    // The runner may be on a track that is not among the active nodes; speed and track then stay
    // as they were for this frame.
    if (node == nullptr)
        return;
    hero->SetCurrentVelocity(EvaluateSpeedAtDistance(hero->Distance()));
    // Trimming behind and topping up ahead happen once per node entered, not on each frame. The
    // new node is made current first, because the top-up measures from the current node.
    if (node != builder->get_current())
    {
        builder->SetCurrentNode(node, ScriptRuntime::Ref<TrackBuilderData>(builderData)->trackNodesBehind);
        int32_t added = 0;
        UpdateLayersAhead(added, builderData->trackNodesAhead);
    }
    // Read again after the possible change, so that d and CurrentTravel refer to the same node.
    TrackNode* current = builder->get_current();
    const float d = current->GetApproximateDistanceFromTravelInTrack(CurrentTravel());
    // With lane items off, their bit is cleared from the full mask and the other layers still
    // update.
    const LayerMgrFlags layers =
        laneItemsEnabled ? LayerMgrFlags::All : LayerMgrFlags(int32_t(LayerMgrFlags::All) & ~int32_t(LayerMgrFlags::LaneItem));
    current->UpdateNodeTree(d, objectRangeAhead, objectRangeBehind, assetRangeAhead, assetRangeBehind,
                            RangeType::Partial, layers);
}

// Cuts a zone where a transition falls, without leaving a sliver at either end. With a minimum
// share of 0.2, a zone of 100 and an exit length of 50: a gap of 10 snaps to 0 before and 50
// after, a gap of 70 gives 70 and 30, and a gap of 90 snaps to 100 before and nothing after.
void EndlessTrackController::SplitZoneAtTransition(float pGap, float pZoneLength, float pExitZoneLength, float& pBefore,
                                                   float& pAfter)
{
    pBefore = pGap;
    if (pBefore < kZoneMinimumPercent * pZoneLength)
        pBefore = 0.0f;
    if (pBefore > (1.0f - kZoneMinimumPercent) * pZoneLength)
        pBefore = pZoneLength;
    pAfter = pZoneLength - pBefore < pExitZoneLength ? pZoneLength - pBefore : pExitZoneLength;
}

// Queues one zone, whole if it ends by the next theme transition, otherwise as a part before, the
// transition and a part after. A missing style or zone adds nothing, so callers must look at the
// queue again afterwards.
void EndlessTrackController::Refill(int32_t& pTracksAdded)
{
    if (PeekThemeStyle() == nullptr)
    {
        // An unmatched starting context leaves no style to build in.
        GameLogError("[TrackBuilder] No active theme style: the track queue is not refilled",
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        return;
    }
    ZoneDimensions* zone = DequeueZoneDimension();
    if (zone == nullptr)
        return;
    IRunnerView* hero = GetRunnerView();
    // The distance at which newly queued track will begin. With the runner at 1000, 150 of active
    // track ahead and 50 queued, it is 1200; a zone of 300 then fits whole if the transition is at
    // 1600, but is split with a gap of 200 if it is at 1400.
    const float end = FindLengthFromGrumToEndOfActiveTracks() + FindLengthInQueue() +
                      (hero != nullptr ? hero->Distance() : 0.0f);
    const float length = zone->approxZoneLength;
    if (end + length <= nextThemeTransitionDistance)
    {
        EnqueueZoneTracks(pTracksAdded, zone, -1.0f, true, LayerCategory::None);
        return;
    }
    // Both entries are read before DequeueTransition, which moves the cursors on to the next ones.
    EndlessTransitionCriteria* criteria = PeekTransitionCriteria();
    TransitionDimensions* dims = PeekTransitionDimensions();
    float gap = 0.0f, after = 0.0f;
    SplitZoneAtTransition(nextThemeTransitionDistance - end, length, dims->exitZoneLength, gap, after);
    float before = 0.0f;
    if (gap > 0.0f)
        before = EnqueueZoneTracks(pTracksAdded, zone, gap, true, LayerCategory::None);
    const float transition = EnqueueTransition(pTracksAdded, criteria, dims->transitionLength, -1);
    if (after > 0.0f)
        EnqueueZoneTracks(pTracksAdded, zone, after, true, LayerCategory::None);
    // Counts the lengths really queued before and in the transition, not those asked for. The full
    // exit length is added even when the part after was cut short: with 30 queued of an exit
    // length of 50, the remaining 20 fall to the next refill.
    DequeueTransition(end + before + transition + dims->exitZoneLength);
}

// Adds nodes until the wanted layers are there and returns the last one added, or null if none
// was. A pAhead of -1 takes the builder data's own count.
TrackNode* EndlessTrackController::UpdateLayersAhead(int32_t& pTracksAddedToQueue, int32_t pAhead)
{
    ScriptRuntime::Ref<TrackBuilder> b(builder);
    if (pAhead == -1)
        pAhead = ScriptRuntime::Ref<TrackBuilderData>(builderData)->trackNodesAhead;
    // With pAhead at 3 and FindLayersAhead giving 2, two nodes are missing. A result of 0 or less
    // skips the loop.
    int32_t missing = pAhead + 1 - b->FindLayersAhead();
    TrackNode* last = nullptr;
    IRunnerView* hero = GetRunnerView();
    while (missing >= 1)
    {
        // One refill usually covers several nodes, so it runs only when the queue is empty. In the
        // other states the queue is left for its owner to fill.
        if (trackQueueState == TrackQueueState::AddAutomatically && trackQueue->get_count() == 0)
            Refill(pTracksAddedToQueue);
        // Tested again because Refill may have added nothing; without this the loop would take an
        // item from an empty queue.
        if (trackQueue->get_count() == 0)
            break;
        TrackNode* current = b->get_current();
        float s = hero != nullptr ? hero->DistanceUnscaled() : 0.0f;
        if (current != nullptr)
        {
            // Steps back to the start of the current node, then adds the whole chain to reach the
            // end of the laid track. With the runner at 500, 20 into a node of 60 with one child
            // of 40, the new item starts at 480 + 100 = 580.
            s -= current->GetApproximateDistanceFromTravelInTrack(CurrentTravel());
            for (TrackNode* node = current; node != nullptr; node = node->GetAnyChildNode())
                s += node->approxLength;
        }
        TrackQueueItem* item = DequeueTrackQueueItem(s);
        TrackNode* added = b->AddTrack(item, 0);
        // A refused item would be refused again: the top-up stops rather than draining the queue.
        if (added == nullptr)
            break;
        last = added;
        --missing;
    }
    return last;
}

// The builder moves first, since the top-up counts layers and measures distance from its current
// node.
void EndlessTrackController::SetCurrentNode(TrackNode* pNode)
{
    ScriptRuntime::Ref<TrackBuilder>(builder)->SetCurrentNode(pNode, builderData->trackNodesBehind);
    int32_t added = 0;
    UpdateLayersAhead(added, builderData->trackNodesAhead);
}

// These interface calls name their target by string and argument count, so a renamed method or a
// changed parameter list in an implementing class has to be matched here too.
TrackNode* ITrackController::get_currentNode()
{
    SCRIPT_INTERFACE_CALL(TrackNode*, "get_currentNode", 0);
}

void ITrackController::SetCurrentNode(TrackNode* pNode)
{
    SCRIPT_INTERFACE_CALL(void, "SetCurrentNode", 1, pNode);
}

void ITrackController::ResetLaneItems()
{
    SCRIPT_INTERFACE_CALL(void, "ResetLaneItems", 0);
}

TrackNode* ITrackController::FindActiveNodeWithTrack(TrackBase* pTrackInstance)
{
    SCRIPT_INTERFACE_CALL(TrackNode*, "FindActiveNodeWithTrack", 1, pTrackInstance);
}

namespace
{
// Makes the context on the first request and keeps it in the caller's static reference; later
// calls return that same object and ignore names.
Context* EndlessStaticContext(ScriptRuntime::Ref<Context>& held, const char* names)
{
    if (!held)
        held = ScriptRuntime::New<Context>(System::String::New(names));
    return held.Get();
}
}

Context* EndlessTrackController::get_kMinesThemeContext()
{
    static ScriptRuntime::Ref<Context> context;
    return EndlessStaticContext(context, "Core.Mines");
}

Context* EndlessTrackController::get_kForestThemeContext()
{
    static ScriptRuntime::Ref<Context> context;
    return EndlessStaticContext(context, "Core.Forest");
}

Context* EndlessTrackController::get_kWholePipeContext()
{
    static ScriptRuntime::Ref<Context> context;
    return EndlessStaticContext(context, "Core");
}

// Built once and then shared: a caller that changes the array changes it for later callers as
// well.
ScriptRuntime::ArrayOf<Context*>* EndlessTrackController::get_kDefaultBuildList()
{
    static ScriptRuntime::Ref<ScriptRuntime::ArrayOf<Context*>> list;
    if (!list)
    {
        list = ScriptRuntime::ArrayOf<Context*>::New(3);
        (*list)[0] = get_kWholePipeContext();
        (*list)[1] = get_kMinesThemeContext();
        (*list)[2] = get_kForestThemeContext();
    }
    return list.Get();
}

// Null without a live builder, so callers need only test the node.
TrackNode* EndlessTrackController::get_currentNode()
{
    return OrrinEngine::Object::op_Implicit(builder) ? builder->get_current() : nullptr;
}

TrackNode* EndlessTrackController::GetNextTrackNode()
{
    TrackNode* node = get_currentNode();
    return node != nullptr ? node->GetAnyChildNode() : nullptr;
}

TrackNode* EndlessTrackController::FindActiveNodeWithTrack(TrackBase* pTrackInstance)
{
    return ScriptRuntime::Ref<TrackBuilder>(builder)->FindActiveNodeWithTrack(pTrackInstance);
}

TrackQueueItem* EndlessTrackController::DequeueTrackQueueItem(float pTrackDistance)
{
    if (trackQueue->get_count() == 0)
        return nullptr;
    TrackQueueItem* front = trackQueue->PeekFront();
    // An item without a speed gets one here, as the distance at which it will lie is known only
    // when it is about to be placed. A speed set earlier is kept.
    if (front->speed == TrackQueueItem::kSpeedNotSet)
        front->speed = EvaluateSpeedAtDistance(pTrackDistance);
    return trackQueue->PopFront();
}

ZoneDimensions* EndlessTrackController::DequeueZoneDimension()
{
    const int32_t count = zoneDimensions != nullptr ? zoneDimensions->get_Count() : 0;
    const int32_t old = zoneDimIdx;
    zoneDimIdxPrev = zoneDimIdx;
    // Moves on but stays on the last entry, so three zones are handed out as 0, 1, 2, 2, 2. An
    // empty list puts the cursor at -1, and the range test below then returns null.
    zoneDimIdx = zoneDimIdx + 1 < count - 1 ? zoneDimIdx + 1 : count - 1;
    return old >= 0 && old < count ? zoneDimensions->get_Item(old) : nullptr;
}

ZoneDimensions* EndlessTrackController::PeekZoneDimension()
{
    return ScriptRuntime::Ref<System::Collections::Generic::List<ZoneDimensions*>>(zoneDimensions)->get_Item(zoneDimIdx);
}

ZoneDimensions* EndlessTrackController::PeekPreviousZoneDimension()
{
    return zoneDimIdxPrev == -1 ? nullptr : zoneDimensions->get_Item(zoneDimIdxPrev);
}

EndlessTransitionCriteria* EndlessTrackController::PeekTransitionCriteria()
{
    return (*ScriptRuntime::Ref<ScriptRuntime::ArrayOf<EndlessTransitionCriteria*>>(transitionOrder))[_transitionCriteriaIdx];
}

TransitionDimensions* EndlessTrackController::PeekTransitionDimensions()
{
    return (*ScriptRuntime::Ref<ScriptRuntime::ArrayOf<TransitionDimensions*>>(transitionDimensions))[_transitionDimIdx];
}

// Called once the current transition is queued. Criteria go round in a circle while dimensions
// stay on their last entry: two criteria and three dimensions pair up as 0-0, 1-1, 0-2, 1-2. Both
// lists must have an entry, which HasRefillData checks.
void EndlessTrackController::DequeueTransition(float pNextThemeTransitionDistance)
{
    nextThemeTransitionDistance = pNextThemeTransitionDistance;
    ++_transitionCount;
    if (++_transitionCriteriaIdx >= transitionOrder->get_Length())
        _transitionCriteriaIdx = 0;
    const int32_t lastDim = transitionDimensions->get_Length() - 1;
    _transitionDimIdx = _transitionDimIdx + 1 < lastDim ? _transitionDimIdx + 1 : lastDim;
}

ThemeStyle* EndlessTrackController::PeekThemeStyle()
{
    // The cursor can be -1 after SetThemeStyleByThemeContext finds no match; null then makes
    // Refill stop with an error.
    if (themeStyles == nullptr || themeStyleIdx < 0 || themeStyleIdx >= themeStyles->get_Count())
        return nullptr;
    return themeStyles->get_Item(themeStyleIdx);
}

ThemeStyle* EndlessTrackController::GetThemeStyle(int32_t pIndex)
{
    return ScriptRuntime::Ref<System::Collections::Generic::List<ThemeStyle*>>(themeStyles)->get_Item(pIndex);
}

ThemeStyle* EndlessTrackController::DequeueThemeStyle()
{
    ThemeStyle* style = PeekThemeStyle();
    // Wraps to the first style after the last. From -1 this returns null and moves on to style 0.
    if (++themeStyleIdx >= themeStyles->get_Count())
        themeStyleIdx = 0;
    return style;
}

// Index of the first style whose main or alternative context equals the theme; -1 for a null or
// empty theme or when nothing matches.
int32_t EndlessTrackController::GetThemeStyleIdx(Context* pTheme)
{
    if (pTheme == nullptr || pTheme->get_count() == 0 || themeStyles == nullptr)
        return -1;
    for (int32_t i = 0; i < themeStyles->get_Count(); ++i)
    {
        ThemeStyle* style = themeStyles->get_Item(i);
        if (pTheme->Equals(style->themeContext) || pTheme->Equals(style->altThemeContext))
            return i;
    }
    return -1;
}

void EndlessTrackController::SetThemeStyleByThemeContext(Context* pStartingContext)
{
    // No starting context means no preference, so the style in use is kept. A context that matches
    // nothing does change it, to -1.
    if (pStartingContext == nullptr || pStartingContext->get_count() == 0)
        return;
    themeStyleIdx = GetThemeStyleIdx(pStartingContext);
    if (themeStyleIdx == -1)
        GameLogError("[TrackBuilder] Starting theme context: " + TrackText(pStartingContext->ContextText()) +
                     " does not exist in EndlessTrackBuilder.themeStyles");
}

EndlessTrackController::ContextList* EndlessTrackController::GetAllThemeContexts(eThemeContextFlags pFlags)
{
    auto* list = ScriptRuntime::New<ContextList>();
    // Compares with Equals and not by pointer, so separate Context objects of equal content count
    // as one. Null and empty contexts are dropped, and the order of first appearance is kept.
    auto addOnce = [list](Context* context) {
        if (context == nullptr || context->get_count() == 0)
            return;
        for (int32_t i = 0; i < list->get_Count(); ++i)
            if (list->get_Item(i)->Equals(context))
                return;
        list->Add(context);
    };
    for (int32_t i = 0; themeStyles != nullptr && i < themeStyles->get_Count(); ++i)
    {
        ThemeStyle* style = themeStyles->get_Item(i);
        // A style counts as either debug or normal, so passing just one of the flags leaves out
        // the other kind.
        const eThemeContextFlags kind = style->isDebugTheme ? eThemeContextFlags::Debug : eThemeContextFlags::Normal;
        if ((int32_t(pFlags) & int32_t(kind)) == 0)
            continue;
        addOnce(style->themeContext);
        addOnce(style->altThemeContext);
    }
    return list;
}

// Flattens the contexts into distinct names: contexts holding A, B and A, C give A, B, C. Debug
// styles are included.
System::Collections::Generic::List<System::String*>* EndlessTrackController::GetAllThemes()
{
    auto* names = ScriptRuntime::New<System::Collections::Generic::List<System::String*>>();
    ContextList* contexts = GetAllThemeContexts(eThemeContextFlags::All);
    for (int32_t i = 0; i < contexts->get_Count(); ++i)
        for (int32_t n = 0; n < contexts->get_Item(i)->get_count(); ++n)
            if (!names->Contains(contexts->get_Item(i)->get_Item(n)))
                names->Add(contexts->get_Item(i)->get_Item(n));
    return names;
}

int32_t EndlessTrackController::get_trackQueueCount()
{
    return trackQueue->get_count();
}

TrackQueueItem* EndlessTrackController::GetTrackQueueItem(int32_t pIndex)
{
    return trackQueue->get_Item(pIndex);
}

TrackQueueItem* EndlessTrackController::PeekBackTrackInQueue()
{
    return trackQueue->get_count() == 0 ? nullptr : trackQueue->PeekBack();
}

LayerCategory EndlessTrackController::GetDefaultLaneItemsExclude()
{
    return LayerCategory(int32_t(LayerCategory::Tutorial) | int32_t(LayerCategory::ManuallyAdded));
}

// Needs the curve made in Build.
float EndlessTrackController::EvaluateSpeedAtDistance(float pDistance)
{
    return ScriptRuntime::Ref<OrrinEngine::AnimationCurve>(distanceSpeedCurve)->Evaluate(pDistance);
}

float EndlessTrackController::FindLengthInQueue()
{
    float sum = 0.0f;
    for (int32_t i = 0; i < trackQueue->get_count(); ++i)
        sum += trackQueue->get_Item(i)->approxLength;
    return sum;
}

// Covers the nodes behind the runner as well; FindLengthFromGrumToEndOfActiveTracks counts only
// what is still ahead.
float EndlessTrackController::FindLengthInActiveTracks()
{
    float sum = 0.0f;
    for (int32_t i = 0; OrrinEngine::Object::op_Implicit(builder) && i < builder->activeTracks->get_Count(); ++i)
        sum += builder->activeTracks->get_Item(i)->approxLength;
    return sum;
}

float EndlessTrackController::FindLengthFromGrumToEndOfActiveTracks()
{
    TrackNode* current = get_currentNode();
    if (current == nullptr)
        return 0.0f;
    // Only the uncovered part of the current node counts: a quarter of the way through 80 leaves
    // 60, and a child of 40 makes 100. Where a node has more than one child, a single branch is
    // followed.
    float sum = (1.0f - CurrentTravel()) * current->approxLength;
    for (TrackNode* node = current->GetAnyChildNode(); node != nullptr; node = node->GetAnyChildNode())
        sum += node->approxLength;
    return sum;
}

// Turns an unscaled distance into a node and a fraction along it. Halfway through a node of 100
// followed by one of 60, a point 80 ahead uses up the remaining 50 and lands 30 into the next, at
// 0.5. On failure the outputs stay null and 0.
bool EndlessTrackController::FindDistanceInTrack(float pDistanceUnscaled, TrackNode*& pTrackNode, float& pTravelInTrack)
{
    pTrackNode = nullptr;
    pTravelInTrack = 0.0f;
    TrackNode* node = get_currentNode();
    IRunnerView* hero = GetRunnerView();
    if (node == nullptr || hero == nullptr)
        return false;
    const float t = CurrentTravel();
    float delta = pDistanceUnscaled - hero->DistanceUnscaled();
    // Behind the hero is not on the track ahead: a passed boost end is reported as such.
    if (delta < 0.0f)
        return false;
    float remaining = (1.0f - t) * node->approxLength;
    // A point exactly on a joint belongs to the earlier node, at its end. The fraction starts from
    // t here because the runner is already part of the way along.
    if (delta <= remaining)
    {
        pTrackNode = node;
        pTravelInTrack = t + delta / node->approxLength;
        return true;
    }
    do
    {
        node = node->GetAnyChildNode();
        if (node == nullptr)
            return false;
        delta -= remaining;
        remaining = node->approxLength;
    } while (delta > remaining);
    pTrackNode = node;
    pTravelInTrack = delta / node->approxLength;
    return true;
}

void EndlessTrackController::DestroyLaneItems(float pRangeAhead, float pRangeBehind, float pOffsetFromGrum,
                                              DestroyType pDestroyType, RangeType pRangeType)
{
    TrackNode* current = get_currentNode();
    if (current == nullptr)
        return;
    // The range is wanted relative to the runner but measured from the start of the current node,
    // so the runner's distance into that node is added to the offset.
    const float d = current->GetApproximateDistanceFromTravelInTrack(CurrentTravel());
    current->DestroyViewsInRangeFromTreeRoot(pOffsetFromGrum + d, pRangeAhead, pRangeBehind, pRangeType,
                                             LayerMgrFlags::LaneItem, pDestroyType);
}

void EndlessTrackController::ResetLaneItems()
{
    // Goes through the active tracks behind the runner too, and hands the views back instead of
    // picking them by range as DestroyLaneItems does.
    for (int32_t i = 0; OrrinEngine::Object::op_Implicit(builder) && i < builder->activeTracks->get_Count(); ++i)
        builder->activeTracks->get_Item(i)->GetLayerMgr(LayerMgrId::LaneItem)->ReturnAllViewObjects();
}

}
