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
#include "Runtime/Core/Transform.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/CommandLine.h"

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

bool IsRootGameObject(const Object& object)
{
    const Transform* transform = static_cast<const Orrin::GameObject&>(object).GetTransformComponent();
    return transform == nullptr || transform->GetParent() == nullptr;
}
} // namespace

void DestroyAllObjects()
{
    // The scene goes root by root, each taking its hierarchy along: a behaviour that saves what its children hold
    // as it is disabled sees them still there, whatever order the objects' IDs came in (a level loaded by a script
    // numbers its objects afresh).
    DestroyObjectsWhere(
        kGameObjectClassID,
        [](const Object& object) { return !object.IsPersistent() && !IsDontSave(object) && IsRootGameObject(object); },
        &DestroyChecked);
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
WorldTeardownListener s_Listener = nullptr;

void Announce(const char* step)
{
    if (s_Listener != nullptr)
        s_Listener(step);
}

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

struct EngineRelease
{
    const char* step;
    void (*release)();
};

// The modules make these singletons at start-up; they go here, in one order across the modules, and not at the
// modules' own clean-ups, which run later and in module order. The job scheduler goes once no object and no
// module worker is left to give it a job.
constexpr EngineRelease kEngineReleases[] = {
    {"engine messages", &ClearEngineMessageList},
    {"class cleanups", &ClassRegistry::CleanupClasses},
    {"shader runtime", &CleanupShaders},
    {"render buffer manager", &CleanupRenderBufferManager},
    {"procedural material queue", &DestroyProceduralMaterialQueue},
    {"job scheduler", &DestroyJobScheduler},
    {"screen manager", &ReleaseScreenManager},
    {"command line", &CleanupArgv},
};
} // namespace

void SetWorldTeardownListener(WorldTeardownListener listener)
{
    s_Listener = listener;
}

void ShutdownEngineWorld()
{
    Announce("finish rendering");
    if (IsGfxDeviceCreated())
        GetGfxDevice().FinishRendering();
    Announce("text cache");
    TextGeometryCache::Clear();
    Announce("objects");
    DestroyAllObjects();
    // Before the releases: a finaliser may still reach what a class keeps (its managers, its bindings, the
    // class table itself).
    Announce("script finalisers");
    FinalizeScriptObjectsOfTheWorld();
    for (const EngineRelease& release : kEngineReleases)
    {
        Announce(release.step);
        release.release();
    }
}
