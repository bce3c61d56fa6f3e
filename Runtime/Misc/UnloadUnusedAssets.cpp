/*
 * Runs a mark-and-sweep pass over the loaded native objects and destroys those that nothing
 * reaches. CollectUnusedAssets registers candidates in a GarbageCollectorContext, marks from
 * roots, scene component lists and manager slots, follows references to completion and deletes the
 * unmarked rest. When scripts are followed, WalkScriptBehaviour feeds managed objects into a
 * liveness walk, which reports back through MarkReportedObjects. That walk sits in the file-wide
 * s_ScriptWalk, so passes must not overlap. UnloadUnusedAssetsOperation queues the pass with the
 * preload manager.
 */
#include "Runtime/Misc/UnloadUnusedAssets.h"

#include <chrono>
#include <vector>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/Component.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/GarbageCollectorMarking.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Positive (file) IDs below this are found through a direct table instead of the hash map.
constexpr int kDirectTableLimit = 64000;

using Clock = std::chrono::steady_clock;

float Milliseconds(Clock::time_point begin, Clock::time_point end)
{
    const double seconds =
        double(std::chrono::duration_cast<std::chrono::nanoseconds>(end - begin).count()) * 1e-9;
    return float(seconds) * 1000.0f;
}

// The liveness walk of the running pass; the behaviour walk reaches it through the context's hook.
ScriptingLivenessState* s_ScriptWalk = nullptr;

// The context pointer is the one given to ScriptingLivenessBegin, the GarbageCollectorContext of
// the running pass.
void MarkReportedObjects(ScriptingObjectPtr* objects, int32_t count, void* context)
{
    MarkManagedObjects(objects, count, *static_cast<GarbageCollectorContext*>(context));
}

void WalkScriptBehaviour(Object& object, GarbageCollectorContext&)
{
    // The hook is installed whether or not scripts are followed; a null walk turns it into a
    // no-op. The type test makes the cast below valid.
    if (s_ScriptWalk == nullptr || !object.IsScriptBehaviour())
        return;
    auto& behaviour = static_cast<ScriptBehaviour&>(object);
    if (ScriptingObjectPtr instance = behaviour.GetInstance())
        ScriptingLivenessFromRoot(s_ScriptWalk, instance);
    // A running coroutine's state holds what its method is still to use.
    for (Coroutine* coroutine = behaviour.GetCoroutines().first; coroutine != nullptr; coroutine = coroutine->next)
        if (coroutine->enumerator != nullptr)
            ScriptingLivenessFromRoot(s_ScriptWalk, coroutine->enumerator);
}

// Decides which tracked objects stay without being referenced. Asset bundles do, and so does
// whatever is marked do-not-save. Non-persistent components stay too, except script behaviours,
// which need a game object: one without it and without the flag goes once nothing refers to it.
// Other persistent assets have only the flag.
bool IsRoot(Object& object, int classID)
{
    if (classID == kAssetBundleClassID)
        return true;
    const bool dontSave = (object.GetHideFlags() & kDontSave) != 0;
    // Has to precede the general component test, which would keep a behaviour even without a game
    // object.
    if (!object.IsPersistent() && classID == kScriptBehaviourClassID)
        return static_cast<Orrin::Component&>(object).GetGameObjectPtr() != nullptr || dontSave;
    if (!object.IsPersistent() && object.IsDerivedFrom(kComponentClassID))
        return true;
    return dontSave;
}
} // namespace

int CollectUnusedAssets(bool includeScripts)
{
    const Clock::time_point start = Clock::now();
    const int loadedBefore = Object::GetLoadedObjectCount();
    GarbageCollectorContext context;
    context.followScripts = includeScripts;
    context.scriptWalk = &WalkScriptBehaviour;

    // Find the live objects. Scene hierarchy objects are neither collected nor tracked.
    const Clock::time_point findStart = Clock::now();
    std::vector<Object*> loaded;
    Object::CollectObjectsOfClass(0, &loaded, false);
    std::vector<Object*> tracked;
    tracked.reserve(loaded.size());
    std::vector<int> listedByScene;
    int largestID = 0;
    for (Object* object : loaded)
    {
        const int classID = object->GetClassID();
        if (!object->IsPersistent() && classID == kGameObjectClassID)
        {
            // What a scene game object lists stays, whatever the component's own owner link says: deleting it
            // would leave the list pointing at freed memory. The IDs are read without loading anything.
            const auto& components = static_cast<Orrin::GameObject*>(object)->GetComponentList();
            for (const auto& entry : components)
                listedByScene.push_back(entry.component.GetInstanceID());
            continue;
        }
        if (!object->IsPersistent() && classID == kTransformClassID)
            continue;
        tracked.push_back(object);
        if (object->GetInstanceID() > largestID)
            largestID = object->GetInstanceID();
    }
    // The limit is one past the largest ID, so that ID still fits: a largest ID of 500 gives 501.
    // From 64000 on it is 0, and no ID uses the direct table.
    const int directLimit = largestID < kDirectTableLimit ? largestID + 1 : 0;
    std::vector<int> roots;
    // A second loop is needed because AddObject takes the limit, which is known only after the
    // first loop has seen every ID.
    for (Object* object : tracked)
    {
        const int index = context.AddObject(*object, directLimit);
        if (IsRoot(*object, object->GetClassID()))
            roots.push_back(index);
    }
    const Clock::time_point mappingStart = Clock::now();
    // Marking waits until the tracked objects are all in the context, since it works by instance
    // ID on the entries there.
    for (int index : roots)
        MarkInstanceID(context.objects[size_t(index)].object->GetInstanceID(), context);
    // Listed components that are not loaded are skipped, as the pass must not bring anything into
    // memory.
    for (int id : listedByScene)
        if (FindLoadedObject(id) != nullptr)
            MarkInstanceID(id, context);

    // Mark everything reachable.
    const Clock::time_point markStart = Clock::now();
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        MarkObject(GetManagerFromSlot(slot), context);
    // The walk has to be open before MarkToCompletion, because WalkScriptBehaviour adds script
    // instances and coroutine states to it while references are followed.
    if (includeScripts)
    {
        ScriptingClassPtr engineObject = FindScriptingClass("OrrinEngine.dll", "OrrinEngine", "Object");
        if (engineObject != nullptr)
            s_ScriptWalk = ScriptingLivenessBegin(engineObject, int32_t(context.objects.size() * 2 + 1),
                                                  &MarkReportedObjects, &context);
        ScriptingLivenessFromStatics(s_ScriptWalk);
    }
    MarkToCompletion(context);
    if (s_ScriptWalk != nullptr)
    {
        // The last batch may mark more; its references are followed too.
        ScriptingLivenessEnd(s_ScriptWalk);
        // The ended walk must not be used again, so the hook has to find null during the
        // completion that follows.
        s_ScriptWalk = nullptr;
        MarkToCompletion(context);
    }
    // Marking should leave the number of loaded objects as it was. A difference is only logged;
    // the pass goes on to delete.
    if (Object::GetLoadedObjectCount() != loadedBefore)
        ErrorString("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
                    "crashes.");

    // Delete what is left unmarked. Persistent objects keep their place in the file, so they load again.
    const Clock::time_point deleteStart = Clock::now();
    std::vector<int> unload;
    std::vector<int> behaviours;
    for (const GarbageCollectorContext::Entry& entry : context.objects)
        if (!entry.IsMarked())
        {
            unload.push_back(entry.object->GetInstanceID());
            if (entry.GetClassID() == kScriptBehaviourClassID)
                behaviours.push_back(entry.object->GetInstanceID());
        }
    // Behaviours get their notice before the destruction starts, while the rest of the batch still
    // exists. The lookup by ID skips one that has gone in the meantime.
    for (int id : behaviours)
        if (auto* behaviour = static_cast<ScriptBehaviour*>(FindLoadedObject(id)))
            behaviour->WillUnloadScriptableObject();
    DestroyObjectsByInstanceID(unload.data(), int(unload.size()));
    GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded].Invoke();
    const Clock::time_point deleteEnd = Clock::now();

    // The result is a net difference, so what the callbacks load or remove counts too: 1200
    // objects before and 1150 now give 50.
    const int loadedAfterDelete = Object::GetLoadedObjectCount();
    // Runs after deleteEnd, so its time is part of the total but not of the DeleteObjects figure.
    if (PersistentManager* manager = GetPersistentManager())
        manager->UnloadUnusedStreams();
    const Clock::time_point end = Clock::now();

    // The memory report goes with its timings, apart from the run's lines.
    LogPrintfDiagnostic("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                        loadedBefore - loadedAfterDelete, Object::GetLoadedObjectCount());
    LogPrintfDiagnostic("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: "
                        "%f ms)\n\n",
                        double(Milliseconds(start, end)), double(Milliseconds(findStart, mappingStart)),
                        double(Milliseconds(mappingStart, markStart)), double(Milliseconds(markStart, deleteStart)),
                        double(Milliseconds(deleteStart, deleteEnd)));
    return loadedBefore - loadedAfterDelete;
}

// The returned operation is already queued, so the caller must not enqueue it again.
UnloadUnusedAssetsOperation* UnloadUnusedAssetsOperation::Create()
{
    auto* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().Enqueue(operation);
    return operation;
}

// The whole collection runs inside this one call, with scripts followed. Completion is marked
// last, so code waiting for the operation goes on only after the unused assets are gone.
void UnloadUnusedAssetsOperation::FinishOnMainThread()
{
    CollectUnusedAssets(true);
    SetProgress(1.0f);
    MarkDone();
}
