/*
 * Answers social calls from memory and keeps achievements and best scores in one text file. The
 * constructor loads that file, and a report that changes something rewrites it whole. Calls about
 * the player's data fail until Authenticate has run. Methods work out their answer under m_Mutex,
 * release it and then call done before returning, so a callback may call the host again without a
 * deadlock. The methods ending in Locked expect the caller to hold the mutex.
 */
#include "Platform/Services/LocalSocialHost.h"

#include "Platform/System/PlatformAtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
const char* const kNoPhotos = "the device's social service keeps no photos";
const char* const kNoImages = "the application registered no achievement images";
const size_t kMaxIdentifier = 128;
const double kDaySeconds = 24.0 * 60.0 * 60.0;

// Today, this week, all time: the leaderboard time scopes.
const int32_t kTimeScopeToday = 0;
const int32_t kTimeScopeWeek = 1;

// Records are split at white space, so an identifier such as "level 1" would break into two
// fields; control characters are refused as well. The limit of 128 counts bytes, and bytes from
// 0x80 up pass, so UTF-8 text is accepted.
bool ValidIdentifier(const std::string& text)
{
    if (text.empty() || text.size() > kMaxIdentifier)
        return false;
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7f)
            return false;
    return true;
}

double SystemSecondsSince1970()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
} // namespace

// Without a clock of its own the host uses the system time. LoadScores compares stored dates with
// this clock, so it has to count on the same scale from one run to the next.
LocalSocialHost::LocalSocialHost(std::string folder, std::string alias, std::string playerID,
                                 std::function<double()> now)
    : m_Path(folder + "/" + kFileName), m_Alias(std::move(alias)), m_PlayerID(std::move(playerID)),
      m_Now(now ? std::move(now) : std::function<double()>(&SystemSecondsSince1970))
{
    Load();
}

// Runs from the constructor, before another thread can hold the object, and so takes no lock. A
// line reads like "achievement first 50 1700000000" or "score main 1200 1700000000": kind,
// identifier, value, date. A bad line does not end the load, and a later record for the same
// identifier replaces the earlier one.
void LocalSocialHost::Load()
{
    std::ifstream in(m_Path);
    if (!in)
        return; // a first start: nothing reported yet
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        // Counted before the empty-line test, so the number in the message matches the file.
        ++number;
        if (line.empty())
            continue;
        std::istringstream fields(line);
        std::string kind, id;
        fields >> kind >> id;
        // A line with only one word leaves the identifier empty, which fails here.
        bool good = ValidIdentifier(id);
        if (good && kind == "achievement")
        {
            SocialAchievement achievement;
            achievement.identifier = id;
            good = static_cast<bool>(fields >> achievement.percentComplete >> achievement.lastReportedDate) &&
                   achievement.percentComplete >= 0.0 && achievement.percentComplete <= 100.0;
            // Not stored in the file but derived again: 99.5 is not complete, 100 is.
            achievement.completed = achievement.percentComplete >= 100.0;
            if (good)
                m_Achievements[id] = achievement;
        }
        else if (good && kind == "score")
        {
            Best best;
            good = static_cast<bool>(fields >> best.value >> best.date);
            if (good)
                m_Scores[id] = best;
        }
        else
            good = false;
        std::string rest;
        if (good && (fields >> rest))
            good = false;
        if (!good)
            fprintf(stderr, "grum: %s line %d is not a social service record (left out)\n", kFileName, number);
    }
}

SocialError LocalSocialHost::SaveLocked() const
{
    std::string text;
    char buffer[64];
    for (const auto& [id, achievement] : m_Achievements)
    {
        // 17 significant digits bring a double back exactly. Such a number takes at most 24
        // characters, so two with their separators fit the 64 bytes; the identifier, which may be
        // longer, is appended outside the buffer.
        snprintf(buffer, sizeof buffer, " %.17g %.17g\n", achievement.percentComplete, achievement.lastReportedDate);
        text += "achievement " + id + buffer;
    }
    for (const auto& [category, best] : m_Scores)
    {
        snprintf(buffer, sizeof buffer, " %" PRId64 " %.17g\n", best.value, best.date);
        text += "score " + category + buffer;
    }
    // On failure the change stays in memory, so a later save that works writes it too.
    if (PlatformReplaceFile(m_Path.c_str(), text.data(), text.size()) == PlatformReplaceResult::Failed)
        return std::string("the social service could not keep the report: ") + strerror(errno);
    return std::nullopt;
}

SocialError LocalSocialHost::SignedInLocked(const char* operation) const
{
    if (m_Authenticated)
        return std::nullopt;
    return std::string(operation) + ": the local player is not signed in";
}

SocialLocalPlayer LocalSocialHost::GetLocalPlayer() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    SocialLocalPlayer player;
    player.authenticated = m_Authenticated;
    // Before sign-in the alias and identifier keep their defaults.
    if (m_Authenticated)
    {
        player.alias = m_Alias;
        player.playerID = m_PlayerID;
    }
    return player;
}

void LocalSocialHost::Authenticate(std::function<void(bool)> done)
{
    {
        // The inner block ends the lock before done runs. Sign-in cannot fail here, and repeating
        // it changes nothing.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Authenticated = true;
    }
    done(true);
}

void LocalSocialHost::LoadLocalPlayerPhoto(ImageCallback done)
{
    // Needs neither lock nor sign-in, as the answer does not depend on the host's state.
    done({}, kNoPhotos);
}

void LocalSocialHost::LoadFriendIDs(IDsCallback done)
{
    SocialError error;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        error = SignedInLocked("LoadFriendIDs");
    }
    // Once signed in the answer is an empty list without an error: the player simply has no
    // friends here.
    done({}, error);
}

void LocalSocialHost::LoadPlayers(const std::vector<std::string>& playerIDs, PlayersCallback done)
{
    std::vector<SocialPlayer> players;
    SocialError error;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        error = SignedInLocked("LoadPlayers");
        // Only the local player is known. Other identifiers are passed over, and the call fails
        // only if none matched, which includes an empty request.
        for (const std::string& id : playerIDs)
            if (!error && id == m_PlayerID)
                players.push_back({m_Alias, m_PlayerID, false});
    }
    if (!error && players.empty())
        error = std::string("LoadPlayers: no such players");
    done(std::move(players), error);
}

void LocalSocialHost::LoadPlayerPhoto(const std::string&, ImageCallback done)
{
    done({}, kNoPhotos);
}

void LocalSocialHost::LoadAchievementDescriptions(DescriptionsCallback done)
{
    // An empty list counts as success, even before sign-in.
    done({}, std::nullopt);
}

void LocalSocialHost::LoadAchievementImage(const std::string&, ImageCallback done)
{
    done({}, kNoImages);
}

void LocalSocialHost::LoadAchievements(AchievementsCallback done)
{
    std::vector<SocialAchievement> achievements;
    SocialError error;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        error = SignedInLocked("LoadAchievements");
        // Copied under the lock, so the callback works on its own list while reports go on.
        if (!error)
            for (const auto& entry : m_Achievements)
                achievements.push_back(entry.second);
    }
    done(std::move(achievements), error);
}

void LocalSocialHost::ReportAchievement(const SocialAchievement& achievement, DoneCallback done)
{
    SocialError error;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        error = SignedInLocked("ReportAchievement");
        // The range test is written as a negated "inside", so that NaN, for which each comparison
        // is false, is refused too.
        if (!error && !ValidIdentifier(achievement.identifier))
            error = "ReportAchievement: '" + achievement.identifier + "' is not an achievement identifier";
        else if (!error && !(achievement.percentComplete >= 0.0 && achievement.percentComplete <= 100.0))
            error = std::string("ReportAchievement: the percentage lies outside 0 to 100");
        if (!error)
        {
            // Progress never goes back: a lower report is taken and answered, and changes nothing.
            SocialAchievement& kept = m_Achievements[achievement.identifier];
            // The lookup above creates a blank record for a new identifier, and the empty name
            // marks it, so a first report of 0 percent is still stored. With 40 kept, 30 changes
            // nothing and 60 replaces it.
            if (kept.identifier.empty() || achievement.percentComplete > kept.percentComplete)
            {
                kept = achievement;
                // The caller's own flag and date are overridden, so they always agree with the
                // percentage and the host's clock.
                kept.completed = achievement.percentComplete >= 100.0;
                kept.lastReportedDate = m_Now();
                error = SaveLocked();
            }
        }
    }
    done(error);
}

void LocalSocialHost::ResetAchievements(DoneCallback done)
{
    SocialError error;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        error = SignedInLocked("ResetAchievements");
        if (!error)
        {
            m_Achievements.clear();
            // The save writes both kinds of record, so the scores survive the reset.
            error = SaveLocked();
        }
    }
    done(error);
}

void LocalSocialHost::ReportScore(const std::string& category, int64_t value, DoneCallback done)
{
    SocialError error;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        error = SignedInLocked("ReportScore");
        if (!error && !ValidIdentifier(category))
            error = "ReportScore: '" + category + "' is not a leaderboard category";
        if (!error)
        {
            // A leaderboard keeps each player's best.
            auto found = m_Scores.find(category);
            // The test for a missing entry lets a negative first score in. With 1200 kept, 900 or
            // another 1200 changes nothing, not even the date; 1500 replaces it.
            if (found == m_Scores.end() || value > found->second.value)
            {
                m_Scores[category] = {value, m_Now()};
                error = SaveLocked();
            }
        }
    }
    done(error);
}

void LocalSocialHost::LoadScores(const SocialLeaderboardQuery& query, ScoresCallback done)
{
    SocialLeaderboardResult result;
    result.title = query.category;
    SocialError error;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        error = SignedInLocked("LoadScores");
        auto found = m_Scores.find(query.category);
        // An empty player list means everyone; otherwise the local player must be among those
        // asked for.
        bool named = query.playerIDs.empty();
        for (const std::string& id : query.playerIDs)
            named = named || id == m_PlayerID;
        // The iterator may be read only when a score exists; the 0.0 is a filler, as the condition
        // below tests for the score again.
        const double age = found != m_Scores.end() ? m_Now() - found->second.date : 0.0;
        // The scopes are sliding windows of 86400 and 604800 seconds, not calendar days, and other
        // values mean all time. Only the best is kept, so a best from two days ago is absent from
        // today's scope even if a lower score was reported today.
        const bool inScope = query.timeScope == kTimeScopeToday  ? age < kDaySeconds
                             : query.timeScope == kTimeScopeWeek ? age < 7 * kDaySeconds
                                                                 : true;
        // A missing or out-of-scope score is no error: the result just holds the title.
        if (!error && found != m_Scores.end() && named && inScope)
        {
            SocialScore score;
            score.category = query.category;
            score.value = found->second.value;
            score.date = found->second.date;
            score.formattedValue = std::to_string(found->second.value);
            score.playerID = m_PlayerID;
            score.rank = 1;
            // Set whatever the rank range is; the range decides only about the list. From 1 with a
            // count of 25 includes the player, since 26 > 1, while from 2, or a count of 0, does
            // not. A query with player identifiers ignores the range.
            result.localPlayerScore = score;
            result.maxRange = 1;
            // The player's own rank is 1: a rank range from past it holds nobody.
            if (!query.playerIDs.empty() || (query.rangeFrom <= 1 && query.rangeFrom + query.rangeCount > 1))
                result.scores.push_back(score);
        }
    }
    done(std::move(result), error);
}
