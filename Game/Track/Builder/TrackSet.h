#pragma once

#include "Game/Shared/DebugUtilities.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// Which track pieces are pooled before a run and how many nodes each gets, and the scene data of the builder
// that names them.

namespace Game
{

class TrackPrefabInfo : public System::Object
{
    SCRIPT_CLASS(TrackPrefabInfo)
public:
    TrackPrefabInfo() {}

    System::String* trackPrefabPath = nullptr;
    // 0: no pool at all.
    int32_t instances = 0;
};

class TrackSet : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackSet)
public:
    using EntryList = System::Collections::Generic::List<TrackPrefabInfo*>;

    TrackSet() {}

    // The first entry with the path; -1 when none has it.
    int32_t FindIndexOfTrack(System::String* pTrackPath);

    EntryList* entries = nullptr;
};

class TrackBuilderData : public OrrinEngine::ScriptBehaviour, public IValidatable
{
    SCRIPT_CLASS(TrackBuilderData)
public:
    TrackBuilderData() {}

    // Throws on the first entry without a path, zero-instance entries included.
    void RunValidation();

    TrackSet* trackSet = nullptr;
    System::String* laneitemMatrixPath = nullptr;
    System::String* boostLayerMatrixPath = nullptr;
    System::String* baseMeshMatrixPath = nullptr;
    System::String* decorationMatrixPath = nullptr;
    int32_t trackNodesAhead = 2;
    int32_t trackNodesBehind = 1;
};

}
