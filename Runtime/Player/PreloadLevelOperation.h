#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// A level load through the preload manager: the loading thread reads the shared-assets file's preload list,
// then the whole shared-assets file (woken in the per-frame slices), then the level file's objects under a
// fresh block of instance IDs; the main thread completes the load once activation is allowed: replace the
// scene, add to it, or set up the first level. Progress rises to 0.9 while reading and is 1 once done.
class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    enum LoadType
    {
        kLoadLevel = 0,
        kLoadAdditiveLevel = 1,
        kLoadMainData = 2,
    };

    // Queued on the preload manager; the caller owns the one reference returned. An empty level path is
    // refused with an error before anything is queued (null).
    static PreloadLevelOperation* Create(const std::string& levelPath, const std::string& sharedAssetsPath,
                                         int levelIndex, LoadType loadType, bool mustCompleteNextFrame);

    bool GetAllowSceneActivation() const override { return m_AllowSceneActivation.load(std::memory_order_acquire); }
    void SetAllowSceneActivation(bool allow) override { m_AllowSceneActivation.store(allow, std::memory_order_release); }

    void Perform() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() const override { return !m_LevelPath.empty(); }
    bool MustCompleteNextFrame() const override { return m_MustCompleteNextFrame; }

    // The preload data's assets, kept until the finish.
    const std::vector<int32_t>& GetPreloadList() const { return m_PreloadList; }
    LoadType GetLoadType() const { return m_LoadType; }
    int GetLevelIndex() const { return m_LevelIndex; }

private:
    PreloadLevelOperation(const std::string& levelPath, const std::string& sharedAssetsPath, int levelIndex,
                          LoadType loadType, bool mustCompleteNextFrame);
    ~PreloadLevelOperation() override;

    void ReadPreloadList();
    // The level file's objects a load of this type reads: no global managers, and in an additive load no level
    // managers but the lightmap settings.
    std::vector<int> CollectLevelObjectIDs();
    // "'file': why" for a level file that cannot be opened; empty when it can.
    std::string FindLevelFileRefusal() const;

    std::atomic<bool> m_AllowSceneActivation;
    std::vector<int32_t> m_PreloadList;
    int m_LevelIndex;
    std::string m_LevelPath;
    std::string m_SharedAssetsPath;
    LoadType m_LoadType;
    bool m_MustCompleteNextFrame;
    // Filled on the loading thread before it parks the operation; read on the main thread after the hand-over.
    LoadedObjectQueues m_LoadedObjects;
    // Set on the loading thread like the queues: the level file could not be opened and gave no objects.
    std::string m_Refusal;
};

// Application.LoadLevelAsync once the level was found: a single or additive load, as a script AsyncOperation.
ScriptingObjectPtr StartLevelLoadForScript(const std::string& levelPath, const std::string& sharedAssetsPath,
                                           int levelIndex, bool additive, bool mustCompleteNextFrame);
