#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The platform's social gaming service by meaning: the local player's sign-in, friends and other players with their
// photos, achievements with their descriptions and images, scores and leaderboards, and the service's own screens.
// Completions may run on any thread, the host's own included; a host never calls into the engine otherwise.
// This machine has no such service: the default host answers as an unavailable one (GetUnavailableSocialHost), and
// the suite fills a scripted one (ScriptedSocialHost.h).

// An error's text; no value on success.
using SocialError = std::optional<std::string>;

struct SocialLocalPlayer
{
    bool authenticated = false;
    bool underage = false;
    std::string alias;
    std::string playerID;
};

struct SocialPlayer
{
    std::string alias;
    std::string playerID;
    bool isFriend = false;
};

struct SocialAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
};

struct SocialAchievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool completed = false;
    bool hidden = false;
    // Seconds since 1970-01-01 UTC.
    double lastReportedDate = 0.0;
    // Whether the service shows its banner when the achievement completes.
    bool showsCompletionBanner = false;
};

struct SocialScore
{
    std::string category;
    int64_t value = 0;
    // Seconds since 1970-01-01 UTC.
    double date = 0.0;
    std::string formattedValue;
    std::string playerID;
    int32_t rank = 0;
};

// A leaderboard request: the scores of a category, either of a rank range within a player scope or of the named
// players only.
struct SocialLeaderboardQuery
{
    std::string category;
    std::vector<std::string> playerIDs;
    int32_t timeScope = 2;
    int32_t playerScope = 0;
    int32_t rangeFrom = 1;
    int32_t rangeCount = 10;
};

struct SocialLeaderboardResult
{
    std::vector<SocialScore> scores;
    std::optional<SocialScore> localPlayerScore;
    uint32_t maxRange = 0;
    std::string title;
};

class SocialHost
{
public:
    using DoneCallback = std::function<void(const SocialError& error)>;
    // PNG bytes; empty with an error when there is no picture.
    using ImageCallback = std::function<void(std::vector<uint8_t> png, const SocialError& error)>;
    using IDsCallback = std::function<void(std::vector<std::string> ids, const SocialError& error)>;
    using PlayersCallback = std::function<void(std::vector<SocialPlayer> players, const SocialError& error)>;
    using DescriptionsCallback =
        std::function<void(std::vector<SocialAchievementDescription> descriptions, const SocialError& error)>;
    using AchievementsCallback =
        std::function<void(std::vector<SocialAchievement> achievements, const SocialError& error)>;
    using ScoresCallback = std::function<void(SocialLeaderboardResult result, const SocialError& error)>;

    virtual ~SocialHost() = default;

    virtual bool IsAvailable() const = 0;
    virtual SocialLocalPlayer GetLocalPlayer() const = 0;

    // The service may run `done` again later, when the player signs in or out.
    virtual void Authenticate(std::function<void(bool authenticated)> done) = 0;
    virtual void LoadLocalPlayerPhoto(ImageCallback done) = 0;
    virtual void LoadFriendIDs(IDsCallback done) = 0;
    virtual void LoadPlayers(const std::vector<std::string>& playerIDs, PlayersCallback done) = 0;
    virtual void LoadPlayerPhoto(const std::string& playerID, ImageCallback done) = 0;
    virtual void LoadAchievementDescriptions(DescriptionsCallback done) = 0;
    virtual void LoadAchievementImage(const std::string& identifier, ImageCallback done) = 0;
    virtual void LoadAchievements(AchievementsCallback done) = 0;
    virtual void ReportAchievement(const SocialAchievement& achievement, DoneCallback done) = 0;
    virtual void ResetAchievements(DoneCallback done) = 0;
    virtual void ReportScore(const std::string& category, int64_t value, DoneCallback done) = 0;
    virtual void LoadScores(const SocialLeaderboardQuery& query, ScoresCallback done) = 0;

    virtual void ShowAchievementsScreen() = 0;
    // No category shows every leaderboard.
    virtual void ShowLeaderboardScreen(const std::string* category, int32_t timeScope) = 0;

    // Stops the host's own work: completions not yet run are dropped, and none runs after this returns.
    virtual void Shutdown() {}
};

// The host of a machine without the service: nobody is signed in, names and ids are empty, loads answer empty
// with an error, reports fail and the screens show nothing. Every answer comes before the call returns.
SocialHost& GetUnavailableSocialHost();
