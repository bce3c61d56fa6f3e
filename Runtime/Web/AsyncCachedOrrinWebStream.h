#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Misc/AsyncOperation.h"

class AssetBundle;
class PersistentManager;

// Loads a bundle from its folder in the disk cache on the loading thread: the info file read and touched, the
// CRC checked over the cached files, the files registered with the persistent manager; the main thread then
// makes the bundle object live and publishes its Instance ID.
class AsyncCachedOrrinWebStream : public PreloadManagerOperation
{
public:
    // Queued on the preload manager; the caller keeps the returned reference.
    static AsyncCachedOrrinWebStream* Start(const std::string& url, int32_t version, uint32_t expectedCRC);

    void Perform() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() const override { return true; }

    // Read once IsDone answers true.
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    const std::string& GetError() const { return m_Error; }
    bool HasNameConflict() const { return m_NameConflict; }

private:
    AsyncCachedOrrinWebStream(const std::string& url, int32_t version, uint32_t expectedCRC);
    ~AsyncCachedOrrinWebStream() override;

    void Load();
    // The bundle object the first file stores (read on this thread), else a new one without an ID.
    static AssetBundle* FindOrCreateBundleObject(PersistentManager& manager, const std::string& firstName);

    int m_AssetBundleInstanceID = 0;
    // Found or made by the loading thread; handed over by the main thread's finish.
    AssetBundle* m_Bundle = nullptr;
    std::string m_Url;
    std::string m_Error;
    int32_t m_Version;
    uint32_t m_ExpectedCRC;
    bool m_NameConflict = false;
};
