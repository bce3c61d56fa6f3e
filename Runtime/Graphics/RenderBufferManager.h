#pragma once

#include <cstddef>
#include <cstdint>
#include <set>

#include "Runtime/Core/SetNodePool.h"

class RenderTexture;

// The pool of temporary render textures: a request reuses a released texture of the same description (its
// surfaces kept) instead of creating one, and textures left unused for a number of frames are destroyed.
// Textures are referred to by instance ID, so one destroyed elsewhere simply stops resolving. Main thread only.
class RenderBufferManager
{
public:
    enum TempBufferFlags : uint32_t
    {
        kTempBufferCubemap = 1,
        // Scripts' textures are marked created-from-script, and a reused one has its contents discarded.
        kTempBufferScriptRequest = 2,
        kTempBufferDepthOption = 4,
    };
    enum ReadWrite
    {
        kReadWriteDefault = 0,
        kReadWriteLinear = 1,
        kReadWriteSRGB = 2,
    };

    RenderBufferManager();
    ~RenderBufferManager();
    RenderBufferManager(const RenderBufferManager&) = delete;
    RenderBufferManager& operator=(const RenderBufferManager&) = delete;

    // A width or height below 1 takes the current camera's size (-n divides it by n); null for a request the
    // pool refuses (a cube map that is not square or not a power of two, anti-aliasing other than 1, 2, 4 or
    // 8, a camera size outside camera rendering).
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int format, uint32_t flags, int readWrite,
                                 int antiAliasing);
    // Null does nothing; a texture the pool did not hand out is refused with a logged error.
    void ReleaseTempBuffer(RenderTexture* texture);
    // Advances the frame counter and destroys the free textures released more than maxAge frames ago.
    void GarbageCollect(int maxAge);
    void DestroyAllTextures();

    int GetCreatedCount() const { return m_TempBufferCount; }
    int GetCurrentFrame() const { return m_CurrentFrame; }
    size_t GetTakenCount() const { return m_Taken.size(); }
    size_t GetFreeCount() const;

private:
    struct FreeEntry
    {
        FreeEntry* next;
        FreeEntry* previous;
        int32_t releaseFrame;
        int32_t instanceID;
    };
    void Unlink(FreeEntry* entry);
    void Append(FreeEntry* entry);
    RenderTexture* CreateTempBuffer(int width, int height, int depthFormat, int format, int dimension, bool sRGB,
                                    int antiAliasing, bool depthOption);

    FreeEntry* m_FirstFree = nullptr;
    FreeEntry* m_LastFree = nullptr;
    KeySet m_Taken;
    int32_t m_TempBufferCount = 0;
    int32_t m_CurrentFrame = 0;
};

void InitRenderBufferManager();
// Destroys every pooled texture first.
void CleanupRenderBufferManager();
RenderBufferManager& GetRenderBufferManager();
RenderBufferManager* GetRenderBufferManagerPtr();
