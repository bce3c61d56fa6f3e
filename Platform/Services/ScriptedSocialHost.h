#pragma once

#include "Platform/Services/SocialHost.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

// A social service that answers from what its owner put into it, on a thread of its own. Every completion is due a
// set delay after its request on the host's own clock, which only Advance moves: completions due by then run in
// due order (requests of one instant in request order), each on the host thread, so a test decides exactly what has
// arrived by when without waiting on real time.
class ScriptedSocialHost final : public SocialHost
{
public:
    // What the service knows. Names the failure set holds ("Authenticate", "LoadFriendIDs", "LoadPlayers",
    // "LoadAchievementDescriptions", "LoadAchievements", "ReportAchievement", "ResetAchievements", "ReportScore",
    // "LoadScores") answer with an error.
    struct Content
    {
        bool available = true;
        SocialLocalPlayer localPlayer;
        // What a sign-in ends with.
        bool signInSucceeds = true;
        std::vector<uint8_t> localPlayerPhoto;
        std::vector<SocialPlayer> players;
        std::vector<std::string> friendIDs;
        // Player id to PNG bytes; a player without an entry has no photo (an error).
        std::map<std::string, std::vector<uint8_t>> photos;
        std::vector<SocialAchievementDescription> descriptions;
        std::map<std::string, std::vector<uint8_t>> achievementImages;
        std::vector<SocialAchievement> achievements;
        // Category to its leaderboard.
        std::map<std::string, SocialLeaderboardResult> leaderboards;
        std::set<std::string> failing;
    };

    // What reached the service.
    struct Sent
    {
        std::vector<SocialAchievement> achievementReports;
        std::vector<std::pair<std::string, int64_t>> scoreReports;
        int resets = 0;
        int achievementScreens = 0;
        std::vector<std::pair<std::string, int32_t>> leaderboardScreens; // "" for every leaderboard
        std::vector<SocialLeaderboardQuery> leaderboardQueries;
    };

    ScriptedSocialHost();
    ~ScriptedSocialHost() override;

    // Under the host's lock; the function may change anything.
    void Edit(const std::function<void(Content&)>& edit);
    Sent GetSent() const;
    // Seconds from a request to its completion; a player's photo may have its own.
    void SetDelay(double seconds);
    void SetPhotoDelay(const std::string& playerID, double seconds);
    // Settles what is due now, moves the host's clock and returns once every completion due by then has run.
    void Advance(double seconds);
    // Returns once every completion already due has run.
    void WaitUntilIdle();
    // Completions not yet run.
    size_t GetPendingCount() const;
    // Runs the last sign-in's completion again, as the service does when the player signs in or out elsewhere.
    void ChangeSignIn(bool authenticated);

    bool IsAvailable() const override;
    SocialLocalPlayer GetLocalPlayer() const override;
    void Authenticate(std::function<void(bool)> done) override;
    void LoadLocalPlayerPhoto(ImageCallback done) override;
    void LoadFriendIDs(IDsCallback done) override;
    void LoadPlayers(const std::vector<std::string>& playerIDs, PlayersCallback done) override;
    void LoadPlayerPhoto(const std::string& playerID, ImageCallback done) override;
    void LoadAchievementDescriptions(DescriptionsCallback done) override;
    void LoadAchievementImage(const std::string& identifier, ImageCallback done) override;
    void LoadAchievements(AchievementsCallback done) override;
    void ReportAchievement(const SocialAchievement& achievement, DoneCallback done) override;
    void ResetAchievements(DoneCallback done) override;
    void ReportScore(const std::string& category, int64_t value, DoneCallback done) override;
    void LoadScores(const SocialLeaderboardQuery& query, ScoresCallback done) override;
    void ShowAchievementsScreen() override;
    void ShowLeaderboardScreen(const std::string* category, int32_t timeScope) override;
    void Shutdown() override;

private:
    struct Task
    {
        double due;
        uint64_t order;
        std::function<void()> run;
    };
    struct TaskLater
    {
        bool operator()(const Task& a, const Task& b) const
        {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };

    // Call with m_Mutex held.
    void Schedule(double delay, std::function<void()> run);
    SocialError FailureLocked(const char* operation) const;
    void ThreadMain();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::vector<Task> m_Tasks; // a heap by TaskLater
    uint64_t m_NextOrder = 0;
    double m_Now = 0.0;
    double m_Delay = 0.0;
    std::map<std::string, double> m_PhotoDelays;
    bool m_Running = false; // a task is running on the thread
    bool m_Stopping = false;
    Content m_Content;
    Sent m_Sent;
    std::function<void(bool)> m_SignInHandler;
    std::thread m_Thread;
};
