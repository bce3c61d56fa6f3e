#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Misc/AsyncOperation.h"

class AssetBundle;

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
    ~AsyncCachedOrrinWebStream() override = default;

    void Load();

    int m_AssetBundleInstanceID = 0;
    std::string m_Url;
    std::string m_Error;
    int32_t m_Version;
    uint32_t m_ExpectedCRC;
    bool m_NameConflict = false;
    // Set by the loading thread: the files are registered, so the main thread makes the bundle.
    bool m_Loaded = false;
    std::vector<std::string> m_Names;
};
