/*
 * Writes a track position as named JSON members through a JSONBuilder. The static CreateJSON does
 * the writing from loose values, and the instance one passes it the object's own fields, so both
 * give the same members in the same order.
 */
#include "Game/Track/Endless/TrackPositionJSON.h"

#include "Game/GameImage.h"
#include "Game/Shared/JSONBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace Game
{

using ScriptRuntime::Literal;

// Only members are appended here. Opening and closing the surrounding object is left to the
// caller, who can therefore add further members beside these.
void TrackPositionJSON::CreateJSON(JSONBuilder* pBuilder, System::String* pLayer, System::String* pConfig,
                                   System::String* pTrack, System::String* pLane, float pLaneTf,
                                   OrrinEngine::Vector3 pLaneOffset)
{
    ScriptRuntime::Ref<JSONBuilder> builder(pBuilder);
    // The keys here are spelled exactly like the fields registered below; a rename on one side
    // needs the same on the other to keep them matching.
    builder->AppendValue(Literal<"layer">(), pLayer);
    builder->AppendValue(Literal<"config">(), pConfig);
    builder->AppendValue(Literal<"track">(), pTrack);
    builder->AppendValue(Literal<"lane">(), pLane);
    builder->AppendValue(Literal<"laneTf">(), pLaneTf);
    builder->AppendValue(Literal<"laneOffset">(), pLaneOffset);
}

void TrackPositionJSON::CreateJSON(JSONBuilder* pBuilder)
{
    CreateJSON(pBuilder, layer, config, track, lane, laneTf, laneOffset);
}

}

SCRIPT_DEFINE_CLASS(Game::TrackPositionJSON, System::Object, "", "TrackPositionJSON", Game::GetScriptImage)
{
    using Self = Game::TrackPositionJSON;
    builder.Constructor<>();
    SCRIPT_FIELD(layer);
    SCRIPT_FIELD(config);
    SCRIPT_FIELD(track);
    SCRIPT_FIELD(lane);
    SCRIPT_FIELD(laneTf);
    SCRIPT_FIELD(laneOffset);
    // Both overloads are registered under one name, so a cast has to pick each: a plain function
    // pointer for the static one, a member pointer for the instance one.
    builder.Method<static_cast<void (*)(Game::JSONBuilder*, System::String*, System::String*, System::String*,
                                        System::String*, float, OrrinEngine::Vector3)>(&Self::CreateJSON)>(
        "CreateJSON");
    builder.Method<static_cast<void (Self::*)(Game::JSONBuilder*)>(&Self::CreateJSON)>("CreateJSON");
}
