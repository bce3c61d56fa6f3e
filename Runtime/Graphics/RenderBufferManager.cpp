/*
 * Hands out temporary render textures and takes them back for reuse. The pool tracks a texture by
 * instance ID, in m_Taken while a caller has it and in a doubly linked free list after its
 * release. GetTempBuffer settles the defaults of a request, then moves a matching free texture to
 * the taken set or creates one; ReleaseTempBuffer moves it back, stamped with the current frame.
 * GarbageCollect advances that frame and destroys textures that stayed free too long, so ageing
 * depends on how often it is called.
 */
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Graphics/RenderBufferManager.h"

#include <cmath>
#include <mutex>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Utilities/FixedBlockPool.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int32_t kFreeEntryBubbleSize = 32768;

RenderBufferManager* s_RenderBufferManager = nullptr;
FixedBlockPool* s_FreeEntryPool = nullptr;

// entrySize counts only on the first call, which creates the pool. It is passed in because
// FreeEntry is private to the manager and cannot be named here.
FixedBlockPool& FreeEntryPool(int32_t entrySize)
{
    // Registered pools live until the registry's shutdown, so the pool outlives any manager.
    static std::once_flag once;
    std::call_once(once, [entrySize] {
        s_FreeEntryPool =
            OrrinNew<FixedBlockPool>(kMemPoolAlloc, "mempoolalloc", entrySize, kFreeEntryBubbleSize, kMemPoolAlloc);
        RegisterBlockPool(s_FreeEntryPool);
    });
    return *s_FreeEntryPool;
}

// Null when the ID no longer resolves or belongs to another class; the class test is needed
// because static_cast makes none.
RenderTexture* ResolvePooledTexture(int instanceID)
{
    Object* object = FindLoadedObject(instanceID);
    return object != nullptr && object->IsDerivedFrom(RenderTexture::kClassID) ? static_cast<RenderTexture*>(object)
                                                                               : nullptr;
}

void DestroyPooledTexture(int instanceID)
{
    if (RenderTexture* texture = ResolvePooledTexture(instanceID))
        DestroyObjectNow(texture);
}

// A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64. Zero
// and negative values are refused.
bool IsPooledSizePowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// A side given as 0 or more takes the camera's, -n the camera's divided by n.
int CameraRelativeSide(int requested, int cameraSide)
{
    return requested >= 0 ? cameraSide : cameraSide / -requested;
}
} // namespace

RenderBufferManager::RenderBufferManager() : m_Taken(MakeKeySet()) {}

RenderBufferManager::~RenderBufferManager()
{
    DestroyAllTextures();
}

size_t RenderBufferManager::GetFreeCount() const
{
    size_t count = 0;
    for (const FreeEntry* entry = m_FirstFree; entry != nullptr; entry = entry->next)
        ++count;
    return count;
}

// Joins the neighbours, or moves the list's ends when the entry was first or last, then returns
// its memory to the pool. The entry must not be read afterwards.
void RenderBufferManager::Unlink(FreeEntry* entry)
{
    if (entry->previous != nullptr)
        entry->previous->next = entry->next;
    else
        m_FirstFree = entry->next;
    if (entry->next != nullptr)
        entry->next->previous = entry->previous;
    else
        m_LastFree = entry->previous;
    FreeEntryPool(sizeof(FreeEntry)).Deallocate(entry);
}

// Entries join at the end, so the list runs from the earliest release to the latest.
void RenderBufferManager::Append(FreeEntry* entry)
{
    entry->next = nullptr;
    entry->previous = m_LastFree;
    if (m_LastFree != nullptr)
        m_LastFree->next = entry;
    else
        m_FirstFree = entry;
    m_LastFree = entry;
}

RenderTexture* RenderBufferManager::GetTempBuffer(int width, int height, int depthFormat, int format, uint32_t flags,
                                                  int readWrite, int antiAliasing)
{
    GfxDevice* device = GetGfxDevicePtr();
    // The default formats are replaced by real ones before the search, which compares them with
    // the formats of the pooled textures.
    if (format == kRTFormatDefault)
        format = device != nullptr ? device->GetDefaultRenderTextureFormat() : kRTFormatARGB32;
    const int hdrFormat = device != nullptr ? device->GetDefaultHDRRenderTextureFormat() : kRTFormatARGBHalf;
    if (format == kRTFormatDefaultHDR)
        format = hdrFormat;
    const bool cubemap = (flags & kTempBufferCubemap) != 0;
    const int dimension = cubemap ? kTexDimCUBE : kTexDim2D;
    const bool depthOption = (flags & kTempBufferDepthOption) != 0;
    const bool scriptRequest = (flags & kTempBufferScriptRequest) != 0;
    // The default HDR format is never sRGB. kReadWriteLinear matches neither test and stays false,
    // and the default mode follows the active color space.
    bool sRGB = false;
    if (readWrite == kReadWriteSRGB)
        sRGB = format != hdrFormat;
    else if (readWrite == kReadWriteDefault)
        sRGB = format != hdrFormat && GetActiveColorSpace() == 1;

    if (width < 1 || height < 1)
    {
        RenderingCameraView view;
        if (cubemap || !GetCurrentCameraView(view))
            return nullptr;
        const Rectf& pixels = view.pixelRect;
        // Rounded to whole pixels as the camera's viewport is.
        const int cameraWidth = int(std::lround(pixels.x + pixels.width) - std::lround(pixels.x));
        // The edges are rounded, not the size: y 10.4 with height 100.4 gives 111 - 10 = 101,
        // where rounding the height alone would give 100.
        const int cameraHeight = int(std::lround(pixels.y + pixels.height) - std::lround(pixels.y));
        // Both sides are replaced when either is below 1: with a 1920 x 1080 camera, 0 x -2 gives
        // 1920 x 540, and so does 256 x -2.
        width = CameraRelativeSide(width, cameraWidth);
        height = CameraRelativeSide(height, cameraHeight);
    }
    if (cubemap && (width != height || !IsPooledSizePowerOfTwo(width)))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;

    // Takes the first texture that agrees in every property, which is the one released longest
    // ago. Entries whose texture is gone are passed over and left for GarbageCollect.
    for (FreeEntry* entry = m_FirstFree; entry != nullptr; entry = entry->next)
    {
        RenderTexture* texture = ResolvePooledTexture(entry->instanceID);
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != format ||
            texture->GetDimension() != dimension || texture->GetSRGBReadWrite() != sRGB ||
            texture->GetAntiAliasing() != antiAliasing || texture->GetDepthOption() != depthOption ||
            texture->GetWidth() != width || texture->GetHeight() != height)
            continue;
        m_Taken.insert(texture->GetInstanceID());
        Unlink(entry);
        GLTextureSettings& settings = texture->GetSettings();
        // The last user may have changed how the texture is sampled, so a reused one goes back to
        // default settings with clamping and no anisotropy.
        settings.Reset();
        settings.m_WrapMode = kTexWrapClamp;
        settings.m_Aniso = 0;
        texture->ApplySettings();
        texture->SetCreatedFromScript(scriptRequest);
        // Callers other than scripts may still find the last user's pixels in a reused texture.
        if (scriptRequest)
            texture->DiscardContents();
        return texture;
    }
    RenderTexture* texture = CreateTempBuffer(width, height, depthFormat, format, dimension, sRGB, antiAliasing,
                                              depthOption);
    if (texture != nullptr)
        m_Taken.insert(texture->GetInstanceID());
    return texture;
}

RenderTexture* RenderBufferManager::CreateTempBuffer(int width, int height, int depthFormat, int format,
                                                     int dimension, bool sRGB, int antiAliasing, bool depthOption)
{
    // Counts creations, not living textures: it is never lowered, and it gives each texture its
    // number in the name.
    ++m_TempBufferCount;
    RenderTexture* texture = CreateObjectFromCode<RenderTexture>(kMemBaseObject);
    if (texture == nullptr)
        return nullptr;
    // The setters refuse changes once surfaces exist, so the description is filled in first. The
    // color format must precede the sRGB mode, which is decided from it, and AwakeFromLoad comes
    // last because it checks the finished values.
    texture->Reset();
    texture->SetHideFlags(kDontSave);
    texture->SetName(FormatToString("TempBuffer %d", m_TempBufferCount).c_str());
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(format);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGBReadWrite(sRGB);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetDepthOption(depthOption);
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    return texture;
}

void RenderBufferManager::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    auto taken = m_Taken.find(texture->GetInstanceID());
    if (taken == m_Taken.end())
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer",
                          texture->GetInstanceID());
        return;
    }
    // Leaving the taken set makes a second release of the same texture fail the check above
    // instead of putting it in the free list twice.
    m_Taken.erase(taken);
    FreeEntry* entry = static_cast<FreeEntry*>(FreeEntryPool(sizeof(FreeEntry)).Allocate());
    entry->releaseFrame = m_CurrentFrame;
    entry->instanceID = texture->GetInstanceID();
    Append(entry);
}

void RenderBufferManager::GarbageCollect(int maxAge)
{
    // Raised before the ages are taken: a texture released in frame 5 has age 1 at the next call,
    // and with a maxAge of 2 it is destroyed at the third.
    ++m_CurrentFrame;
    for (FreeEntry* entry = m_FirstFree; entry != nullptr;)
    {
        // Read in advance, because Unlink frees the entry.
        FreeEntry* next = entry->next;
        const int age = m_CurrentFrame - entry->releaseFrame;
        // A release frame ahead of the counter gives a negative age, which also counts as too old.
        if (age > maxAge || age < 0)
        {
            DestroyPooledTexture(entry->instanceID);
            Unlink(entry);
        }
        entry = next;
    }
}

void RenderBufferManager::DestroyAllTextures()
{
    // Textures still in use are destroyed too, so pointers held by callers are dead after this.
    for (int instanceID : m_Taken)
        DestroyPooledTexture(instanceID);
    m_Taken.clear();
    while (m_FirstFree != nullptr)
    {
        DestroyPooledTexture(m_FirstFree->instanceID);
        Unlink(m_FirstFree);
    }
}

void InitRenderBufferManager()
{
    if (s_RenderBufferManager == nullptr)
        s_RenderBufferManager = new RenderBufferManager();
}

void CleanupRenderBufferManager()
{
    delete s_RenderBufferManager;
    s_RenderBufferManager = nullptr;
}

RenderBufferManager& GetRenderBufferManager()
{
    InitRenderBufferManager();
    return *s_RenderBufferManager;
}

// Null before the first use and after cleanup, where GetRenderBufferManager would create a
// manager.
RenderBufferManager* GetRenderBufferManagerPtr()
{
    return s_RenderBufferManager;
}
