/*
 * Effect objects are instantiated ahead of time and reused in rotation. Two dictionaries keyed by
 * the source's instance ID hold the state: one has the source's list of copies, the other the
 * index of the copy to hand out next. The static calls reach the pool through `instance`, which
 * Awake sets, so they need a pool that has woken. Start preloads the configured sources,
 * GetNextObject cycles through their copies, and UnloadObjects destroys them.
 */
#include "Game/Shared/CFX_SpawnSystem.h"

#include "Game/GameImage.h"
#include "Game/Shared/ParticleEffectComponents.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"

#include <string>

namespace Game
{

using OrrinEngine::GameObject;

namespace
{
// The message, the source's name and " (ID:<id>)".
System::Object* SpawnSystemMessage(const char* text, GameObject* source, int32_t key)
{
    const std::string message = std::string(text) + ScriptRuntime::Ref<System::String>(source->get_name())->ToUtf8() +
                                " (ID:" + std::to_string(key) + ")";
    return reinterpret_cast<System::Object*>(System::String::New(message));
}

// Every component of the class on the object and its children, inactive ones included.
template <class T>
ScriptRuntime::Ref<ScriptRuntime::ArrayOf<T*>> PooledCopyComponents(GameObject* copy)
{
    // The `true` matters: addObjectToPool deactivates a copy before it asks for the components,
    // and a search of active objects alone would miss them.
    return static_cast<ScriptRuntime::ArrayOf<T*>*>(
        copy->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), true));
}
}

CFX_SpawnSystem::CFX_SpawnSystem()
    : objectsToPreload(ScriptRuntime::ArrayOf<GameObject*>::New(0)),
      objectsToPreloadTimes(ScriptRuntime::ArrayOf<int32_t>::New(0)),
      instantiatedObjects(ScriptRuntime::New<CopyLists>()),
      poolCursors(ScriptRuntime::New<Cursors>())
{
}

void CFX_SpawnSystem::Awake()
{
    // A second pool is warned about but not refused: it takes over `instance`, and the static
    // calls use it from then on.
    if (instance != nullptr)
        OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(
            System::String::New("CFX_SpawnSystem: There should only be one instance of CFX_SpawnSystem per Scene!")));
    instance = this;
}

void CFX_SpawnSystem::Start()
{
    // The flag turns true after the last preload, so an exception raised on the way leaves it
    // false.
    allObjectsLoaded = false;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<GameObject*>> sources = objectsToPreload;
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<int32_t>> times = objectsToPreloadTimes;
    // The arrays run in parallel: times[i] is the number of copies for sources[i], so times needs
    // at least as many elements as sources.
    for (int32_t i = 0; i < sources->get_Length(); ++i)
        PreloadObject((*sources)[i], (*times)[i]);
    allObjectsLoaded = true;
}

void CFX_SpawnSystem::OnDestroy()
{
    // The test keeps a pool that woke later in place when an earlier one is destroyed.
    if (instance == this)
        instance = nullptr;
}

ScriptRuntime::Ref<CFX_SpawnSystem> CFX_SpawnSystem::Pool()
{
    return instance;
}

GameObject* CFX_SpawnSystem::GetNextObject(GameObject* sourceObj, bool activateObject)
{
    ScriptRuntime::Ref<CFX_SpawnSystem> pool = Pool();
    const int32_t key = ScriptRuntime::Ref<GameObject>(sourceObj)->GetInstanceID();
    int32_t cursor = 0;
    // Having a cursor is what marks a source as preloaded. Cursors and lists are added and removed
    // under the same keys, so the list lookup below finds its entry.
    if (!pool->poolCursors->TryGetValue(key, cursor))
    {
        OrrinEngine::Debug::LogError(SpawnSystemMessage(
            "[CFX_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: ", sourceObj, key));
        return nullptr;
    }
    CopyList* copies = pool->instantiatedObjects->get_Item(key);
    // The cursor is stored for the next call, while this call uses the old value. With three
    // copies the calls return 0, 1, 2 and then 0 again, since 2 + 1 reaches the count. Copies
    // added later join the round at the end of the list.
    pool->poolCursors->set_Item(key, cursor + 1 >= copies->get_Count() ? 0 : cursor + 1);
    ScriptRuntime::Ref<GameObject> copy = copies->get_Item(cursor);
    // With false the copy keeps the state it is in, so a caller can set it up before activating
    // it.
    if (activateObject)
        copy->SetActive(true);
    return copy.Get();
}

void CFX_SpawnSystem::PreloadObject(GameObject* sourceObj, int32_t poolSize)
{
    Pool()->addObjectToPool(sourceObj, poolSize);
}

void CFX_SpawnSystem::UnloadObjects(GameObject* sourceObj)
{
    Pool()->removeObjectsFromPool(sourceObj);
}

bool CFX_SpawnSystem::get_AllObjectsLoaded()
{
    return Pool()->allObjectsLoaded;
}

void CFX_SpawnSystem::addObjectToPool(GameObject* sourceObject, int32_t number)
{
    ScriptRuntime::Ref<GameObject> source = sourceObject;
    const int32_t key = source->GetInstanceID();
    // A source preloaded again keeps its list and cursor: 5 copies and then 3 more make 8, and the
    // rotation carries on from where it was.
    if (!instantiatedObjects->ContainsKey(key))
    {
        instantiatedObjects->Add(key, ScriptRuntime::New<CopyList>());
        poolCursors->Add(key, 0);
    }
    CopyList* copies = instantiatedObjects->get_Item(key);
    for (int32_t i = 0; i < number; ++i)
    {
        ScriptRuntime::Ref<GameObject> copy =
            reinterpret_cast<GameObject*>(OrrinEngine::Object::Instantiate(source.Get()));
        copy->SetActive(false);
        // Pooled copies go back to the pool when their effect ends instead of destroying themselves.
        for (CFX_AutoDestructParticles* autoDestruct : *PooledCopyComponents<CFX_AutoDestructParticles>(copy.Get()))
            autoDestruct->OnlyDeactivate = true;
        for (CFX_LightIntensityFade* fade : *PooledCopyComponents<CFX_LightIntensityFade>(copy.Get()))
            fade->autodestruct = false;
        copies->Add(copy.Get());
        // Affects how the copies are listed in the editor's hierarchy, not how they are pooled.
        if (hideObjectsInHierarchy)
            copy->set_hideFlags(OrrinEngine::HideFlags::HideInHierarchy);
    }
}

void CFX_SpawnSystem::removeObjectsFromPool(GameObject* sourceObject)
{
    const int32_t key = ScriptRuntime::Ref<GameObject>(sourceObject)->GetInstanceID();
    CopyList* copies = nullptr;
    if (!instantiatedObjects->TryGetValue(key, copies))
    {
        OrrinEngine::Debug::LogWarning(SpawnSystemMessage(
            "[CFX_SpawnSystem.removeObjectsFromPool()] There aren't any preloaded object for: ", sourceObject, key));
        return;
    }
    // Runs from the end so that RemoveAt shifts no copy still to be visited. The pointer is read
    // before its slot goes, because Destroy needs it afterwards.
    for (int32_t i = copies->get_Count() - 1; i >= 0; --i)
    {
        GameObject* copy = copies->get_Item(i);
        copies->RemoveAt(i);
        OrrinEngine::Object::Destroy(copy);
    }
    // Both entries go together. A later GetNextObject for this source then logs its error and
    // returns null, and a new preload starts again at copy 0.
    instantiatedObjects->Remove(key);
    poolCursors->Remove(key);
}

}

SCRIPT_DEFINE_CLASS(Game::CFX_SpawnSystem, OrrinEngine::ScriptBehaviour, "", "CFX_SpawnSystem", Game::GetScriptImage)
{
    using Game::CFX_SpawnSystem;
    builder.StaticField<&CFX_SpawnSystem::instance>("instance", ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(objectsToPreload);
    SCRIPT_FIELD(objectsToPreloadTimes);
    SCRIPT_FIELD(hideObjectsInHierarchy);
    SCRIPT_FIELD(allObjectsLoaded, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(instantiatedObjects, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(poolCursors, ScriptRuntime::kFieldPrivate);
    // The casts pick out the two overloads, which are registered under one name and differ in
    // their parameters.
    builder.Method<static_cast<OrrinEngine::GameObject* (*)(OrrinEngine::GameObject*, bool)>(
        &CFX_SpawnSystem::GetNextObject)>("GetNextObject");
    builder.Method<static_cast<OrrinEngine::GameObject* (*)(OrrinEngine::GameObject*)>(
        &CFX_SpawnSystem::GetNextObject)>("GetNextObject");
    SCRIPT_METHOD(PreloadObject);
    SCRIPT_METHOD(UnloadObjects);
    SCRIPT_METHOD(get_AllObjectsLoaded);
    SCRIPT_METHOD(addObjectToPool, ScriptRuntime::kMethodPrivate);
    SCRIPT_METHOD(removeObjectsFromPool, ScriptRuntime::kMethodPrivate);
}
