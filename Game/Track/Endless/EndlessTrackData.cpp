/*
 * Holds the two small computations on the authored track records and registers the records and
 * their flag enums with the script runtime. The plain records are marked serializable so that they
 * can be stored inside other objects' fields and arrays, whereas the ones derived from
 * ScriptBehaviour use the definition without flags. A field added to a record in the header needs
 * a matching entry here before the runtime knows of it.
 */
#include "Game/Track/Endless/EndlessTrackData.h"

#include "Game/GameImage.h"
#include "Game/Track/Endless/TrackQueue.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <algorithm>
#include <limits>

namespace Game
{

// Scans the zone's portions once and widens the range as it goes; weights play no part. Portions
// of 0.5, 0.2 and 0.8 give pMin 0.2 and pMax 0.8.
void ZoneDimensions::FindMinMaxDifficulties(float& pMin, float& pMax)
{
    // Both bounds start inverted so that the first portion replaces them whatever its value.
    pMin = std::numeric_limits<float>::max();
    // The negated max is needed because numeric_limits<float>::min() is the smallest positive
    // normal value, which would hide difficulties of zero or below.
    pMax = -std::numeric_limits<float>::max();
    // A null array leaves the inverted range in place, as does an empty one, so a caller can
    // detect both cases by pMin being greater than pMax.
    if (zoneDifficulties == nullptr)
        return;
    for (int32_t i = 0; i < zoneDifficulties->get_Length(); ++i)
    {
        // Every slot must hold a Difficulty, since each one is dereferenced.
        float difficulty = (*zoneDifficulties)[i]->difficulty;
        pMin = std::min(pMin, difficulty);
        pMax = std::max(pMax, difficulty);
    }
}

// Needs the switch on and a context with at least one entry; ticking enableAltTheme alone is not
// enough.
bool ThemeStyle::HasAltTheme()
{
    // The order matters: the null test must come before get_count() is called.
    return enableAltTheme && altThemeContext != nullptr && altThemeContext->get_count() > 0;
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, LayerType, "", "LayerType", Game::GetScriptImage, GRUM_ENUM_LayerType)
SCRIPT_DEFINE_ENUM_TABLE(Game, ErrorReport, "", "ErrorReport", Game::GetScriptImage, GRUM_ENUM_ErrorReport)

SCRIPT_DEFINE_CLASS_FLAGS(Game::Difficulty, System::Object, "", "Difficulty", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(difficulty);
    SCRIPT_FIELD(weight);
}

// zoneDifficulties below is an array of Difficulty records, which is why Difficulty has to be
// registered as serializable as well.
SCRIPT_DEFINE_CLASS_FLAGS(Game::ZoneDimensions, System::Object, "", "ZoneDimensions", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(approxZoneLength);
    SCRIPT_FIELD(approxZoneTransitionLength);
    SCRIPT_FIELD(laneItemsRequire);
    SCRIPT_FIELD(laneItemsExclude);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(zoneDifficulties);
    // Its two results come back through float references, so a script caller supplies both
    // variables.
    SCRIPT_METHOD(FindMinMaxDifficulties);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::ThemeStyle, System::Object, "", "ThemeStyle", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(isDebugTheme);
    SCRIPT_FIELD(themeContext);
    SCRIPT_FIELD(enableAltTheme);
    SCRIPT_FIELD(altThemeContext);
    SCRIPT_FIELD(altThemeContextIntervalDistance);
    SCRIPT_FIELD(altThemeContextLength);
    SCRIPT_METHOD(HasAltTheme);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::TransitionDimensions, System::Object, "", "TransitionDimensions",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(transitionLength);
    SCRIPT_FIELD(exitZoneLength);
    SCRIPT_FIELD(isSkippable);
}

// One entry for each argument of a queue query. The require and exclude fields come in pairs, so a
// new kind of layer needs both halves here and in the header.
SCRIPT_DEFINE_CLASS_FLAGS(Game::EndlessTrackCriteriaData, System::Object, "", "EndlessTrackCriteriaData",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(layersRequired);
    SCRIPT_FIELD(errorReporting);
    SCRIPT_FIELD(trackCatsRequire);
    SCRIPT_FIELD(trackCatsExclude);
    SCRIPT_FIELD(laneItemPathContains);
    SCRIPT_FIELD(laneItemsRequire);
    SCRIPT_FIELD(laneItemsExclude);
    SCRIPT_FIELD(baseMeshPathContains);
    SCRIPT_FIELD(baseMeshesRequire);
    SCRIPT_FIELD(baseMeshesExclude);
    SCRIPT_FIELD(decorationsRequire);
    SCRIPT_FIELD(decorationsExclude);
    SCRIPT_FIELD(boostLayerRequire);
    SCRIPT_FIELD(boostLayerExclude);
}

// Attached as a behaviour, unlike the criteria records it refers to, which are plain serializable
// objects held in its arrays.
SCRIPT_DEFINE_CLASS(Game::EndlessTransitionCriteria, OrrinEngine::ScriptBehaviour, "", "EndlessTransitionCriteria",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(introTheme);
    SCRIPT_FIELD(zoneTheme);
    SCRIPT_FIELD(outroTheme);
    SCRIPT_FIELD(exitTheme);
    SCRIPT_FIELD(introTracks);
    SCRIPT_FIELD(outroTracks);
    SCRIPT_FIELD(useZoneTracks);
    SCRIPT_FIELD(zoneTrackCriteria);
}

// Registered with no members: the type itself is known to the runtime but carries no data of its
// own.
SCRIPT_DEFINE_CLASS(Game::EndlessTrackControllerData, OrrinEngine::ScriptBehaviour, "", "EndlessTrackControllerData",
                    Game::GetScriptImage)
{
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::TrackSectionData, System::Object, "", "TrackSectionData", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(ignore);
    SCRIPT_FIELD(intro);
    SCRIPT_FIELD(outro);
    SCRIPT_FIELD(laneItems);
    SCRIPT_FIELD(laneItemTheme);
    SCRIPT_FIELD(repeatLaneItems);
}

// The outer level of the scripted sections: this list repeats as a whole through repeatListCount,
// while each section has its own repeatLaneItems.
SCRIPT_DEFINE_CLASS(Game::TrackSectionListData, OrrinEngine::ScriptBehaviour, "", "TrackSectionListData",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(sections);
    SCRIPT_FIELD(repeatListCount);
}
