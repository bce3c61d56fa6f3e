#pragma once

#include "Platform/Services/SocialHost.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The social gaming service of a device that has one, kept on the device itself: the device's one player signs in
// at once, there are no other players and no photos, the application registered no achievement descriptions, and
// what the player reports (achievement progress, each leaderboard's best score) is kept in a file of the given
// folder, so later starts load it back. Every answer comes before the call returns, on the caller's thread.
//
// The file ("social-service.txt") holds one record a line:
//     achievement <identifier> <percent> <last reported, seconds since 1970>
//     score <category> <value> <date, seconds since 1970>
// Identifiers and categories are 1 to 128 printable characters without spaces; a report naming another is refused.
// A line that does not parse is left out with a message on stderr, the other lines load.
class LocalSocialHost final : public SocialHost
{
public:
    static constexpr const char* kFileName = "social-service.txt";

    // `now` gives seconds since 1970 (the system clock when empty).
    LocalSocialHost(std::string folder, std::string alias, std::string playerID, std::function<double()> now = {});

    bool IsAvailable() const override { return true; }
    SocialLocalPlayer GetLocalPlayer() const override;

    void Authenticate(std::function<void(bool authenticated)> done) override;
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

    // The service's own screens: this service has none to show.
    void ShowAchievementsScreen() override {}
    void ShowLeaderboardScreen(const std::string*, int32_t) override {}

private:
    struct Best
    {
        int64_t value = 0;
        double date = 0.0;
    };

    void Load();
    // An error's text when the file could not be replaced.
    SocialError SaveLocked() const;
    SocialError SignedInLocked(const char* operation) const;

    const std::string m_Path;
    const std::string m_Alias;
    const std::string m_PlayerID;
    const std::function<double()> m_Now;

    mutable std::mutex m_Mutex;
    bool m_Authenticated = false;
    std::map<std::string, SocialAchievement> m_Achievements;
    std::map<std::string, Best> m_Scores;
};
