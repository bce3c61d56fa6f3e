/*
 * Imitates a social network on this machine: the settings decide how a request ends, and the
 * answer comes later from a timer on a run loop. Load and LoadFromText both pass parsed entries to
 * Apply, which writes them over the current values. Requests go through After, which keeps the
 * timer's id in m_Pending until the answer runs or Reset cancels it. Login state, posts and photos
 * change when the answer runs, not when the request is made, and the settings that shape the
 * outcome are read at that moment too.
 */
#include "Platform/Services/SocialNetworkClient.h"

#include "Platform/Host/HostConfigFile.h"
#include "Platform/Host/HostRunLoop.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

namespace
{
std::string TrimSocialText(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    // The last position surely exists because begin was found: " a b " has begin 1 and last 3, so
    // 3 characters, "a b", are kept.
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

bool IsSocialUserId(const std::string& id)
{
    if (id.empty() || id.size() > 64)
        return false;
    // The parameter is unsigned char because isalnum is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// "id:name, id:name"; an empty text is no friends.
bool ParseSocialFriends(const std::string& text, std::vector<SocialNetworkFriend>& out, std::string& reason)
{
    // Collected apart from out, so a bad pair late in the text leaves the caller's earlier list
    // whole.
    std::vector<SocialNetworkFriend> friends;
    std::stringstream list(text);
    std::string item;
    // An empty text gives no item and so an empty list. One comma at the very end is harmless, but
    // an empty item between two commas fails the check below.
    while (std::getline(list, item, ','))
    {
        item = TrimSocialText(item);
        // Only the first colon splits, so a name may hold more of them: "7:Ann:B" gives the id "7"
        // and the name "Ann:B". Without a colon both fields stay empty and the item is refused.
        const size_t colon = item.find(':');
        SocialNetworkFriend entry;
        if (colon != std::string::npos)
        {
            entry.userId = TrimSocialText(item.substr(0, colon));
            entry.name = TrimSocialText(item.substr(colon + 1));
        }
        if (!IsSocialUserId(entry.userId) || entry.name.empty())
        {
            reason = "friends must be id:name pairs separated by commas (\"" + item + "\" is not one)";
            return false;
        }
        if (std::any_of(friends.begin(), friends.end(),
                        [&](const SocialNetworkFriend& f) { return f.userId == entry.userId; }))
        {
            reason = "friends names the id " + entry.userId + " twice";
            return false;
        }
        friends.push_back(entry);
    }
    out = std::move(friends);
    return true;
}
}

bool SocialNetworkConfig::Load(const std::string& path, std::vector<std::string>* messages)
{
    HostConfig config;
    std::string error;
    if (!HostReadConfigFile(path, config, &error))
    {
        if (messages)
            messages->push_back(error + "; using the social network's default settings");
        // Nothing has been applied at this point, so the fields keep whatever they held before the
        // call.
        return false;
    }
    return Apply(config, path, messages);
}

bool SocialNetworkConfig::LoadFromText(const std::string& text, const std::string& source,
                                       std::vector<std::string>* messages)
{
    return Apply(HostParseConfig(text, source), source, messages);
}

bool SocialNetworkConfig::Apply(const HostConfig& config, const std::string& source, std::vector<std::string>* messages)
{
    // Parse errors make the result false, but the entries that did parse are still applied.
    bool ok = config.errors.empty();
    if (messages)
        messages->insert(messages->end(), config.errors.begin(), config.errors.end());
    for (const HostConfigEntry& e : config.entries)
    {
        // A branch refuses its value by filling in reason; while it stays empty the entry counts
        // as accepted. If a key comes twice, the later accepted value wins.
        std::string reason;
        if (e.key == "login")
        {
            if (e.value == "loggedIn")
                login = LoginOutcome::kLoggedIn;
            else if (e.value == "cancelled")
                login = LoginOutcome::kCancelled;
            else if (e.value == "failing")
                login = LoginOutcome::kFailing;
            else
                reason = "login must be loggedIn, cancelled or failing";
        }
        else if (e.key == "startLoggedIn")
        {
            bool value = false;
            if (HostParseConfigBool(e.value, value))
                startLoggedIn = value;
            else
                reason = "startLoggedIn must be yes or no";
        }
        else if (e.key == "userId")
        {
            if (IsSocialUserId(e.value))
                userId = e.value;
            else
                reason = "userId must be 1 to 64 letters, digits, '-' or '_'";
        }
        else if (e.key == "friends")
            ParseSocialFriends(e.value, friends, reason);
        else if (e.key == "delay")
        {
            float value = 0;
            // A NaN is refused as well, since its comparison with 0 is false.
            if (HostParseConfigFloat(e.value, value) && value >= 0 && value <= 3600)
                delay = value;
            else
                reason = "delay must be a number of seconds from 0 to 3600";
        }
        else if (e.key == "photoError")
            photoError = e.value;
        else
            reason = "unknown key \"" + e.key + "\"";
        if (!reason.empty())
        {
            ok = false;
            if (messages)
                messages->push_back(source + ":" + std::to_string(e.line) + ": " + reason);
        }
    }
    return ok;
}

SocialNetworkClient& SocialNetworkClient::Shared()
{
    static SocialNetworkClient client;
    return client;
}

// The configuration and the chosen loop survive a reset; only the state built up by requests is
// cleared.
void SocialNetworkClient::Reset()
{
    // Pending answers hold a pointer to this client and would change the cleared state if they
    // still ran. The ids belong to the loop that made them, so the loop must not be swapped while
    // answers are pending.
    if (HostRunLoop* loop = Loop())
        for (uint64_t timer : m_Pending)
            loop->CancelTimer(timer);
    m_Pending.clear();
    m_Initialised = false;
    m_LoggedIn = false;
    m_StartApplied = false;
    m_LastPermissions.clear();
    m_Posts.clear();
    m_Photos.clear();
}

HostRunLoop* SocialNetworkClient::Loop() const
{
    return m_Loop ? m_Loop : HostRunLoop::GetMain();
}

bool SocialNetworkClient::After(std::function<void()> answer)
{
    HostRunLoop* loop = Loop();
    if (!loop)
        return false;
    // The timer's own id is known only once it is made: the answer finds it through the shared cell.
    auto id = std::make_shared<uint64_t>(0);
    *id = loop->AddTimer(m_Config.delay, 0, [this, id, answer = std::move(answer)]() {
        // The id leaves the list before the answer runs, so the answer sees a pending count
        // without itself, and a Reset made inside it does not cancel the running timer.
        m_Pending.erase(std::remove(m_Pending.begin(), m_Pending.end(), *id), m_Pending.end());
        answer();
    });
    // Reached after AddTimer returns, so this relies on the timer never firing inside that call,
    // even with a delay of 0; the id would otherwise stay listed for good.
    m_Pending.push_back(*id);
    return true;
}

bool SocialNetworkClient::Initialise(Done done)
{
    return After([this, done = std::move(done)]() {
        m_Initialised = true;
        // The configured start state counts once until Reset, so initialising again after a logout
        // does not log the player back in. The "or" below keeps a login that was answered before
        // the first initialisation.
        if (!m_StartApplied)
        {
            m_StartApplied = true;
            m_LoggedIn = m_LoggedIn || m_Config.startLoggedIn;
        }
        if (done)
            done();
    });
}

std::vector<SocialNetworkFriend> SocialNetworkClient::Friends() const
{
    return m_LoggedIn ? m_Config.friends : std::vector<SocialNetworkFriend>();
}

bool SocialNetworkClient::Login(const std::string& permissions, LoginDone done)
{
    // Recorded at once, so the permissions are updated even when there is no loop and the call
    // returns false.
    m_LastPermissions = permissions;
    return After([this, done = std::move(done)]() {
        SocialNetworkLoginResult result;
        // Cancelling reports no error, just as success does, so a caller tells them apart by
        // IsLoggedIn. Neither a cancelled nor a failing login logs out a player who was already
        // logged in.
        switch (m_Config.login)
        {
        case SocialNetworkConfig::LoginOutcome::kLoggedIn:
            m_LoggedIn = true;
            break;
        case SocialNetworkConfig::LoginOutcome::kCancelled:
            break;
        case SocialNetworkConfig::LoginOutcome::kFailing:
            result.error = m_Config.error;
            break;
        }
        if (done)
            done(result);
    });
}

bool SocialNetworkClient::Feed(const SocialNetworkFeedPost& post, FeedDone done)
{
    return After([this, post, done = std::move(done)]() {
        // Being logged out takes precedence over the configured feed error. The state is read when
        // the answer runs, so a logout made after the request still refuses the post.
        std::string error = m_LoggedIn ? m_Config.feedError : std::string("Not logged in.");
        if (error.empty())
            m_Posts.push_back(post);
        if (done)
            done(error);
    });
}

bool SocialNetworkClient::UploadPhoto(const std::string& accessToken, const std::string& message,
                                      std::vector<uint8_t> png, PhotoDone done)
{
    (void)message;
    // The lambda is mutable so that the captured bytes can be moved into m_Photos instead of
    // copied.
    return After([this, accessToken, png = std::move(png), done = std::move(done)]() mutable {
        // A transport error leaves the response empty; the refusals below travel in the response,
        // with an empty transport error.
        std::string transportError = m_Config.photoError;
        std::string response;
        if (transportError.empty())
        {
            // The game posts with the token its backend handed it at sign-in, which this client cannot check
            // beyond its being there.
            if (!m_LoggedIn || accessToken.empty())
                response = "{\"error\": {\"message\": \"Invalid access token.\", \"code\": 190}}";
            else if (png.empty())
                response = "{\"error\": {\"message\": \"No photo.\", \"code\": 324}}";
            else
            {
                // Stored before the id is built, so numbering starts at 1: the first photo answers
                // "photo-1".
                m_Photos.push_back(std::move(png));
                response = "{\"id\": \"photo-" + std::to_string(m_Photos.size()) + "\"}";
            }
        }
        if (done)
            done(transportError, response);
    });
}
