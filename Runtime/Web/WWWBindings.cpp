/*
 * Gives scripts their downloads by turning a script object into its native request, passing the
 * call on and converting the answer to script values. WWWSlot finds the object's pointer field and
 * RequireWWW reads it; the two constructors fill that slot and DestroyWWW empties it, after which
 * calls that need the request raise a null reference error. The data, texture and audio calls
 * refuse a cached download, whose content comes out through its asset bundle. RegisterWWWBindings
 * connects all this to the script class and lets coroutines wait on a request.
 */
#include "Runtime/Web/WWWBindings.h"

#include <cstring>

#include "Runtime/Core/AudioInterface.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Graphics/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureBindings.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/ScriptHandleOwnership.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Web/WWW.h"
#include "Runtime/Web/WWWCached.h"

// Native side of OrrinEngine.WWW: the script object's m_Ptr holds one reference on the download request.

namespace
{
constexpr const char* kWWWDisposed = "WWW class has already been disposed.";
constexpr const char* kWWWNoPolicy = "No valid crossdomain policy available to allow access";
constexpr const char* kWWWCachedRefused = "WWWCached data can only be accessed using the assetBundle property!";

// The address is the object's start plus the offset of its pointer field. It leads to the slot and
// not to the request, so that the constructors and DestroyWWW can write it.
WWW** WWWSlot(ScriptingObjectPtr self)
{
    ScriptingFieldPtr field = GetBehaviourScriptClasses().wwwPtrField;
    if (self == nullptr || field == nullptr)
        RaiseNullReferenceException("%s", kWWWDisposed);
    return reinterpret_cast<WWW**>(reinterpret_cast<char*>(self) + ScriptingFieldGetOffset(field));
}

WWW& RequireWWW(ScriptingObjectPtr self)
{
    WWW* request = *WWWSlot(self);
    // Null means that the slot was never filled or was emptied by DestroyWWW. The dereference
    // below relies on the raise not returning.
    if (request == nullptr)
        RaiseNullReferenceException("%s", kWWWDisposed);
    return *request;
}

// The cached download hands out only its asset bundle.
bool RefuseCachedData(WWW& request)
{
    // Logs and reports true instead of raising; the caller then returns its own empty value, such
    // as null or 0.
    if (request.GetType() != WWW::kCachedDownload)
        return false;
    ErrorString(kWWWCachedRefused);
    return true;
}

ScriptingArrayPtr NewByteArray(const uint8_t* bytes, uint32_t size)
{
    ScriptingArrayPtr array = ScriptingArrayNew(GetCommonScriptingClasses().byte, 1, int32_t(size));
    // A size of 0 gives an empty array, not null, and skips the copy because there is no element 0
    // to address.
    if (size > 0 && bytes != nullptr)
        std::memcpy(ScriptingArrayElementAddress(array, 0, 1), bytes, size);
    return array;
}

// Name and value pairs of a flat array; a name left without a value is dropped, a repeated name keeps the
// later value.
WWW::Headers HeadersFromFlatArray(ScriptingArrayPtr flat)
{
    WWW::Headers headers;
    if (flat == nullptr)
        return headers;
    const int32_t length = ScriptingArrayLength(flat);
    // Both halves of a pair must exist: with 5 elements the loop reads 0 and 1, then 2 and 3, and
    // leaves element 4.
    for (int32_t i = 0; i + 1 < length; i += 2)
    {
        auto name = reinterpret_cast<ScriptingStringPtr>(ScriptingArrayGetElement(flat, i));
        auto value = reinterpret_cast<ScriptingStringPtr>(ScriptingArrayGetElement(flat, i + 1));
        headers[ScriptingStringToUTF8(name)] = ScriptingStringToUTF8(value);
    }
    return headers;
}

void WWW_InitWWW(ScriptingObjectPtr self, ScriptingStringPtr url, ScriptingArrayPtr postData,
                 ScriptingArrayPtr headers)
{
    WWW** slot = WWWSlot(self);
    const std::string text = ScriptingStringToUTF8(url);
    const void* body = nullptr;
    // Without post data the length stays -1 and the body null, which Create turns into a GET. An
    // empty array also ends as a GET, with length 0.
    int32_t length = -1;
    if (postData != nullptr)
    {
        length = ScriptingArrayLength(postData);
        body = length > 0 ? ScriptingArrayElementAddress(postData, 0, 1) : nullptr;
    }
    *slot = WWW::Create(text.c_str(), body, length, HeadersFromFlatArray(headers));
    // The reference that Create returned now belongs to the script object, until DestroyWWW gives
    // it up.
    if (*slot != nullptr)
        MarkOwnedByScriptHandle(*slot);
}

// The cached download behind LoadFromCacheOrDownload.
void WWW_ctor_cached(ScriptingObjectPtr self, ScriptingStringPtr url, int32_t version, uint32_t crc)
{
    WWW** slot = WWWSlot(self);
    const std::string text = ScriptingStringToUTF8(url);
    *slot = new WWWCached(text.c_str(), version, crc);
    MarkOwnedByScriptHandle(*slot);
}

void WWW_DestroyWWW(ScriptingObjectPtr self, bool cancel)
{
    WWW** slot = WWWSlot(self);
    WWW* request = *slot;
    // A second destroy, or one on an object whose slot was never filled, ends here.
    if (request == nullptr)
        return;
    *slot = nullptr;
    // Must come before Release, which may destroy the request. Without `cancel` the request lives
    // on while another holder, such as a waiting coroutine, has a reference.
    if (cancel)
        request->Cancel();
    request->Release();
}

bool WWW_enforceWebSecurityRestrictions(ScriptingObjectPtr)
{
    return false;
}

bool WWW_get_isDone(ScriptingObjectPtr self)
{
    // Asking also moves the transfer on, so a script that keeps reading isDone drives its own
    // download.
    return RequireWWW(self).IsDone();
}

ScriptingStringPtr WWW_get_responseHeadersString(ScriptingObjectPtr self)
{
    return ScriptingStringNew(RequireWWW(self).GetResponseHeaders().c_str());
}

ScriptingArrayPtr WWW_get_bytes(ScriptingObjectPtr self)
{
    WWW& request = RequireWWW(self);
    if (RefuseCachedData(request))
        return nullptr;
    if (!request.HasCrossDomainPolicy())
        RaiseSecurityException("%s", kWWWNoPolicy);
    // Asks for the end of the transfer and not IsDone, so a container's raw bytes can be read
    // before its stream is ready. Until then the script gets an empty array, not null.
    if (!request.HasDownloaded())
        return NewByteArray(nullptr, 0);
    return NewByteArray(request.GetData(), request.GetSize());
}

int32_t WWW_get_size(ScriptingObjectPtr self)
{
    WWW& request = RequireWWW(self);
    if (RefuseCachedData(request))
        return 0;
    return request.HasDownloaded() ? int32_t(request.GetSize()) : 0;
}

int32_t WWW_get_bytesDownloaded(ScriptingObjectPtr self)
{
    WWW& request = RequireWWW(self);
    if (RefuseCachedData(request))
        return 0;
    // For a platform download this reads the running count without polling, so by itself it does
    // not move the transfer on.
    return int32_t(request.GetSize());
}

ScriptingStringPtr WWW_get_error(ScriptingObjectPtr self)
{
    const char* error = RequireWWW(self).GetError();
    return error != nullptr ? ScriptingStringNew(error) : nullptr;
}

float WWW_get_progress(ScriptingObjectPtr self)
{
    return RequireWWW(self).GetProgress();
}

float WWW_get_uploadProgress(ScriptingObjectPtr self)
{
    return RequireWWW(self).GetUploadProgress();
}

ScriptingStringPtr WWW_get_url(ScriptingObjectPtr self)
{
    return ScriptingStringNew(RequireWWW(self).GetUrl());
}

int32_t WWW_get_threadPriority(ScriptingObjectPtr self)
{
    return RequireWWW(self).GetThreadPriority();
}

void WWW_set_threadPriority(ScriptingObjectPtr self, int32_t priority)
{
    RequireWWW(self).SetThreadPriority(priority);
}

// A texture read from a download without cross-domain permission may not be read back, nor may the screen it
// was drawn to.
void ApplyReadPermission(WWW& request, Texture2D& texture)
{
    // Permission is only taken away here: a permitted download does not lift a restriction that an
    // earlier one put on the screen.
    if (request.HasCrossDomainPolicy())
        return;
    texture.SetReadAllowed(false);
    SetScreenReadAllowed(false);
}

ScriptingObjectPtr WWW_GetTexture(ScriptingObjectPtr self, bool markNonReadable)
{
    WWW& request = RequireWWW(self);
    if (RefuseCachedData(request))
        return nullptr;
    // Every call makes a new texture, even before the download is done; the loader then gets null
    // data and size 0.
    Texture2D* texture = CreateObjectFromCode<Texture2D>(kMemBaseObject);
    texture->Reset();
    if (request.IsDone())
        LoadImageIntoTexture(*texture, request.GetData(), request.GetSize(), false, markNonReadable);
    else
        LoadImageIntoTexture(*texture, nullptr, 0);
    ApplyReadPermission(request, *texture);
    return GetOrCreateScriptingWrapper(texture);
}

void WWW_LoadImageIntoTexture(ScriptingObjectPtr self, ScriptingObjectPtr textureObject)
{
    WWW& request = RequireWWW(self);
    if (RefuseCachedData(request))
        return;
    // Converted before the check for the end, so a wrong object raises even while the download
    // still runs.
    Texture2D& texture = *ScriptingObjectToNativeOrThrow<Texture2D>(textureObject);
    if (!request.IsDone())
        return;
    const TextureFormat format = texture.GetTextureFormat();
    // The format held before the load decides: a DXT1, DXT3 or DXT5 texture asks the loader to
    // compress the new image, another format does not.
    const bool compress =
        format == TextureFormat::DXT1 || format == TextureFormat::DXT3 || format == TextureFormat::DXT5;
    LoadImageIntoTexture(texture, request.GetData(), request.GetSize(), compress, false);
    ApplyReadPermission(request, texture);
}

ScriptingStringPtr WWW_GetURL(ScriptingStringPtr url)
{
    const std::string text = ScriptingStringToUTF8(url);
    WWW* request = WWW::Create(text.c_str(), nullptr, -1, WWW::Headers());
    if (!request->HasCrossDomainPolicy())
    {
        // The raise leaves this function, so the reference must be given back first.
        request->Release();
        RaiseSecurityException("%s", kWWWNoPolicy);
    }
    std::string result;
    // Copied before Release, because the bytes belong to the request and go with it.
    if (request->IsDone() && request->GetData() != nullptr)
        result.assign(reinterpret_cast<const char*>(request->GetData()), request->GetSize());
    request->Release();
    // The length is passed along, so a zero byte in the body does not end the string.
    return ScriptingStringNewLength(result.data(), result.size());
}

void WWW_LoadOrrinWeb(ScriptingObjectPtr self)
{
    WWW& request = RequireWWW(self);
    if (!request.IsDone())
        return;
    if (!request.HasCrossDomainPolicy())
        RaiseSecurityException("%s", kWWWNoPolicy);
    std::string line = "Requested loading orrin web file ";
    line += request.GetUrl();
    line += ". This will only be loaded in the web player.";
    LogMessage(line, 0, __FILE__, __LINE__, kLogPlain);
}

// Clips from downloads are the audio module's; without it there are none.
ScriptingObjectPtr WWW_GetAudioClipInternal(ScriptingObjectPtr self, bool threeD, bool stream, bool compressed,
                                            int32_t audioType)
{
    WWW& request = RequireWWW(self);
    IAudio* audio = GetAudioModule();
    // There is no check for the end here: a clip may be made while bytes still arrive, so that it
    // can stream. get_oggVorbis does insist on a finished request.
    if (audio == nullptr || RefuseCachedData(request))
        return nullptr;
    Object* clip = audio->CreateAudioClipFromWWW(request, threeD, stream, compressed, audioType);
    return clip != nullptr ? GetOrCreateScriptingWrapper(clip) : nullptr;
}

ScriptingObjectPtr WWW_get_oggVorbis(ScriptingObjectPtr self)
{
    WWW& request = RequireWWW(self);
    IAudio* audio = GetAudioModule();
    if (audio == nullptr || RefuseCachedData(request) || !request.IsDone())
        return nullptr;
    Object* clip = audio->CreateOggVorbisClipFromWWW(request);
    return clip != nullptr ? GetOrCreateScriptingWrapper(clip) : nullptr;
}

ScriptingObjectPtr WWW_get_assetBundle(ScriptingObjectPtr self)
{
    // Takes a cached download too, unlike the other content calls. An unfinished platform download
    // gives null, which is passed to the wrapper call as it is.
    return GetOrCreateScriptingWrapper(RequireWWW(self).GetAssetBundle());
}

void ScheduleWWWCoroutineResume(void* request, void (*resume)(Object*, void*), Object* behaviour, void* coroutine,
                                void (*cleanup)(void*))
{
    // The coroutine code knows the request only as void*, so the pointer must have been stored as
    // a WWW* and not as one to a derived class.
    WWW::ScheduleCoroutineResume(static_cast<WWW*>(request), resume, behaviour, coroutine, cleanup);
}
} // namespace

void RegisterWWWBindings()
{
    REGISTER_BINDING("WWW", "InitWWW", WWW_InitWWW);
    REGISTER_BINDING("WWW", ".ctor(System.String,System.Int32,System.UInt32)", WWW_ctor_cached);
    REGISTER_BINDING("WWW", "DestroyWWW", WWW_DestroyWWW);
    REGISTER_BINDING("WWW", "enforceWebSecurityRestrictions", WWW_enforceWebSecurityRestrictions);
    REGISTER_BINDING("WWW", "get_responseHeadersString", WWW_get_responseHeadersString);
    REGISTER_BINDING("WWW", "get_bytes", WWW_get_bytes);
    REGISTER_BINDING("WWW", "get_size", WWW_get_size);
    REGISTER_BINDING("WWW", "get_error", WWW_get_error);
    REGISTER_BINDING("WWW", "GetTexture", WWW_GetTexture);
    REGISTER_BINDING("WWW", "GetAudioClipInternal", WWW_GetAudioClipInternal);
    REGISTER_BINDING("WWW", "LoadImageIntoTexture", WWW_LoadImageIntoTexture);
    REGISTER_BINDING("WWW", "get_isDone", WWW_get_isDone);
    REGISTER_BINDING("WWW", "GetURL", WWW_GetURL);
    REGISTER_BINDING("WWW", "get_progress", WWW_get_progress);
    REGISTER_BINDING("WWW", "get_uploadProgress", WWW_get_uploadProgress);
    REGISTER_BINDING("WWW", "get_bytesDownloaded", WWW_get_bytesDownloaded);
    REGISTER_BINDING("WWW", "LoadOrrinWeb", WWW_LoadOrrinWeb);
    REGISTER_BINDING("WWW", "get_oggVorbis", WWW_get_oggVorbis);
    REGISTER_BINDING("WWW", "get_url", WWW_get_url);
    REGISTER_BINDING("WWW", "get_assetBundle", WWW_get_assetBundle);
    REGISTER_BINDING("WWW", "get_threadPriority", WWW_get_threadPriority);
    REGISTER_BINDING("WWW", "set_threadPriority", WWW_set_threadPriority);
    // The step function goes along with the scheduler because a delayed call is identified by its
    // function, as CoroutineWaitStep does when it cancels its own.
    SetCoroutineWWWScheduler(&ScheduleWWWCoroutineResume, &WWW::CoroutineWaitStep);
}
