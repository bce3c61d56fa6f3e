/*
 * Looks up and checks the list of track prefabs that are to be pooled. TrackSet holds the entries
 * and finds one by its path, while TrackBuilderData points at a set and validates it by walking
 * the same entries. Both walks go from the front, so the lowest matching index decides the result.
 */
#include "Game/Track/Builder/TrackSet.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"

namespace Game
{

// Compares the paths as exact, case-sensitive text. When a path is listed twice the earlier entry
// wins, and a null path matches an entry whose path is null.
int32_t TrackSet::FindIndexOfTrack(System::String* pTrackPath)
{
    ScriptRuntime::Ref<EntryList> list(entries);
    for (int32_t i = 0; i < list->get_Count(); ++i)
        if (System::String::Equals(ScriptRuntime::Ref<TrackPrefabInfo>(list->get_Item(i))->trackPrefabPath, pTrackPath))
            return i;
    return -1;
}

void TrackBuilderData::RunValidation()
{
    ScriptRuntime::Ref<TrackSet> set(trackSet);
    ScriptRuntime::Ref<TrackSet::EntryList> list(set->entries);
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        if (!System::String::IsNullOrEmpty(ScriptRuntime::Ref<TrackPrefabInfo>(list->get_Item(i))->trackPrefabPath))
            continue;
        // The index in the message counts from 0, so the third entry of a set named "Desert" reads
        // "Empty Track Prefab in set:Desert entry:2".
        System::String* message = System::String::Concat(
            System::String::Concat(ScriptRuntime::Literal<"Empty Track Prefab in set:">(), set->get_name()),
            System::String::Concat(ScriptRuntime::Literal<" entry:">(), ScriptRuntime::NumberToString(i)));
        // The throw ends the walk, so later empty entries show up only after this one has been
        // filled in. The set's game object goes along with the exception.
        ScriptRuntime::Throw(ScriptRuntime::New<ValidationException>(message, set->get_gameObject().Get(), nullptr));
    }
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::TrackPrefabInfo, System::Object, "", "TrackPrefabInfo", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(trackPrefabPath);
    SCRIPT_FIELD(instances);
}

SCRIPT_DEFINE_CLASS(Game::TrackSet, OrrinEngine::ScriptBehaviour, "", "TrackSet", Game::GetScriptImage)
{
    SCRIPT_FIELD(entries);
    SCRIPT_METHOD(FindIndexOfTrack);
}

SCRIPT_DEFINE_CLASS(Game::TrackBuilderData, OrrinEngine::ScriptBehaviour, "", "TrackBuilderData", Game::GetScriptImage)
{
    builder.Implements<Game::IValidatable>();
    SCRIPT_FIELD(trackSet);
    SCRIPT_FIELD(laneitemMatrixPath);
    SCRIPT_FIELD(boostLayerMatrixPath);
    SCRIPT_FIELD(baseMeshMatrixPath);
    SCRIPT_FIELD(decorationMatrixPath);
    SCRIPT_FIELD(trackNodesAhead);
    SCRIPT_FIELD(trackNodesBehind);
    SCRIPT_METHOD(RunValidation);
}
