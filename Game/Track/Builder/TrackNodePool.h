#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System
{
template <class... A>
class Action;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The nodes of one track prefab, all built before a run and lent last-in, first-out during it. Free nodes stay
// inactive under the pool; the pool never builds more than its capacity and never grows on demand.

namespace Game
{

class TrackBase;
class TrackBuilder;
class TrackNode;
class TrackPrefabInfo;
class YieldTimer;

class TrackNodePool : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(TrackNodePool)
public:
    using ProgressReport = System::Action<float>;
    using NodeList = System::Collections::Generic::List<TrackNode*>;

    TrackNodePool() {}

    void Initialise(TrackBuilder* pParentBuilder, TrackPrefabInfo* pTrackPrefabInfo);
    // Loads the prefab from "Core" and builds nodes up to the capacity, in time slices.
    ScriptRuntime::Enumerator WarmPools(YieldTimer* timer, ProgressReport* OnProgressReport);
    TrackNode* BuildTrackInstance(TrackBase* pTrackPrefab, int32_t pInstanceNumber);
    // Null, with the pool's message, when no node is free.
    TrackNode* TakeFromPool();
    TrackNode* Peek();
    void ReturnToPool(TrackNode* pNode);
    int32_t get_count();

    TrackBuilder* parentBuilder = nullptr;
    TrackPrefabInfo* trackPrefabInfo = nullptr;
    TrackBase* trackPrefab = nullptr;
    NodeList* available = nullptr;
    float approxTrackLength = 0.0f;

private:
    bool IsEmptyWithMessage(const char* operation);
};

}
