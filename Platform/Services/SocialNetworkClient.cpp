#include "Platform/Services/SocialNetworkClient.h"

#include "Platform/Host/HostRunLoop.h"

#include <algorithm>
#include <memory>

SocialNetworkClient& SocialNetworkClient::Shared()
{
    static SocialNetworkClient client;
    return client;
}

void SocialNetworkClient::Reset()
{
    if (HostRunLoop* loop = Loop())
        for (uint64_t timer : m_Pending)
            loop->CancelTimer(timer);
    m_Pending.clear();
    m_Initialised = false;
    m_LoggedIn = false;
    m_StartApplied = false;
    m_LastPermissions.clear();
    m_Posts.clear();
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
        m_Pending.erase(std::remove(m_Pending.begin(), m_Pending.end(), *id), m_Pending.end());
        answer();
    });
    m_Pending.push_back(*id);
    return true;
}

bool SocialNetworkClient::Initialise(Done done)
{
    return After([this, done = std::move(done)]() {
        m_Initialised = true;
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
    m_LastPermissions = permissions;
    return After([this, done = std::move(done)]() {
        SocialNetworkLoginResult result;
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
        std::string error = m_LoggedIn ? m_Config.feedError : std::string("Not logged in.");
        if (error.empty())
            m_Posts.push_back(post);
        if (done)
            done(error);
    });
}
