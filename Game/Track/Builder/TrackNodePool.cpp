/*
 * Loads one track prefab and keeps a stack of nodes built from it. Initialise has to come first,
 * because it creates the list whose capacity tells WarmPools how many nodes to build. WarmPools
 * runs as a coroutine, fills the list and wires each node back to this pool. After that
 * TakeFromPool, Peek and ReturnToPool all work on the end of that one list. A failed load leaves
 * the list as it was, so a pool that never got a node answers later requests with null and a
 * logged message.
 */
#include "Game/Track/Builder/TrackNodePool.h"

#include "Game/GameImage.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Builder/TrackSet.h"
#include "Game/Track/Nodes/TrackNode.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

namespace
{
// Joins name and number with a space, so "Bend" and 3 give "Bend 3".
System::String* TrackNodePoolNumbered(System::String* name, int32_t number)
{
    return System::String::Concat(name, ScriptRuntime::Literal<" ">(), ScriptRuntime::NumberToString(number));
}
}

void TrackNodePool::Initialise(TrackBuilder* pParentBuilder, TrackPrefabInfo* pTrackPrefabInfo)
{
    parentBuilder = pParentBuilder;
    trackPrefabInfo = pTrackPrefabInfo;
    // The list starts empty with room for the configured number of instances. That capacity is the
    // build target in WarmPools, so a value of 0 makes its loop end at once.
    available = ScriptRuntime::New<NodeList>(ScriptRuntime::Ref<TrackPrefabInfo>(pTrackPrefabInfo)->instances);
}

ScriptRuntime::Enumerator TrackNodePool::WarmPools(YieldTimer* timer, ProgressReport* OnProgressReport)
{
    ScriptRuntime::Ref<YieldTimer> slices(timer);
    System::String* path = ScriptRuntime::Ref<TrackPrefabInfo>(trackPrefabInfo)->trackPrefabPath;
    trackPrefab = ScriptRuntime::Ref<ResMan>(ResMan::get_Instance())
                      ->LoadObjectWithTheme<TrackBase>(ScriptRuntime::Literal<"Core">(), path);
    if (!OrrinEngine::Object::op_Implicit(trackPrefab))
    {
        GameLogError("Cannot find track prefab at: " + TrackText(path),
                     reinterpret_cast<System::Object*>(get_gameObject().Get()));
        co_return;
    }
    // Nodes already in the list are left out of the progress fraction, so a second warm-up
    // measures only the places it still has to fill.
    const int32_t start = available->get_Count();
    int32_t built = 0;
    while (available->get_Count() < available->get_Capacity())
    {
        // Numbers start at 1 and follow the list's size, so an empty pool builds 1, 2, 3 and so
        // on.
        const int32_t n = available->get_Count() + 1;
        TrackNode* node = BuildTrackInstance(trackPrefab, n);
        node->get_gameObject()->set_name(TrackNodePoolNumbered(trackPrefab->get_name(), n));
        node->parentPool = this;
        available->Add(node);
        // Overwritten for each node; as they are all copies of one prefab, the last value stands
        // for the whole pool.
        approxTrackLength = node->GetApproxLength();
        node->get_transform()->SetParent(get_transform().Get(), true);
        if (OnProgressReport != nullptr)
            OnProgressReport->Invoke(static_cast<float>(built) / static_cast<float>(available->get_Capacity() - start));
        // The timer decides when a slice is used up. Both the node and its progress report are
        // complete by then, so other code running during the wait finds no half-built node in the
        // list.
        if (slices->ShouldYield())
        {
            co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(0.0f);
            slices->ResumedFromYield();
        }
        ++built;
    }
}

// Makes a new object with a TrackNode at the origin, instantiates the prefab beside it and lets
// the node's Initialise join the two. The node is not put in the list here; WarmPools does that
// and gives the node's object the same numbered name as the piece.
TrackNode* TrackNodePool::BuildTrackInstance(TrackBase* pTrackPrefab, int32_t pInstanceNumber)
{
    ScriptRuntime::Ref<TrackBase> prefab(pTrackPrefab);
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>();
    ScriptRuntime::Ref<TrackNode> node = gameObject->AddComponent<TrackNode>();
    node->get_transform()->set_position(OrrinEngine::Vector3());
    ScriptRuntime::Ref<TrackBase> copy(ScriptRuntime::Cast<TrackBase>(
        reinterpret_cast<System::Object*>(OrrinEngine::Object::Instantiate(prefab.Get()))));
    copy->set_name(TrackNodePoolNumbered(prefab->get_name(), pInstanceNumber));
    node->Initialise(parentBuilder, this, copy.Get());
    return node.Get();
}

bool TrackNodePool::IsEmptyWithMessage(const char* operation)
{
    if (ScriptRuntime::Ref<NodeList>(available)->get_Count() > 0)
        return false;
    const std::string path = trackPrefabInfo != nullptr ? TrackText(trackPrefabInfo->trackPrefabPath) : "";
    GameLogError(std::string("[TrackBuilder] TrackNodePool.") + operation + ": no free node of " + path,
                 reinterpret_cast<System::Object*>(get_gameObject().Get()));
    return true;
}

// Takes the last entry, so no other entries have to move: with 5 free nodes it returns index 4 and
// leaves 4. The node is handed out as it is, neither activated nor given another parent here.
TrackNode* TrackNodePool::TakeFromPool()
{
    if (IsEmptyWithMessage("TakeFromPool"))
        return nullptr;
    const int32_t last = available->get_Count() - 1;
    TrackNode* node = available->get_Item(last);
    available->RemoveAt(last);
    return node;
}

// Shows the node that the next TakeFromPool would return, as long as the list does not change in
// between.
TrackNode* TrackNodePool::Peek()
{
    if (IsEmptyWithMessage("Peek"))
        return nullptr;
    return available->get_Item(available->get_Count() - 1);
}

// The node gets its callback before its object is switched off and moved under the pool, and it is
// listed as free last. Return a node once per loan: a second entry in the list would let it be
// lent twice.
void TrackNodePool::ReturnToPool(TrackNode* pNode)
{
    ScriptRuntime::Ref<TrackNode> node(pNode);
    node->OnTrackReturnToToPool();
    node->get_gameObject()->SetActive(false);
    node->get_transform()->SetParent(get_transform().Get(), true);
    ScriptRuntime::Ref<NodeList>(available)->Add(node.Get());
}

int32_t TrackNodePool::get_count()
{
    return ScriptRuntime::Ref<NodeList>(available)->get_Count();
}

}

SCRIPT_DEFINE_CLASS(Game::TrackNodePool, OrrinEngine::ScriptBehaviour, "", "TrackNodePool", Game::GetScriptImage)
{
    SCRIPT_FIELD(parentBuilder);
    SCRIPT_FIELD(trackPrefabInfo);
    SCRIPT_FIELD(trackPrefab);
    SCRIPT_FIELD(available);
    SCRIPT_FIELD(approxTrackLength);
    SCRIPT_METHOD(Initialise);
    SCRIPT_METHOD(WarmPools);
    SCRIPT_METHOD(BuildTrackInstance);
    SCRIPT_METHOD(TakeFromPool);
    SCRIPT_METHOD(Peek);
    SCRIPT_METHOD(ReturnToPool);
    SCRIPT_METHOD(get_count);
}
