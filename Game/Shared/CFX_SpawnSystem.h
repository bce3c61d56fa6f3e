#pragma once

#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
}
namespace OrrinEngine
{
class GameObject;
}

// The scene's pool of effect objects: at Start it makes the configured number of inactive copies of each effect
// and hands them out in turn, the oldest copy first, whether or not its last user still shows it. Copies
// deactivate themselves when their particles die instead of destroying themselves.

namespace Game
{

class CFX_SpawnSystem : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CFX_SpawnSystem)
public:
    using CopyList = System::Collections::Generic::List<OrrinEngine::GameObject*>;
    using CopyLists = System::Collections::Generic::Dictionary<int32_t, CopyList*>;
    using Cursors = System::Collections::Generic::Dictionary<int32_t, int32_t>;

    CFX_SpawnSystem();
    void Awake();
    void Start();
    // A destroyed pool leaves `instance`, so a scene without a pool has none.
    void OnDestroy();

    // The next copy of a preloaded source, activated when asked; null, with an error, for a source never preloaded.
    static OrrinEngine::GameObject* GetNextObject(OrrinEngine::GameObject* sourceObj, bool activateObject);
    static OrrinEngine::GameObject* GetNextObject(OrrinEngine::GameObject* sourceObj)
    {
        return GetNextObject(sourceObj, true);
    }
    // Appends poolSize more copies of the source to its list.
    static void PreloadObject(OrrinEngine::GameObject* sourceObj, int32_t poolSize);
    // Destroys every copy of the source and forgets it.
    static void UnloadObjects(OrrinEngine::GameObject* sourceObj);
    static bool get_AllObjectsLoaded();

    // The pool of the scene: the one that woke last.
    static inline CFX_SpawnSystem* instance = nullptr;

    ScriptRuntime::ArrayOf<OrrinEngine::GameObject*>* objectsToPreload = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* objectsToPreloadTimes = nullptr;
    bool hideObjectsInHierarchy = false;
    bool allObjectsLoaded = false;
    CopyLists* instantiatedObjects = nullptr;
    Cursors* poolCursors = nullptr;

private:
    void addObjectToPool(OrrinEngine::GameObject* sourceObject, int32_t number);
    void removeObjectsFromPool(OrrinEngine::GameObject* sourceObject);
    // The scene's pool; raises NullReferenceException when the scene has none.
    static ScriptRuntime::Ref<CFX_SpawnSystem> Pool();
};

}
