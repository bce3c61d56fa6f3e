/*
 * Passes requests from script to a social host and hands the answers back to script. A request
 * that ends in a callback first reserves a ticket in the callback queue, then calls the host; the
 * host's completion fills that ticket with a closure, which makes the script calls when the queue
 * delivers it. Loads made of several parts, such as players with photos, gather them in a shared
 * record and complete the ticket when the last part is in. Achievement progress also goes through
 * a mutex-guarded cache that stops reports which would not raise it. A leaderboard load is tied to
 * its script object by a native record, so it can be dropped while pending.
 */
#include "Runtime/Social/GameCenterPlatform.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"
#include "Platform/Services/SocialHost.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Social/SocialCallbackQueue.h"
#include "Runtime/Social/SocialRecords.h"
#include "Runtime/Social/SocialScriptCalls.h"
#include "Runtime/Utilities/Logging.h"

// Every completion of the host (on whatever thread it runs) turns plain data into one result for the main
// thread; the script objects are made there, when the result is delivered.

namespace
{
using DecodedImage = std::shared_ptr<const SocialDecodedImage>;

// A friends or players load: the records, then the photos as they arrive, counted per load.
struct PlayerLoad
{
    // Chooses between the friends and the users methods of the script side at delivery.
    bool friends = false;
    SocialTicket ticket;
    std::vector<SocialPlayer> players;
    // Guards photos, arrived and arrivedCount, which photo completions change from the host's
    // threads. The players are set before the first photo is requested and are just read after
    // that.
    std::mutex mutex;
    std::vector<DecodedImage> photos;
    // Marks which players have had their photo answered, so a second answer for the same player is
    // not counted again.
    std::vector<bool> arrived;
    size_t arrivedCount = 0;
};

// An achievement description load: the descriptions, then their images as they arrive.
struct DescriptionLoad
{
    SocialTicket ticket;
    std::vector<SocialAchievementDescription> descriptions;
    // Guards images and arrivedCount. The descriptions are filled in before the first image is
    // requested and are just read after that.
    std::mutex mutex;
    std::vector<DecodedImage> images;
    size_t arrivedCount = 0;
};

// One GcLeaderboard's record: its script object is held by a handle while a load is pending, and let go when
// the result is delivered or the board disposed.
struct LeaderboardLoad
{
    // Atomic because the host's completion clears it on its own thread while the main thread polls
    // it. It turns false when the host answers, which is before the result is delivered.
    std::atomic<bool> loading{true};
    bool disposed = false; // main thread
    // Zero once the handle is freed, so that disposal and delivery cannot both free it.
    ScriptingGCHandle board = 0;
};

// Allocated on the heap, with its address kept in the script object. The pending closure shares
// the load, so deleting this record leaves the load alive for the closure.
struct LeaderboardRecord
{
    std::shared_ptr<LeaderboardLoad> load;
};

// Returns a reference to the script object's own field, so callers can set or clear it in place.
// The board must not be null, as its memory is read directly.
LeaderboardRecord*& BoardRecordSlot(ScriptingObjectPtr board)
{
    // m_InternalLeaderboard is the GcLeaderboard's first field.
    return *reinterpret_cast<LeaderboardRecord**>(reinterpret_cast<char*>(board) + ScriptRuntime::kObjectHeaderSize);
}

int32_t SecondsSince1970(double seconds)
{
    // The cast drops the fraction toward zero: 12.9 becomes 12.
    return int32_t(seconds);
}

// A date as the service's own log lines print it, "2027-01-03 01:55:00 +0000".
std::string SocialDateDescription(double seconds)
{
    // Rounds down rather than toward zero, so half a second before 1970 prints as 1969-12-31
    // 23:59:59.
    const std::time_t time = std::time_t(std::floor(seconds));
    std::tm utc{};
    // This form fills the caller's buffer instead of a shared static one, so calls on different
    // threads do not disturb each other.
    gmtime_r(&time, &utc);
    char text[40];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S +0000", &utc);
    return text;
}

// One line a score, as the loads log them.
void LogLoadedScores(const std::vector<SocialScore>& scores)
{
    for (size_t i = 0; i < scores.size(); ++i)
        LogPrintf("Nr %d: %s - %s - %s\n", int(i), scores[i].playerID.c_str(), scores[i].formattedValue.c_str(),
                  SocialDateDescription(scores[i].date).c_str());
}

ScriptGcScoreData ScoreRecord(const SocialScore& score)
{
    ScriptGcScoreData record{};
    record.m_Category = SocialString(score.category);
    // The 64-bit score crosses to script as two 32-bit halves: 5000000000 gives high 1 and low
    // 705032704. Going through unsigned keeps the bit pattern of negative scores, so -1 gives -1
    // in both halves.
    const uint64_t value = uint64_t(score.value);
    record.m_ValueLow = int32_t(uint32_t(value & 0xffffffffu));
    record.m_ValueHigh = int32_t(uint32_t(value >> 32));
    record.m_Date = SecondsSince1970(score.date);
    record.m_FormattedValue = SocialString(score.formattedValue);
    record.m_PlayerID = SocialString(score.playerID);
    record.m_Rank = score.rank;
    return record;
}

ScriptingArrayPtr ScoreArray(const std::vector<SocialScore>& scores)
{
    // The array holds the records themselves rather than references, so each element is written in
    // place at a step of the record's size.
    ScriptingArrayPtr array = NewSocialScoreArray(int32_t(scores.size()));
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < scores.size(); ++i)
        *static_cast<ScriptGcScoreData*>(ScriptingArrayElementAddress(
            array, int32_t(i), int32_t(sizeof(ScriptGcScoreData)))) = ScoreRecord(scores[i]);
    return array;
}

// Friends or players, all together: the clear, a set per player, a photo per player, the trigger.
void DeliverPlayers(const PlayerLoad& load)
{
    const int32_t count = int32_t(load.players.size());
    CallSocialPlatform(load.friends ? "ClearFriends" : "ClearUsers", count);
    for (int32_t i = 0; i < count; ++i)
    {
        const SocialPlayer& player = load.players[size_t(i)];
        ScriptGcUserProfileData record{};
        record.userName = SocialString(player.alias);
        record.userID = SocialString(player.playerID);
        record.isFriend = player.isFriend ? 1 : 0;
        CallSocialPlatformRecord(load.friends ? "SetFriends" : "SetUser", &record, i);
    }
    // This runs after all the records are set. A player whose photo is missing still gets the
    // call, unlike achievement images, which are skipped.
    for (int32_t i = 0; i < count; ++i)
        CallSocialPlatformObject(load.friends ? "SetFriendImage" : "SetUserImage",
                                 SocialImageToTexture(load.photos[size_t(i)].get()), i);
}

// The users trigger carries no result, so friendsResult counts just for friends; a failed users
// load reaches script as the same bare trigger as a successful one.
void TriggerPlayers(bool friends, int32_t friendsResult)
{
    if (friends)
        CallSocialPlatform("TriggerFriendsCallbackWrapper", friendsResult);
    else
        CallSocialPlatform("TriggerUsersCallbackWrapper");
}

// With no descriptions this still clears the script's list and fires the trigger, which is how an
// empty answer from the host ends its request.
void DeliverDescriptions(const DescriptionLoad& load)
{
    const int32_t count = int32_t(load.descriptions.size());
    CallSocialPlatform("ClearAchievementDescriptions", count);
    for (int32_t i = 0; i < count; ++i)
    {
        const SocialAchievementDescription& description = load.descriptions[size_t(i)];
        ScriptGcAchievementDescriptionData record{};
        record.m_Identifier = SocialString(description.identifier);
        record.m_Title = SocialString(description.title);
        record.m_AchievedDescription = SocialString(description.achievedDescription);
        record.m_UnachievedDescription = SocialString(description.unachievedDescription);
        record.m_Hidden = description.hidden ? 1 : 0;
        record.m_Points = description.maximumPoints;
        CallSocialPlatformRecord("SetAchievementDescription", &record, i);
    }
    // An image that did not load is skipped.
    for (int32_t i = 0; i < count; ++i)
        if (const SocialDecodedImage* image = load.images[size_t(i)].get())
            CallSocialPlatformObject("SetAchievementDescriptionImage", SocialImageToTexture(image), i);
    CallSocialPlatform("TriggerAchievementDescriptionCallback");
}

// Fills one script array and passes it to the callback. An empty list still goes through as an
// array of length zero, and a failed load ends its request that way.
void DeliverAchievements(const std::vector<SocialAchievement>& achievements)
{
    ScriptingArrayPtr array = NewSocialAchievementArray(int32_t(achievements.size()));
    if (array == nullptr)
        return;
    for (size_t i = 0; i < achievements.size(); ++i)
    {
        const SocialAchievement& achievement = achievements[i];
        auto* record = static_cast<ScriptGcAchievementData*>(
            ScriptingArrayElementAddress(array, int32_t(i), int32_t(sizeof(ScriptGcAchievementData))));
        record->m_Identifier = SocialString(achievement.identifier);
        record->m_PercentCompleted = achievement.percentComplete;
        record->m_Completed = achievement.completed ? 1 : 0;
        record->m_Hidden = achievement.hidden ? 1 : 0;
        record->m_LastReportedDate = SecondsSince1970(achievement.lastReportedDate);
    }
    CallSocialPlatformArray("AchievementCallbackWrapper", array);
}

// The closure keeps the method's pointer, not its text, and runs later, so the name must outlive
// the call. The callers pass string literals.
SocialResult QueuedValue(const char* method, int32_t value)
{
    return [method, value] { CallSocialPlatform(method, value); };
}

SocialResult QueuedFlag(const char* method, bool value)
{
    return [method, value] { CallSocialPlatformFlag(method, value); };
}
} // namespace

// Host completions hold a raw pointer to this state, which stays valid because the platform object
// is never destroyed. The cache and haveCache are used under cacheMutex, since completions touch
// them from other threads.
struct GameCenterPlatform::State
{
    SocialHost* host = nullptr;
    // Main thread: the local player's image, by its texture's instance id (0 for none).
    int32_t userImage = 0;
    std::atomic<bool> defaultBanner{false};
    // The achievement cache: identifier to what was last loaded or reported. Shared with the host's threads.
    std::mutex cacheMutex;
    // Tells a cache that was loaded and found empty from one that was never loaded. ReportProgress
    // fetches the achievements first in the second case.
    bool haveCache = false;
    std::map<std::string, SocialAchievement> cache;
};

GameCenterPlatform::GameCenterPlatform() : m_State(new State())
{
}

GameCenterPlatform& GameCenterPlatform::Get()
{
    // Never destroyed: completions may still reach it while the process exits.
    static GameCenterPlatform* s_Platform = new GameCenterPlatform();
    return *s_Platform;
}

// Keeps the pointer without taking ownership. Completions capture the host as well, so it must
// outlive the requests it is still working on.
void GameCenterPlatform::SetHost(SocialHost* host)
{
    m_State->host = host;
}

SocialHost& GameCenterPlatform::GetHost() const
{
    // The result can always be called: without a host, the unavailable one answers instead.
    return m_State->host != nullptr ? *m_State->host : GetUnavailableSocialHost();
}

bool GameCenterPlatform::IsAvailable() const
{
    return GetHost().IsAvailable();
}

bool GameCenterPlatform::IsAuthenticated() const
{
    // Availability is tested first, so the local player is not asked for on a host that is
    // unavailable.
    return IsAvailable() && GetHost().GetLocalPlayer().authenticated;
}

std::string GameCenterPlatform::GetUserName() const
{
    return IsAvailable() ? GetHost().GetLocalPlayer().alias : std::string();
}

std::string GameCenterPlatform::GetUserID() const
{
    return IsAvailable() ? GetHost().GetLocalPlayer().playerID : std::string();
}

bool GameCenterPlatform::IsUnderage() const
{
    return IsAvailable() && GetHost().GetLocalPlayer().underage;
}

ScriptingObjectPtr GameCenterPlatform::GetUserImage()
{
    // The id may no longer lead to an object. In that case, as for a player who is not signed in,
    // a new blank image is made below.
    if (IsAuthenticated() && m_State->userImage != 0)
        if (ScriptingObjectPtr stored = WrapperForInstanceID(m_State->userImage))
            return stored;
    ScriptingObjectPtr blank = CreateBlankUserImage();
    // Remembering the blank's id lets the next call for a signed-in player return the same texture
    // instead of making another.
    m_State->userImage = blank != nullptr ? ScriptingObjectToInstanceID(blank) : 0;
    return blank;
}

void GameCenterPlatform::Authenticate()
{
    SocialCallbackQueue& queue = GetSocialCallbackQueue();
    const SocialTicket ticket = queue.Reserve(kSocialAuthenticate);
    // Nothing needs asking of the host here, so the present state is the answer: 1 if already
    // signed in, 0 if the service is unavailable.
    if (!IsAvailable() || IsAuthenticated())
    {
        queue.CompleteNow(ticket, QueuedValue("AuthenticateCallbackWrapper", IsAuthenticated() ? 1 : 0));
        return;
    }
    // The service may run the handler again later: the first run answers this request, later ones are results
    // of their own.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    State* state = m_State;
    SocialHost* host = &GetHost();
    host->Authenticate(
        [ticket, answered, state, host](bool authenticated)
        {
            auto hand = [ticket, answered](SocialResult result)
            {
                // The exchange sets the flag and returns its old value in one step, so exactly one
                // run sees false and takes the ticket, even if two threads get here together.
                // Copies of this lambda share the flag through the pointer.
                if (!answered->exchange(true))
                    GetSocialCallbackQueue().Complete(ticket, std::move(result));
                else
                    GetSocialCallbackQueue().Append(std::move(result));
            };
            if (!authenticated)
            {
                hand(QueuedValue("AuthenticateCallbackWrapper", 0));
                return;
            }
            // The photo is fetched before success is reported, so that the user image is already
            // in place when script hears of the sign-in. A photo error does not fail the sign-in.
            host->LoadLocalPlayerPhoto(
                [hand, state](std::vector<uint8_t> png, const SocialError&)
                {
                    DecodedImage photo = DecodeSocialImage(png);
                    hand(
                        [photo, state]
                        {
                            // Made inside the result and not in the completion, because textures
                            // and script objects belong to the main thread.
                            ScriptingObjectPtr image = SocialImageToTexture(photo.get());
                            state->userImage = image != nullptr ? ScriptingObjectToInstanceID(image) : 0;
                            CallSocialPlatform("AuthenticateCallbackWrapper", 1);
                        });
                });
        });
}

namespace
{
// Loads the players' records, then each photo; the whole load is one result once the last photo is in.
void LoadPlayersThen(SocialHost& host, const std::vector<std::string>& ids, bool friends, const SocialTicket& ticket)
{
    SocialCallbackQueue& queue = GetSocialCallbackQueue();
    // No ids means nothing to ask. Script gets a success trigger, and since no clear is sent, its
    // present list is left alone.
    if (ids.empty())
    {
        queue.Complete(ticket, [friends] { TriggerPlayers(friends, 1); });
        return;
    }
    host.LoadPlayers(
        ids,
        [&host, friends, ticket](std::vector<SocialPlayer> players, const SocialError& error)
        {
            // Both cases end with the trigger alone. An empty list could not finish further down,
            // as completion waits for a last photo.
            if (error || players.empty())
            {
                // A failed query is a failure, not an empty success.
                const int32_t result = error ? 0 : 1;
                GetSocialCallbackQueue().Complete(ticket, [friends, result] { TriggerPlayers(friends, result); });
                return;
            }
            auto load = std::make_shared<PlayerLoad>();
            load->friends = friends;
            load->ticket = ticket;
            load->players = std::move(players);
            // Sized before the first photo is requested, because completions write by index and
            // may run on another thread while the loop is still going.
            load->photos.resize(load->players.size());
            load->arrived.assign(load->players.size(), false);
            const std::vector<SocialPlayer> copy = load->players;
            for (size_t i = 0; i < copy.size(); ++i)
                host.LoadPlayerPhoto(copy[i].playerID,
                                     [load, i](std::vector<uint8_t> png, const SocialError&)
                                     {
                                         // Decoded before taking the lock, so that photos arriving
                                         // on several threads do not wait for each other's
                                         // decoding.
                                         DecodedImage photo = DecodeSocialImage(png);
                                         std::lock_guard<std::mutex> lock(load->mutex);
                                         if (load->arrived[i])
                                             return;
                                         load->arrived[i] = true;
                                         load->photos[i] = std::move(photo);
                                         // A failed photo counts as arrived too, or the load would
                                         // never finish. With three players, the first two
                                         // arrivals return here and the third completes the
                                         // ticket.
                                         if (++load->arrivedCount != load->players.size())
                                             return;
                                         GetSocialCallbackQueue().Complete(load->ticket,
                                                                           [load]
                                                                           {
                                                                               // Read without the lock: by now each player has been
                                                                               // marked as arrived, so a late photo completion
                                                                               // returns before changing anything.
                                                                               DeliverPlayers(*load);
                                                                               TriggerPlayers(load->friends, 1);
                                                                           });
                                     });
        });
}
} // namespace

void GameCenterPlatform::LoadFriends()
{
    SocialCallbackQueue& queue = GetSocialCallbackQueue();
    const SocialTicket ticket = queue.Reserve(kSocialFriends);
    if (!IsAuthenticated())
    {
        queue.CompleteNow(ticket, [] { TriggerPlayers(true, 0); });
        return;
    }
    // Friends take two steps, first the ids and then the players behind them. The same ticket goes
    // through both, so script gets one answer.
    SocialHost& host = GetHost();
    // The ids of a failed friends query are none: the players' load then answers for it.
    host.LoadFriendIDs(
        [&host, ticket](std::vector<std::string> ids, const SocialError& error)
        {
            if (error)
            {
                GetSocialCallbackQueue().Complete(ticket, [] { TriggerPlayers(true, 0); });
                return;
            }
            LoadPlayersThen(host, ids, true, ticket);
        });
}

void GameCenterPlatform::LoadUsers(std::vector<std::string> playerIDs)
{
    // Signing in is not checked here, unlike for friends; the host's own answer decides the
    // outcome.
    const SocialTicket ticket = GetSocialCallbackQueue().Reserve(kSocialUsers);
    LoadPlayersThen(GetHost(), playerIDs, false, ticket);
}

void GameCenterPlatform::LoadAchievementDescriptions()
{
    const SocialTicket ticket = GetSocialCallbackQueue().Reserve(kSocialAchievementDescriptions);
    SocialHost& host = GetHost();
    host.LoadAchievementDescriptions(
        [&host, ticket](std::vector<SocialAchievementDescription> descriptions, const SocialError& error)
        {
            if (error)
            {
                // Copied because the closure runs after this completion has returned, when the
                // error it was given may be gone.
                const std::string message = *error;
                GetSocialCallbackQueue().Complete(ticket,
                                                  [message]
                                                  {
                                                      LogPrintf("Failed to load achievement descriptions %s\n",
                                                                message.c_str());
                                                      // After a failure script sees the same calls as for
                                                      // an empty list: a clear to zero, then the trigger.
                                                      CallSocialPlatform("ClearAchievementDescriptions", 0);
                                                      CallSocialPlatform("TriggerAchievementDescriptionCallback");
                                                  });
                return;
            }
            auto load = std::make_shared<DescriptionLoad>();
            load->ticket = ticket;
            load->descriptions = std::move(descriptions);
            load->images.resize(load->descriptions.size());
            // Without descriptions no image completion would ever run to finish the load, so the
            // ticket is completed here.
            if (load->descriptions.empty())
            {
                GetSocialCallbackQueue().Complete(ticket, [load] { DeliverDescriptions(*load); });
                return;
            }
            const std::vector<SocialAchievementDescription> copy = load->descriptions;
            for (size_t i = 0; i < copy.size(); ++i)
                host.LoadAchievementImage(copy[i].identifier,
                                          [load, i](std::vector<uint8_t> png, const SocialError& imageError)
                                          {
                                              // A failed image is stored as null but still counted
                                              // below, so one missing picture does not hold back
                                              // the whole list.
                                              DecodedImage image = imageError ? nullptr : DecodeSocialImage(png);
                                              std::lock_guard<std::mutex> lock(load->mutex);
                                              load->images[i] = std::move(image);
                                              // With four descriptions, the completion that brings
                                              // the count to 4 hands over the load; the three
                                              // before it return here.
                                              if (++load->arrivedCount != load->descriptions.size())
                                                  return;
                                              GetSocialCallbackQueue().Complete(load->ticket,
                                                                                [load] { DeliverDescriptions(*load); });
                                          });
        });
}

void GameCenterPlatform::LoadAchievements()
{
    const SocialTicket ticket = GetSocialCallbackQueue().Reserve(kSocialAchievements);
    State* state = m_State;
    GetHost().LoadAchievements(
        [ticket, state](std::vector<SocialAchievement> achievements, const SocialError& error)
        {
            if (error)
            {
                const std::string message = *error;
                GetSocialCallbackQueue().Complete(ticket,
                                                  [message]
                                                  {
                                                      LogPrintf("Failed to load achievements %s\n", message.c_str());
                                                      DeliverAchievements({});
                                                  });
                return;
            }
            {
                // The answer replaces the whole cache, so entries it does not contain are dropped.
                // The lock ends with this block, before the result is queued.
                std::lock_guard<std::mutex> lock(state->cacheMutex);
                state->cache.clear();
                for (const SocialAchievement& achievement : achievements)
                    state->cache[achievement.identifier] = achievement;
                state->haveCache = true;
            }
            // The list is moved into the closure, so this must come after the loop above has
            // copied it into the cache.
            GetSocialCallbackQueue().Complete(ticket,
                                              [achievements = std::move(achievements)]
                                              {
                                                  for (size_t i = 0; i < achievements.size(); ++i)
                                                      LogPrintf("Nr %d: %s - %d - %s\n", int(i),
                                                                achievements[i].identifier.c_str(),
                                                                achievements[i].completed ? 1 : 0,
                                                                SocialDateDescription(
                                                                    achievements[i].lastReportedDate)
                                                                    .c_str());
                                                  DeliverAchievements(achievements);
                                              });
        });
}

namespace
{
// Reports through the cache: nothing when the cached progress is complete or not below the new one.
void ReportThroughCache(SocialHost& host, std::mutex& cacheMutex, std::map<std::string, SocialAchievement>& cache,
                        bool banner, const std::string& identifier, double percent, const SocialTicket& ticket)
{
    SocialAchievement report;
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        auto cached = cache.find(identifier);
        if (cached != cache.end())
        {
            // With 40 cached, a report of 30 or 40 is answered with false without reaching the
            // host, while 60 goes on. Once 100 is cached, no report passes.
            if (cached->second.percentComplete >= 100.0 || cached->second.percentComplete >= percent)
            {
                GetSocialCallbackQueue().Complete(ticket, QueuedFlag("ProgressCallbackWrapper", 0));
                return;
            }
            // Raised before the host has answered, so the same progress reported again in the
            // meantime is refused as already known.
            cached->second.percentComplete = percent;
            // A known achievement is sent with the banner setting held in the cache; the banner
            // argument applies just to entries made below.
            report = cached->second;
        }
        else
        {
            report.identifier = identifier;
            report.percentComplete = percent;
            report.showsCompletionBanner = banner;
            cache[identifier] = report;
        }
    }
    // The lock is released by now: the report is a copy, so a slow host does not block other
    // threads waiting for the cache.
    host.ReportAchievement(
        report, [ticket](const SocialError& error)
        { GetSocialCallbackQueue().Complete(ticket, QueuedFlag("ProgressCallbackWrapper", error ? 0 : 1)); });
}
} // namespace

void GameCenterPlatform::ReportProgress(const std::string& identifier, double percent)
{
    const SocialTicket ticket = GetSocialCallbackQueue().Reserve(kSocialProgress);
    State* state = m_State;
    SocialHost& host = GetHost();
    // Read now, so that changing the default while the achievements are loading does not alter
    // this request.
    const bool banner = state->defaultBanner.load();
    bool haveCache;
    {
        // Held just long enough to read the flag. ReportThroughCache takes the same mutex itself,
        // and locking it twice on one thread is not allowed.
        std::lock_guard<std::mutex> lock(state->cacheMutex);
        haveCache = state->haveCache;
    }
    if (haveCache)
    {
        ReportThroughCache(host, state->cacheMutex, state->cache, banner, identifier, percent, ticket);
        return;
    }
    // The cache has to be known before progress can be compared, so the first report loads the
    // achievements and then continues with the same ticket.
    host.LoadAchievements(
        [&host, state, banner, identifier, percent, ticket](std::vector<SocialAchievement> achievements,
                                                            const SocialError& error)
        {
            if (error)
            {
                // Every request gets its answer, so a failed load reports the progress as not sent.
                GetSocialCallbackQueue().Complete(ticket, QueuedFlag("ProgressCallbackWrapper", 0));
                return;
            }
            {
                std::lock_guard<std::mutex> lock(state->cacheMutex);
                // Two reports may both start a load before either answers. The first answer fills
                // the cache; the second must leave it alone, or its older list would overwrite the
                // progress just recorded.
                if (!state->haveCache)
                {
                    for (const SocialAchievement& achievement : achievements)
                        state->cache[achievement.identifier] = achievement;
                    state->haveCache = true;
                }
            }
            ReportThroughCache(host, state->cacheMutex, state->cache, banner, identifier, percent, ticket);
        });
}

void GameCenterPlatform::ResetAllAchievements()
{
    const SocialTicket ticket = GetSocialCallbackQueue().Reserve(kSocialReset);
    // The cache stays as it is.
    GetHost().ResetAchievements(
        [ticket](const SocialError& error)
        { GetSocialCallbackQueue().Complete(ticket, QueuedFlag("TriggerResetAchievementCallback", error ? 0 : 1)); });
}

void GameCenterPlatform::SetDefaultBanner(bool shows)
{
    m_State->defaultBanner = shows;
}

void GameCenterPlatform::ReportScore(int64_t value, const std::string& category)
{
    const SocialTicket ticket = GetSocialCallbackQueue().Reserve(kSocialScore);
    GetHost().ReportScore(
        category, value,
        [ticket](const SocialError& error)
        { GetSocialCallbackQueue().Complete(ticket, QueuedFlag("ScoreCallbackWrapper", error ? 0 : 1)); });
}

void GameCenterPlatform::LoadScores(const std::string& category)
{
    const SocialTicket ticket = GetSocialCallbackQueue().Reserve(kSocialScoreLoad);
    SocialLeaderboardQuery query;
    query.category = category;
    query.timeScope = 2;
    // The range asks for a single entry, beginning at 1.
    query.rangeFrom = 1;
    query.rangeCount = 1;
    GetHost().LoadScores(query,
                         [ticket](SocialLeaderboardResult result, const SocialError& error)
                         {
                             // After an error the list is empty, so script still gets its
                             // callback, with an array of length zero.
                             std::vector<SocialScore> scores =
                                 error ? std::vector<SocialScore>() : std::move(result.scores);
                             const std::string message = error ? *error : std::string();
                             GetSocialCallbackQueue().Complete(
                                 ticket,
                                 [scores = std::move(scores), message]
                                 {
                                     if (!message.empty())
                                         LogPrintf("Failed to load scores %s\n", message.c_str());
                                     else
                                         LogLoadedScores(scores);
                                     CallSocialPlatformArray("ScoreLoaderCallbackWrapper", ScoreArray(scores));
                                 });
                         });
}

void GameCenterPlatform::ShowAchievementsUI()
{
    GetHost().ShowAchievementsScreen();
}

void GameCenterPlatform::ShowLeaderboardUI(const std::string* category, int32_t timeScope)
{
    GetHost().ShowLeaderboardScreen(category, timeScope);
}

void GameCenterPlatform::LoadLeaderboard(ScriptingObjectPtr board, const SocialLeaderboardQuery& query)
{
    // Drops an earlier load of the same board first, so its late result is ignored and its handle
    // and record are not leaked.
    DisposeLeaderboard(board);
    auto load = std::make_shared<LeaderboardLoad>();
    load->board = ScriptingGCHandleNew(board);
    // Stored before the host is called, so IsLeaderboardLoading already answers true while the
    // request is being made.
    BoardRecordSlot(board) = new LeaderboardRecord{load};
    const SocialTicket ticket = GetSocialCallbackQueue().Reserve(kSocialLeaderboard);
    GetHost().LoadScores(
        query,
        [load, ticket](SocialLeaderboardResult result, const SocialError& error)
        {
            const std::string message = error ? *error : std::string();
            // Cleared here, not at delivery: script that polls may see loading end before the
            // scores have been set.
            load->loading = false;
            GetSocialCallbackQueue().Complete(
                ticket,
                [load, result = std::move(result), message]
                {
                    // Disposal has already freed the handle, and the board's slot may hold the
                    // record of a newer load, so nothing may be touched here.
                    if (load->disposed)
                        return;
                    // The target must be read before the handle is freed, since the handle is the
                    // way to it.
                    ScriptingObjectPtr target = GCHandleGetTarget(load->board);
                    ScriptingGCHandleFree(load->board);
                    load->board = 0;
                    if (target == nullptr)
                        return;
                    // The load is over: its record goes now, not with the board's finalizer, which need not run
                    // before the process ends.
                    LeaderboardRecord*& slot = BoardRecordSlot(target);
                    // This is still this load's own record, because a newer load would have
                    // disposed this one first. The load itself lives on through the closure's
                    // share.
                    delete slot;
                    slot = nullptr;
                    if (!message.empty())
                    {
                        LogPrintf("Failed to load scores %s\n", message.c_str());
                        CallSocialPlatformFlag("LeaderboardCallbackWrapper", false);
                        return;
                    }
                    LogLoadedScores(result.scores);
                    // Scores, local score, range and title are set before the final callback, so
                    // script finds the board filled when it is told of success.
                    CallSocialLeaderboardObject(target, "SetScores",
                                                reinterpret_cast<ScriptingObjectPtr>(ScoreArray(result.scores)));
                    // The local player may have no score on this board; the script object's value
                    // is then left as it was.
                    if (result.localPlayerScore)
                    {
                        ScriptGcScoreData local = ScoreRecord(*result.localPlayerScore);
                        CallSocialLeaderboard(target, "SetLocalScore", &local);
                    }
                    CallSocialLeaderboardValue(target, "SetMaxRange", result.maxRange);
                    CallSocialLeaderboardObject(target, "SetTitle",
                                                reinterpret_cast<ScriptingObjectPtr>(SocialString(result.title)));
                    CallSocialPlatformFlag("LeaderboardCallbackWrapper", true);
                });
        });
}

bool GameCenterPlatform::IsLeaderboardLoading(ScriptingObjectPtr board) const
{
    LeaderboardRecord* record = board != nullptr ? BoardRecordSlot(board) : nullptr;
    // A null board, one that never loaded and one whose result was delivered all answer false, as
    // they have no record.
    return record != nullptr && record->load->loading;
}

// May be called again for the same board: a null board or an empty slot ends it at once.
// LoadLeaderboard relies on this when it disposes a board that has not loaded yet.
void GameCenterPlatform::DisposeLeaderboard(ScriptingObjectPtr board)
{
    if (board == nullptr)
        return;
    LeaderboardRecord*& slot = BoardRecordSlot(board);
    if (slot == nullptr)
        return;
    // This reference may point into memory that deleting the record frees, as the record can hold
    // the last share. All changes to the load therefore come before the delete.
    LeaderboardLoad& load = *slot->load;
    // Tells a result that is still queued, or still to come from the host, to do nothing when it
    // is delivered.
    load.disposed = true;
    if (load.board != 0)
        ScriptingGCHandleFree(load.board);
    load.board = 0;
    delete slot;
    slot = nullptr;
}

void GameCenterPlatform::Reset()
{
    // The order matters: the host is shut down while it is still set, as GetHost would otherwise
    // return the unavailable one. Clearing the queue afterwards also drops results completed
    // during the shutdown.
    GetHost().Shutdown();
    m_State->host = nullptr;
    GetSocialCallbackQueue().Clear();
    m_State->userImage = 0;
    m_State->defaultBanner = false;
    std::lock_guard<std::mutex> lock(m_State->cacheMutex);
    m_State->cache.clear();
    // Makes the next progress report load the achievements again, instead of taking the emptied
    // cache for the player's real state.
    m_State->haveCache = false;
}
