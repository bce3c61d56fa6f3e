/*
 * Provides the host for a machine with no social service, as one shared object that keeps no
 * state. Each request calls its completion directly on the caller's thread, so a caller must not
 * hold a lock that its completion also takes.
 */
#include "Platform/Services/SocialHost.h"

namespace
{
const char* const kSocialUnavailable = "The social gaming service is not available on this host";

class UnavailableSocialHost final : public SocialHost
{
public:
    bool IsAvailable() const override { return false; }
    SocialLocalPlayer GetLocalPlayer() const override { return {}; }

    void Authenticate(std::function<void(bool)> done) override { done(false); }
    // The message becomes a temporary SocialError that lasts only for this call, so a callback
    // that keeps the error must copy it.
    void LoadLocalPlayerPhoto(ImageCallback done) override { done({}, kSocialUnavailable); }
    void LoadFriendIDs(IDsCallback done) override { done({}, kSocialUnavailable); }
    void LoadPlayers(const std::vector<std::string>&, PlayersCallback done) override { done({}, kSocialUnavailable); }
    void LoadPlayerPhoto(const std::string&, ImageCallback done) override { done({}, kSocialUnavailable); }
    void LoadAchievementDescriptions(DescriptionsCallback done) override { done({}, kSocialUnavailable); }
    void LoadAchievementImage(const std::string&, ImageCallback done) override { done({}, kSocialUnavailable); }
    void LoadAchievements(AchievementsCallback done) override { done({}, kSocialUnavailable); }
    void ReportAchievement(const SocialAchievement&, DoneCallback done) override { done(kSocialUnavailable); }
    void ResetAchievements(DoneCallback done) override { done(kSocialUnavailable); }
    void ReportScore(const std::string&, int64_t, DoneCallback done) override { done(kSocialUnavailable); }
    void LoadScores(const SocialLeaderboardQuery&, ScoresCallback done) override { done({}, kSocialUnavailable); }
    void ShowAchievementsScreen() override {}
    void ShowLeaderboardScreen(const std::string*, int32_t) override {}
};
} // namespace

SocialHost& GetUnavailableSocialHost()
{
    // Built on the first call and kept until the program exits, so callers may hold the reference
    // but do not own the host.
    static UnavailableSocialHost s_Host;
    return s_Host;
}
