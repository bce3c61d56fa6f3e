/*
 * Answers request envelopes from the state folder's files and from the sessions opened by earlier
 * sign-ins. Api unscrambles and parses the body, looks up the session once, and joins what
 * AnswerElement returns for each element into one envelope, scrambled again if the request was.
 * AnswerElement checks the forced failures first, then the classes that need no session, then the
 * rest. Sessions live only in memory under m_Lock, so a client must sign in again after a restart.
 * The hang and drip methods are separate from answering and are called around it by the server,
 * with m_Stopping cutting their waits short.
 */
#include "Tools/LocalBackend/LocalBackendService.h"

#include "Tools/LocalBackend/LocalBackendChallenges.h"
#include "Tools/LocalBackend/LocalBackendJson.h"
#include "Tools/LocalBackend/LocalBackendKeystream.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace LocalBackend
{

namespace
{

using Json = nlohmann::ordered_json;

// Used both for refusals forced through session-errors and for requests without a known session,
// so a client sees the same class in either case.
const std::string kServiceSessionError = "KelnetClient.SessionAuthenticationError";

std::string ServiceAnswer(const std::string& className, Json members = Json::object())
{
    return LocalBackendAnswer(className, std::move(members));
}

std::string ServiceError(const std::string& className, const std::string& message)
{
    return ServiceAnswer(className, {{"message", message}});
}

// A JSON array out of a state file; a missing or broken file is an empty list, and says so.
Json ServiceArrayFile(const LocalBackendState& state, const std::string& name, const LocalBackendService::Printer& print)
{
    return LocalBackendArrayFile(state, name, print);
}

// Identifiers are 40 characters of digits and lower-case letters, as the client makes them.
std::string ServiceNewIdentifier()
{
    static const char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device source;
    std::string identifier;
    for (int i = 0; i < 40; ++i)
        identifier.push_back(kAlphabet[source() % 36]);
    return identifier;
}

// A missing member and one that is not a string both read as empty text, so callers need only one
// check.
std::string ServiceText(const Json& element, const char* key)
{
    const auto found = element.find(key);
    return found != element.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The ad list's members: those of ad-priority.json, else the list the game ships with, so a run against the
// stand-in offers the ads an offline run offers.
Json ServiceAdPriority(const LocalBackendState& state, const LocalBackendService::Printer& print)
{
    // A file that is absent and one that does not hold an object both end at the built-in list;
    // only the second is reported.
    if (const std::optional<std::string> text = state.Text("ad-priority.json"))
    {
        Json members = Json::parse(*text, nullptr, false);
        if (members.is_object())
            return members;
        print("local-backend: ad-priority.json is not a JSON object");
    }
    const auto sector = [](const char* name, std::initializer_list<const char*> providers) {
        Json list = Json::array();
        for (const char* provider : providers)
            list.push_back(provider);
        return Json{{"$classname", "KelnetClient.AdPriority.AdPriority.AdSector"}, {"Name", name}, {"_providers", list}};
    };
    return Json{{"AllProviders", {"AdMob", "AdColony", "Chartboost", "Flurry", "InMobi", "OrrinAds", "Vungle", "iAds"}},
                {"Sectors",
                 {sector("GeneralInterstitial", {"AdMob", "Chartboost", "InMobi", "Flurry", "iAds"}),
                  sector("SaveMe", {"Vungle", "AdColony", "Chartboost", "OrrinAds"}),
                  sector("MenuRewards", {"AdColony", "Vungle", "Flurry"}),
                  sector("StartBoost", {"OrrinAds", "Vungle", "InMobi"})}},
                {"VideoReward", 5},
                {"AdFlags", "AD_COOLDOWN=120"}};
}

} // namespace

// The file is read again on each call, so a test can move the clock between requests. Only its
// first non-blank line counts, and text that does not start with a number reads as 0.
int64_t LocalBackendService::ServerTime() const
{
    const std::vector<std::string> lines = m_State.Lines("time");
    if (!lines.empty())
        return std::strtoll(lines[0].c_str(), nullptr, 10);
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void LocalBackendService::HoldWhileHanging()
{
    if (m_Stopping.load() || !m_State.Exists("hang"))
        return;
    const std::vector<std::string> lines = m_State.Lines("hang");
    // An empty file means 60 seconds. The limit is read once, so changing the number does not
    // alter a hold already begun, while deleting the file ends it at the next poll.
    const int64_t limit = lines.empty() ? 60 : std::strtoll(lines[0].c_str(), nullptr, 10);
    // The steady clock keeps the limit right even if the system clock is set meanwhile.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
    m_Print("local-backend: holding a request");
    while (!m_Stopping.load() && m_State.Exists("hang") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

int LocalBackendService::DripRate() const
{
    if (!m_State.Exists("drip"))
        return 0;
    const std::vector<std::string> lines = m_State.Lines("drip");
    const long rate = lines.empty() ? 300 : std::strtol(lines[0].c_str(), nullptr, 10);
    // 0 is kept for "no drip file", so a present file never yields it: "0" or text without a
    // number becomes 1, and large numbers stop at 1048576.
    return int(std::clamp(rate, 1L, 1L << 20));
}

// The rate is read anew on each call, so a changed file takes effect in the middle of an answer.
// One byte at 300 a second is 1000000 / 300 = 3333 microseconds. The lower bound of 1 prevents a
// division by zero when the file disappears after the answer has begun. Sleeping in short pieces
// lets Stop end the wait early.
bool LocalBackendService::WaitForDrip(size_t bytes) const
{
    const int rate = DripRate();
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(int64_t(bytes) * 1000000 / std::max(rate, 1));
    while (!m_Stopping.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !m_Stopping.load();
}

// The platform is only logged and does not affect the answer. The raw file wins over the version
// file and is sent untrimmed, whereas the version is the first non-blank line, or "0" when there
// is none.
LocalBackendReply LocalBackendService::RequiredClientVersion(const std::string& platform)
{
    m_Print("local-backend: required-client-version " + LocalBackendLogText(platform));
    if (const std::optional<std::string> raw = m_State.Text("client-version-answer"))
        return {200, *raw, {}};
    const std::vector<std::string> lines = m_State.Lines("required-client-version");
    return {200, lines.empty() ? "0" : lines[0], {}};
}

LocalBackendReply LocalBackendService::Api(const std::string& body, const std::map<std::string, std::string>& headers)
{
    // A copy, because the keystream is applied in place and the request body is const.
    std::vector<uint8_t> bytes(body.begin(), body.end());
    const auto key = headers.find("obfusc");
    const bool scrambled = key != headers.end();
    if (scrambled && !ScrambleWithKey(bytes, key->second))
        return {400, "The obfusc key is not 32 hexadecimal digits.", {}};
    // Parsing without exceptions gives a discarded value for bad JSON, which fails the object test
    // and so gets the same 400 as a wrong shape.
    const Json envelope = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!envelope.is_object() || !envelope.contains("r") || !envelope["r"].is_array())
        return {400, "The body is not a request envelope.", {}};

    // The session is copied out so that m_Lock is free while the elements are answered: a sign-in
    // takes the same lock, and std::mutex cannot be locked twice by one thread. It is also fixed
    // before the first element, so a sign-in does not authenticate later elements of its own
    // envelope; the client has to send the new id in the header of its next request.
    const Session* session = nullptr;
    Session known;
    if (const auto id = headers.find("sessionid"); id != headers.end())
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        if (const auto found = m_Sessions.find(id->second); found != m_Sessions.end())
        {
            known = found->second;
            session = &known;
        }
    }

    // The envelope is joined as text because each answer arrives already serialised. Two answers
    // give {"r": [A, B]}, and an empty request gives {"r": []}.
    std::string answers = "{\"r\": [";
    bool first = true;
    for (const Json& element : envelope["r"])
    {
        const std::string className = element.is_object() ? ServiceText(element, "$classname") : std::string();
        m_Print("local-backend: " + (className.empty() ? std::string("(no class)") : LocalBackendLogText(className)));
        if (!first)
            answers += ", ";
        first = false;
        // An element that is not an object is passed on as an empty one without a class, so it
        // still gets an answer and the later answers keep their positions.
        answers += AnswerElement(className, element.is_object() ? element.dump() : "{}", session);
    }
    answers += "]}";

    LocalBackendReply reply{200, answers, {}};
    if (scrambled)
    {
        // The answer gets a key of its own rather than the request's, sent along in the header.
        // The result of ScrambleWithKey needs no check here, since NewScrambleKey makes only keys
        // it accepts.
        const std::string answerKey = NewScrambleKey();
        std::vector<uint8_t> out(answers.begin(), answers.end());
        ScrambleWithKey(out, answerKey);
        reply.body.assign(out.begin(), out.end());
        reply.headers["OBFUSC"] = answerKey;
    }
    return reply;
}

// The order of the checks matters. Maintenance comes before all else, and while it lasts no
// session-errors line is used up. A forced session error comes before sign-in, so sign-ins can be
// refused too. Sign-in and the server list come before the session check because a client asks for
// them without one. The session pointer may be null up to that check and is used freely after it.
std::string LocalBackendService::AnswerElement(const std::string& className, const std::string& text,
                                               const Session* session)
{
    const Json element = Json::parse(text, nullptr, false);
    // The file's presence is what counts: an empty one still refuses, with the default message.
    // The return time is one hour ahead of the server clock, so a clock of 1000 gives 3601000.
    if (const std::optional<std::string> maintenance = m_State.Text("maintenance"))
        return ServiceAnswer("KelnetClient.DownForMaintenanceError",
                             {{"message", maintenance->empty() ? "Down for maintenance." : *maintenance},
                              {"utcBackOnlineAt", ServerTime() + 60 * 60 * 1000}});
    // Each refusal removes one line, so a class listed twice is refused twice and then answered
    // normally.
    if (m_State.TakeLine("session-errors", className))
        return ServiceError(kServiceSessionError, "The session has expired.");

    if (className == "KelnetClient.Session.Simple.SimpleSignIn")
    {
        std::string identifier = ServiceText(element, "Identifier");
        if (identifier.empty())
            return ServiceError("KelnetClient.KelnetError", "A sign-in needs an identifier.");
        const bool firstUse = element.value("IsFirstUseOfIdentifier", false);
        // Stays null in the answer unless the identifier is replaced, which tells the client to
        // keep its own.
        Json newIdentifier = nullptr;
        const std::vector<std::string> players = m_State.Lines("players");
        const bool taken = std::find(players.begin(), players.end(), identifier) != players.end();
        if (firstUse && taken)
        {
            identifier = ServiceNewIdentifier();
            newIdentifier = identifier;
        }
        // An identifier not yet listed is added whether or not it is a first use. A taken one on
        // first use has been replaced above, so the new one is added. Only a returning player's is
        // skipped, which avoids a duplicate line.
        if (!taken || firstUse)
            m_State.AppendLine("players", identifier);
        const std::string sessionId = NewScrambleKey();
        {
            std::lock_guard<std::mutex> hold(m_Lock);
            // Stored under the identifier after any replacement, so later scores and device lines
            // carry the new one.
            m_Sessions[sessionId] = Session{identifier};
        }
        Json members = {{"SessionId", sessionId}, {"SessionHandler", "local"}, {"NewIdentifier", newIdentifier}};
        // These modes spoil only the answer; the player and the session are already recorded.
        // "nulls" passes through two of the branches below to clear all three members.
        const std::vector<std::string> broken = m_State.Lines("session-answer");
        const std::string kind = broken.empty() ? std::string() : broken[0];
        if (kind == "null" || kind == "nulls")
            members["SessionId"] = nullptr;
        if (kind == "empty")
            members["SessionId"] = "";
        if (kind == "nulls")
            members["SessionHandler"] = members["NewIdentifier"] = nullptr;
        return ServiceAnswer("KelnetClient.Session.Simple.SimpleSignInResponse", std::move(members));
    }
    if (className == "KelnetClient.Plink.LoadBalancing.GetServerList")
    {
        Json servers = Json::array();
        for (const std::string& line : m_State.Lines("servers"))
            servers.push_back(line);
        return ServiceAnswer("KelnetClient.Plink.LoadBalancing.GetServerListResponse",
                             {{"serverList", servers}, {"dateTime", ServerTime()}});
    }
    // Everything below may read session->identifier without testing the pointer.
    if (!session)
        return ServiceError(kServiceSessionError, "The session is not valid.");

    // An empty result means the class belongs to another family, and the search goes on below.
    if (std::optional<std::string> challenge = AnswerChallengeFamily(m_State, className, text, session->identifier, m_Print))
        return *challenge;
    if (className == "KelnetClient.Bulletin.Core.GetActiveBulletins")
        return ServiceAnswer("KelnetClient.Bulletin.Core.GetActiveBulletinsResponse",
                             {{"Bulletins", ServiceArrayFile(m_State, "bulletins.json", m_Print)}});
    if (className == "KelnetClient.Bulletin.Core.GetDebugBulletins")
    {
        // The developer's test documents live in one file, by name, so the name on the wire never names a file.
        const std::string document = ServiceText(element, "DebugDocumentName");
        const std::optional<std::string> text = m_State.Text("debug-bulletins.json");
        // No file counts as an empty object, so the request fails as an unknown document without a
        // complaint about the file. Broken JSON is reported first and then fails the same way.
        const Json documents = text ? Json::parse(*text, nullptr, false) : Json::object();
        if (!documents.is_object())
            m_Print("local-backend: debug-bulletins.json is not a JSON object");
        const auto found = documents.is_object() ? documents.find(document) : documents.end();
        // The object test comes first so that the iterator is compared and followed only when it
        // came from a real lookup.
        if (!documents.is_object() || found == documents.end() || !found->is_array())
            return ServiceError("KelnetClient.KelnetError", "No debug bulletin document '" + document + "'.");
        return ServiceAnswer("KelnetClient.Bulletin.Core.GetActiveBulletinsResponse", {{"Bulletins", *found}});
    }
    if (className == "KelnetClient.Store.FlashSales.GetFlashSales")
        return ServiceAnswer("KelnetClient.Store.FlashSales.GetFlashSalesResponse",
                             {{"FlashSaleGroups", ServiceArrayFile(m_State, "flash-sales.json", m_Print)}});
    if (className == "KelnetClient.Store.Core.GetStoreFronts")
        return ServiceAnswer("KelnetClient.Store.Core.GetStoreFrontsResponse",
                             {{"StoreFronts", ServiceArrayFile(m_State, "store-fronts.json", m_Print)}});
    if (className == "KelnetClient.Store.Cache.GetStoreDataVersion")
    {
        const std::vector<std::string> lines = m_State.Lines("catalogue-revision");
        int64_t revision = 0;
        int64_t critical = 0;
        if (!lines.empty())
        {
            char* end = nullptr;
            // The first call leaves end just past the revision, where the second goes on: "12 3"
            // gives 12 and 3, and "12" alone gives 12 and 0.
            revision = std::strtoll(lines[0].c_str(), &end, 10);
            critical = std::strtoll(end, nullptr, 10);
        }
        return ServiceAnswer("KelnetClient.Store.Cache.GetStoreDataVersionResponse",
                             {{"RevisionNumber", revision}, {"CriticalVersion", critical}});
    }
    if (className == "KelnetClient.GrumRally2.LeaderboardOverride.SubmitScore" ||
        className == "KelnetClient.Leaderboards.Standard.SubmitScore")
    {
        // A score that is missing or not an integer, such as 12.5, is recorded as 0 rather than
        // refused.
        const int64_t score = element.contains("Score") && element["Score"].is_number_integer()
                                  ? element["Score"].get<int64_t>()
                                  : 0;
        m_State.AppendLine("scores",
                           session->identifier + " " + ServiceText(element, "LeaderboardKey") + " " +
                               std::to_string(score));
        return ServiceAnswer("KelnetClient.VoidResponse");
    }
    if (className == "KelnetClient.Bulletin.Core.MarkBulletinsAsRead")
        return ServiceAnswer("KelnetClient.VoidResponse");
    if (className == "KelnetClient.AdPriority.AdPriority.GetAdPriority")
        return ServiceAnswer("KelnetClient.AdPriority.AdPriority.GetAdPriorityResponse", ServiceAdPriority(m_State, m_Print));
    if (className == "KelnetClient.PushNotifications.PushNotifier.RegisterDevice")
    {
        m_State.AppendLine("push-lines", session->identifier + " " + ServiceText(element, "Platform") + " " +
                                             ServiceText(element, "DeviceId"));
        return ServiceAnswer("KelnetClient.VoidResponse");
    }
    // An unknown class gets an error element of its own, so the other elements of the envelope are
    // still answered and the HTTP status stays 200.
    return ServiceError("KelnetClient.KelnetError", "local-backend does not answer " + className + ".");
}

} // namespace LocalBackend
