/*
 * Destroys the objects of the current scene in several passes and then tells the listeners. It
 * works from instance IDs gathered at the start and looks each one up again just before use,
 * because destroying one object can take others with it. Pointers kept across the passes could
 * dangle.
 */
#include "Runtime/Misc/SceneDestruction.h"

#include <algorithm>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GlobalManagerLoading.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Utilities/AbsoluteTime.h"
#include "Runtime/Utilities/Logging.h"

void CollectSceneGameObjects(std::vector<int>& ids)
{
    std::vector<Object*> gameObjects;
    Object::CollectObjectsOfClass(Orrin::GameObject::kClassID, &gameObjects, true);
    for (Object* object : gameObjects)
        if (!object->IsPersistent() && (object->GetHideFlags() & kDontSave) == 0)
            ids.push_back(object->GetInstanceID());
    // Sorts the whole vector, including IDs the caller had put there before.
    std::sort(ids.begin(), ids.end());
}

void DestroySceneObjects()
{
    const uint64_t start = GetAbsoluteTime();
    std::vector<int> ids;
    CollectSceneGameObjects(ids);
    for (int id : ids)
    {
        auto* gameObject = dynamic_pptr_cast<Orrin::GameObject>(FindLoadedObject(id));
        if (gameObject == nullptr)
            continue;
        Transform* transform = gameObject->GetTransformComponent();
        // A game object without a Transform counts as a root, since it has no parent to go with.
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectImmediately(gameObject);
    }
    // Game objects below a surviving parent were not taken by any root.
    for (int id : ids)
        if (Object* object = FindLoadedObject(id))
            DestroyObjectImmediately(object);
    for (int id : CollectLevelManagerIDs())
        if (Object* manager = FindLoadedObject(id))
            DestroyObjectImmediately(manager);
    // Comes after the last pass, so the callbacks run when the scene's objects are already gone.
    GetGlobalCallbacks()[kCallbackAfterObjectsUnloaded].Invoke();
    const double seconds = double(AbsoluteTimeToNanoseconds(GetAbsoluteTime() - start)) * 1e-9;
    LogPrintfDiagnostic("UnloadTime: %f ms\n", double(float(seconds) * 1000.0f));
}
