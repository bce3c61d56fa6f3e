/*
 * Answers social requests from a stored content record, through a heap of timed tasks that one
 * worker thread runs against a hand-moved clock. A request takes the lock, works out its whole
 * answer from the content at that moment, and schedules a task that only delivers it, so a later
 * Edit does not alter an answer already on its way. Advance moves the clock, wakes the worker and
 * waits for it to settle. One mutex guards the content, the log of requests, the clock and the
 * heap, and it is released while a completion runs.
 */
#include "Platform/Services/ScriptedSocialHost.h"

#include <algorithm>

namespace
{
const char* const kScriptedSocialNotSignedIn = "The local player is not signed in";
}

ScriptedSocialHost::ScriptedSocialHost()
{
    // Started in the constructor's body, when every member the thread uses is already initialised.
    m_Thread = std::thread(&ScriptedSocialHost::ThreadMain, this);
}

ScriptedSocialHost::~ScriptedSocialHost()
{
    Shutdown();
}

// Drops the waiting tasks, lets a completion already running finish, and joins the thread. A
// completion must not call this, since the host thread would then be joining itself. A repeated
// call returns at the first check.
void ScriptedSocialHost::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Stopping)
            return;
        m_Stopping = true;
        m_Tasks.clear();
        m_SignInHandler = nullptr;
    }
    m_Wake.notify_all();
    // Joined without the lock, because the worker has to take the mutex again before it can see
    // m_Stopping and return.
    if (m_Thread.joinable())
        m_Thread.join();
    m_Idle.notify_all();
}

void ScriptedSocialHost::ThreadMain()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        // The heap's front is the earliest task, so if that one is not due yet, none is.
        m_Wake.wait(lock, [this] { return m_Stopping || (!m_Tasks.empty() && m_Tasks.front().due <= m_Now); });
        if (m_Stopping)
            return;
        // Moves the earliest task to the back of the vector, where it can be taken out without
        // disturbing the rest of the heap.
        std::pop_heap(m_Tasks.begin(), m_Tasks.end(), TaskLater());
        std::function<void()> run = std::move(m_Tasks.back().run);
        m_Tasks.pop_back();
        // Set before the lock is released: the task has left the heap, and this flag alone keeps
        // WaitUntilIdle from returning while it runs.
        m_Running = true;
        // The completion calls into its requester, which may ask the host for more.
        lock.unlock();
        run();
        lock.lock();
        m_Running = false;
        m_Idle.notify_all();
    }
}

// Stamps the due time from the clock at the request: at 2.0 a delay of 0.5 gives 2.5, and a
// negative delay counts as 0. The growing order number settles ties, so equal due times run in
// request order. After Shutdown the task is dropped and its completion never runs.
void ScriptedSocialHost::Schedule(double delay, std::function<void()> run)
{
    if (m_Stopping)
        return;
    m_Tasks.push_back(Task{m_Now + std::max(delay, 0.0), m_NextOrder++, std::move(run)});
    std::push_heap(m_Tasks.begin(), m_Tasks.end(), TaskLater());
    m_Wake.notify_all();
}

SocialError ScriptedSocialHost::FailureLocked(const char* operation) const
{
    if (m_Content.failing.count(operation) != 0)
        return std::string(operation) + " failed";
    return std::nullopt;
}

// The function runs with the mutex held, so it must work on the content it is given and not call
// the host's own methods, which would lock again.
void ScriptedSocialHost::Edit(const std::function<void(Content&)>& edit)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    edit(m_Content);
}

ScriptedSocialHost::Sent ScriptedSocialHost::GetSent() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sent;
}

// Affects later requests only, as a scheduled task keeps the due time it was given.
void ScriptedSocialHost::SetDelay(double seconds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Delay = seconds;
}

void ScriptedSocialHost::SetPhotoDelay(const std::string& playerID, double seconds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PhotoDelays[playerID] = seconds;
}

// Must not be called from a completion, which would wait for itself to end. With a delay of 1, a
// request made at 0 runs on Advance(1); if its completion asks again, that answer is due at 2 and
// stays pending.
void ScriptedSocialHost::Advance(double seconds)
{
    // What is due now, and what it asks for in turn, settles before the clock moves.
    WaitUntilIdle();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Now += std::max(seconds, 0.0);
    }
    m_Wake.notify_all();
    WaitUntilIdle();
}

void ScriptedSocialHost::WaitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Idle.wait(lock,
                [this] { return m_Stopping || (!m_Running && (m_Tasks.empty() || m_Tasks.front().due > m_Now)); });
}

// A task leaves the heap before it runs, so the one running now is not counted.
size_t ScriptedSocialHost::GetPendingCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Tasks.size();
}

// The player's state changes at once, while the handler hears of it after the usual delay. Without
// an earlier Authenticate there is no handler and only the state changes.
void ScriptedSocialHost::ChangeSignIn(bool authenticated)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Content.localPlayer.authenticated = authenticated;
    if (m_SignInHandler)
        Schedule(m_Delay, [handler = m_SignInHandler, authenticated] { handler(authenticated); });
}

bool ScriptedSocialHost::IsAvailable() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Content.available;
}

SocialLocalPlayer ScriptedSocialHost::GetLocalPlayer() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Content.localPlayer;
}

void ScriptedSocialHost::Authenticate(std::function<void(bool)> done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Copied here, before the lambda below moves `done` away, so that ChangeSignIn can call it
    // again.
    m_SignInHandler = done;
    // The outcome is fixed at the request, but the player's flag changes only when the completion
    // runs; a failed sign-in clears it.
    const bool succeeds = m_Content.signInSucceeds && !FailureLocked("Authenticate");
    Schedule(m_Delay,
             [this, done = std::move(done), succeeds]
             {
                 {
                     std::lock_guard<std::mutex> lock(m_Mutex);
                     m_Content.localPlayer.authenticated = succeeds;
                 }
                 // Called after the inner lock is released, so the requester can query the host
                 // from inside its callback.
                 done(succeeds);
             });
}

void ScriptedSocialHost::LoadLocalPlayerPhoto(ImageCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<uint8_t> photo = m_Content.localPlayerPhoto;
    Schedule(m_Delay,
             [done = std::move(done), photo = std::move(photo)]() mutable
             {
                 SocialError error;
                 if (photo.empty())
                     error = "The local player has no photo";
                 done(std::move(photo), error);
             });
}

void ScriptedSocialHost::LoadFriendIDs(IDsCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Being signed out takes precedence over the failure set. This is the one load that checks the
    // sign-in.
    SocialError error =
        m_Content.localPlayer.authenticated ? FailureLocked("LoadFriendIDs") : SocialError(kScriptedSocialNotSignedIn);
    std::vector<std::string> ids = error ? std::vector<std::string>() : m_Content.friendIDs;
    Schedule(m_Delay, [done = std::move(done), ids = std::move(ids), error]() mutable { done(std::move(ids), error); });
}

void ScriptedSocialHost::LoadPlayers(const std::vector<std::string>& playerIDs, PlayersCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SocialError error = FailureLocked("LoadPlayers");
    std::vector<SocialPlayer> found;
    // Results follow the order of the requested ids. An unknown id is skipped without an error and
    // a repeated one is answered again: asking for b, x, b when only a and b exist gives b, b.
    if (!error)
        for (const std::string& id : playerIDs)
            for (const SocialPlayer& player : m_Content.players)
                if (player.playerID == id)
                    found.push_back(player);
    Schedule(m_Delay,
             [done = std::move(done), found = std::move(found), error]() mutable { done(std::move(found), error); });
}

void ScriptedSocialHost::LoadPlayerPhoto(const std::string& playerID, ImageCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto photo = m_Content.photos.find(playerID);
    std::vector<uint8_t> bytes = photo != m_Content.photos.end() ? photo->second : std::vector<uint8_t>();
    SocialError error;
    // Only a missing entry is an error; an entry with empty bytes is delivered as a success.
    if (photo == m_Content.photos.end())
        error = "No photo for this player";
    auto delay = m_PhotoDelays.find(playerID);
    // A player's own delay replaces the general one, so photos can arrive out of request order:
    // with delays of 3 and 1, the second request answers first.
    Schedule(delay != m_PhotoDelays.end() ? delay->second : m_Delay,
             [done = std::move(done), bytes = std::move(bytes), error]() mutable { done(std::move(bytes), error); });
}

void ScriptedSocialHost::LoadAchievementDescriptions(DescriptionsCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SocialError error = FailureLocked("LoadAchievementDescriptions");
    auto descriptions = error ? std::vector<SocialAchievementDescription>() : m_Content.descriptions;
    Schedule(m_Delay, [done = std::move(done), descriptions = std::move(descriptions), error]() mutable
             { done(std::move(descriptions), error); });
}

void ScriptedSocialHost::LoadAchievementImage(const std::string& identifier, ImageCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto image = m_Content.achievementImages.find(identifier);
    std::vector<uint8_t> bytes = image != m_Content.achievementImages.end() ? image->second : std::vector<uint8_t>();
    SocialError error;
    if (image == m_Content.achievementImages.end())
        error = "No image for this achievement";
    Schedule(m_Delay,
             [done = std::move(done), bytes = std::move(bytes), error]() mutable { done(std::move(bytes), error); });
}

void ScriptedSocialHost::LoadAchievements(AchievementsCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SocialError error = FailureLocked("LoadAchievements");
    auto achievements = error ? std::vector<SocialAchievement>() : m_Content.achievements;
    Schedule(m_Delay, [done = std::move(done), achievements = std::move(achievements), error]() mutable
             { done(std::move(achievements), error); });
}

// The content changes at the request, so a LoadAchievements made before this completion runs
// already sees the report. A failing report is neither logged nor stored.
void ScriptedSocialHost::ReportAchievement(const SocialAchievement& achievement, DoneCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SocialError error = FailureLocked("ReportAchievement");
    if (!error)
    {
        m_Sent.achievementReports.push_back(achievement);
        auto known = std::find_if(m_Content.achievements.begin(), m_Content.achievements.end(),
                                  [&](const SocialAchievement& a) { return a.identifier == achievement.identifier; });
        if (known == m_Content.achievements.end())
            m_Content.achievements.push_back(achievement);
        else
            known->percentComplete = achievement.percentComplete;
    }
    Schedule(m_Delay, [done = std::move(done), error] { done(error); });
}

void ScriptedSocialHost::ResetAchievements(DoneCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SocialError error = FailureLocked("ResetAchievements");
    if (!error)
    {
        ++m_Sent.resets;
        m_Content.achievements.clear();
    }
    Schedule(m_Delay, [done = std::move(done), error] { done(error); });
}

void ScriptedSocialHost::ReportScore(const std::string& category, int64_t value, DoneCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SocialError error = FailureLocked("ReportScore");
    // The score is only logged; the leaderboards in the content stay as they were set.
    if (!error)
        m_Sent.scoreReports.emplace_back(category, value);
    Schedule(m_Delay, [done = std::move(done), error] { done(error); });
}

void ScriptedSocialHost::LoadScores(const SocialLeaderboardQuery& query, ScoresCallback done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Logged before the failure check, so failed queries are recorded too, unlike failed reports.
    m_Sent.leaderboardQueries.push_back(query);
    SocialError error = FailureLocked("LoadScores");
    SocialLeaderboardResult result;
    auto board = m_Content.leaderboards.find(query.category);
    if (!error && board == m_Content.leaderboards.end())
        error = "No leaderboard of this category";
    if (!error)
        result = board->second;
    Schedule(m_Delay,
             [done = std::move(done), result = std::move(result), error]() mutable { done(std::move(result), error); });
}

void ScriptedSocialHost::ShowAchievementsScreen()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Sent.achievementScreens;
}

void ScriptedSocialHost::ShowLeaderboardScreen(const std::string* category, int32_t timeScope)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A null category is stored as an empty string, so it looks the same in the log as an empty
    // name.
    m_Sent.leaderboardScreens.emplace_back(category ? *category : std::string(), timeScope);
}
