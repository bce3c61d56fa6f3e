#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"

namespace System::Text
{
class Encoding;
}
namespace System::Collections
{
class Hashtable;
}

namespace OrrinEngine
{

class AssetBundle;
class AudioClip;
class Texture2D;
class WWWForm;

#define ORRIN_ENUM_ThreadPriority(ENTRY) \
    ENTRY(Low, 0)                        \
    ENTRY(BelowNormal, 1)                \
    ENTRY(Normal, 2)                     \
    ENTRY(High, 4)
enum class ThreadPriority : int32_t
{
    ORRIN_ENUM_ThreadPriority(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ThreadPriority);

// The container of downloaded audio, for GetAudioClip (UNKNOWN: from the URL's extension).
#define ORRIN_ENUM_AudioType(ENTRY) \
    ENTRY(UNKNOWN, 0)               \
    ENTRY(ACC, 1)                   \
    ENTRY(AIFF, 2)                  \
    ENTRY(IT, 10)                   \
    ENTRY(MOD, 12)                  \
    ENTRY(MPEG, 13)                 \
    ENTRY(OGGVORBIS, 14)            \
    ENTRY(S3M, 17)                  \
    ENTRY(WAV, 20)                  \
    ENTRY(XM, 21)                   \
    ENTRY(XMA, 22)                  \
    ENTRY(VAG, 23)                  \
    ENTRY(AUDIOQUEUE, 24)
enum class AudioType : int32_t
{
    ORRIN_ENUM_AudioType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AudioType);

using WWWHeaderDictionary = System::Collections::Generic::Dictionary<System::String*, System::String*>;

// A web request: constructed with a URL (and a body and headers for a POST), polled through isDone or yielded
// from a coroutine, then read and disposed. m_Ptr holds the engine's request, null once disposed.
class WWW : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(WWW)
public:
    explicit WWW(System::String* url);
    WWW(System::String* url, ScriptRuntime::ArrayOf<uint8_t>* postData);
    WWW(System::String* url, ScriptRuntime::ArrayOf<uint8_t>* postData, System::Collections::Hashtable* headers);
    WWW(System::String* url, ScriptRuntime::ArrayOf<uint8_t>* postData, WWWHeaderDictionary* headers);
    // A POST of the form's body with its content type.
    WWW(System::String* url, WWWForm* form);
    // A cached download of an asset bundle: from the disk cache when it holds the URL and version.
    WWW(System::String* url, int32_t version, uint32_t crc);

    static WWW* LoadFromCacheOrDownload(System::String* url, int32_t version)
    {
        return LoadFromCacheOrDownload(url, version, 0);
    }
    static WWW* LoadFromCacheOrDownload(System::String* url, int32_t version, uint32_t crc);

    void Dispose();
    void FinalizeOverride();

    // Name and value strings in turn, in the collection's order; null for null. A null name or value raises a
    // null reference, before any request starts.
    static ScriptRuntime::ArrayOf<System::String*>* FlattenedHeadersFrom(System::Collections::Hashtable* headers);
    static ScriptRuntime::ArrayOf<System::String*>* FlattenedHeadersFrom(WWWHeaderDictionary* headers);
    // "name: value" lines to a dictionary under upper-case names; a first line starting with "HTTP" is kept
    // whole under "STATUS".
    static WWWHeaderDictionary* ParseHTTPHeaderString(System::String* input);

    static System::String* EscapeURL(System::String* s);
    static System::String* EscapeURL(System::String* s, System::Text::Encoding* e);
    static System::String* UnEscapeURL(System::String* s);
    static System::String* UnEscapeURL(System::String* s, System::Text::Encoding* e);
    static System::Text::Encoding* get_DefaultEncoding();
    // Starts a request and answers what it has at once (usually nothing); it does not wait.
    static System::String* GetURL(System::String* url);
    static Texture2D* GetTextureFromURL(System::String* url);

    WWWHeaderDictionary* get_responseHeaders();
    System::String* get_text();
    System::String* get_data() { return get_text(); }
    ScriptRuntime::ArrayOf<uint8_t>* get_bytes();
    int32_t get_size();
    System::String* get_error();
    Texture2D* get_texture() { return GetTexture(false); }
    Texture2D* get_textureNonReadable() { return GetTexture(true); }
    AudioClip* get_audioClip() { return GetAudioClipInternal(true, false, false, AudioType::UNKNOWN); }
    AudioClip* GetAudioClip(bool threeD) { return GetAudioClipInternal(threeD, false, false, AudioType::UNKNOWN); }
    AudioClip* GetAudioClip(bool threeD, bool stream)
    {
        return GetAudioClipInternal(threeD, stream, false, AudioType::UNKNOWN);
    }
    AudioClip* GetAudioClip(bool threeD, bool stream, AudioType audioType)
    {
        return GetAudioClipInternal(threeD, stream, false, audioType);
    }
    AudioClip* GetAudioClipCompressed() { return GetAudioClipInternal(true, false, true, AudioType::UNKNOWN); }
    AudioClip* GetAudioClipCompressed(bool threeD)
    {
        return GetAudioClipInternal(threeD, false, true, AudioType::UNKNOWN);
    }
    AudioClip* GetAudioClipCompressed(bool threeD, AudioType audioType)
    {
        return GetAudioClipInternal(threeD, false, true, audioType);
    }
    AudioClip* get_oggVorbis();
    void LoadImageIntoTexture(Texture2D* tex);
    bool get_isDone();
    float get_progress();
    float get_uploadProgress();
    int32_t get_bytesDownloaded();
    void LoadOrrinWeb();
    System::String* get_url();
    AssetBundle* get_assetBundle();
    ThreadPriority get_threadPriority();
    void set_threadPriority(ThreadPriority priority);

    System::String* get_responseHeadersString();
    Texture2D* GetTexture(bool markNonReadable);
    AudioClip* GetAudioClipInternal(bool threeD, bool stream, bool compressed, AudioType audioType);
    bool enforceWebSecurityRestrictions();

    void* m_Ptr = nullptr;

private:
    void InitWWW(System::String* url, ScriptRuntime::ArrayOf<uint8_t>* postData,
                 ScriptRuntime::ArrayOf<System::String*>* headers);
    void DestroyWWW(bool cancel);
    // UTF-8 unless the content type names a charset the runtime knows.
    System::Text::Encoding* GetTextEncoder();
};

}
