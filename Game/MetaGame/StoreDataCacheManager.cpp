/*
 * Keeps one catalogue text and its revision number in PlayerPrefs and answers requests from there
 * or from the backend. A request first takes in the shipped catalogue if its revision is higher;
 * then, with a client, it asks for the online version and, if that is acceptable, for the
 * catalogue itself. Meanwhile the caller's callback waits in a map under a number, and both
 * request callbacks end by handing that number to StoreCacheAnswer or by sending the next request.
 * Text and revision are written together, because the revision alone decides later whether another
 * catalogue replaces the text.
 */
#include "Game/MetaGame/StoreDataCacheManager.h"

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/PlayerPrefs.h"

#include <map>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Store = KelnetClient::Store;

namespace
{
// Gives null when the asset does not load, which StoreCacheRead then reports like any other
// unreadable text.
String* StoreCacheText(const char* resource)
{
    auto* asset = OrrinEngine::Resources::Load<OrrinEngine::TextAsset>(String::New(resource));
    return OrrinEngine::Object::op_Implicit(asset) ? asset->get_text() : nullptr;
}

// A message filled from a text; null, with a log line, when the text is no object or a member cannot be read
// (a number out of range among them).
template <class T>
T* StoreCacheRead(String* text, const char* what)
{
    // Null text skips the parser and ends in the same log line as text that is no object.
    auto* members = text ? ScriptRuntime::As<JsonObject>(Json::Deserialize(text)) : nullptr;
    if (!members)
    {
        OrrinEngine::Debug::LogError(
            reinterpret_cast<System::Object*>(String::New(std::string("[StoreDataCacheManager] Cannot read ") + what)));
        return nullptr;
    }
    // The Ref holds the new message while its members are filled in; the caller gets a bare
    // pointer and has to hold the message itself.
    Ref<T> message = ScriptRuntime::New<T>();
    try
    {
        message->Deserialise(members);
    }
    catch (const ScriptRuntime::ScriptException& error)
    {
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(
            String::New(std::string("[StoreDataCacheManager] Cannot read ") + what + ": " + error.what())));
        return nullptr;
    }
    return message.Get();
}

// The callers' answers while the backend is asked: the request callbacks keep only plain values, so they hold
// the answer's number.
std::map<int64_t, StoreDataCacheManager::Answer>& StoreCachePendingAnswers()
{
    static std::map<int64_t, StoreDataCacheManager::Answer> answers;
    return answers;
}

// Takes the callback out of the map before calling it, so a number is answered at most once and a
// callback that starts another request finds its own entry already gone. A number without an entry
// is ignored.
void StoreCacheAnswer(int64_t id, Store::Core::GetStoreFrontsResponse* catalogue)
{
    auto found = StoreCachePendingAnswers().find(id);
    if (found == StoreCachePendingAnswers().end())
        return;
    StoreDataCacheManager::Answer answer = std::move(found->second);
    StoreCachePendingAnswers().erase(found);
    answer(catalogue);
}

// Gives -1 when no revision is kept, so that any revision from 0 up counts as newer.
int32_t StoreCacheKeptRevision()
{
    return OrrinEngine::PlayerPrefs::GetInt(String::New(StoreDataCacheManager::CACHED_STORE_DATA_VERSION_KEY), -1);
}
}

Store::Cache::GetStoreDataVersionResponse* StoreDataCacheManager::ShippedVersion()
{
    return StoreCacheRead<Store::Cache::GetStoreDataVersionResponse>(StoreCacheText("PreCached_StoreVersion"),
                                                                    "the shipped catalogue version");
}

void StoreDataCacheManager::InitialisedShippedVersionOfCache()
{
    Ref<Store::Cache::GetStoreDataVersionResponse> shipped = ShippedVersion();
    // Equal revisions stop here too: with 5 kept, a shipped 5 changes nothing, while a shipped 6
    // goes on to replace the kept text.
    if (!shipped.Get() || StoreCacheKeptRevision() >= shipped->RevisionNumber)
        return;
    // A shipped catalogue that cannot be read is not kept, so the catalogue kept before stays.
    String* fronts = StoreCacheText("PreCached_StoreFronts");
    // Parsed only to prove that it can be read; what is stored below is the shipped text itself,
    // not the parsed message.
    if (!StoreCacheRead<Store::Core::GetStoreFrontsResponse>(fronts, "the shipped catalogue"))
        return;
    OrrinEngine::PlayerPrefs::SetString(String::New(CACHED_STORE_DATA_STOREFRONTS_KEY), fronts);
    OrrinEngine::PlayerPrefs::SetInt(String::New(CACHED_STORE_DATA_VERSION_KEY), shipped->RevisionNumber);
    OrrinEngine::PlayerPrefs::Save();
}

Store::Core::GetStoreFrontsResponse* StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse()
{
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(String::New(
        "[StoreDataCacheManager] Using locally cached content at version " + std::to_string(StoreCacheKeptRevision()))));
    String* text = OrrinEngine::PlayerPrefs::GetString(String::New(CACHED_STORE_DATA_STOREFRONTS_KEY), Literal<"">());
    return StoreCacheRead<Store::Core::GetStoreFrontsResponse>(text, "the kept catalogue");
}

// Keeps a catalogue the backend sent, turned back into text by its own Serialise, together with
// the revision from the version request that led to it. The response must not be null.
void StoreDataCacheManager::UpdateCurrentlyCachedGetStoreFrontsResponse(Store::Core::GetStoreFrontsResponse* response,
                                                                        int32_t revision)
{
    OrrinEngine::PlayerPrefs::SetString(String::New(CACHED_STORE_DATA_STOREFRONTS_KEY), response->Serialise());
    OrrinEngine::PlayerPrefs::SetInt(String::New(CACHED_STORE_DATA_VERSION_KEY), revision);
    OrrinEngine::PlayerPrefs::Save();
}

// Newer means a revision above the kept one; acceptable means a CriticalVersion no higher than the
// shipped one. With a shipped CriticalVersion of 3 and a kept revision of 10, an online 3 with
// revision 11 passes, while CriticalVersion 4 or revision 10 does not. Without a readable shipped
// version there is nothing to compare with, so the answer is no.
bool StoreDataCacheManager::CheckOnlineVersionIsNewerAndAcceptable(Store::Cache::GetStoreDataVersionResponse* online)
{
    Ref<Store::Cache::GetStoreDataVersionResponse> shipped = ShippedVersion();
    if (!online || !shipped.Get() || online->CriticalVersion > shipped->CriticalVersion)
        return false;
    return StoreCacheKeptRevision() < online->RevisionNumber;
}

void StoreDataCacheManager::GetCachedStoreData(KelnetClient::BasicKelnetter* client, Answer callback)
{
    // Comes before both paths, since either may end up answering with the kept catalogue.
    InitialisedShippedVersionOfCache();
    if (!client)
    {
        callback(FetchCurrentlyCachedGetStoreFrontsResponse());
        return;
    }
    KelnetClient::BasicKelnetter::Options options;
    // The callbacks below look only at kelnetError and the response, so a network failure has to
    // reach them as a kelnetError.
    options.networkErrorAsKelnetError = true;
    // Shared by all calls and only counted up, so two requests under way at the same time have
    // different numbers.
    static int64_t s_NextAnswer = 0;
    const int64_t id = ++s_NextAnswer;
    // Stored before Send: a callback that ran during Send would otherwise find no entry, and the
    // caller would get no answer.
    StoreCachePendingAnswers()[id] = std::move(callback);
    Ref<Store::Cache::GetStoreDataVersion> version = ScriptRuntime::New<Store::Cache::GetStoreDataVersion>();
    // The options are captured by copy because this function may have returned when the callback
    // runs. The client is captured as a bare pointer and sends the second request, so it has to
    // live until the first one completes.
    version->set_kelnetRequestCompleteCallback(
        System::Action<KelnetClient::KelnetRequest*>::FromLambda([client, id, options](KelnetClient::KelnetRequest* done) {
            auto* online = ScriptRuntime::As<Store::Cache::GetStoreDataVersionResponse>(
                reinterpret_cast<System::Object*>(done->kelnetResponse.Get()));
            // The version check returns false for null, so a missing response falls back to the
            // kept catalogue just as an error does.
            if (done->kelnetError.Get() || !CheckOnlineVersionIsNewerAndAcceptable(online))
            {
                StoreCacheAnswer(id, FetchCurrentlyCachedGetStoreFrontsResponse());
                return;
            }
            // Copied out as a plain number for the second callback, which stores it with the
            // catalogue.
            const int32_t revision = online->RevisionNumber;
            Ref<Store::Core::GetStoreFronts> fronts = ScriptRuntime::New<Store::Core::GetStoreFronts>();
            fronts->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
                [id, revision](KelnetClient::KelnetRequest* received) {
                    auto* catalogue = ScriptRuntime::As<Store::Core::GetStoreFrontsResponse>(
                        reinterpret_cast<System::Object*>(received->kelnetResponse.Get()));
                    // A failed fetch keeps the kept catalogue and its revision, so the next connection asks again.
                    if (received->kelnetError.Get() || !catalogue)
                    {
                        StoreCacheAnswer(id, FetchCurrentlyCachedGetStoreFrontsResponse());
                        return;
                    }
                    // Stored before the answer goes out, so a caller that reads the kept catalogue
                    // from its callback already gets this one.
                    UpdateCurrentlyCachedGetStoreFrontsResponse(catalogue, revision);
                    StoreCacheAnswer(id, catalogue);
                }));
            client->Send(fronts.Get(), &options);
        }));
    client->Send(version.Get(), &options);
}

}
