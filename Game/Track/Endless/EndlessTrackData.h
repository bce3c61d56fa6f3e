/*
 * Declares the data that shapes an endless run and the flag enums used to query for pieces. A zone
 * holds weighted difficulty portions, a theme style pairs a main context with an optional
 * alternative, and a transition is split between its lengths and the criteria for its tracks. A
 * section list holds scripted sections with their own intro and outro. The records are nearly pure
 * data: their fields start at zero, false or null unless an initializer says otherwise, and
 * references may therefore be null until filled in.
 */
#pragma once

#include "Game/Track/LayerCategory.h"
#include "Game/Track/Pieces/TrackCategory.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The authored records that steer the endless track: zones, theme styles, transitions, the arguments of a
// queue query and scripted sections. Designers fill them in; the controller and the queue constructor read them.

namespace Game
{

// Forward declarations are enough because the records hold these types by pointer; code that looks
// inside them must include their headers.
class Context;
class TrackQueueItem;

// The values are single bits, so a further layer type must take the next free power of two, 4.
#define GRUM_ENUM_LayerType(ENTRY) \
    ENTRY(LaneItems, 1) \
    ENTRY(BaseMeshes, 2)
enum class LayerType : int32_t
{
    GRUM_ENUM_LayerType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(LayerType);

// One bit for each kind of failure, to be combined as a mask. Any is 65535, the low sixteen bits
// all set, so it also covers kinds added later up to the value 32768.
#define GRUM_ENUM_ErrorReport(ENTRY) \
    ENTRY(NoLaneItemsAvailable, 1) \
    ENTRY(NoTracksAvailable, 2) \
    ENTRY(LaneItemsRepeated, 4) \
    ENTRY(Any, 65535)
enum class ErrorReport : int32_t
{
    GRUM_ENUM_ErrorReport(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ErrorReport);

// A scoped enum has no built-in | operator. LaneItems | BaseMeshes is 1 | 2 = 3, which has no
// enumerator of its own but is a valid value because the underlying type is fixed. ErrorReport
// gets no such operator here, so combining its values needs casts.
constexpr LayerType operator|(LayerType a, LayerType b)
{
    return static_cast<LayerType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// One portion of a zone: a difficulty together with an integer weight. A new one has weight 0.
class Difficulty : public System::Object
{
    SCRIPT_CLASS(Difficulty)
public:
    Difficulty() {}

    float difficulty = 0.0f;
    int32_t weight = 0;
};

class ZoneDimensions : public System::Object
{
    SCRIPT_CLASS(ZoneDimensions)
public:
    ZoneDimensions() {}

    // With no portions pMin is the largest float and pMax its negative.
    void FindMinMaxDifficulties(float& pMin, float& pMax);

    // Approximate, as its name says: zones are filled with whole pieces, so code should not count
    // on an exact length.
    float approxZoneLength = 0.0f;
    float approxZoneTransitionLength = 0.0f;
    LayerCategory laneItemsRequire = LayerCategory::None;
    LayerCategory laneItemsExclude = LayerCategory::None;
    float speed = 0.0f;
    // May be null or empty; FindMinMaxDifficulties accepts both and then returns its inverted
    // range.
    ScriptRuntime::ArrayOf<Difficulty*>* zoneDifficulties = nullptr;
};

class ThemeStyle : public System::Object
{
    SCRIPT_CLASS(ThemeStyle)
public:
    ThemeStyle() {}

    // Ask this before using altThemeContext, since it covers the switch, a null context and an
    // empty one together.
    bool HasAltTheme();

    bool isDebugTheme = false;
    Context* themeContext = nullptr;
    bool enableAltTheme = false;
    Context* altThemeContext = nullptr;
    float altThemeContextIntervalDistance = 0.0f;
    float altThemeContextLength = 0.0f;
};

// Sizes only; which themes and tracks a transition uses is kept apart in
// EndlessTransitionCriteria. The controller steps through the two lists with separate indices, so
// they need not be equally long.
class TransitionDimensions : public System::Object
{
    SCRIPT_CLASS(TransitionDimensions)
public:
    TransitionDimensions() {}

    float transitionLength = 0.0f;
    float exitZoneLength = 0.0f;
    bool isSkippable = false;
};

// The arguments of one queue query; a new one asks for lane items and base meshes and reports every failure.
class EndlessTrackCriteriaData : public System::Object
{
    SCRIPT_CLASS(EndlessTrackCriteriaData)
public:
    EndlessTrackCriteriaData() {}

    // This initializer is why operator| has to be declared earlier in the header; the default has
    // the value 3.
    LayerType layersRequired = LayerType::LaneItems | LayerType::BaseMeshes;
    ErrorReport errorReporting = ErrorReport::Any;
    // Value-initialised to zero, so no category bit is set, matching the None used for the layer
    // fields.
    TrackCategory trackCatsRequire = TrackCategory{};
    TrackCategory trackCatsExclude = TrackCategory{};
    System::String* laneItemPathContains = nullptr;
    LayerCategory laneItemsRequire = LayerCategory::None;
    LayerCategory laneItemsExclude = LayerCategory::None;
    System::String* baseMeshPathContains = nullptr;
    LayerCategory baseMeshesRequire = LayerCategory::None;
    LayerCategory baseMeshesExclude = LayerCategory::None;
    LayerCategory decorationsRequire = LayerCategory::None;
    LayerCategory decorationsExclude = LayerCategory::None;
    LayerCategory boostLayerRequire = LayerCategory::None;
    LayerCategory boostLayerExclude = LayerCategory::None;
};

// Themes for the stages of a transition, with arrays of query arguments for the intro and outro
// pieces and a single criteria record for the zone between them.
class EndlessTransitionCriteria : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(EndlessTransitionCriteria)
public:
    EndlessTransitionCriteria() {}

    Context* introTheme = nullptr;
    Context* zoneTheme = nullptr;
    Context* outroTheme = nullptr;
    Context* exitTheme = nullptr;
    ScriptRuntime::ArrayOf<EndlessTrackCriteriaData*>* introTracks = nullptr;
    ScriptRuntime::ArrayOf<EndlessTrackCriteriaData*>* outroTracks = nullptr;
    bool useZoneTracks = false;
    EndlessTrackCriteriaData* zoneTrackCriteria = nullptr;
};

class EndlessTrackControllerData : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(EndlessTrackControllerData)
public:
    EndlessTrackControllerData() {}
};

// A scripted stretch of track, with lane items given as strings and a context to go with them. Its
// intro and outro are queue items, not queries.
class TrackSectionData : public System::Object
{
    SCRIPT_CLASS(TrackSectionData)
public:
    TrackSectionData() {}

    System::String* name = nullptr;
    bool ignore = false;
    TrackQueueItem* intro = nullptr;
    TrackQueueItem* outro = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* laneItems = nullptr;
    Context* laneItemTheme = nullptr;
    int32_t repeatLaneItems = 0;
};

class TrackSectionListData : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackSectionListData)
public:
    TrackSectionListData() {}

    // Null until authored, so readers have to allow for a list without sections.
    ScriptRuntime::ArrayOf<TrackSectionData*>* sections = nullptr;
    int32_t repeatListCount = 0;
};

}
