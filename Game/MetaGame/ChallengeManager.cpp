/*
 * Keeps the player's event and friend challenges, measures runs against their targets and pays out
 * the rewards. Start fills the event list from a local cache; _DelayNetworkInit then waits for the
 * backend link, stores the client in m_Kelnet and sends the first requests, and until then the
 * request methods answer from what is held or shipped. After a run CheckStatsForRewards settles
 * the active friend challenge, evaluates the event challenges and hands the earned rewards to the
 * screen. Reached tiers and collected marks live in the challenge objects themselves, so they
 * outlast a restart once _CacheChallenges has written them.
 */
#include "Game/MetaGame/ChallengeManager.h"

#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/GameClient.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Online/OutsidePicture.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/ChallengeSettings.h"
#include "Game/MetaGame/ChallengeStats.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/ScreenRequests.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/PeerText.h"
#include "Game/Shared/ScreenPrompts.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/WWW.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"

#include <string>
#include <utility>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Wire = KelnetClient::GrumRally2::Challenge;
namespace FriendWire = KelnetClient::GrumRally2::FriendChallenge;
namespace BoardWire = KelnetClient::GrumRally2::EventChallengeLeaderboards;

namespace
{
// Views a script pointer as the base object type that the logging and casting helpers take. The
// cast is unchecked, so value must be null or point to a script object.
System::Object* ChallengeObject(void* value)
{
    return reinterpret_cast<System::Object*>(value);
}

void ChallengeLog(String* text)
{
    OrrinEngine::Debug::Log(ChallengeObject(text));
}

void ChallengeWarn(String* text)
{
    OrrinEngine::Debug::LogWarning(ChallengeObject(text));
}

void ChallengeError(String* text)
{
    OrrinEngine::Debug::LogError(ChallengeObject(text));
}

String* ChallengeText(const std::string& text)
{
    return String::New(text);
}

String* ChallengeDecimal(int64_t value)
{
    return String::New(std::to_string(value));
}

// The backend's own link, not the device's route: a backend that is down keeps the fetch waiting for it.
bool ChallengeOnline()
{
    Network::KelnetterLink* link = Network::ConnectivityMonitor::Primary;
    return link != nullptr && link->get_CurrentlyOnline();
}

// Without a localisation manager the key itself is returned, so the raw key is what the player
// then sees.
String* ChallengeLocalised(const char* key)
{
    LocalisationManager* localisation = LocalisationManager::get_Instance();
    return localisation ? localisation->GetLocalisation(String::New(key)) : String::New(key);
}

// Turns text into an enum value through Enum.Parse, which throws a script exception for text that
// is neither a member's name nor a number. GetChallengeCharacter catches that; the other callers
// here let it through, so they need valid text.
template <class E>
E ChallengeParse(String* text)
{
    return ScriptRuntime::Unbox<E>(System::Enum::Parse(ScriptRuntime::TypeObjectOf<E>(), text));
}

// Builds the settings key under which the best submitted value of a challenge is kept: id 12 gives
// the prefix followed by 12. Submitting, removing a challenge and logging out must share this key,
// or a stored best would outlive its challenge or its player.
String* ChallengeBestKey(int32_t id)
{
    return ChallengeText(std::string(ChallengeManager::CHALLENGE_BEST_PREFIX) + std::to_string(id));
}

// Gives null for a null challenge or for one that has no bronze and silver tiers of its own, so
// callers test the result before they use those tiers.
Wire::KelnetEventChallenge* ChallengeAsEvent(ChallengeManager::Challenge* challenge)
{
    return ScriptRuntime::As<Wire::KelnetEventChallenge>(ChallengeObject(challenge));
}

// The run's value on a goal: score, coins or distance; 0 for the goals that have no board.
int32_t ChallengeRunValue(ChallengeGoalType goal)
{
    // No run result counts as 0. The callers submit values from 1 up, so nothing is sent in that
    // case.
    const RunResult* run = GetRunResult();
    if (!run)
        return 0;
    switch (goal)
    {
    case ChallengeGoalType::Score:
        return run->m_Score;
    case ChallengeGoalType::Coins:
        return run->m_Coins;
    case ChallengeGoalType::Distance:
        return run->m_Distance;
    default:
        return 0;
    }
}

ScriptRuntime::ArrayOf<ChallengeManager::Challenge*>* ChallengeArray(ChallengeManager::ChallengeList* list)
{
    return list->ToArray();
}

void ChallengeSend(KelnetClient::AuthenticatedKelnetter* client, KelnetClient::KelnetRequest* request)
{
    static_cast<KelnetClient::BasicKelnetter*>(client)->Send(request);
}

// Sends a request: `answered` gets its answer as an Answer, or null after an error (logged) or an answer of
// another kind, and nothing once the manager is gone.
template <class Answer, class Answered>
void ChallengeSendFor(ChallengeManager* self, KelnetClient::KelnetRequest* request, Answered answered)
{
    // The engine's boolean test is false for a destroyed object even while the pointer is still
    // set, so a plain null test would not do here. Without it, answered could work on a manager
    // that no longer exists.
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
        [self, answered](KelnetClient::KelnetRequest* done) {
            if (!OrrinEngine::Object::op_Implicit(self))
                return;
            // The error is tested first, so a request that carries both an error and a response
            // counts as failed.
            if (KelnetClient::KelnetError* error = done->kelnetError.Get())
            {
                ChallengeError(error->message);
                answered(static_cast<Answer*>(nullptr));
                return;
            }
            answered(ScriptRuntime::As<Answer>(ChallengeObject(done->kelnetResponse.Get())));
        }));
    // m_Kelnet is used without a test, so a caller has to check it before coming here.
    ChallengeSend(self->m_Kelnet, request);
}

}

ChallengeRewardType ChallengeManager::ParseRewardType(String* text)
{
    return ChallengeParse<ChallengeRewardType>(text);
}

ChallengeGoalType ChallengeManager::ParseGoalType(String* text)
{
    return ChallengeParse<ChallengeGoalType>(text);
}

ChallengeManager::ChallengeManager()
{
    // Three slots, indexed by the numeric value of LeaderboardType. The methods that use them
    // ignore a kind outside 0 to 2, and a slot stays null until its first user is added.
    m_ChallengedIdentifiers = ScriptRuntime::ArrayOf<IdentifierList*>::New(3);
}

void ChallengeManager::Start()
{
    // Both lists exist from here on, even if the cache cannot be read, so later code can add to
    // m_EventChallenges without a null test.
    m_EventChallenges = ScriptRuntime::New<ChallengeList>();
    m_FriendChallenges = ScriptRuntime::New<FriendChallengeList>();
    // The flag separates a first run from later ones. _InitFromFileCache sets it, and from then on
    // each start reads the settings cache; if that is missing or unreadable, the empty list made
    // above stays in use.
    if (ChallengeSettings::GetBool(String::New(HAS_INITIALIZED_LOCAL_CACHE)))
    {
        ChallengeWarn(Literal<"Attempting to load challenges from player prefs cache.">());
        Wire::ChallengeResponse* cached = _GetCachedResponse(String::New(CACHED_EVENT_CHALLENGES_KEY));
        if (cached)
        {
            m_EventChallenges = ScriptRuntime::New<ChallengeList>();
            if (cached->m_Challenges)
                m_EventChallenges->AddRange(cached->m_Challenges);
        }
        else
            ChallengeWarn(ChallengeText(std::string("Unable to locate cache for challenge key: ") +
                                        CACHED_EVENT_CHALLENGES_KEY));
    }
    else
    {
        ChallengeWarn(Literal<"First Run, initializing events from file cache.">());
        _InitFromFileCache();
    }
    // The statistics must exist before the test below. A daily reset requested earlier could not
    // be carried out without them and was only noted, so it is done now, before anything reads the
    // old daily values.
    m_Stats = ScriptRuntime::New<ChallengeStats>();
    if (m_NeedToResetDailyStats)
    {
        m_Stats->RemoveChallenge(String::New(ChallengeStats::DAILY_CHALLENGE_ID));
        m_NeedToResetDailyStats = false;
    }
    // Started after the lists and statistics are in place, because the coroutine can send its
    // requests at once when the link is already up, and their answers are merged into those lists.
    StartCoroutine(_DelayNetworkInit().GetEnumerator());
    m_Initialised = true;
}

// Reads the daily challenges from a text asset into a new list. The result is null if the asset is
// missing, is no JSON object or fails to deserialise, and an empty list if it holds no challenges.
// RequestDailyChallenges passes that null on, so its callbacks must accept it.
ChallengeManager::ChallengeList* ChallengeManager::ShippedDailyChallenges()
{
    auto* asset = OrrinEngine::Resources::Load<OrrinEngine::TextAsset>(String::New(INIT_DAILY_CACHE));
    if (!OrrinEngine::Object::op_Implicit(asset))
        return nullptr;
    auto* members = ScriptRuntime::As<JsonObject>(Json::Deserialize(asset->get_text()));
    if (members == nullptr)
    {
        ChallengeWarn(Literal<"The shipped challenges are not a JSON object.">());
        return nullptr;
    }
    Ref<Wire::ChallengeResponse> shipped = ScriptRuntime::New<Wire::ChallengeResponse>();
    // Deserialise reports bad content by throwing. Catching it here turns a damaged asset into a
    // warning and a null result, so neither the first start nor a daily request is broken off by
    // it.
    try
    {
        shipped->Deserialise(members);
    }
    catch (const ScriptRuntime::ScriptException& error)
    {
        ChallengeWarn(ChallengeText(std::string("The shipped challenges cannot be read: ") + error.what()));
        return nullptr;
    }
    Ref<ChallengeList> days = ScriptRuntime::New<ChallengeList>();
    for (int32_t i = 0; shipped->m_Challenges && i < shipped->m_Challenges->get_Length(); ++i)
        days->Add((*shipped->m_Challenges)[i]);
    return days.Get();
}

void ChallengeManager::_InitFromFileCache()
{
    // Read to prove the shipped copy readable; the manager keeps none of it (the daily screen reads its own).
    ShippedDailyChallenges();
    // The flag is set whatever the read above returned, so the next start takes the settings cache
    // and does not come back here.
    ChallengeSettings::SetBool(String::New(HAS_INITIALIZED_LOCAL_CACHE), true);
    ChallengeWarn(Literal<"Challenge Cache initialzed from file store.">());
}

// Called both on pausing and on resuming. A resume that comes before Start has finished is ignored
// through m_Initialised.
void ChallengeManager::OnApplicationPause(bool paused)
{
    // Returning to the foreground fetches nothing: the daily screen's Init refreshes what it shows.
    if (paused || !m_Initialised)
        return;
    if (IScreenRequests* screens = GetScreenRequests())
        screens->InitDailyChallengeScreen();
}

// Polls once a frame until the backend link is online and a game client exists, then sends the
// first requests and ends. m_Kelnet stays set if the link drops later, so a non-null client does
// not mean online; code that needs a live link asks ChallengeOnline as well.
ScriptRuntime::Enumerator ChallengeManager::_DelayNetworkInit()
{
    for (;;)
    {
        KelnetClient::AuthenticatedKelnetter* client = GetGameClient();
        if (ChallengeOnline() && client)
        {
            // This must come before the two requests. With m_Kelnet still null they would answer
            // from the held lists and send nothing.
            m_Kelnet = client;
            RequestEventChallenges(nullptr);
            RequestFriendChallenges(nullptr);
            co_return;
        }
        co_yield nullptr;
    }
}

// Without a client the callback gets the held list at once, inside this call. With one it is
// called when the request completes, and a failed request also calls it, with the list as it
// stood. A caller must therefore cope with both timings and cannot tell fresh data from old.
void ChallengeManager::RequestEventChallenges(System::Action<ChallengeList*>* callback)
{
    if (!m_Kelnet)
    {
        if (callback)
            callback->Invoke(m_EventChallenges);
        return;
    }
    Ref<Wire::EventChallengeRequest> request = ScriptRuntime::New<Wire::EventChallengeRequest>();
    ChallengeManager* self = this;
    ChallengeSendFor<Wire::ChallengeResponse>(this, request.Get(), [self, callback](Wire::ChallengeResponse* answer) {
        if (answer && answer->m_Challenges)
            self->MergeEventChallenges(answer->m_Challenges);
        if (callback)
            callback->Invoke(self->m_EventChallenges);
    });
}

void ChallengeManager::RequestDailyChallenges(System::Action<ChallengeList*>* callback)
{
    // A daily fetch stores nothing in the manager, so without a callback there is no use for its
    // result.
    if (!callback)
        return;
    if (!m_Kelnet)
    {
        callback->Invoke(ShippedDailyChallenges());
        return;
    }
    // The days come with the service's completion marks; without an answer the shipped days stand in.
    Ref<Wire::DailyChallengeRequest> request = ScriptRuntime::New<Wire::DailyChallengeRequest>();
    ChallengeSendFor<Wire::ChallengeResponse>(this, request.Get(), [callback](Wire::ChallengeResponse* answer) {
        // An error, an answer of another kind and an empty list are treated alike.
        if (!answer || !answer->m_Challenges || answer->m_Challenges->get_Length() == 0)
        {
            callback->Invoke(ShippedDailyChallenges());
            return;
        }
        // The days go into a list of their own. They are neither merged into m_EventChallenges nor
        // cached, so the caller holds the only list of them.
        Ref<ChallengeList> days = ScriptRuntime::New<ChallengeList>();
        for (int32_t i = 0; i < answer->m_Challenges->get_Length(); ++i)
            days->Add((*answer->m_Challenges)[i]);
        callback->Invoke(days.Get());
    });
}

// Merges by challenge id: an unknown challenge is appended, a known one is replaced in its slot,
// and held ones that the answer does not mention stay. Holding 5 and 7 and receiving 7 and 9 gives
// 5, the new 7 and 9. The received array must not be null, though its entries may be.
void ChallengeManager::MergeEventChallenges(ScriptRuntime::ArrayOf<Challenge*>* received)
{
    for (int32_t i = 0; i < received->get_Length(); ++i)
    {
        Challenge* fresh = (*received)[i];
        if (!fresh)
            continue;
        const int32_t held = _GetChallengeIndexByID(fresh->m_ChallengeID, m_EventChallenges);
        if (held < 0)
        {
            m_EventChallenges->Add(fresh);
            continue;
        }
        Wire::KelnetEventChallenge* old = ChallengeAsEvent(m_EventChallenges->get_Item(held));
        Wire::KelnetEventChallenge* replacement = ChallengeAsEvent(fresh);
        // Collected marks and reached tiers are taken from the held copy, whatever the fresh one
        // says. Without this a refresh could reset them, and a tier already rewarded could be
        // rewarded again. Texts, targets and times come from the fresh copy.
        if (old && replacement)
        {
            // A tier that has no reward object on one of the two sides has nothing to carry and is
            // passed over.
            const auto carry = [](Wire::KelnetChallengeReward* from, Wire::KelnetChallengeReward* to) {
                if (from && to)
                    to->m_IsCollected = from->m_IsCollected;
            };
            carry(old->m_BronzeReward.Get(), replacement->m_BronzeReward.Get());
            carry(old->m_SilverReward.Get(), replacement->m_SilverReward.Get());
            carry(old->m_GoldReward.Get(), replacement->m_GoldReward.Get());
            replacement->m_IsBronzeComplete = old->m_IsBronzeComplete;
            replacement->m_IsSilverComplete = old->m_IsSilverComplete;
            replacement->m_IsComplete = old->m_IsComplete;
            // The old copy leaves the list here, so its picture is released. The comparison guards
            // the case where both pointers name the same object, whose picture is still wanted.
            if (old != replacement)
                old->ReleaseThumbnail();
        }
        m_EventChallenges->set_Item(held, fresh);
    }
    // Written once, after the whole merge, so that the stored copy already contains the carried
    // marks.
    _CacheChallenges(ChallengeArray(m_EventChallenges), String::New(CACHED_EVENT_CHALLENGES_KEY));
}

// An answered friend list replaces the held one as a whole, with no merge and no caching, so
// challenges the backend has dropped disappear. An answer that comes without a list leaves the
// held one in place and passes that to the callback.
void ChallengeManager::RequestFriendChallenges(System::Action<FriendChallengeList*>* callback)
{
    if (!m_Kelnet)
    {
        if (callback)
            callback->Invoke(m_FriendChallenges);
        return;
    }
    Ref<FriendWire::GetFriendChallenges> request = ScriptRuntime::New<FriendWire::GetFriendChallenges>();
    ChallengeManager* self = this;
    ChallengeSendFor<FriendWire::GetFriendChallengesResponse>(this, request.Get(), [self, callback](auto* answer) {
        if (!answer)
            return;
        if (answer->FriendChallenges)
        {
            self->m_FriendChallenges = ScriptRuntime::New<FriendChallengeList>();
            self->m_FriendChallenges->AddRange(answer->FriendChallenges);
        }
        if (callback)
            callback->Invoke(self->m_FriendChallenges);
    });
}

void ChallengeManager::SaveChallengeCache()
{
    _CacheChallenges(ChallengeArray(m_EventChallenges), String::New(CACHED_EVENT_CHALLENGES_KEY));
}

// Wraps the array in a ChallengeResponse before serialising, so the stored text has the shape of a
// server answer and _GetCachedResponse can read it back with the same Deserialise. The new text
// replaces what was stored under the key.
void ChallengeManager::_CacheChallenges(ScriptRuntime::ArrayOf<Challenge*>* challenges, String* key)
{
    ChallengeLog(String::Concat(Literal<"[ChallengeManager] Caching response for challenge key '">(), key));
    Ref<Wire::ChallengeResponse> response = ScriptRuntime::New<Wire::ChallengeResponse>();
    response->m_Challenges = challenges;
    ChallengeSettings::SetString(key, response->Serialise());
}

// Returns null both when the key is absent and when its text cannot be read. Script exceptions end
// here as a warning, so a damaged cache costs Start the cached challenges but does not stop it.
Wire::ChallengeResponse* ChallengeManager::_GetCachedResponse(String* key)
{
    ChallengeLog(String::Concat(Literal<"[ChallengeManager] Loading local cache for challenge key '">(), key,
                                Literal<"'">()));
    if (!ChallengeSettings::Has(key))
        return nullptr;
    try
    {
        auto* members = ScriptRuntime::As<JsonObject>(Json::Deserialize(ChallengeSettings::GetString(key)));
        // Thrown so that text which is valid JSON but no object takes the same way out as a failed
        // Deserialise.
        if (!members)
            ScriptRuntime::Throw(ScriptRuntime::New<System::FormatException>(Literal<"The text is no JSON object.">()));
        Ref<Wire::ChallengeResponse> response = ScriptRuntime::New<Wire::ChallengeResponse>();
        response->Deserialise(members);
        return response.Get();
    }
    catch (const ScriptRuntime::ScriptException& error)
    {
        ChallengeWarn(ChallengeText(std::string("Error deserializing data from response. likely key not found, this "
                                                "will be remedied with the safer deserialize soon. \n") +
                                    error.what()));
        return nullptr;
    }
}

void ChallengeManager::_ClearCachedEvents(String* key)
{
    ChallengeSettings::Clear(key);
}

int32_t ChallengeManager::GetEventChallengeIndexByID(int32_t id)
{
    return _GetChallengeIndexByID(id, m_EventChallenges);
}

ChallengeManager::Challenge* ChallengeManager::GetEventChallengeByID(int32_t id)
{
    return _GetChallengeByID(id, m_EventChallenges);
}

// Searches from the front, skips null entries and returns the first match, or -1 if there is none
// or the list itself is null. The index holds only until the list changes, since removing a
// challenge shifts those behind it.
int32_t ChallengeManager::_GetChallengeIndexByID(int32_t id, ChallengeList* list)
{
    for (int32_t i = 0; list && i < list->get_Count(); ++i)
        if (Challenge* challenge = list->get_Item(i); challenge && challenge->m_ChallengeID == id)
            return i;
    return -1;
}

ChallengeManager::Challenge* ChallengeManager::_GetChallengeByID(int32_t id, ChallengeList* list)
{
    const int32_t index = _GetChallengeIndexByID(id, list);
    return index < 0 ? nullptr : list->get_Item(index);
}

// The picture is delivered through the callback alone, which is why a missing one is refused.
// Loading runs as a coroutine, so this method returns before the result is known.
void ChallengeManager::GetEventChallengeThumbnail(EventChallenge* challenge,
                                                  System::Action<OrrinEngine::Texture2D*>* callback)
{
    if (!callback)
    {
        ChallengeError(Literal<"Unable to load event challenge thumbnail, must provide a callback method.">());
        return;
    }
    StartCoroutine(_LoadThumbnail(challenge, callback).GetEnumerator());
}

// Looks for a picture in a fixed order: a challenge without a URL gets a bundled one chosen by
// goal type, then comes the thumbnail cached on the challenge, and last a download, which is
// cached for the next call. After a download the callback runs only if the data could be decoded.
ScriptRuntime::Enumerator ChallengeManager::_LoadThumbnail(EventChallenge* challenge,
                                                           System::Action<OrrinEngine::Texture2D*>* callback)
{
    // The coroutine goes on after the caller has returned, so it keeps references of its own to
    // the challenge and the callback across the yields.
    Ref<EventChallenge> held = challenge;
    Ref<System::Action<OrrinEngine::Texture2D*>> answer = callback;
    // This first yield delays even a cached picture, so the callback does not run inside
    // GetEventChallengeThumbnail and callers see one timing.
    co_yield nullptr;
    if (String::IsNullOrEmpty(held->m_ImageURL))
    {
        // The goal type is part of the asset name: Coins gives EventImages/EventImage_Coins. If
        // there is no such asset, the Trains picture takes its place.
        String* name = String::Concat(Literal<"EventImages/EventImage_">(), held->m_GoalType);
        ChallengeWarn(String::Concat(Literal<"Attempting to load challenge thumbnail: ">(), name));
        auto* picture = OrrinEngine::Resources::Load<OrrinEngine::Texture2D>(name);
        if (!OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(picture)))
            picture = OrrinEngine::Resources::Load<OrrinEngine::Texture2D>(Literal<"EventImages/EventImage_Trains">());
        // The boolean test turns an engine object that did not load into a plain null, which the
        // callback can compare in the ordinary way.
        answer->Invoke(OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(picture)) ? picture
                                                                                                        : nullptr);
        co_return;
    }
    if (OrrinEngine::Object::op_Inequality(reinterpret_cast<OrrinEngine::Object*>(held->m_CachedThumbnail.Get()),
                                           nullptr))
    {
        answer->Invoke(held->m_CachedThumbnail.Get());
        co_return;
    }
    Ref<OrrinEngine::WWW> download = ScriptRuntime::New<OrrinEngine::WWW>(held->m_ImageURL);
    co_yield download.Get();
    String* failure = nullptr;
    Ref<OrrinEngine::Texture2D> decoded = OutsidePicture::Decode(download.Get(), failure);
    // The static holds the decoded texture until it is destroyed below. No yield lies between
    // setting and clearing it, so several downloads can be under way without taking each other's
    // texture.
    m_StaticTempTexture = decoded.Get();
    if (decoded.Get())
    {
        decoded->set_name(String::Concat(Literal<"www_image_">(), held->m_ChallengeName));
        // The thumbnail is filled from the download again, not copied from decoded, which serves
        // to show that the data is a picture and to supply its size. The last argument turns
        // mipmaps off.
        Ref<OrrinEngine::Texture2D> thumbnail = ScriptRuntime::New<OrrinEngine::Texture2D>(
            decoded->get_width(), decoded->get_height(), OrrinEngine::TextureFormat::RGB565, false);
        thumbnail->set_name(String::Concat(Literal<"ProfilePic_">(), held->m_ChallengeName));
        download->LoadImageIntoTexture(thumbnail.Get());
        held->m_CachedThumbnail = thumbnail.Get();
        answer->Invoke(thumbnail.Get());
        // The engine does not free a texture just because the last reference is gone, so the
        // decoded copy is destroyed explicitly. This waits until the thumbnail has taken its size
        // and been filled.
        OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(m_StaticTempTexture));
    }
    else
        Vorrel::Log(String::New("[UI] Error downloading image at url:" + Game::PeerTextForLog(held->m_ImageURL) +
                                "  error: " + Game::PeerTextForLog(failure)));
    // Success and failure both arrive here. After a success the static still points to a destroyed
    // texture, so it is cleared, and the download is disposed in either case.
    m_StaticTempTexture = nullptr;
    download->Dispose();
}

// Picks the summary text by goal type; the GetSummary overloads put the target in place of its #
// sign. The goal type text must parse, or the script exception reaches the caller.
String* ChallengeManager::_GetSummaryString(Challenge* challenge, int32_t)
{
    switch (ChallengeParse<ChallengeGoalType>(challenge->m_GoalType))
    {
    case ChallengeGoalType::Score:
        return ChallengeLocalised("ChallengeSummary_Score");
    case ChallengeGoalType::Coins:
        return ChallengeLocalised("ChallengeSummary_Coins");
    case ChallengeGoalType::Distance:
        return ChallengeLocalised("ChallengeSummary_Distance");
    case ChallengeGoalType::Grind:
        return Literal<"NEED_GRIND_SUMMAY">();
    case ChallengeGoalType::Trains:
        return Literal<"NEED_TRAINS_SUMMARY">();
    case ChallengeGoalType::Air:
        return Literal<"NEED_AIR_SUMMARY">();
    case ChallengeGoalType::Boards:
        return Literal<"NEED_BOARDS_SUMMARY">();
    case ChallengeGoalType::Powerup:
        return Literal<"NEED_POWERUP_SUMMARY">();
    case ChallengeGoalType::Sculla:
        return Literal<"NEED_SCULLA_SUMMARY">();
    case ChallengeGoalType::Pipes:
        return Literal<"NEED_PIPES_SUMMARY">();
    case ChallengeGoalType::Obstacles:
        return Literal<"NEED_OBSTACLE_SUMMAY">();
    }
    return Literal<"NO_SUMMARY">();
}

// Tier 0 is bronze, 1 is silver and 2 is gold, whose target is the plain m_TargetValue. Bronze and
// silver need an event challenge; without one, or with another tier number, the text comes back
// with its # still in it. For a text "Score # points" and a silver target of 5000, tier 1 gives
// "Score 5000 points".
String* ChallengeManager::GetSummary(Challenge* challenge, int32_t tier)
{
    String* text = _GetSummaryString(challenge, tier);
    auto* event = ChallengeAsEvent(challenge);
    int32_t target = 0;
    if (tier == 0 && event)
        target = event->m_TargetValueBronze;
    else if (tier == 1 && event)
        target = event->m_TargetValueSilver;
    else if (tier == 2)
        target = challenge->m_TargetValue;
    else
        return text;
    return text->Replace(Literal<"#">(), ChallengeDecimal(target));
}

// Without a tier the number shown is m_TargetValue, the same target that tier 2 uses.
String* ChallengeManager::GetSummary(Challenge* challenge)
{
    return _GetSummaryString(challenge, 0)->Replace(Literal<"#">(), ChallengeDecimal(challenge->m_TargetValue));
}

// Starts from the challenge's own summary and appends its conditions, adding punctuation where the
// text so far has none. If the localised conditions read "In one run" and "as #", then "Collect
// 500 coins" with both becomes "Collect 500 coins. In one run, as" followed by the character's
// name.
String* ChallengeManager::GetConditionalEventSummary(EventChallenge* challenge, bool withCharacter)
{
    String* summary = challenge->m_ChallengeSummary ? challenge->m_ChallengeSummary : String::GetEmpty();
    if (challenge->m_InSingleRun)
    {
        if (!summary->EndsWith(Literal<".">()))
            summary = String::Concat(summary, Literal<".">());
        summary = String::Concat(summary, Literal<" ">(), ChallengeLocalised("Condition_SingleRun"));
    }
    // Here -1 covers two cases, a caller that does not want the character mentioned and a
    // challenge that names no known one. Both leave the clause out.
    const int32_t character = withCharacter ? GetChallengeCharacter(challenge) : -1;
    if (character != -1)
    {
        if (!summary->EndsWith(Literal<".">()) && !summary->EndsWith(Literal<",">()))
            summary = String::Concat(summary, Literal<",">());
        String* name = System::Enum::GetName(ScriptRuntime::ClassOf<GameControllerCharacter>(), character);
        summary = String::Concat(summary, Literal<" ">(),
                                 ChallengeLocalised("Condition_Character")->Replace(Literal<"#">(), name));
    }
    return summary;
}

// Returns -1 if m_Character is not a value of GameControllerCharacter. Callers read that as a
// challenge without a character condition, so text that cannot be parsed widens the challenge
// instead of blocking it.
int32_t ChallengeManager::GetChallengeCharacter(Challenge* challenge)
{
    try
    {
        return int32_t(ChallengeParse<GameControllerCharacter>(challenge->m_Character));
    }
    catch (const ScriptRuntime::ScriptException& error)
    {
        ChallengeLog(String::New("Failed to convert challenge character specification '" +
                                 Game::PeerTextForLog(challenge->m_Character) + "' to GameController.Character.\n" +
                                 Game::PeerTextForLog(error.what())));
        return -1;
    }
}

void ChallengeManager::CollectReward(Reward* reward)
{
    // The callers decide whether a reward is still due: the claim buttons mark it collected before they call this.
    const ChallengeRewardType kind = ChallengeParse<ChallengeRewardType>(reward->m_RewardType);
    const int32_t amount = reward->m_RewardValue;
    const char* setting = nullptr;
    int32_t pickup = 0;
    // Each kind selects the settings counter to raise and the pickup number reported to the
    // awards. A Coins reward of 500 adds 500 to Currency_Coins and reports pickup 9 with the
    // amount 500. The numbers are cast to ePickups unchecked, so they must be kept in step with
    // that enum.
    switch (kind)
    {
    case ChallengeRewardType::Gems:
        setting = "Currency_Gems", pickup = 18;
        break;
    case ChallengeRewardType::Coins:
        setting = "Currency_Coins", pickup = 9;
        break;
    case ChallengeRewardType::Skateboards:
        setting = "Boost_Skateboard", pickup = 2;
        break;
    case ChallengeRewardType::Boosts:
        setting = "Boost_BoostStart", pickup = 8;
        break;
    }
    // For a kind outside the switch setting is still null: nothing is paid, but the reward is
    // marked collected all the same.
    if (setting)
    {
        ChallengeSettings::Increment(String::New(setting), amount);
        // The awards hear it as a collection from a challenge (source 8).
        if (AwardManager* awards = AwardManager::get_Instance())
            awards->OnCollectPickup(ePickups(pickup), eAwardCollectType::Challenge, amount);
    }
    // Sets the mark for callers that have not done so, then writes the cache. The mark lives in
    // the reward object, so without the save a restart would bring back an event reward as
    // uncollected.
    reward->m_IsCollected = true;
    SaveChallengeCache();
}

// The number shown is extra plus the held event challenges whose end time has been reached. With
// extra at 1 and two ended challenges, both pages show 3. An end exactly equal to now counts as
// reached.
void ChallengeManager::UpdateAlertValue(int32_t extra)
{
    int32_t expired = 0;
    const System::DateTime now = KelnetClient::KelnetTime::get_UtcNow();
    for (int32_t i = 0; m_EventChallenges && i < m_EventChallenges->get_Count(); ++i)
        if (auto* event = ChallengeAsEvent(m_EventChallenges->get_Item(i)))
            if (System::DateTime::op_LessThanOrEqual(event->GetEndTime(), now))
                ++expired;
    _SetAlerts("MainMenu", extra + expired);
    _SetAlerts("Result", extra + expired);
}

// Finds the page's badge by name, so MainMenu leads to "ManagedSprite MainMenu Notifications" and
// the label of the same pattern. Nothing happens unless both are found. A count below 1 hides the
// sprite's object and leaves the label's text as it was.
void ChallengeManager::_SetAlerts(const char* page, int32_t count)
{
    IScreenRequests* screens = GetScreenRequests();
    if (!screens)
        return;
    UiToolkit::UISprite* sprite = screens->Sprite(ChallengeText(std::string("ManagedSprite ") + page + " Notifications"));
    UiToolkit::UILabel* label = screens->Label(ChallengeText(std::string("ManagedLabel ") + page + " Notifications"));
    if (!OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(sprite)) ||
        !OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(label)))
        return;
    Ref<OrrinEngine::GameObject> shown = sprite->get_gameObject();
    if (count < 1)
    {
        shown->SetActive(false);
        return;
    }
    shown->SetActive(true);
    label->set_text(ChallengeDecimal(count));
}

// The stored best values belong to the player who logged out. Left in place, they would keep a
// next player's lower results from being submitted. The keys are built from the held challenges,
// so it is their values that are cleared.
void ChallengeManager::RespondToFacebookLogout()
{
    for (int32_t i = 0; m_EventChallenges && i < m_EventChallenges->get_Count(); ++i)
        if (Challenge* challenge = m_EventChallenges->get_Item(i))
            ChallengeSettings::Clear(ChallengeBestKey(challenge->m_ChallengeID));
    if (m_FriendChallenges)
        m_FriendChallenges->Clear();
}

void ChallengeManager::RemoveEventChallenge(EventChallenge* challenge)
{
    Challenge* asBasic = challenge;
    // The list is searched for this very object, and its thumbnail is released if it was there.
    // The best value is cleared and the cache written in either case, so the challenge does not
    // return from the cache at the next start.
    if (m_EventChallenges->Contains(asBasic))
    {
        m_EventChallenges->Remove(asBasic);
        challenge->ReleaseThumbnail();
    }
    ChallengeSettings::Clear(ChallengeBestKey(challenge->m_ChallengeID));
    SaveChallengeCache();
}

// Remembers whom the player has challenged on a board, so that HasUserAlreadyBeenChallenged can
// answer for it. The slot's list is made on first use. Adding the same identifier twice is
// harmless, since the search stops at the first match.
void ChallengeManager::AddUserAsChallenged(LeaderboardType kind, String* identifier)
{
    const int32_t slot = int32_t(kind);
    if (slot < 0 || slot >= m_ChallengedIdentifiers->get_Length())
        return;
    if (!(*m_ChallengedIdentifiers)[slot])
        (*m_ChallengedIdentifiers)[slot] = ScriptRuntime::New<IdentifierList>();
    (*m_ChallengedIdentifiers)[slot]->Add(identifier);
}

bool ChallengeManager::HasUserAlreadyBeenChallenged(LeaderboardType kind, String* identifier)
{
    const int32_t slot = int32_t(kind);
    if (slot < 0 || slot >= m_ChallengedIdentifiers->get_Length() || !(*m_ChallengedIdentifiers)[slot])
        return false;
    IdentifierList* list = (*m_ChallengedIdentifiers)[slot];
    // Compared by content, because the same identifier can arrive as a different string object.
    for (int32_t i = 0; i < list->get_Count(); ++i)
        if (String::Equals(list->get_Item(i), identifier))
            return true;
    return false;
}

void ChallengeManager::AttemptFriendChallenge(FriendChallenge* challenge)
{
    // Set before the online test, so a run started offline still has its challenge; it can be
    // settled later if the link is up when the run is checked. Passing null clears the active
    // challenge.
    m_ActiveFriendChallenge = challenge;
    if (!challenge || !m_Kelnet || !ChallengeOnline())
        return;
    // The callback is empty because nothing here depends on the answer: the active challenge is
    // already set.
    Ref<FriendWire::AttemptFriendChallenge> attempt = ScriptRuntime::New<FriendWire::AttemptFriendChallenge>(challenge->ChallengeId);
    attempt->set_kelnetRequestCompleteCallback(
        System::Action<KelnetClient::KelnetRequest*>::FromLambda([](KelnetClient::KelnetRequest*) {}));
    ChallengeSend(m_Kelnet, attempt.Get());
}

ChallengeManager::FriendChallenge* ChallengeManager::get_ActiveFriendChallenge()
{
    return m_ActiveFriendChallenge;
}

// Drops the statistics of challenges that must be met in one run, so the next run counts from
// nothing. Statistics of other challenges stay and add up over several runs.
void ChallengeManager::ResetSingleRunStats()
{
    for (int32_t i = 0; m_EventChallenges && i < m_EventChallenges->get_Count(); ++i)
        if (Challenge* challenge = m_EventChallenges->get_Item(i); challenge && challenge->m_InSingleRun && m_Stats)
            m_Stats->RemoveChallenge(ChallengeDecimal(challenge->m_ChallengeID));
    // The lists are emptied but kept in their slots, so a user can be challenged again after this
    // reset.
    for (int32_t slot = 0; slot < m_ChallengedIdentifiers->get_Length(); ++slot)
        if (IdentifierList* list = (*m_ChallengedIdentifiers)[slot])
            list->Clear();
}

// A challenge without a character condition is measured by a total over the statistics whose keys
// contain its goal type. With a condition, one statistic is read, named by goal type, underscore
// and character, such as Coins_ followed by the name. The daily challenge has a fixed key instead
// of its id. m_Stats is made in Start, so this must not run earlier.
int32_t ChallengeManager::GetStatScoreForChallenge(Challenge* challenge, bool isDaily)
{
    String* key = isDaily ? String::New(ChallengeStats::DAILY_CHALLENGE_ID) : ChallengeDecimal(challenge->m_ChallengeID);
    if (GetChallengeCharacter(challenge) == -1)
        return m_Stats->GetTotalStatValueForKeysContaining(key, challenge->m_GoalType);
    return m_Stats->GetStatsValue(key, String::Concat(challenge->m_GoalType, Literal<"_">(), challenge->m_Character));
}

void ChallengeManager::CheckStatsForRewards()
{
    // One list gathers the friend reward and all event rewards, so the player sees a single
    // rewards screen after the run and none if the list stays empty.
    Ref<RewardList> rewards = ScriptRuntime::New<RewardList>();
    // A challenge is settled by the one run that took it up; it stays active for the reward's page.
    if (m_ActiveFriendChallenge && ChallengeOnline() &&
        !String::Equals(m_ActiveFriendChallenge->State,
                        System::Enum::GetName(ScriptRuntime::ClassOf<FriendWire::ChallengeState>(),
                                              int64_t(FriendWire::ChallengeState::Attempted))))
        SettleFriendChallenge(rewards.Get());
    for (int32_t i = 0; m_EventChallenges && i < m_EventChallenges->get_Count(); ++i)
        EvaluateEventChallenge(i, rewards.Get());
    ChallengeLog(ChallengeText("Checks complete, total rewards calculated as available: " +
                               std::to_string(rewards->get_Count())));
    if (rewards->get_Count() > 0)
    {
        if (IScreenRequests* screens = GetScreenRequests())
            screens->DisplayChallengeRewards(rewards.Get());
    }
    m_CanShowRewards = false;
}

// Compares the run with the friend's result, then either adds a reward or shows a failure message.
// Both branches set State to Attempted, which CheckStatsForRewards tests, so a later run does not
// settle the same challenge again. The active challenge must not be null.
void ChallengeManager::SettleFriendChallenge(RewardList* rewards)
{
    FriendChallenge* active = m_ActiveFriendChallenge;
    const RunResult* run = GetRunResult();
    int32_t value = 0;
    const char* summary = nullptr;
    const char* failure = nullptr;
    // Selects the run value to compare and the texts for success and failure. A missing run result
    // counts as 0. A board type outside these cases leaves the value at 0 and both texts null,
    // which become empty strings below.
    switch (ChallengeParse<LeaderboardType>(active->LeaderboardType))
    {
    case LeaderboardType::BestCoins:
        value = run ? run->m_Coins : 0, summary = "Challenge_ByBeatingCoins", failure = "Challenge_FriendsFailedCoins";
        break;
    case LeaderboardType::BestScore:
        value = run ? run->m_Score : 0, summary = "Challenge_ByBeatingScore", failure = "Challenge_FriendsFailedScore";
        break;
    case LeaderboardType::BestDistance:
        value = run ? run->m_Distance : 0, summary = "Challenge_ByBeatingDistance",
        failure = "Challenge_FriendsFailedDistance";
        break;
    }
    String* challenger = active->Challenger.Get() ? active->Challenger->DisplayName : nullptr;
    if (!challenger)
        challenger = String::GetEmpty();
    String* state = System::Enum::GetName(ScriptRuntime::ClassOf<FriendWire::ChallengeState>(),
                                          int64_t(FriendWire::ChallengeState::Attempted));
    // The friend's result has to be beaten, not just equalled. Against a Result of 500 a run of
    // 501 earns the reward, while 500 brings the failure message.
    if (value > active->Result)
    {
        Ref<DataPack> pack = ScriptRuntime::New<DataPack>();
        pack->m_ChallengeName = String::Concat(ChallengeLocalised("Challenge_Beat"), Literal<" ">(), challenger);
        pack->m_ChallengeSummary = summary ? ChallengeLocalised(summary) : String::GetEmpty();
        // The reward is a single gem made on the spot, as it does not come with the challenge.
        // Nothing is credited here; the pack only offers it to the rewards screen.
        Ref<Wire::KelnetChallengeReward> gem = ScriptRuntime::New<Wire::KelnetChallengeReward>();
        gem->m_RewardType = Literal<"Gems">();
        gem->m_RewardValue = 1;
        pack->m_Reward = gem.Get();
        pack->m_WasFriendChallengeReward = true;
        rewards->Add(pack.Get());
        active->State = state;
    }
    else
    {
        active->State = state;
        String* text = failure ? ChallengeLocalised(failure) : String::GetEmpty();
        if (IScreenPrompts* prompts = GetScreenPrompts())
            prompts->DisplaySimpleMessage(ChallengeLocalised("Challenge_Beat"), text->Replace(Literal<"#">(), challenger),
                                          nullptr);
    }
    // The value is reported after a failure as well as after a success, so the backend learns of
    // each settled attempt.
    if (m_Kelnet)
    {
        Ref<FriendWire::CompleteFriendChallenge> complete =
            ScriptRuntime::New<FriendWire::CompleteFriendChallenge>(active->ChallengeId, value);
        complete->set_kelnetRequestCompleteCallback(
            System::Action<KelnetClient::KelnetRequest*>::FromLambda([](KelnetClient::KelnetRequest*) {}));
        ChallengeSend(m_Kelnet, complete.Get());
    }
}

// Adds a pack for each tier that the statistics have newly reached and submits the run to the
// challenge's leaderboard. Entries that are not event challenges, or are not running at the
// current time, are left untouched.
void ChallengeManager::EvaluateEventChallenge(int32_t index, RewardList* rewards)
{
    Wire::KelnetEventChallenge* event = ChallengeAsEvent(m_EventChallenges->get_Item(index));
    if (!event || !event->IsRunningAt(KelnetClient::KelnetTime::get_UtcNow()))
        return;
    const int32_t value = GetStatScoreForChallenge(event, false);
    // reached refers to the mark on the event itself, so setting it records the tier and keeps the
    // next check from rewarding it again. Each tier is tested on its own, so one check can yield
    // several: with targets of 100, 200 and 300, a value of 250 gives bronze and silver.
    const auto tier = [&](bool& reached, int32_t target, int32_t number, Wire::KelnetChallengeReward* reward) {
        if (reached || value < target)
            return;
        Ref<DataPack> pack = ScriptRuntime::New<DataPack>();
        pack->m_ChallengeName = event->m_ChallengeName;
        pack->m_ChallengeSummary = GetSummary(event, number);
        pack->m_Reward = reward;
        rewards->Add(pack.Get());
        reached = true;
    };
    tier(event->m_IsBronzeComplete, event->m_TargetValueBronze, 0, event->m_BronzeReward.Get());
    tier(event->m_IsSilverComplete, event->m_TargetValueSilver, 1, event->m_SilverReward.Get());
    tier(event->m_IsComplete, event->m_TargetValue, 2, event->m_GoldReward.Get());
    m_EventChallenges->set_Item(index, event);
    // The leaderboard gets the value of this run alone, while the tiers above are measured by the
    // stored statistics, which can span several runs. Goals without a board yield 0 and are not
    // submitted.
    const int32_t runValue = ChallengeRunValue(ChallengeParse<ChallengeGoalType>(event->m_GoalType));
    if (runValue >= 1)
        SubmitEntryToChallengeLeaderboard(event, runValue, false);
}

// Stores and sends a value that beats the stored best. With 800 stored, another 800 stops here and
// 801 goes on. With force the comparison is skipped, so the value is stored and sent whatever the
// stored best is.
void ChallengeManager::SubmitEntryToChallengeLeaderboard(Challenge* challenge, int32_t value, bool force)
{
    String* key = ChallengeBestKey(challenge->m_ChallengeID);
    if (ChallengeSettings::GetInt(key) >= value && !force)
        return;
    // Stored before the link is tested, so a best reached offline is kept on the device even
    // though no entry is sent for it.
    ChallengeSettings::SetInt(key, value);
    if (!m_Kelnet || !ChallengeOnline())
        return;
    Ref<BoardWire::SubmitChallengeLeaderboardEntry> entry =
        ScriptRuntime::New<BoardWire::SubmitChallengeLeaderboardEntry>();
    entry->Score = value;
    entry->ChallengeId = challenge->m_ChallengeID;
    ChallengeSend(m_Kelnet, entry.Get());
}

// Sends the last run's values again for the held challenges. It uses force because the ordinary
// path may already have stored these same values as the best, and the comparison would then hold
// them back.
void ChallengeManager::ResubmitLeaderboardEntries()
{
    for (int32_t i = 0; m_EventChallenges && i < m_EventChallenges->get_Count(); ++i)
    {
        Challenge* challenge = m_EventChallenges->get_Item(i);
        if (!challenge)
            continue;
        const int32_t value = ChallengeRunValue(ChallengeParse<ChallengeGoalType>(challenge->m_GoalType));
        if (value >= 1)
            SubmitEntryToChallengeLeaderboard(challenge, value, true);
    }
}

// Can be called before Start has made the statistics. The request is then only noted, and Start
// carries it out.
void ChallengeManager::_ResetDailyStats()
{
    if (m_Stats)
        m_Stats->RemoveChallenge(String::New(ChallengeStats::DAILY_CHALLENGE_ID));
    else
        m_NeedToResetDailyStats = true;
}

}

// ChallengeParse looks goal and reward types up by the names in these tables, so renaming an entry
// would stop it from matching the text in server answers and cached challenges.
SCRIPT_DEFINE_ENUM_TABLE(Game, ChallengeGoalType, "", "ChallengeGoalType", Game::GetScriptImage,
                         GRUM_ENUM_ChallengeGoalType)
SCRIPT_DEFINE_ENUM_TABLE(Game, ChallengeRewardType, "", "ChallengeRewardType", Game::GetScriptImage,
                         GRUM_ENUM_ChallengeRewardType)

SCRIPT_DEFINE_CLASS(Game::ChallengeManager, Game::SingletonBehaviourBase, "", "ChallengeManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::ChallengeManager;
    SCRIPT_SINGLETON_MEMBERS();
    // These fields hold state that Start and the requests build up again in each session, hence
    // the flag that keeps them out of serialisation. What must last goes through
    // ChallengeSettings.
    SCRIPT_FIELD(m_Initialised, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CanShowRewards, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_Kelnet, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_EventChallenges, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FriendChallenges, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ActiveFriendChallenge, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_NeedToResetDailyStats, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ChallengedIdentifiers, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DailyChallengeIndex, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Stats, kFieldPrivate | kFieldNotSerialized);
    // Registered through the builder because it belongs to the class and not to one instance, so
    // all thumbnail loads share it.
    builder.StaticField<&Self::m_StaticTempTexture>("m_StaticTempTexture", kFieldPrivate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(SaveChallengeCache);
    SCRIPT_METHOD(UpdateAlertValue);
    SCRIPT_METHOD(CollectReward);
    SCRIPT_METHOD(ResetSingleRunStats);
    SCRIPT_METHOD(CheckStatsForRewards);
    SCRIPT_METHOD(ResubmitLeaderboardEntries);
    SCRIPT_METHOD(RespondToFacebookLogout);
    SCRIPT_METHOD(RemoveEventChallenge);
    SCRIPT_METHOD(GetEventChallengeIndexByID);
    SCRIPT_METHOD(GetEventChallengeByID);
    SCRIPT_METHOD(GetChallengeCharacter);
    SCRIPT_METHOD(_ResetDailyStats);
    SCRIPT_METHOD(get_EventChallenges);
    SCRIPT_METHOD(get_FriendChallenges);
    SCRIPT_METHOD(get_ActiveFriendChallenge);
    SCRIPT_METHOD(get_DailyChallengeIndex);
    SCRIPT_METHOD(set_DailyChallengeIndex);
    SCRIPT_METHOD(get_Stats);
    SCRIPT_METHOD(set_Stats);
    SCRIPT_METHOD(_DelayNetworkInit);
}
