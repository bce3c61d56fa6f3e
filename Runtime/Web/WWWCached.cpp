#include "Runtime/Web/WWWCached.h"

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Threads/ThreadSleep.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Web/AssetBundleLoading.h"
#include "Runtime/Web/AsyncCachedOrrinWebStream.h"
#include "Runtime/Web/Caching.h"
#include "Runtime/Web/WebStream.h"

namespace
{
constexpr double kCachedWaitSeconds = 0.05;

void RefuseCachedDataAccess()
{
    ErrorString("WWWCached data can only be accessed using the assetBundle property!");
}
} // namespace

WWWCached::WWWCached(const char* url, int32_t version, uint32_t expectedCRC)
    : WWW(false, version, expectedCRC), m_Url(url != nullptr ? url : "")
{
    GetCachingManager();
    m_CacheLoad = AsyncCachedOrrinWebStream::Start(m_Url, version, expectedCRC);
}

WWWCached::~WWWCached()
{
    ReleaseCacheLoad();
    ReleaseDownload();
}

void WWWCached::ReleaseDownload()
{
    if (m_Download != nullptr)
        m_Download->Release();
    m_Download = nullptr;
}

void WWWCached::ReleaseCacheLoad()
{
    if (m_CacheLoad != nullptr)
        m_CacheLoad->Release();
    m_CacheLoad = nullptr;
}

const uint8_t* WWWCached::GetData()
{
    RefuseCachedDataAccess();
    return nullptr;
}

const uint8_t* WWWCached::GetPartialData()
{
    RefuseCachedDataAccess();
    return nullptr;
}

uint32_t WWWCached::GetSize()
{
    RefuseCachedDataAccess();
    return 0;
}

uint32_t WWWCached::GetPartialSize()
{
    RefuseCachedDataAccess();
    return 0;
}

bool WWWCached::HasBundleReady()
{
    return m_DownloadedIntoCache ||
           (m_CacheLoad != nullptr && m_CacheLoad->IsDone() && m_CacheLoad->GetAssetBundleInstanceID() != 0);
}

double WWWCached::GetETA()
{
    if (HasBundleReady())
        return 0.0;
    return m_Download != nullptr ? m_Download->GetETA() : 0.0;
}

float WWWCached::GetProgress()
{
    if (HasBundleReady())
        return 1.0f;
    return m_Download != nullptr ? m_Download->GetProgress() : 0.0f;
}

const char* WWWCached::GetError()
{
    if (!m_Error.empty())
        return m_Error.c_str();
    return m_Download != nullptr ? m_Download->GetError() : nullptr;
}

bool WWWCached::HasDownloaded()
{
    if (const char* error = GetError())
    {
        ErrorString(FormatToString("You are trying to load data from a www stream which had the following error when "
                                   "downloading.\n%s",
                                   error));
        return false;
    }
    return m_Download != nullptr ? m_Download->HasDownloaded() : true;
}

void WWWCached::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    if (m_Download != nullptr)
        m_Download->SetThreadPriority(priority);
}

void WWWCached::StartDownload(bool cacheIt)
{
    ReleaseDownload();
    LogPrintf("starting www download: %s\n", m_Url.c_str());
    m_Download = WWW::Create(m_Url.c_str(), nullptr, 0, Headers(), cacheIt, m_CacheVersion, m_ExpectedCRC);
    m_Download->SetThreadPriority(m_ThreadPriority);
}

bool WWWCached::Update()
{
    if (m_Finished)
        return true;
    if (m_Download != nullptr)
    {
        if (!m_Download->IsDone())
            return false;
        const bool cached = m_Download->IsCached();
        const char* error = m_Download->GetError();
        if (!cached)
        {
            if (error == nullptr)
                return true;
            SetError(error);
            m_Finished = true;
            ReleaseDownload();
            return false;
        }
        if (error != nullptr)
        {
            WebStream* stream = m_Download->GetWebStream();
            // Decoding or writing the cache failed: once more, in memory.
            if (stream != nullptr && stream->HasError())
            {
                StartDownload(false);
                return false;
            }
            SetError(error);
            m_Finished = true;
            ReleaseDownload();
            return false;
        }
        m_DownloadedIntoCache = true;
        LogPrintf("loading from cache: %s\n", m_Url.c_str());
        ReleaseCacheLoad();
        m_CacheLoad = AsyncCachedOrrinWebStream::Start(m_Url, m_CacheVersion, m_ExpectedCRC);
        ReleaseDownload();
        return false;
    }
    if (m_CacheLoad == nullptr || !m_CacheLoad->IsDone())
        return false;
    if (const int instanceID = m_CacheLoad->GetAssetBundleInstanceID())
    {
        Object* object = ResolveObjectPPtr(instanceID);
        if (object == nullptr || !object->IsDerivedFrom(AssetBundle::kClassID))
            return true;
        auto* bundle = static_cast<AssetBundle*>(object);
        if (CheckAssetBundleCompatibility(*bundle, m_Url, m_Error))
            return true;
        // A refused bundle lets its files go, so a later request is not refused as a second copy.
        AssetBundle::Unload(*bundle, true);
        ReleaseCacheLoad();
        m_Finished = true;
        return false;
    }
    if (m_CacheLoad->HasNameConflict())
    {
        SetError(m_CacheLoad->GetError());
        m_Finished = true;
    }
    else if (m_DownloadedIntoCache)
        StartDownload(false);
    else
        StartDownload(GetCachingManager().GetCurrentCache().IsIndexReady());
    ReleaseCacheLoad();
    return false;
}

AssetBundle* WWWCached::GetCachedAssetBundle()
{
    BlockUntilDone();
    if (m_Finished && GetError() != nullptr)
        return nullptr;
    if (m_Download != nullptr && !m_Download->IsCached())
        return m_Download->GetAssetBundle();
    if (m_CacheLoad == nullptr)
        return nullptr;
    m_BundleHandedOut = true;
    Object* object = ResolveObjectPPtr(m_CacheLoad->GetAssetBundleInstanceID());
    return object != nullptr && object->IsDerivedFrom(AssetBundle::kClassID) ? static_cast<AssetBundle*>(object)
                                                                             : nullptr;
}

void WWWCached::BlockUntilDone()
{
    while (!IsDone())
    {
        if (m_Download != nullptr)
            m_Download->BlockUntilDone();
        if (m_CacheLoad != nullptr)
            GetPreloadManager().UpdateFrame();
        // The download's own wait has already polled the transfer; only a cache load waits here.
        if (m_Download == nullptr && !IsDone())
            ThreadSleep(kCachedWaitSeconds);
    }
}

void WWWCached::Cancel()
{
    if (m_Download != nullptr)
        m_Download->Cancel();
    if (m_CacheLoad != nullptr && !m_BundleHandedOut)
    {
        while (!m_CacheLoad->IsDone())
        {
            GetPreloadManager().UpdateFrame();
            if (!m_CacheLoad->IsDone())
                ThreadSleep(kCachedWaitSeconds);
        }
        if (m_CacheLoad->GetAssetBundleInstanceID() != 0)
        {
            Object* object = ResolveObjectPPtr(m_CacheLoad->GetAssetBundleInstanceID());
            if (object != nullptr && object->IsDerivedFrom(AssetBundle::kClassID))
                AssetBundle::Unload(*static_cast<AssetBundle*>(object), true);
        }
    }
    // Done from here on, so nothing waits on it for ever; a cancel is no error of its own.
    m_Finished = true;
}
