/*
 * Answers the requests about challenges, friends' scores and rankings from the files and lines
 * kept in LocalBackendState. AnswerChallengeFamily picks the branch by the request's full class
 * name; the helpers above it compute the answers that need more than a stored list. Some requests
 * also write: reports and a few others append a line to a log in the state, and a friend
 * challenge's progress is stored back into its list, so later requests see it.
 */
#include "Tools/LocalBackend/LocalBackendChallenges.h"

#include "Tools/LocalBackend/LocalBackendJson.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>

namespace LocalBackend
{

namespace
{

using Json = LocalBackendJson;

// The requests that only report something: answered empty, and written down for the test to read.
const std::set<std::string>& ChallengeReports()
{
    // A name listed here gets the empty answer and a line in the log without further code. The two
    // that move a friend challenge on, Attempt and Complete, are also handled by name in
    // ChallengeStep.
    static const std::set<std::string> reports = {
        "KelnetClient.GrumRally2.EventChallengeLeaderboards.SubmitChallengeLeaderboardEntry",
        "KelnetClient.GrumRally2.FriendChallenge.ProposeFriendChallenge",
        "KelnetClient.GrumRally2.FriendChallenge.AttemptFriendChallenge",
        "KelnetClient.GrumRally2.FriendChallenge.AcknowledgeCompletedFriendChallenge",
        "KelnetClient.GrumRally2.FriendChallenge.CompleteFriendChallenge",
        "KelnetClient.GrumRally2.FriendInteraction.PokeFriend",
        "KelnetClient.GrumRally2.LeaderboardOverride.CollectFriendRaceCount",
    };
    return reports;
}

// The player's best on a board from the scores submitted to it ("IDENTIFIER BOARD SCORE" lines); none when the
// player has submitted none.
std::optional<int64_t> ChallengeBestScore(const LocalBackendState& state, const std::string& identifier,
                                          const std::string& board, bool ascending)
{
    // Stays empty until a line matches, so a best score of 0 differs from no score at all.
    std::optional<int64_t> best;
    for (const std::string& line : state.Lines("scores"))
    {
        std::istringstream fields(line);
        std::string who;
        std::string key;
        int64_t score = 0;
        // Skips lines that don't hold all three fields, and those of other players or boards.
        // Fields end at white space, so neither name may contain any.
        if (!(fields >> who >> key >> score) || who != identifier || key != board)
            continue;
        // Ascending boards keep the lowest score: of 120 and 95 the best is 95, on other boards
        // 120.
        if (!best || (ascending ? score < *best : score > *best))
            best = score;
    }
    return best;
}

// A friend challenge the player takes up is attempted, and the result he sends settles it: the challenger has
// lost when the result beats his, else won. The list keeps the challenge, so the next runs see where it stands.
void ChallengeStep(LocalBackendState& state, const std::string& className, const Json& members,
                   const ChallengePrinter& print)
{
    // Called for every report; those that are neither of these two leave the state as it is.
    const bool attempt = className == "KelnetClient.GrumRally2.FriendChallenge.AttemptFriendChallenge";
    const bool complete = className == "KelnetClient.GrumRally2.FriendChallenge.CompleteFriendChallenge";
    // The request text may have failed to parse, so its shape is checked before a field is read.
    if ((!attempt && !complete) || !members.is_object() || !members.contains("ChallengeId") ||
        !members["ChallengeId"].is_number_integer())
        return;
    const int64_t id = members["ChallengeId"].get<int64_t>();
    Json challenges = LocalBackendArrayFile(state, "friend-challenges.json", print);
    bool changed = false;
    for (Json& challenge : challenges)
    {
        // Entries of another shape or with another id are passed over but remain in the list,
        // which is written back whole. The loop doesn't stop at a match, so entries sharing an id
        // all change.
        if (!challenge.is_object() || !challenge.contains("ChallengeId") || !challenge["ChallengeId"].is_number_integer() ||
            challenge["ChallengeId"].get<int64_t>() != id)
            continue;
        if (attempt)
            challenge["State"] = "Attempted";
        else
        {
            // A missing or non-integer result counts as 0, on either side.
            const int64_t sent = members.contains("Result") && members["Result"].is_number_integer() ? members["Result"].get<int64_t>() : 0;
            const int64_t set = challenge.contains("Result") && challenge["Result"].is_number_integer() ? challenge["Result"].get<int64_t>() : 0;
            // A tie goes to the challenger: against his 500, a sent 500 gives "ChallengerWon" and
            // 501 gives "ChallengerLost".
            challenge["State"] = sent > set ? "ChallengerLost" : "ChallengerWon";
        }
        changed = true;
    }
    // An unknown id leaves the stored list untouched.
    if (changed)
        state.Replace("friend-challenges.json", challenges.dump() + "\n");
}

// The friends' scores with the player's own best of the board in his entry (added when the friends' list has
// none), best first.
Json ChallengeFriendBoard(const LocalBackendState& state, const Json& request, const std::string& identifier,
                          const ChallengePrinter& print)
{
    Json entries = LocalBackendArrayFile(state, "friend-scores.json", print);
    // A request without a board gets the empty name. No submitted line can match that, as a field
    // read from a line is never empty, so the friends' list comes back unchanged.
    const std::string board = request.is_object() && request.contains("LeaderboardKey") && request["LeaderboardKey"].is_string()
                                  ? request["LeaderboardKey"].get<std::string>()
                                  : std::string();
    const bool ascending = request.is_object() && request.value("Ascending", false);
    const std::optional<int64_t> best = ChallengeBestScore(state, identifier, board, ascending);
    // Lets entries without an integer score take part in comparing and sorting, as 0.
    const auto scoreOf = [](const Json& entry) {
        return entry.is_object() && entry.contains("Score") && entry["Score"].is_number_integer() ? entry["Score"].get<int64_t>()
                                                                                                  : int64_t(0);
    };
    // Without a submitted score the list is returned in its stored order, not sorted.
    if (!best)
        return entries;
    bool mine = false;
    for (Json& entry : entries)
        if (entry.is_object() && entry.value("IsMe", false))
        {
            mine = true;
            // The entry changes only when the submitted best is better in the board's direction:
            // on a descending board a stored 300 stays when the best is 250.
            if (ascending ? *best < scoreOf(entry) : *best > scoreOf(entry))
                entry["Score"] = *best;
        }
    if (!mine)
        entries.push_back({{"$classname", "KelnetClient.GrumRally2.LeaderboardOverride.DecoratedLeaderboardEntry"},
                           {"User",
                            {{"$classname", "KelnetClient.UserAccount.Common.BasicSocialUserInformation"},
                             {"Identifier", identifier},
                             {"DisplayName", ""}}},
                           {"Score", *best},
                           {"IsMe", true},
                           {"MedalType", ""}});
    // The stable sort keeps equal scores in list order, so an entry just added for the player
    // comes after friends with the same score.
    std::stable_sort(entries.begin(), entries.end(), [&](const Json& a, const Json& b) {
        return ascending ? scoreOf(a) < scoreOf(b) : scoreOf(a) > scoreOf(b);
    });
    return entries;
}

// The friends a run is about to overtake: of the friends' best scores, the nearest ones above the value asked from,
// at most the buffer's count, listed from the farthest to the nearest (the client chases the last one first).
Json ChallengeFriendChase(const LocalBackendState& state, const Json& request, const ChallengePrinter& print)
{
    // A request without a usable score asks from 0, which lists friends from 1 upwards.
    const int64_t from = request.is_object() && request.contains("Score") && request["Score"].is_number_integer()
                             ? request["Score"].get<int64_t>()
                             : 0;
    // A negative count becomes 0, since the erase below would otherwise start before the beginning
    // of the list. Without a count, 10 is used.
    const int64_t buffer = request.is_object() && request.contains("FriendBuffer") &&
                                   request["FriendBuffer"].is_number_integer()
                               ? std::max<int64_t>(request["FriendBuffer"].get<int64_t>(), 0)
                               : 10;
    Json ahead = Json::array();
    for (const Json& entry : LocalBackendArrayFile(state, "friend-scores.json", print))
    {
        // Leaves out the player himself and scores equal to or below his. What passes has an
        // integer score, which the sort below reads without checking.
        if (!entry.is_object() || entry.value("IsMe", false) || !entry.contains("Score") ||
            !entry["Score"].is_number_integer() || entry["Score"].get<int64_t>() <= from)
            continue;
        // A friend without user details is still listed, with an empty name and image.
        const Json user = entry.contains("User") && entry["User"].is_object() ? entry["User"] : Json::object();
        ahead.push_back({{"$classname", "KelnetClient.GrumRally2.FriendChase.FriendChaseScore"},
                         {"Score", entry["Score"]},
                         {"DisplayName", user.value("DisplayName", std::string())},
                         {"ImageUrl", user.value("ImageUrl", std::string())}});
    }
    // Nearest first, so that the cut below drops the farthest. From 100 with a buffer of 2, the
    // scores 90, 150, 400 and 220 sort to 150, 220, 400, are cut to 150, 220 and returned as 220,
    // 150.
    std::stable_sort(ahead.begin(), ahead.end(),
                     [](const Json& a, const Json& b) { return a["Score"].get<int64_t>() < b["Score"].get<int64_t>(); });
    if (int64_t(ahead.size()) > buffer)
        ahead.erase(ahead.begin() + buffer, ahead.end());
    std::reverse(ahead.begin(), ahead.end());
    return ahead;
}
}

// Compares the full class name with each request in turn and returns the finished answer. The
// element is the request's JSON text and is parsed only in the branches that use it; a failed
// parse yields a non-object value instead of throwing, and the helpers then fall back to their
// defaults.
std::optional<std::string> AnswerChallengeFamily(LocalBackendState& state, const std::string& className,
                                                 const std::string& element, const std::string& identifier,
                                                 const ChallengePrinter& print)
{
    if (className == "KelnetClient.GrumRally2.Challenge.EventChallengeRequest")
        return LocalBackendAnswer("KelnetClient.GrumRally2.Challenge.ChallengeResponse",
                                  {{"m_Challenges", LocalBackendArrayFile(state, "challenges.json", print)}});
    if (className == "KelnetClient.GrumRally2.Challenge.DailyChallengeRequest")
        return LocalBackendAnswer("KelnetClient.GrumRally2.Challenge.ChallengeResponse",
                                  {{"m_Challenges", LocalBackendArrayFile(state, "daily-challenges.json", print)}});
    // The same short name as the request above, but another namespace: this one wants the word of
    // the day, not a list of challenges. Only the full name tells them apart.
    if (className == "KelnetClient.GrumRally2.DailyChallenge.DailyChallengeRequest")
    {
        const std::vector<std::string> lines = state.Lines("daily-word");
        // With no line stored the stream is empty and the read below fails, so a missing word and
        // a malformed line get the same error answer.
        std::istringstream fields(lines.empty() ? std::string() : lines.front());
        int64_t day = 0;
        std::string word;
        if (!(fields >> day >> word))
            return LocalBackendAnswer("KelnetClient.KelnetError", {{"message", "No daily word today."}});
        return LocalBackendAnswer("KelnetClient.GrumRally2.DailyChallenge.DailyChallengeResponse",
                                  {{"DayOfYear", day}, {"DailyWord", word}});
    }
    if (className == "KelnetClient.GrumRally2.FriendChallenge.GetFriendChallenges")
        return LocalBackendAnswer("KelnetClient.GrumRally2.FriendChallenge.GetFriendChallengesResponse",
                                  {{"FriendChallenges", LocalBackendArrayFile(state, "friend-challenges.json", print)}});
    if (className == "KelnetClient.GrumRally2.LeaderboardOverride.GetFriendRaceCounts")
        return LocalBackendAnswer("KelnetClient.GrumRally2.LeaderboardOverride.GetFriendRaceCountsResponse",
                                  {{"FriendCounters", LocalBackendArrayFile(state, "friend-run-counts.json", print)}});
    if (className == "KelnetClient.Facebook.SignIn.ConnectFacebook")
    {
        // The social login links the network's user to the session's player, who keeps his identifier.
        Json members = Json::parse(element, nullptr, false);
        // For a request that is no object, end() stands for "not found", so the test below covers
        // both cases.
        const auto user = members.is_object() ? members.find("UserId") : members.end();
        // The line is written without a user when the request names none, and the answer stays the
        // same.
        state.AppendLine("social-lines", "ConnectFacebook " + identifier + " " +
                                             (user != members.end() && user->is_string() ? user->get<std::string>() : ""));
        return LocalBackendAnswer("KelnetClient.Facebook.SignIn.ConnectFacebookResponse",
                                  {{"NewAccessToken", "local-social-session"},
                                   {"DisplayName", "Grum fan"},
                                   {"ExistingIdentifier", identifier}});
    }
    if (className == "KelnetClient.GrumRally2.LeaderboardOverride.GetFriendLeaderboard")
        return LocalBackendAnswer(
            "KelnetClient.Leaderboards.Standard.GetLeaderboardResponse",
            {{"Entries", ChallengeFriendBoard(state, Json::parse(element, nullptr, false), identifier, print)}});
    if (className == "KelnetClient.GrumRally2.FriendChase.GetFriendChaseStream")
    {
        Json members = Json::parse(element, nullptr, false);
        Json chased = ChallengeFriendChase(state, members, print);
        // The class name is dropped because the logged line already starts with the request's
        // name.
        if (members.is_object())
            members.erase("$classname");
        // Logs the request and how many friends were returned, for example: GetFriendChaseStream,
        // the identifier, {"Score":100}, 2. It has to come before the answer, which moves the list
        // away.
        state.AppendLine("chase-lines", "GetFriendChaseStream " + identifier + " " + members.dump() + " " +
                                            std::to_string(chased.size()));
        return LocalBackendAnswer("KelnetClient.GrumRally2.FriendChase.GetFriendChaseStreamResponse",
                                  {{"FriendChaseScores", std::move(chased)}});
    }
    if (className == "KelnetClient.GrumRally2.LeaderboardOverride.GetRankedLeaderboard")
    {
        // "top-run-week" holds the week's number and its end (epoch milliseconds); no week is no ranking yet.
        const std::vector<std::string> lines = state.Lines("top-run-week");
        // Both numbers must be there: a line with just the week still gives the "not ready"
        // answer.
        std::istringstream fields(lines.empty() ? std::string() : lines.front());
        int64_t week = 0;
        int64_t end = 0;
        if (!(fields >> week >> end))
            return LocalBackendAnswer("KelnetClient.Leaderboards.Ranked.RankedLeaderboardNotReady",
                                      {{"message", "No top runs this week yet."}});
        return LocalBackendAnswer("KelnetClient.GrumRally2.LeaderboardOverride.WeeklyRankedLeaderboardResponse",
                                  {{"WeekNumber", week},
                                   {"CurrentWeekEndTime", end},
                                   {"Ranks", LocalBackendArrayFile(state, "top-runs.json", print)}});
    }
    // The challenge list is updated before the line is logged, and each report is logged, even one
    // whose challenge id matches nothing.
    if (ChallengeReports().count(className))
    {
        Json members = Json::parse(element, nullptr, false);
        if (members.is_object())
            members.erase("$classname");
        ChallengeStep(state, className, members, print);
        // The part after the last dot, so a name ending in ".FriendInteraction.PokeFriend" is
        // logged as "PokeFriend". Each listed name contains a dot.
        const std::string shortName = className.substr(className.rfind('.') + 1);
        state.AppendLine("challenge-lines", shortName + " " + identifier + " " + members.dump());
        return LocalBackendAnswer("KelnetClient.VoidResponse");
    }
    // Tells the caller that the request isn't one of this family, which differs from an empty
    // answer.
    return std::nullopt;
}

}
