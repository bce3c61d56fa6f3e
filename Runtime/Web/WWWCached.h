#pragma once

#include <string>

#include "Runtime/Web/WWW.h"

class AsyncCachedOrrinWebStream;

// A bundle from the disk cache when it holds the URL and version, else downloaded into the cache and loaded
// from there; a download that cannot be cached is loaded from memory. Its only product is the bundle.
class WWWCached : public WWW
{
public:
    WWWCached(const char* url, int32_t version, uint32_t expectedCRC);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    uint32_t GetSize() override;
    uint32_t GetPartialSize() override;
    double GetETA() override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override { return 0.0f; }
    const char* GetError() override;
    const char* GetUrl() override { return m_Url.c_str(); }
    bool HasDownloaded() override;
    void BlockUntilDone() override;
    int GetType() override { return kCachedDownload; }
    bool IsCached() override { return false; }
    void SetThreadPriority(int priority) override;
    WebStream* GetWebStream() override { return nullptr; }
    bool IsDownloadDone() override { return Update(); }

    // Moves the request on; whether it is done.
    bool Update();
    AssetBundle* GetCachedAssetBundle();
    // Whether the bundle comes from the cache (a load after the download into it, or found there).
    bool IsDownloadedIntoCache() const { return m_DownloadedIntoCache; }

protected:
    ~WWWCached() override;

private:
    void StartDownload(bool cacheIt);
    void ReleaseDownload();
    void ReleaseCacheLoad();
    bool HasBundleReady();

    std::string m_Url;
    bool m_DownloadedIntoCache = false;
    bool m_Finished = false;
    WWW* m_Download = nullptr;
    AsyncCachedOrrinWebStream* m_CacheLoad = nullptr;
    bool m_BundleHandedOut = false;
};
