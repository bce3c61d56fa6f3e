#include "Runtime/Player/WorldTeardown.h"

#include <vector>

#include "Runtime/Camera/Screenshot.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
bool IsDontSave(const Object& object)
{
    return (object.GetHideFlags() & kDontSave) != 0;
}

// Each pass lists the loaded objects afresh: the passes before it took objects along with them.
template <class Predicate, class Destroy>
void DestroyObjectsWhere(int classID, Predicate predicate, Destroy destroy)
{
    std::vector<int> ids;
    Object::CollectObjectIDsOfClass(classID, &ids, false);
    for (int id : ids)
        if (Object* object = FindLoadedObjectLocked(id); object != nullptr && predicate(*object))
            destroy(object);
}

void DestroyChecked(Object* object)
{
    DestroyObjectImmediately(object);
}
} // namespace

void DestroyAllObjects()
{
    DestroyObjectsWhere(
        kGameObjectClassID, [](const Object& object) { return !object.IsPersistent() && !IsDontSave(object); },
        &DestroyChecked);
    DestroyObjectsWhere(kGameObjectClassID, [](const Object& object) { return !object.IsPersistent(); },
                        &DestroyChecked);

    LockObjectRegistry();
    TextGeometryCache::Clear();
    if (RenderBufferManager* buffers = GetRenderBufferManagerPtr())
        buffers->DestroyAllTextures();
    // The grab textures were pooled render textures, destroyed just now.
    Tintora::ForgetGrabPassTextures();

    auto notManager = [](const Object& object) { return !object.IsDerivedFrom(kGameManagerClassID); };
    DestroyObjectsWhere(
        kObjectClassID, [&](const Object& object) { return !IsDontSave(object) && notManager(object); },
        &DestroyObjectUnlocked);
    DestroyObjectsWhere(kObjectClassID, notManager, &DestroyObjectUnlocked);
    // Slot 0, the player settings, goes last with whatever is left.
    PersistentManager* persistent = GetPersistentManager();
    for (int slot = kManagerSlotCount - 1; slot >= 1; --slot)
        if (Object* manager = GetManagerFromSlot(slot))
        {
            if (persistent != nullptr)
                persistent->DetachObjectFromFile(manager->GetInstanceID(), false);
            DestroyObjectUnlocked(manager);
            SetManagerInSlot(slot, nullptr);
        }
    DestroyObjectsWhere(kObjectClassID, [](const Object&) { return true; }, &DestroyObjectUnlocked);
    // A screenshot of the last frame is still being written from pixels that outlived the objects.
    WaitForScreenshotWriter();
    UnlockObjectRegistry();
}

namespace
{
// The script objects the world held are garbage now, once the statics (singletons, caches) let go of them; their
// finalisers free the engine records they own (curves, events), which nothing else would.
void FinalizeScriptObjectsOfTheWorld()
{
    ScriptingResetStaticReferences();
    for (int pass = 0; pass < 4; ++pass)
    {
        ScriptingCollectGarbage();
        if (ScriptingRunPendingFinalizers() == 0)
            break;
    }
}
} // namespace

void ShutdownEngineWorld()
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().FinishRendering();
    TextGeometryCache::Clear();
    DestroyAllObjects();
    // Before the classes' clean-ups: a finaliser may still reach what a class keeps (its managers, its bindings).
    FinalizeScriptObjectsOfTheWorld();
    ClearEngineMessageList();
    ClassRegistry::CleanupClasses();
    DestroyJobScheduler();
}
