/*
 * Appends stretches of track to the controller's shared queue and returns how many metres they
 * come to. Most requests end in queueConstructor, which picks the pieces; the code here decides
 * what to ask for, in what order and under which theme. A zone is built at the end of the queue
 * and then rearranged in place: spacers are woven in, surplus is trimmed, the set piece is moved
 * to the middle and stretches are repainted with the alternative theme. Transitions switch the
 * theme style between their requests, so the order of those steps decides how each piece looks.
 */
#include "Game/Track/Endless/EndlessTrackController.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Endless/QueueConstructor.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <cmath>

// What a stretch of queued track is made of: a zone's set piece, weighted portions and spacers, the pieces and
// theme switches of a transition, the start piece and the scripted sections.

namespace Game
{

namespace
{
constexpr int32_t kEnqueueSetPiece = int32_t(LayerCategory::SetPiece);
constexpr int32_t kEnqueueSpacer = int32_t(LayerCategory::TrackSpacer);
// Both flags in one mask for the exclusions: a lane item layer carrying either of them is turned
// away.
constexpr int32_t kEnqueueTutorialManual = int32_t(LayerCategory::Tutorial) | int32_t(LayerCategory::ManuallyAdded);

// An empty context counts as no theme at all, so callers keep the theme already in force instead
// of switching to one that names nothing.
bool EnqueueHasThemes(Context* context)
{
    return context != nullptr && context->get_count() > 0;
}

// Whole metres, halves away from zero.
float EnqueueWholeMetres(float length)
{
    return std::round(length);
}
}

// Reads the style in force at the moment of the call, so a theme switch must come before the
// request it is meant for. Null when there is no style, which makes queueConstructor log an error
// and add nothing.
Context* EndlessTrackController::StyleTheme()
{
    ThemeStyle* style = PeekThemeStyle();
    return style != nullptr ? style->themeContext : nullptr;
}

// Short form for requests that restrict only tracks and lane items: difficulty spans the full 0 to
// 1, and base meshes, decorations, boost layers and paths are left open. A target of -1 switches
// that limit off, so at least one of length and count should be a real limit.
float EndlessTrackController::EnqueueQuery(int32_t& pTracksAdded, float targetLength, int32_t targetCount,
                                           TrackCategory trackRequire, TrackCategory trackExclude, LayerType layers,
                                           LayerCategory laneRequire, LayerCategory laneExclude, ErrorReport reporting)
{
    return queueConstructor->EnqueueTracks(trackQueue, pTracksAdded, get_rand(), builder, StyleTheme(), 0.0f, 1.0f,
                                           targetLength, targetCount, trackRequire, trackExclude, layers, laneRequire,
                                           laneExclude, LayerCategory::None, LayerCategory::None, LayerCategory::None,
                                           LayerCategory::None, LayerCategory::None, LayerCategory::None, nullptr,
                                           nullptr, reporting);
}

// Builds one zone at the end of the queue and returns its length in metres. An override of exactly
// -1 means the zone's own approximate length.
float EndlessTrackController::EnqueueZoneTracks(int32_t& pTracksAdded, ZoneDimensions* pDim,
                                                float pTargetLengthOverride, bool pAddSetpiece,
                                                LayerCategory pLaneItemExclude)
{
    ScriptRuntime::Ref<ZoneDimensions> dim(pDim);
    // Everything from this index on belongs to this zone. The later moves, trimming and repainting
    // stay at or after it, so pieces queued earlier are not disturbed.
    const int32_t e = trackQueue->get_count();
    float target = pTargetLengthOverride == -1.0f ? dim->approxZoneLength : pTargetLengthOverride;
    float total = 0.0f;
    // Takes the counts reported by the individual requests and is then dropped. Trimming can
    // remove pieces again, so the caller's count is worked out from the queue size at the end.
    int32_t counter = 0;
    const LayerType both = LayerType::LaneItems | LayerType::BaseMeshes;
    const int32_t zoneExclude = int32_t(dim->laneItemsExclude) | int32_t(pLaneItemExclude);
    int32_t setPiece = -1;
    if (pAddSetpiece)
    {
        const float length = EnqueueQuery(counter, -1.0f, 1, TrackCategory::Random, TrackCategory{}, both,
                                          LayerCategory::SetPiece,
                                          LayerCategory(zoneExclude | kEnqueueTutorialManual), ErrorReport{});
        // The queue size shows whether a piece was found; a returned length of 0 would not tell a
        // failure from a piece without length.
        if (trackQueue->get_count() == e)
            Vorrel::Log(ScriptRuntime::Literal<"[TrackBuilder] No SetPieces found at current ZoneDimension">(), false);
        else
        {
            setPiece = trackQueue->get_count() - 1;
            // The difficulties share what the set piece leaves over: a zone of 500 metres with a
            // set piece of 80 has 420 left to divide.
            target -= length;
            total = length;
        }
    }
    int32_t weights = 0;
    if (dim->zoneDifficulties != nullptr)
        for (Difficulty* d : *dim->zoneDifficulties)
            weights += d->weight;
    // With repeats ignored, just the two reports about finding nothing remain, and reusing a lane
    // item layer goes unreported.
    const ErrorReport portionReports =
        ignoreRepeatingZoneLayers
            ? ErrorReport(int32_t(ErrorReport::NoLaneItemsAvailable) | int32_t(ErrorReport::NoTracksAvailable))
            : ErrorReport::Any;
    if (dim->zoneDifficulties != nullptr)
        for (Difficulty* d : *dim->zoneDifficulties)
        {
            // Besides skipping an empty share, this keeps the division below from running when all
            // weights are zero.
            if (d->weight == 0)
                continue;
            // Shares out the target and weight still remaining, so one portion's overshoot is
            // taken from the later ones. With 300 metres and weights 1 and 2, the first portion is
            // 100; if its pieces come to 120, the second gets 180 * 2 / 2 = 180 and the zone still
            // aims at 300.
            float portion = target * float(d->weight) / float(weights);
            // Earlier overshoot can leave nothing, or less than nothing, to share. One metre still
            // brings in a piece for this difficulty, whereas zero would add none and exactly -1
            // would be read as no length limit. The negated test also catches a NaN.
            if (!(portion > 0.0f))
                portion = 1.0f;
            const float added = EnqueueQuery(
                counter, portion, -1, TrackCategory::Random, TrackCategory::ManuallyAdded, both, dim->laneItemsRequire,
                LayerCategory(zoneExclude | kEnqueueSetPiece | kEnqueueSpacer | kEnqueueTutorialManual), portionReports);
            total += added;
            target -= added;
            weights -= d->weight;
        }
    if (!disableSpacers)
    {
        // One spacer is asked for per piece queued so far, the set piece included.
        const int32_t n = trackQueue->get_count() - e;
        const int32_t before = trackQueue->get_count();
        // The same few spacers may well serve many times over, so the report about repeated lane
        // items is masked out.
        const float spacers = EnqueueQuery(
            counter, -1.0f, n, TrackCategory{}, TrackCategory::ManuallyAdded, both, LayerCategory::TrackSpacer,
            LayerCategory(zoneExclude | kEnqueueSetPiece | kEnqueueTutorialManual),
            ErrorReport(int32_t(ErrorReport::Any) & ~int32_t(ErrorReport::LaneItemsRepeated)));
        // The weaving below needs exactly one spacer for each piece; with any other number its
        // target positions would not line up.
        if (n > 0 && trackQueue->get_count() - before == n)
        {
            for (int32_t k = 0; k < n; ++k)
            {
                // Takes the last item and inserts it after piece k. Pieces A B C with spacers s t
                // u become A u B C s t, then A u B t C s, where the final pass leaves s in place.
                const int32_t to = e + 1 + 2 * k;
                // An insertion at or before the set piece pushes it back one place, so its
                // remembered index has to follow.
                if (setPiece >= to && setPiece < trackQueue->get_count() - 1)
                    ++setPiece;
                trackQueue->Move(trackQueue->get_count() - 1, to);
            }
            total += spacers;
            // An explicit length is a ceiling here: the first item whose end lies past it is
            // removed with all that follow. With an override of 200 and lengths 90, 10, 90 and 20,
            // the sums are 90, 100, 190 and 210, so the last item goes and 190 metres stay. An end
            // exactly on 200 is kept.
            if (pTargetLengthOverride > 0.0f)
            {
                float sum = 0.0f;
                for (int32_t i = e; i < trackQueue->get_count(); ++i)
                {
                    sum += trackQueue->get_Item(i)->approxLength;
                    if (sum <= pTargetLengthOverride)
                        continue;
                    while (trackQueue->get_count() > i)
                    {
                        // Once the set piece itself is trimmed its index must be forgotten, or the
                        // move below would pick up some other item.
                        if (trackQueue->get_count() - 1 == setPiece)
                            setPiece = -1;
                        total -= trackQueue->PopBack()->approxLength;
                    }
                    break;
                }
            }
        }
    }
    // An index of -1, meaning no set piece was found or it was trimmed, fails this test.
    if (setPiece >= e && setPiece < trackQueue->get_count())
    {
        const int32_t c = trackQueue->get_count();
        // Places the set piece in the middle of the zone. For ten items from e = 10 to c = 20 the
        // target is 20 - 5 - 1 = 14, the fifth of them; a zone of one item gives e itself.
        trackQueue->Move(setPiece, c - (c - e) / 2 - 1);
    }
    ThemeStyle* style = PeekThemeStyle();
    if (style != nullptr && style->HasAltTheme())
    {
        int32_t i = e;
        while (i < trackQueue->get_count())
        {
            // altThemeDistanceLast is a member, so the distance since the last alternative stretch
            // carries over from zone to zone. With an interval of 100 and pieces of 40 metres,
            // three pieces bring it to 120 and the fourth starts a stretch.
            if (altThemeDistanceLast < style->altThemeContextIntervalDistance)
            {
                altThemeDistanceLast += EnqueueWholeMetres(trackQueue->get_Item(i)->approxLength);
                ++i;
                continue;
            }
            float run = 0.0f;
            const int32_t runStart = i;
            // Whole pieces are repainted until the stretch is long enough: a length of 60 over
            // pieces of 40 takes two. The stretch also ends with the queue, and the remainder is
            // not carried into the next zone.
            while (i < trackQueue->get_count() && run < style->altThemeContextLength)
            {
                TrackQueueItem* item = trackQueue->get_Item(i);
                item->themeContext = style->altThemeContext;
                run += EnqueueWholeMetres(item->approxLength);
                ++i;
            }
            altThemeDistanceLast = 0.0f;
            // A run of no length takes no element: with no interval either, the walk would never move on.
            if (i == runStart && !(altThemeDistanceLast < style->altThemeContextIntervalDistance))
                break;
        }
    }
    pTracksAdded += trackQueue->get_count() - e;
    return total;
}

// Builds the zone at the front of the dimension queue at its full length, with a set piece. The
// dimension is removed after use, so the next call moves on to the following zone.
float EndlessTrackController::EnqueueZoneTracks(int32_t& pTracksAdded)
{
    const float length = EnqueueZoneTracks(pTracksAdded, PeekZoneDimension(), -1.0f, true, LayerCategory::None);
    DequeueZoneDimension();
    return length;
}

// Queues the intro pieces, the optional zone stretch and the outro pieces in playing order. Each
// theme switch comes just before the pieces it should colour, and a theme that is null or empty
// leaves the current style in force.
float EndlessTrackController::EnqueueTransition(int32_t& pTracksAdded, EndlessTransitionCriteria* pData,
                                                float pZoneTargetLength, int32_t pZoneTargetCount)
{
    ScriptRuntime::Ref<EndlessTransitionCriteria> data(pData);
    float total = 0.0f;
    if (EnqueueHasThemes(data->introTheme))
        SetThemeStyleByThemeContext(data->introTheme);
    // Each record gives one piece: length is unlimited and the count is 1. The caller's targets
    // apply to the zone stretch alone.
    if (data->introTracks != nullptr)
        for (EndlessTrackCriteriaData* record : *data->introTracks)
            total += EnqueueTrack(pTracksAdded, StyleTheme(), record, -1.0f, 1);
    if (data->useZoneTracks)
    {
        if (EnqueueHasThemes(data->zoneTheme))
            SetThemeStyleByThemeContext(data->zoneTheme);
        total += EnqueueTrack(pTracksAdded, StyleTheme(), data->zoneTrackCriteria, pZoneTargetLength, pZoneTargetCount);
    }
    if (EnqueueHasThemes(data->outroTheme))
        SetThemeStyleByThemeContext(data->outroTheme);
    if (data->outroTracks != nullptr)
        for (EndlessTrackCriteriaData* record : *data->outroTracks)
            total += EnqueueTrack(pTracksAdded, StyleTheme(), record, -1.0f, 1);
    // No pieces follow here, so this theme takes effect on whatever is queued after the
    // transition.
    if (EnqueueHasThemes(data->exitTheme))
        SetThemeStyleByThemeContext(data->exitTheme);
    return total;
}

// Skips the transitions before the wanted one, then queues a single start piece. An index of 2
// drops the first two, which leaves the third at the front.
float EndlessTrackController::EnqueueStartTrack(int32_t& pTracksAdded, float pFirstThemeTransitionDistance,
                                                int32_t pFirstTransitionIndex)
{
    for (int32_t i = 0; i < pFirstTransitionIndex; ++i)
        DequeueTransition(pFirstThemeTransitionDistance);
    // Set after the loop so that the caller's distance stands whatever the dequeuing did to it.
    nextThemeTransitionDistance = pFirstThemeTransitionDistance;
    // Asks for base meshes but no lane items, so queueConstructor picks from the available tracks
    // directly instead of going through lane item layers.
    return EnqueueQuery(pTracksAdded, -1.0f, 1, TrackCategory::Start, TrackCategory{}, LayerType::BaseMeshes,
                        LayerCategory::None, LayerCategory::None, ErrorReport::Any);
}

// Plays a list of sections in order, each with an optional intro, its named lane items and an
// optional outro. When the queue runs full it returns the metres so far, and what has been queued
// stays.
float EndlessTrackController::EnqueueTestTracks(int32_t& pTracksAdded, TrackSectionListData* pSectionListData)
{
    ScriptRuntime::Ref<TrackSectionListData> list(pSectionListData);
    float total = 0.0f;
    auto full = [this]() {
        // Stops with one place still free: a capacity of 64 allows 63 items. It is asked again
        // before every push, because a single section can fill the queue.
        if (trackQueue->get_count() < trackQueue->get_capacity() - 1)
            return false;
        GameLogError("[TrackBuilder] Queue Full - not all Test Sections could be added. Try reducing any repeating "
                     "sections.");
        return true;
    };
    // The count is of repeats, so 0 plays the list once and 2 plays it three times. Lane items
    // below are counted the same way.
    for (int32_t pass = 0; pass <= list->repeatListCount; ++pass)
        for (TrackSectionData* section : *list->sections)
        {
            if (section->ignore)
                continue;
            // The intro's theme colours the section even when the intro has no track of its own to
            // queue.
            Context* theme = section->intro != nullptr && EnqueueHasThemes(section->intro->themeContext)
                                 ? section->intro->themeContext
                                 : StyleTheme();
            if (section->intro != nullptr && !System::String::IsNullOrEmpty(section->intro->trackPrefabPath))
            {
                if (full())
                    return total;
                TrackQueueItem* item = trackQueue->PushBack();
                item->CopyFrom(section->intro);
                item->themeContext = theme;
                total += item->approxLength;
            }
            Context* laneTheme = EnqueueHasThemes(section->laneItemTheme) ? section->laneItemTheme : theme;
            for (int32_t r = 0; r <= section->repeatLaneItems; ++r)
                for (int32_t s = 0; section->laneItems != nullptr && s < section->laneItems->get_Length(); ++s)
                {
                    if (full())
                        return total;
                    // Aims at one metre with no count limit, so a single piece of at least a metre
                    // ends the request. The path filter narrows the choice to the lane item named
                    // in the section.
                    total += EnqueueTrack(pTracksAdded, laneTheme, 1.0f, -1, 0.0f, 1.0f, TrackCategory{}, TrackCategory{},
                                          LayerType::LaneItems | LayerType::BaseMeshes, LayerCategory::None,
                                          LayerCategory::None, LayerCategory::None, LayerCategory::None,
                                          LayerCategory::None, LayerCategory::None, (*section->laneItems)[s]);
                }
            if (section->outro != nullptr && !System::String::IsNullOrEmpty(section->outro->trackPrefabPath))
            {
                if (full())
                    return total;
                TrackQueueItem* item = trackQueue->PushBack();
                item->CopyFrom(section->outro);
                // An outro keeps a theme of its own and otherwise takes that of the lane items
                // before it, whereas the intro above always gets the section's theme.
                if (!EnqueueHasThemes(item->themeContext))
                    item->themeContext = laneTheme;
                total += item->approxLength;
            }
        }
    return total;
}

// Takes categories, paths and error reporting from the criteria record. The record sets no
// difficulty, so the full range applies.
float EndlessTrackController::EnqueueTrack(int32_t& pTracksAdded, Context* pThemeContext,
                                           EndlessTrackCriteriaData* pCriteriaData, float pQueueTargetLength,
                                           int32_t pQueueTargetCount)
{
    return queueConstructor->EnqueueTracks(trackQueue, pTracksAdded, get_rand(), builder, pThemeContext, pCriteriaData,
                                           pQueueTargetLength, pQueueTargetCount);
}

// Leaves boost layers and base mesh paths unrestricted and reports every kind of error, since
// callers have no parameters for these.
float EndlessTrackController::EnqueueTrack(int32_t& pTracksAdded, Context* pThemeContext, float pQueueTargetLength,
                                           int32_t pQueueTargetCount, float pMinDifficulty, float pMaxDifficulty,
                                           TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude,
                                           LayerType pLayersRequired, LayerCategory pLaneItemsRequire,
                                           LayerCategory pLaneItemsExclude, LayerCategory pBaseMeshesRequire,
                                           LayerCategory pBaseMeshesExclude, LayerCategory pDecorationsRequire,
                                           LayerCategory pDecorationsExclude, System::String* pLaneItemPathContains)
{
    return queueConstructor->EnqueueTracks(trackQueue, pTracksAdded, get_rand(), builder, pThemeContext, pMinDifficulty,
                                           pMaxDifficulty, pQueueTargetLength, pQueueTargetCount, pTrackCatsRequire,
                                           pTrackCatsExclude, pLayersRequired, pLaneItemsRequire, pLaneItemsExclude,
                                           pBaseMeshesRequire, pBaseMeshesExclude, pDecorationsRequire,
                                           pDecorationsExclude, LayerCategory::None, LayerCategory::None,
                                           pLaneItemPathContains, nullptr, ErrorReport::Any);
}

}
