/*
 * Wraps a web request as a script object: a constructor passes the address and options to the
 * engine, and the results are read back through the same object. get_text and get_responseHeaders
 * raise an exception until get_isDone is true, while the plain accessors forward without such a
 * test here. Most of the logic proper serves text: the raw header block is parsed into a
 * dictionary, the charset is looked up in it, and the bytes are decoded with that encoding.
 * Outgoing headers go the other way, from a dictionary to a flat array. The end registers the
 * class with the script runtime.
 */
#include "ScriptApi/Services/WWW.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/Hashtable.h"
#include "Platform/ScriptRuntime/Corlib/NumberParse.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/TextReader.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Assets/AssetBundle.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/OrrinException.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/WWWForm.h"
#include "ScriptApi/Services/WWWTranscoder.h"

#include <string>

namespace OrrinEngine
{

using ScriptRuntime::ArrayOf;
using System::String;
using System::Text::Encoding;

namespace
{
// Turns a C string into a script exception. Being noreturn, it lets callers use it as a guard and
// carry on below with the download known to be done.
[[noreturn]] void RaiseNotFinished(const char* message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<OrrinException>(String::New(message)));
}

} // namespace

WWW::WWW(String* url)
{
    // No body and no headers: both are passed as null, which InitWWW forwards unchanged.
    InitWWW(url, nullptr, nullptr);
}

WWW::WWW(String* url, ArrayOf<uint8_t>* postData)
{
    InitWWW(url, postData, nullptr);
}

WWW::WWW(String* url, ArrayOf<uint8_t>* postData, System::Collections::Hashtable* headers)
{
    // A null table is allowed and stays null, so this then equals the constructor without headers.
    // A bare nullptr as third argument would be ambiguous between this overload and the next; give
    // it a type.
    InitWWW(url, postData, FlattenedHeadersFrom(headers));
}

WWW::WWW(String* url, ArrayOf<uint8_t>* postData, WWWHeaderDictionary* headers)
{
    InitWWW(url, postData, FlattenedHeadersFrom(headers));
}

WWW::WWW(String* url, WWWForm* form)
{
    // Must come first, because the next line calls methods on the form. With a null form the
    // script exception is raised before any request is started.
    ScriptRuntime::NullCheck(form);
    InitWWW(url, form->get_data(), FlattenedHeadersFrom(form->get_headers()));
}

WWW::WWW(String* url, int32_t version, uint32_t crc)
{
    // Doesn't go through InitWWW: version and crc have their own engine entry, named .ctor in the
    // signature because the script constructor itself is the engine function.
    SCRIPT_INTERNAL_CALL(void (*)(WWW*, String*, int32_t, uint32_t),
                         "OrrinEngine.WWW::.ctor(System.String,System.Int32,System.UInt32)")(this, url, version, crc);
}

WWW* WWW::LoadFromCacheOrDownload(String* url, int32_t version, uint32_t crc)
{
    // The argument types select the constructor taking version and crc. The object is returned at
    // once, without waiting here for the download, so callers watch get_isDone.
    return ScriptRuntime::New<WWW>(url, version, crc);
}

// The common end of the constructors without a version. The headers must already be flattened to
// name and value in turn, since the engine signature takes a string array and no dictionary.
void WWW::InitWWW(String* url, ArrayOf<uint8_t>* postData, ArrayOf<String*>* headers)
{
    SCRIPT_INTERNAL_CALL(void (*)(WWW*, String*, ArrayOf<uint8_t>*, ArrayOf<String*>*),
                         "OrrinEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])")(this, url, postData,
                                                                                                  headers);
}

void WWW::DestroyWWW(bool cancel)
{
    SCRIPT_INTERNAL_CALL(void (*)(WWW*, bool), "OrrinEngine.WWW::DestroyWWW(System.Boolean)")(this, cancel);
}

// Ends the request on demand. It differs from the finaliser only in the flag: true asks for
// cancelling, false doesn't.
void WWW::Dispose()
{
    DestroyWWW(true);
}

// The base finaliser does nothing, so nothing is skipped when the destruction raises.
void WWW::FinalizeOverride()
{
    DestroyWWW(false);
}

// Lays a table out as one array with each name followed by its value: two headers give four slots,
// names at 0 and 2, values at 1 and 3. Null gives null, whereas an empty table gives an array of
// length 0. The order of the pairs is that of ForEach.
ArrayOf<String*>* WWW::FlattenedHeadersFrom(System::Collections::Hashtable* headers)
{
    if (headers == nullptr)
        return nullptr;
    // The length is fixed before filling, so it relies on ForEach visiting exactly get_Count
    // entries.
    auto* flat = ArrayOf<String*>::New(headers->get_Count() * 2);
    // Captured by reference, so it keeps its place from one entry to the next.
    int32_t index = 0;
    headers->ForEach(
        [&](System::Object* name, System::Object* value)
        {
            // Tested before ToString is called on either object. One null name or value abandons
            // the whole conversion, and no partly filled array is returned. Keys and values may be
            // any object here, which is why both are turned into strings.
            if (name == nullptr || value == nullptr)
                ScriptRuntime::RaiseNullReferenceException();
            (*flat)[index++] = name->ToString();
            (*flat)[index++] = value->ToString();
        });
    return flat;
}

// The same layout for the typed dictionary, whose names and values are already strings. Keep the
// two overloads alike, since both results end up in InitWWW.
ArrayOf<String*>* WWW::FlattenedHeadersFrom(WWWHeaderDictionary* headers)
{
    if (headers == nullptr)
        return nullptr;
    auto* flat = ArrayOf<String*>::New(headers->get_Count() * 2);
    int32_t index = 0;
    headers->ForEach(
        [&](String* name, String* value)
        {
            // Raises on a null entry just as the Hashtable version does, so the choice of
            // dictionary doesn't change what a caller sees.
            if (name == nullptr || value == nullptr)
                ScriptRuntime::RaiseNullReferenceException();
            (*flat)[index++] = name->ToString();
            (*flat)[index++] = value->ToString();
        });
    return flat;
}

// Splits a raw header block into a dictionary with upper-case names, so lookups have to use upper
// case too, as GetTextEncoder does with CONTENT-TYPE. A null input raises ArgumentException, and
// an empty one gives an empty dictionary.
WWWHeaderDictionary* WWW::ParseHTTPHeaderString(String* input)
{
    if (input == nullptr)
        ScriptRuntime::RaiseArgumentException("input was null to ParseHTTPHeaderString");
    auto* result = ScriptRuntime::New<WWWHeaderDictionary>();
    auto* reader = ScriptRuntime::New<System::IO::StringReader>(input);
    String* separator = String::New(": ");
    // True only until the first line has been handled, whatever that line holds. An HTTP prefix
    // further down is therefore treated as an ordinary header.
    bool first = true;
    for (String* line = reader->ReadLine(); line != nullptr; line = reader->ReadLine())
    {
        if (first && line->StartsWith(String::New("HTTP"), System::StringComparison::Ordinal))
        {
            first = false;
            // The status line has no name of its own, so the entire line is stored under STATUS,
            // for example HTTP/1.1 200 OK.
            result->set_Item(String::New("STATUS"), line);
            continue;
        }
        first = false;
        const int32_t at = line->IndexOf(separator, System::StringComparison::Ordinal);
        // Lines without a colon followed by a space are skipped, among them blank lines and a
        // header written as Name:value.
        if (at < 0)
            continue;
        // Cuts at the first separator only, so later colons stay in the value. For Content-Type:
        // text/html the separator is at 12, the name becomes CONTENT-TYPE and the value starts at
        // 14, past the colon and the space. The invariant upper case keeps names independent of
        // the user's language.
        result->set_Item(line->Substring(0, at)->ToUpperInvariant(), line->Substring(at + 2));
    }
    return result;
}

// Finds the encoding named by the response and falls back to UTF-8 when the header, the charset or
// its equals sign is absent, or when the name isn't accepted. It reads the headers through
// get_responseHeaders, so it raises if the download isn't finished.
Encoding* WWW::GetTextEncoder()
{
    String* contentType = nullptr;
    // The headers are fetched and parsed anew on each call; no dictionary is kept in between.
    if (!get_responseHeaders()->TryGetValue(String::New("CONTENT-TYPE"), contentType))
        return Encoding::get_UTF8();
    // Case is ignored because only header names were put in upper case; the value still has the
    // server's spelling.
    const int32_t charset = contentType->IndexOf(String::New("charset"), System::StringComparison::OrdinalIgnoreCase);
    if (charset < 0)
        return Encoding::get_UTF8();
    // The search starts at charset, so an equals sign of an earlier parameter isn't taken. In
    // text/html; a=b; charset=utf-8 it skips the one at 12 and finds the one at 23.
    const int32_t equals = contentType->IndexOf(u'=', charset);
    if (equals < 0)
        return Encoding::get_UTF8();
    auto* quotes = ArrayOf<char16_t>::New(2);
    (*quotes)[0] = u'\'';
    (*quotes)[1] = u'"';
    // Strips blanks, then quotes of either kind, then blanks that stood inside the quotes. A
    // quoted "utf-8" thus becomes plain utf-8.
    String* scriptName = contentType->Substring(equals + 1)->Trim()->Trim(quotes)->Trim();
    const int32_t semicolon = scriptName->IndexOf(u';');
    // Drops parameters that follow the charset: utf-8; x=1 has its semicolon at 5 and is cut to
    // utf-8.
    if (semicolon >= 0)
        scriptName = scriptName->Substring(0, semicolon);
    // The name comes from the server, so an unknown one is expected here. Without the catch,
    // get_text would fail over a strange charset although the bytes had arrived.
    try
    {
        return Encoding::GetEncoding(scriptName);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        // Logs the name as it was after trimming and cutting, which shows exactly what GetEncoding
        // was given.
        Debug::Log(String::Concat(String::New("Unsupported encoding: '"), scriptName, String::New("'")));
        return Encoding::get_UTF8();
    }
}

WWWHeaderDictionary* WWW::get_responseHeaders()
{
    // Guards the header text, which is parsed only after the download is done. Each call returns a
    // new dictionary, so changes a caller makes to it aren't seen by later calls.
    if (!get_isDone())
        RaiseNotFinished("WWW is not finished downloading yet");
    return ParseHTTPHeaderString(get_responseHeadersString());
}

String* WWW::get_text()
{
    // Checked before the bytes are fetched. GetTextEncoder leads to a second check in
    // get_responseHeaders, but this one comes first and gives its own message.
    if (!get_isDone())
        RaiseNotFinished("WWW is not ready downloading yet");
    ArrayOf<uint8_t>* data = get_bytes();
    // Decodes the whole array, from 0 over its full length. The work is repeated on each call, so
    // callers in a loop should keep the string.
    return GetTextEncoder()->GetString(data, 0, data->get_Length());
}

String* WWW::EscapeURL(String* s)
{
    return EscapeURL(s, Encoding::get_UTF8());
}

// The order of the tests matters: null gives null, an empty string is returned as it is even with
// a null encoding, and only then does a null encoding give null. Text that passes all three goes
// to the transcoder.
String* WWW::EscapeURL(String* s, Encoding* e)
{
    if (s == nullptr)
        return nullptr;
    if (s->get_Length() == 0)
        return s;
    if (e == nullptr)
        return nullptr;
    return WWWTranscoder::URLEncode(s, e);
}

String* WWW::UnEscapeURL(String* s)
{
    return UnEscapeURL(s, Encoding::get_UTF8());
}

String* WWW::UnEscapeURL(String* s, Encoding* e)
{
    // Text with neither a percent sign nor a plus has nothing to decode, so the same string comes
    // back without a copy. Plus counts because form encoding writes a space that way. Null also
    // returns here, before any decoding.
    if (s == nullptr || (s->IndexOf(u'%') < 0 && s->IndexOf(u'+') < 0))
        return s;
    return WWWTranscoder::URLDecode(s, e);
}

Encoding* WWW::get_DefaultEncoding()
{
    // ASCII, although the one-argument EscapeURL and UnEscapeURL use UTF-8, and so does the
    // fallback of GetTextEncoder. Code that passes this encoding to them can get different results
    // for characters beyond ASCII.
    return Encoding::get_ASCII();
}

String* WWW::GetURL(String* url)
{
    return SCRIPT_INTERNAL_CALL(String* (*)(String*), "OrrinEngine.WWW::GetURL(System.String)")(url);
}

Texture2D* WWW::GetTextureFromURL(String* url)
{
    // Starts its own request and asks it for the texture with markNonReadable false. The WWW
    // object isn't returned, so the caller can't follow its progress or read its error.
    return ScriptRuntime::New<WWW>(url)->GetTexture(false);
}

ArrayOf<uint8_t>* WWW::get_bytes()
{
    return SCRIPT_INTERNAL_CALL(ArrayOf<uint8_t>* (*)(WWW*), "OrrinEngine.WWW::get_bytes()")(this);
}

int32_t WWW::get_size()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(WWW*), "OrrinEngine.WWW::get_size()")(this);
}

String* WWW::get_error()
{
    return SCRIPT_INTERNAL_CALL(String* (*)(WWW*), "OrrinEngine.WWW::get_error()")(this);
}

AudioClip* WWW::get_oggVorbis()
{
    return SCRIPT_INTERNAL_CALL(AudioClip* (*)(WWW*), "OrrinEngine.WWW::get_oggVorbis()")(this);
}

void WWW::LoadImageIntoTexture(Texture2D* tex)
{
    SCRIPT_INTERNAL_CALL(void (*)(WWW*, Texture2D*),
                         "OrrinEngine.WWW::LoadImageIntoTexture(OrrinEngine.Texture2D)")(this, tex);
}

// The gate for get_text and get_responseHeaders. It is asked of the engine each time and isn't
// remembered here, so a waiting caller can simply call it again.
bool WWW::get_isDone()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(WWW*), "OrrinEngine.WWW::get_isDone()")(this);
}

float WWW::get_progress()
{
    return SCRIPT_INTERNAL_CALL(float (*)(WWW*), "OrrinEngine.WWW::get_progress()")(this);
}

float WWW::get_uploadProgress()
{
    return SCRIPT_INTERNAL_CALL(float (*)(WWW*), "OrrinEngine.WWW::get_uploadProgress()")(this);
}

int32_t WWW::get_bytesDownloaded()
{
    return SCRIPT_INTERNAL_CALL(int32_t (*)(WWW*), "OrrinEngine.WWW::get_bytesDownloaded()")(this);
}

void WWW::LoadOrrinWeb()
{
    SCRIPT_INTERNAL_CALL(void (*)(WWW*), "OrrinEngine.WWW::LoadOrrinWeb()")(this);
}

String* WWW::get_url()
{
    return SCRIPT_INTERNAL_CALL(String* (*)(WWW*), "OrrinEngine.WWW::get_url()")(this);
}

AssetBundle* WWW::get_assetBundle()
{
    return SCRIPT_INTERNAL_CALL(AssetBundle* (*)(WWW*), "OrrinEngine.WWW::get_assetBundle()")(this);
}

ThreadPriority WWW::get_threadPriority()
{
    // The enum itself is the return type of the engine function, so no cast is needed, unlike the
    // int32_t route taken in SystemInfo.
    return SCRIPT_INTERNAL_CALL(ThreadPriority (*)(WWW*), "OrrinEngine.WWW::get_threadPriority()")(this);
}

void WWW::set_threadPriority(ThreadPriority priority)
{
    SCRIPT_INTERNAL_CALL(void (*)(WWW*, ThreadPriority),
                         "OrrinEngine.WWW::set_threadPriority(OrrinEngine.ThreadPriority)")(this, priority);
}

// The unparsed header block. get_responseHeaders feeds it to ParseHTTPHeaderString; read directly,
// it carries no test for a finished download on this side.
String* WWW::get_responseHeadersString()
{
    return SCRIPT_INTERNAL_CALL(String* (*)(WWW*), "OrrinEngine.WWW::get_responseHeadersString()")(this);
}

Texture2D* WWW::GetTexture(bool markNonReadable)
{
    return SCRIPT_INTERNAL_CALL(Texture2D* (*)(WWW*, bool), "OrrinEngine.WWW::GetTexture(System.Boolean)")(
        this, markNonReadable);
}

// Three neighbouring parameters are bool, so exchanging them compiles without complaint. Their
// order, threeD, stream, compressed, has to match the signature string and each caller.
AudioClip* WWW::GetAudioClipInternal(bool threeD, bool stream, bool compressed, AudioType audioType)
{
    return SCRIPT_INTERNAL_CALL(
        AudioClip* (*)(WWW*, bool, bool, bool, AudioType),
        "OrrinEngine.WWW::GetAudioClipInternal(System.Boolean,System.Boolean,System.Boolean,OrrinEngine.AudioType)")(
        this, threeD, stream, compressed, audioType);
}

bool WWW::enforceWebSecurityRestrictions()
{
    return SCRIPT_INTERNAL_CALL(bool (*)(WWW*), "OrrinEngine.WWW::enforceWebSecurityRestrictions()")(this);
}


}

// Both tables reuse the entry lists behind their C++ enums, so names and numbers stay the same on
// either side.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, AudioType, "OrrinEngine", "AudioType", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_AudioType)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, ThreadPriority, "OrrinEngine", "ThreadPriority", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_ThreadPriority)

SCRIPT_DEFINE_CLASS(OrrinEngine::WWW, System::Object, "OrrinEngine", "WWW", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::WWW;
    using OrrinEngine::WWWHeaderDictionary;
    using ScriptRuntime::ArrayOf;
    using System::String;
    using System::Text::Encoding;
    // Declares the interface whose Dispose method is registered further down; the two belong
    // together.
    builder.Implements<System::IDisposable>();
    builder.Field<&WWW::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    // Each entry names the parameter types of one constructor, and the list covers the six defined
    // above. A new C++ constructor needs its own entry here.
    builder.Constructor<String*>();
    builder.Constructor<String*, ArrayOf<uint8_t>*>();
    builder.Constructor<String*, ArrayOf<uint8_t>*, System::Collections::Hashtable*>();
    builder.Constructor<String*, ArrayOf<uint8_t>*, WWWHeaderDictionary*>();
    builder.Constructor<String*, OrrinEngine::WWWForm*>();
    builder.Constructor<String*, int32_t, uint32_t>();
    // LoadFromCacheOrDownload is overloaded, so its plain address would be ambiguous. The cast
    // picks one signature, and both overloads are registered under the same script name, as the
    // other overloaded methods below are.
    builder.Method<static_cast<WWW* (*)(String*, int32_t)>(&WWW::LoadFromCacheOrDownload)>("LoadFromCacheOrDownload");
    builder.Method<static_cast<WWW* (*)(String*, int32_t, uint32_t)>(&WWW::LoadFromCacheOrDownload)>(
        "LoadFromCacheOrDownload");
    builder.Method<&WWW::Dispose>("Dispose");
    // Hooks the finaliser in as an override with protected access, so a request that was not
    // disposed of still reaches DestroyWWW, with cancel set to false.
    builder.Override<&WWW::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
    builder.Method<static_cast<ArrayOf<String*>* (*)(System::Collections::Hashtable*)>(&WWW::FlattenedHeadersFrom)>(
        "FlattenedHeadersFrom");
    builder.Method<static_cast<ArrayOf<String*>* (*)(WWWHeaderDictionary*)>(&WWW::FlattenedHeadersFrom)>(
        "FlattenedHeadersFrom");
    builder.Method<&WWW::ParseHTTPHeaderString>("ParseHTTPHeaderString");
    builder.Method<static_cast<String* (*)(String*)>(&WWW::EscapeURL)>("EscapeURL");
    builder.Method<static_cast<String* (*)(String*, Encoding*)>(&WWW::EscapeURL)>("EscapeURL");
    builder.Method<static_cast<String* (*)(String*)>(&WWW::UnEscapeURL)>("UnEscapeURL");
    builder.Method<static_cast<String* (*)(String*, Encoding*)>(&WWW::UnEscapeURL)>("UnEscapeURL");
    builder.Method<&WWW::get_DefaultEncoding>("get_DefaultEncoding");
    builder.Method<&WWW::GetURL>("GetURL");
    builder.Method<&WWW::GetTextureFromURL>("GetTextureFromURL");
    builder.Method<&WWW::get_responseHeaders>("get_responseHeaders");
    builder.Method<&WWW::get_text>("get_text");
    builder.Method<&WWW::get_data>("get_data");
    builder.Method<&WWW::get_bytes>("get_bytes");
    builder.Method<&WWW::get_size>("get_size");
    builder.Method<&WWW::get_error>("get_error");
    builder.Method<&WWW::get_texture>("get_texture");
    builder.Method<&WWW::get_textureNonReadable>("get_textureNonReadable");
    builder.Method<&WWW::get_audioClip>("get_audioClip");
    // Each of the three overloads gets its own entry with the member function type spelled out,
    // including the WWW::* that static functions such as EscapeURL don't have.
    builder.Method<static_cast<OrrinEngine::AudioClip* (WWW::*)(bool)>(&WWW::GetAudioClip)>("GetAudioClip");
    builder.Method<static_cast<OrrinEngine::AudioClip* (WWW::*)(bool, bool)>(&WWW::GetAudioClip)>("GetAudioClip");
    builder.Method<static_cast<OrrinEngine::AudioClip* (WWW::*)(bool, bool, OrrinEngine::AudioType)>(
        &WWW::GetAudioClip)>("GetAudioClip");
    builder.Method<static_cast<OrrinEngine::AudioClip* (WWW::*)()>(&WWW::GetAudioClipCompressed)>(
        "GetAudioClipCompressed");
    builder.Method<static_cast<OrrinEngine::AudioClip* (WWW::*)(bool)>(&WWW::GetAudioClipCompressed)>(
        "GetAudioClipCompressed");
    builder.Method<static_cast<OrrinEngine::AudioClip* (WWW::*)(bool, OrrinEngine::AudioType)>(
        &WWW::GetAudioClipCompressed)>("GetAudioClipCompressed");
    builder.Method<&WWW::get_oggVorbis>("get_oggVorbis");
    builder.Method<&WWW::LoadImageIntoTexture>("LoadImageIntoTexture");
    builder.Method<&WWW::get_isDone>("get_isDone");
    builder.Method<&WWW::get_progress>("get_progress");
    builder.Method<&WWW::get_uploadProgress>("get_uploadProgress");
    builder.Method<&WWW::get_bytesDownloaded>("get_bytesDownloaded");
    builder.Method<&WWW::LoadOrrinWeb>("LoadOrrinWeb");
    builder.Method<&WWW::get_url>("get_url");
    builder.Method<&WWW::get_assetBundle>("get_assetBundle");
    builder.Method<&WWW::get_threadPriority>("get_threadPriority");
    builder.Method<&WWW::set_threadPriority>("set_threadPriority");
    builder.Method<&WWW::get_responseHeadersString>("get_responseHeadersString");
    builder.Method<&WWW::GetTexture>("GetTexture");
    builder.Method<&WWW::GetAudioClipInternal>("GetAudioClipInternal");
    builder.Method<&WWW::enforceWebSecurityRestrictions>("enforceWebSecurityRestrictions");
}
