/*
 * Loads a level in two halves that share the operation's fields. Perform reads the shared assets
 * and then the level's objects, and leaves those objects in m_LoadedObjects without waking them.
 * FinishOnMainThread passes the queues to the completion function for the load type, then empties
 * them and marks the operation done. Whatever is still queued when the operation is destroyed is
 * deleted with it, so the queues must be cleared once the scene has taken the objects.
 */
#include "Runtime/Player/PreloadLevelOperation.h"

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Player/LevelLoadCompletion.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Threads/AtomicOps.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The share of the progress bar given to reading; the rest is filled in one step by
// FinishOnMainThread.
constexpr float kReadingProgress = 0.9f;
} // namespace

PreloadLevelOperation* PreloadLevelOperation::Create(const std::string& levelPath, const std::string& sharedAssetsPath,
                                                     int levelIndex, LoadType loadType, bool mustCompleteNextFrame)
{
    // With no level file the operation would finish with no main-thread step and no scene change at all.
    if (levelPath.empty())
    {
        ErrorString("A level load needs the path of its level file.");
        return nullptr;
    }
    auto* operation = new PreloadLevelOperation(levelPath, sharedAssetsPath, levelIndex, loadType, mustCompleteNextFrame);
    GetPreloadManager().Enqueue(operation);
    return operation;
}

// Activation starts out allowed, so the level completes without further action unless
// SetAllowSceneActivation(false) is called.
PreloadLevelOperation::PreloadLevelOperation(const std::string& levelPath, const std::string& sharedAssetsPath,
                                             int levelIndex, LoadType loadType, bool mustCompleteNextFrame)
    : m_AllowSceneActivation(true), m_LevelIndex(levelIndex), m_LevelPath(levelPath),
      m_SharedAssetsPath(sharedAssetsPath), m_LoadType(loadType), m_MustCompleteNextFrame(mustCompleteNextFrame)
{
}

// After a normal finish the queues are already empty and the loops delete nothing.
PreloadLevelOperation::~PreloadLevelOperation()
{
    // An operation abandoned between its read and its finish still owns what it read.
    for (int group = 0; group < LoadedObjectQueues::kGroupCount; ++group)
        for (const LoadedObjectQueues::Item& item : m_LoadedObjects.GetGroup(group))
            DeleteObjectWithoutUnregistering(item.object);
}

// Fills m_PreloadList with the instance IDs named by the shared-assets file's preload data.
// Missing or unreadable data is no error: the list stays empty and Perform still loads the whole
// shared-assets file.
void PreloadLevelOperation::ReadPreloadList()
{
    PersistentManager& manager = *GetPersistentManager();
    const int id = manager.LookupInstanceID(m_SharedAssetsPath, kPreloadDataLocalID);
    if (id == 0)
        return;
    // The preload data may be in memory already, so it is read from the file only when the lookup
    // fails.
    Object* object = FindLoadedObjectLocked(id);
    if (object == nullptr)
        object = manager.ReadObjectThreaded(id);
    // The class is checked here because the static_cast below does not check it.
    if (object == nullptr || !object->IsDerivedFrom(PreloadData::kClassID))
        return;
    const PreloadData& data = static_cast<const PreloadData&>(*object);
    m_PreloadList.reserve(data.m_Assets.size());
    for (const PPtr<Object>& asset : data.m_Assets)
        m_PreloadList.push_back(asset.GetInstanceID());
}

// The result holds IDs local to the level file, not instance IDs, and is empty when the file is
// not loaded. The manager stays locked while the file is walked, so an early return added in
// between would have to unlock it.
std::vector<int> PreloadLevelOperation::CollectLevelObjectIDs()
{
    std::vector<int> ids;
    PersistentManager& manager = *GetPersistentManager();
    manager.Lock();
    if (SerializedFile* file = manager.FindLoadedFile(m_LevelPath))
    {
        std::vector<int> loadable;
        file->CollectLoadableObjectIDs(loadable);
        ids.reserve(loadable.size());
        for (int localID : loadable)
        {
            const int classID = file->GetClassIDOfObject(localID);
            // Global managers are read once, at start-up.
            if (ClassRegistry::IsDerivedFrom(classID, kGlobalGameManagerClassID))
                continue;
            // An additive load keeps the level managers of the running scene, so those in the file
            // are skipped, except for the lightmap settings. The other load types take them all.
            if (m_LoadType == kLoadAdditiveLevel && ClassRegistry::IsDerivedFrom(classID, kLevelGameManagerClassID) &&
                classID != LightmapSettings::kClassID)
                continue;
            ids.push_back(localID);
        }
    }
    manager.Unlock();
    return ids;
}

std::string PreloadLevelOperation::FindLevelFileRefusal() const
{
    const std::string refusal = GetPersistentManager()->OpenOrGetRefusal(m_LevelPath);
    return refusal.empty() ? refusal : "'" + m_LevelPath + "': " + refusal;
}

void PreloadLevelOperation::Perform()
{
    // Procedural materials the level makes from here on belong to this load, which waits for them below.
    ProceduralMaterialQueue* procedural = GetProceduralMaterialQueue();
    if (procedural != nullptr)
        procedural->AdvanceGenerationStamp();
    PersistentManager& manager = *GetPersistentManager();
    // A level file that cannot be opened loads as an empty level (a single load still clears the scene); the
    // reason is kept for the log.
    m_Refusal = m_LoadType == kLoadMainData ? std::string() : FindLevelFileRefusal();
    if (!m_SharedAssetsPath.empty())
        ReadPreloadList();
    // Collected before any reading starts, because the progress total needs the count: 30 preload
    // entries and 70 level objects give a total of 100.
    const std::vector<int> levelIDs = CollectLevelObjectIDs();

    LoadProgress progress;
    progress.progressOut = GetProgressTarget();
    progress.scale = kReadingProgress;
    progress.total = float(m_PreloadList.size() + levelIDs.size());
    manager.LoadObjectsThreaded(m_PreloadList.data(), int(m_PreloadList.size()), &progress);

    // Every shared asset is woken before the first level object is read, which may refer to them.
    if (!m_SharedAssetsPath.empty())
        manager.LoadFileCompletelyThreaded(m_SharedAssetsPath, nullptr, nullptr, -1, false, &progress);
    manager.WaitUntilIntegrated();

    // The scene's objects take fresh IDs and stay out of the sliced integration: they wake together.
    manager.Lock();
    // The count limits the read to the collected IDs, so an empty list reads no objects. The
    // shared-assets call above passes no list and -1 instead, which takes the whole file.
    manager.LoadFileCompletelyThreaded(m_LevelPath, levelIDs.data(), nullptr, int(levelIDs.size()), true, &progress);
    // Done under the same lock as the read, so the pending objects reach this operation's queues
    // before another thread can take the lock.
    manager.MovePendingToQueues(m_LoadedObjects);
    manager.Unlock();
    if (procedural != nullptr && !m_LevelPath.empty())
    {
        // Continues from the counts reached by the object reads, so the bar does not start again
        // from zero while procedural materials are generated.
        QueueProgress generated;
        generated.output = GetProgressTarget();
        generated.weight = kReadingProgress;
        generated.total = progress.total;
        generated.done = progress.done;
        procedural->WaitUntilDone(&generated);
    }
    // Sets the reading share exactly, whatever the counts added up to.
    SetProgress(kReadingProgress);
}

void PreloadLevelOperation::FinishOnMainThread()
{
    // Pending texture uploads are handled before the completion below wakes the level's objects.
    Texture2D::ProcessPendingUploads();
    // The refusal is only reported here. The completion still runs, with empty queues, so a single
    // load ends in an empty scene.
    if (!m_Refusal.empty())
        ErrorString("The level '" + m_LevelPath + "' could not be loaded: " + m_Refusal);
    switch (m_LoadType)
    {
        case kLoadLevel: CompleteLevelLoad(m_LevelIndex, m_LevelPath, m_LoadedObjects); break;
        case kLoadAdditiveLevel: CompleteAdditiveLevelLoad(m_LevelPath, m_LoadedObjects); break;
        case kLoadMainData: CompleteMainDataLoad(m_LoadedObjects); break;
    }
    // clear() alone would keep the memory allocated, so shrink_to_fit asks for it to be released.
    m_PreloadList.clear();
    m_PreloadList.shrink_to_fit();
    // The scene holds these objects now; left in the queues, they would be deleted by the
    // destructor.
    m_LoadedObjects.ClearAll();
    SetProgress(1.0f);
    // The barrier keeps the writes above ahead of the done mark, so a thread that sees the
    // operation done also sees progress 1.
    FullMemoryBarrier();
    MarkDone();
}

// Scripts can start a single or an additive load, not a main-data load. With an empty level path
// Create gives null, which is passed on to NewScriptAsyncOperation as it is.
ScriptingObjectPtr StartLevelLoadForScript(const std::string& levelPath, const std::string& sharedAssetsPath,
                                           int levelIndex, bool additive, bool mustCompleteNextFrame)
{
    return NewScriptAsyncOperation(PreloadLevelOperation::Create(levelPath, sharedAssetsPath, levelIndex,
                                                                 additive ? PreloadLevelOperation::kLoadAdditiveLevel : PreloadLevelOperation::kLoadLevel,
                                                                 mustCompleteNextFrame));
}
