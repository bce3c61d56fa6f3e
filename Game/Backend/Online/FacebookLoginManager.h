#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>
#include <functional>

namespace System
{
template <class... A>
class Action;
}
namespace OrrinEngine
{
class Texture2D;
}
namespace UiToolkit
{
class UITexture;
}
namespace KelnetClient
{
class BasicKelnetter;
class AuthenticatedKelnetter;
class KelnetRequest;
}
namespace KelnetClient::Facebook::SignIn
{
class ConnectFacebook;
}
struct SocialNetworkLoginResult;

// The player's link to a social network account: the client's login, the backend's connection of the account
// to the player, the switch to the identity the backend keeps for it, and the events the screens listen to. A
// login the player cancelled stays cancelled whatever answer arrives after it.

namespace Game
{

using FacebookLoginCompleteHandler = System::Action<KelnetClient::Facebook::SignIn::ConnectFacebook*>;
using FacebookLoginCancelledHandler = System::Action<>;

class FacebookLoginManager : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(FacebookLoginManager)
public:
    static constexpr const char* kPermissions = "public_profile,email,user_friends,publish_actions";

    // The identity switch of the player's backend identifier for a social login and logout: the completion runs
    // once the identifier in use is the one given. Until the identity manager installs its own, it runs at once.
    using IdentityLogin = std::function<void(System::String* existingIdentifier, std::function<void()> done)>;
    using IdentityLogout = std::function<void()>;
    static void SetIdentitySwitch(IdentityLogin login, IdentityLogout logout);

    FacebookLoginManager() {}

    static FacebookLoginManager* get_Singleton() { return Singleton; }
    void Awake();
    void Start();
    void OnDestroy();

    void Login(KelnetClient::BasicKelnetter* kelnet);
    bool IsLoggedIn();
    void RestoreFacebookSession(KelnetClient::AuthenticatedKelnetter* kelnet,
                                System::Action<KelnetClient::Facebook::SignIn::ConnectFacebook*>* callback);
    void DisconnectFacebook(KelnetClient::BasicKelnetter* kelnet, System::Action<bool>* callback);
    void CancelFacebookLogin();
    ScriptRuntime::Enumerator LoadSocialNetworkProfilePictureAsync(System::String* url, UiToolkit::UITexture* target,
                                                                   System::Action<>* callback);
    // "userId:accessToken"; a value without both parts is refused with a log line.
    void LoginToFacebookWithAuthToken(System::String* idAndToken);
    void LoginToFacebookWithAuthToken(System::String* userId, System::String* accessToken);
    void LoginToFacebookWithUserIdOnly(System::String* userId);
    void InitialiseNewWebView(System::String*) {}
    void Update() {}

    void add_FacebookLoginComplete(FacebookLoginCompleteHandler* handler);
    void remove_FacebookLoginComplete(FacebookLoginCompleteHandler* handler);
    void add_FacebookLoginCancelled(FacebookLoginCancelledHandler* handler);
    void remove_FacebookLoginCancelled(FacebookLoginCancelledHandler* handler);

    static inline FacebookLoginManager* Singleton = nullptr;
    System::String* facebookAppId = nullptr;
    System::String* facebookConnectedUserId = nullptr;
    System::String* facebookConnectedAuthToken = nullptr;
    KelnetClient::BasicKelnetter* _kelnet = nullptr;
    System::Object* cancelButtonCallback = nullptr;
    static inline OrrinEngine::Texture2D* m_StaticTempTexture = nullptr;
    OrrinEngine::Texture2D* m_LoadedProfilePic = nullptr;
    FacebookLoginCompleteHandler* FacebookLoginComplete = nullptr;
    FacebookLoginCancelledHandler* FacebookLoginCancelled = nullptr;
    // The callback of the latest restore; one handler on the completion event passes links on to it.
    System::Action<KelnetClient::Facebook::SignIn::ConnectFacebook*>* m_RestoreCallback = nullptr;
    bool m_RestoreHandlerAdded = false;
    // Counts login attempts; a cancel starts a new one, so an answer to an older attempt is not taken.
    int32_t m_LoginAttempt = 0;

private:
    void FBLoginCallback(const SocialNetworkLoginResult* result);
    void SendConnection(KelnetClient::Facebook::SignIn::ConnectFacebook* request);
    void CompleteFacebookLogin(KelnetClient::Facebook::SignIn::ConnectFacebook* request, int32_t attempt);
    void EndWait();
};

}
