#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class HostRunLoop;
struct HostConfig;

// The social network's client, answered locally: a login is granted, cancelled by the player or refused, as the
// configuration says, after its delay on the run loop's clock; the logged-in player has a user id, an access
// token and a friends list. A real network is not reachable from this machine, so tests and headless runs get
// the flows a real client would give, on the main thread.

struct SocialNetworkFriend
{
    std::string userId;
    std::string name;
};

struct SocialNetworkConfig
{
    enum class LoginOutcome
    {
        kLoggedIn,
        kCancelled,
        kFailing,
    };
    LoginOutcome login = LoginOutcome::kCancelled;
    // A login kept from an earlier run: the client starts logged in.
    bool startLoggedIn = false;
    std::string userId = "100001";
    std::string accessToken = "local-access-token";
    std::string error = "The social network refused the login.";
    std::vector<SocialNetworkFriend> friends;
    // Seconds from a request to its answer.
    double delay = 0.0;
    // A feed post's answer: empty posts it, any text refuses it with that error.
    std::string feedError;
    // A photo upload: empty uploads it; any text is the transport error it fails with.
    std::string photoError;

    // Reads the settings file's `key = value` lines over the current values: login (loggedIn, cancelled or
    // failing), startLoggedIn (yes or no), userId, friends ("id:name" pairs, comma-separated), delay
    // (seconds) and photoError (text). A line it gets wrong is reported as "SOURCE:LINE: reason" and keeps the value it had; false
    // when any line was wrong or the file cannot be read.
    bool Load(const std::string& path, std::vector<std::string>* messages);
    bool LoadFromText(const std::string& text, const std::string& source, std::vector<std::string>* messages);

private:
    bool Apply(const HostConfig& config, const std::string& source, std::vector<std::string>* messages);
};

// A post to the player's own feed (or a friend's, by id).
struct SocialNetworkFeedPost
{
    std::string toId;
    std::string link;
    std::string linkName;
    std::string linkCaption;
    std::string linkDescription;
    std::string picture;
    std::string mediaSource;
    std::string actionName;
    std::string actionLink;
    std::string reference;
};

// What a login ends with: an error text, or none.
struct SocialNetworkLoginResult
{
    std::string error;
    bool HasError() const { return !error.empty(); }
};

class SocialNetworkClient
{
public:
    using Done = std::function<void()>;
    using LoginDone = std::function<void(const SocialNetworkLoginResult&)>;

    static SocialNetworkClient& Shared();

    SocialNetworkConfig& GetConfig() { return m_Config; }
    // The loop the answers run on; the main loop when none is set.
    void SetRunLoop(HostRunLoop* loop) { m_Loop = loop; }
    // Back to a client that has not been initialised, with nothing pending.
    void Reset();

    // False, with nothing called, when there is no loop to answer on.
    bool Initialise(Done done);
    bool IsInitialised() const { return m_Initialised; }
    bool IsLoggedIn() const { return m_LoggedIn; }
    // Empty while logged out.
    std::string UserId() const { return m_LoggedIn ? m_Config.userId : std::string(); }
    std::string AccessToken() const { return m_LoggedIn ? m_Config.accessToken : std::string(); }
    std::vector<SocialNetworkFriend> Friends() const;

    // Asks for the permissions (a comma-separated list); false, with nothing called, without a loop.
    bool Login(const std::string& permissions, LoginDone done);
    void Logout() { m_LoggedIn = false; }
    const std::string& LastPermissions() const { return m_LastPermissions; }
    // Answers with an error text (empty on success); refused while logged out. False,
    // with nothing called, without a loop.
    using FeedDone = std::function<void(const std::string& error)>;
    bool Feed(const SocialNetworkFeedPost& post, FeedDone done);
    const std::vector<SocialNetworkFeedPost>& Posts() const { return m_Posts; }
    // A photo to the player's album: a transport error text (empty when the request went through) and the
    // response text, which holds "error" while logged out, without a token or without a photo. False, with nothing
    // called, without a loop.
    using PhotoDone = std::function<void(const std::string& transportError, const std::string& response)>;
    bool UploadPhoto(const std::string& accessToken, const std::string& message, std::vector<uint8_t> png,
                     PhotoDone done);
    // The uploaded photos' PNG bytes, in order.
    const std::vector<std::vector<uint8_t>>& Photos() const { return m_Photos; }
    size_t GetPendingCount() const { return m_Pending.size(); }

private:
    HostRunLoop* Loop() const;
    bool After(std::function<void()> answer);

    SocialNetworkConfig m_Config;
    HostRunLoop* m_Loop = nullptr;
    bool m_Initialised = false;
    bool m_LoggedIn = false;
    bool m_StartApplied = false;
    std::string m_LastPermissions;
    std::vector<uint64_t> m_Pending;
    std::vector<SocialNetworkFeedPost> m_Posts;
    std::vector<std::vector<uint8_t>> m_Photos;
};
