/*
 * Puts a loaded level in place on the main thread, in one of three ways: replacing the scene,
 * adding to it, or as the first data at start-up. Each way registers the queued objects before
 * waking them, and they differ in what they tear down first, whether managers take their slots,
 * and what cleanup follows. The queues are passed through the steps and are still read after the
 * awakes, when lightmaps are merged.
 */
#include "Runtime/Player/LevelLoadCompletion.h"

#include <set>
#include <vector>

#include "Runtime/Core/AudioInterface.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObjectBroadcast.h"
#include "Runtime/Core/GlobalManagerLoading.h"
#include "Runtime/Core/Input/ScriptInputSnapshot.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/PlayerState.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/ReferenceCollector.h"
#include "Runtime/Misc/SceneDestruction.h"
#include "Runtime/Misc/UnloadUnusedAssets.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/ScriptBindings/OnScreenKeyboard.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The objects kept on load and everything they hold, marked do-not-save for the teardown; the marks set here. Every
// reference counts: the kept objects' own components and children are not all held through strong references.
std::vector<Object*> MarkKeptObjects()
{
    // A reference, so entries whose object is gone are dropped from the stored list itself and not
    // just from this pass.
    std::vector<int32_t>& keep = GetLoadedLevelInfo().keepList;
    std::set<int> kept;
    for (size_t i = 0; i < keep.size();)
    {
        Object* object = FindLoadedObject(keep[i]);
        if (object == nullptr)
        {
            // The last entry fills the gap and i stays put, so the moved entry is examined next:
            // with 5 gone, [5, 8, 9] becomes [9, 8] and 9 is looked up at index 0.
            keep[i] = keep.back();
            keep.pop_back();
            continue;
        }
        CollectReferencedIDs(*object, kept);
        ++i;
    }
    std::vector<Object*> marked;
    for (int id : kept)
    {
        Object* object = FindLoadedObject(id);
        // An object that already carries the flag is left out of the result, so the caller does
        // not clear a flag that was there before the load.
        if (object != nullptr && (object->GetHideFlags() & kDontSave) == 0)
        {
            object->SetHideFlags(object->GetHideFlags() | kDontSave);
            marked.push_back(object);
        }
    }
    return marked;
}

// A negative index stands for a level known by name: the pending name becomes the level's name and
// is used up. Otherwise nameSet is cleared and levelName keeps its old text, so it must not be
// read without checking nameSet.
void RecordLoadedLevel(int levelIndex)
{
    LoadedLevelInfo& info = GetLoadedLevelInfo();
    info.levelIndex = levelIndex;
    info.nameSet = false;
    if (levelIndex < 0)
    {
        info.nameSet = true;
        info.levelName = info.pendingName;
        info.pendingName.clear();
    }
}

void RegisterLoadedObjects(LoadedObjectQueues& queues)
{
    // Everything is findable before the first awake, so an awake can reach the rest of its level; data read
    // from a file is repaired before anything wakes on it.
    queues.RegisterAllInIDMap();
    queues.CheckConsistencyAll();
}
} // namespace

// The order matters. Kept objects are marked before the teardown and unmarked straight after it,
// and the level's index and name are recorded before the new objects wake, so an awake sees the
// new values. The message and callbacks go out last, when the level is awake and the cleanup has
// run.
void CompleteLevelLoad(int levelIndex, const std::string& levelPath, LoadedObjectQueues& queues)
{
    OnScreenKeyboard::Hide();
    const std::vector<Object*> marked = MarkKeptObjects();
    if (IAudio* audio = GetAudioModule())
        audio->PauseVideoTextures();
    DestroySceneObjects();
    // The raw pointers are still good here because the mark is what carried these objects through
    // the teardown.
    for (Object* object : marked)
        object->SetHideFlags(object->GetHideFlags() & ~kDontSave);
    RecordLoadedLevel(levelIndex);
    CompleteLevelLoad(levelPath, queues);
    SendMessageToAllGameObjects(kOnLevelWasLoaded, MessagePayload::Int(levelIndex));
    PlatformNoOpHook(levelIndex);
    GetGlobalCallbacks()[kCallbackLevelLoaded].Invoke();
    if (TimeManager* time = GetTimeManager())
        time->NotifyLevelLoaded();
}

void CompleteLevelLoad(const std::string& levelPath, LoadedObjectQueues& queues)
{
    RegisterLoadedObjects(queues);
    // Managers take their slots before the awakes, so an object that looks up a manager while
    // waking finds the new level's one.
    LoadManagersIntoSlots(queues);
    AwakeLoadedLevelObjects(levelPath, queues);
    CleanupAfterLevelLoad();
}

// The current scene and its managers stay, so there is no teardown, slot change or cleanup.
void CompleteAdditiveLevelLoad(const std::string& levelPath, LoadedObjectQueues& queues)
{
    RegisterLoadedObjects(queues);
    AwakeLoadedLevelObjects(levelPath, queues);
    MergeLoadedLightmapSettings(queues);
}

void CompleteMainDataLoad(LoadedObjectQueues& queues)
{
    // The old level managers go before the new ones are registered and installed. As no earlier
    // scene is being replaced, only the settling step of the cleanup follows.
    DestroyLevelManagers();
    RegisterLoadedObjects(queues);
    LoadManagersIntoSlots(queues);
    AwakeLoadedLevelObjects(kPlayerMainDataFile, queues);
    SettleLoadedManagers();
}

void AwakeLoadedLevelObjects(const std::string& levelPath, LoadedObjectQueues& queues)
{
    // The scene took fresh IDs and no longer needs its file; a bundle's level keeps its stream.
    PersistentManager* manager = GetPersistentManager();
    if (manager != nullptr && !manager->IsStreamLoaded(levelPath))
        manager->UnloadStream(levelPath);
    queues.AwakeAllSortedByID(kDidLoadThreaded);
}

void CleanupAfterLevelLoad()
{
    // Unused assets are collected first, then the caches are emptied. Settling comes last, so
    // delayed calls waiting for the load run after the renderer updates are flushed.
    CollectUnusedAssets(true);
    TextGeometryCache::Clear();
    if (RenderBufferManager* buffers = GetRenderBufferManagerPtr())
        buffers->GarbageCollect(0);
    if (GfxDevice* device = GetGfxDevicePtr())
        device->InvalidateState();
    UpdateParticlesAfterLevelLoad();
    FlushRendererUpdates();
    SettleLoadedManagers();
}

// A manager that does not exist is skipped. The physics manager is woken here a second time if it
// came in with the level's queues.
void SettleLoadedManagers()
{
    if (Object* physics = GetManagerFromSlot(kPhysicsManagerSlot))
        physics->AwakeFromLoad(kDefaultAwakeFromLoad);
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->Update(kAfterLoadingCompleted);
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->ApplySettings(-1, false);
}

void MergeLoadedLightmapSettings(LoadedObjectQueues& queues)
{
    // Settings are looked up by ID because an awake may have destroyed a queued object; such an
    // entry is passed over.
    for (const LoadedObjectQueues::Item& item : queues.GetGroup(0))
    {
        auto* loaded = dynamic_pptr_cast<LightmapSettings>(FindLoadedObject(item.instanceID));
        if (loaded == nullptr)
            continue;
        LightmapSettings* current = GetLightmapSettings();
        if (current != nullptr && current != loaded && !loaded->m_Lightmaps.empty())
        {
            // A differing mode only causes a warning: the current mode stays and the lightmaps are
            // appended all the same.
            if (loaded->m_LightmapsMode != current->m_LightmapsMode)
                WarningString(FormatToString("The loaded level has a different lightmaps mode than the current one. "
                                             "Current: %s. Loaded: %s. Will use: %s.",
                                             LightmapSettings::GetLightmapsModeName(current->m_LightmapsMode),
                                             LightmapSettings::GetLightmapsModeName(loaded->m_LightmapsMode),
                                             LightmapSettings::GetLightmapsModeName(current->m_LightmapsMode)));
            // The shift must come before the append, because it takes its offset from the current
            // count. With 3 lightmaps present and 2 loaded, indices 0 and 1 become 3 and 4;
            // appending first would make the offset 5, past the end of the joined list.
            ShiftLoadedLightmapIndices(queues);
            current->AppendLightmaps(loaded->m_Lightmaps);
        }
        // Also reached when the loaded settings hold no lightmaps, so no second settings object
        // stays in the scene.
        DestroyObjectImmediately(loaded);
        return;
    }
}

void ShiftLoadedLightmapIndices(LoadedObjectQueues& queues)
{
    const LightmapSettings* current = GetLightmapSettings();
    const int offset = current != nullptr ? int(current->m_Lightmaps.size()) : 0;
    // With no lightmaps present the loaded indices are already right.
    if (offset == 0)
        return;
    // Renderers without a lightmap keep their index, which must not be turned into a valid one by
    // the offset.
    for (const LoadedObjectQueues::Item& item : queues.GetGroup(4))
        if (auto* renderer = dynamic_pptr_cast<Renderer>(FindLoadedObject(item.instanceID)))
            if (renderer->IsLightmapped())
                renderer->SetLightmapIndex(renderer->GetLightmapIndex() + offset);
    // Terrain is a script here, recognised by the instance ID of its built-in script asset; an ID
    // of 0 means there is none, and so nothing to shift.
    const int terrain = GetBuiltinResourceManager().GetResourceInstanceID(ScriptAsset::kClassID, "Terrain");
    if (terrain == 0)
        return;
    for (const LoadedObjectQueues::Item& item : queues.GetGroup(7))
    {
        ScriptBehaviour* behaviour = CastToScriptBehaviour(FindLoadedObject(item.instanceID));
        if (behaviour == nullptr || behaviour->GetScript().GetInstanceID() != terrain)
            continue;
        // The offset goes out as a message, leaving the terrain script to change the index it
        // holds.
        MessagePayload payload = MessagePayload::Int(offset);
        SendEngineMessageToObject(behaviour, kShiftLightmapIndex, payload);
    }
}
