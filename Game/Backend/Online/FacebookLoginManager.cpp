/*
 * Runs the social login as a chain: the platform SDK's sign-in, a ConnectFacebook request to the
 * backend, the storing of the user's details, and the identity switch, after which the listeners
 * are told and the wait panel closes. m_LoginAttempt ties the steps together: a login or a cancel
 * raises it, and an answer that carries an older number is not taken. Restoring a session joins
 * the same chain at the backend request, while disconnecting undoes its results. The profile
 * picture download is a separate coroutine.
 */
#include "Game/Backend/Online/FacebookLoginManager.h"

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/Online/OutsidePicture.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/PeerText.h"
#include "Game/Shared/ScreenPrompts.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/Services/SocialNetworkClient.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Services/WWW.h"
#include "UiToolkit/UITexture.h"

#include <string>
#include <utility>

namespace Game
{

using OrrinEngine::PlayerPrefs;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace SignIn = KelnetClient::Facebook::SignIn;

namespace
{
// Either step may be empty: a connected login then completes at once, and a disconnection only
// clears the details kept here.
struct FacebookIdentitySwitch
{
    FacebookLoginManager::IdentityLogin login;
    FacebookLoginManager::IdentityLogout logout;
};

// Built at first use and shared by every manager, so the network start-up can set the steps before
// any manager exists.
FacebookIdentitySwitch& FacebookIdentity()
{
    static FacebookIdentitySwitch identity;
    return identity;
}

String* FacebookText(const std::string& text)
{
    return String::New(text);
}

// Without a localisation manager the key itself is shown, so a message still has some text.
String* FacebookLocalised(const char* key)
{
    LocalisationManager* localisation = LocalisationManager::get_Instance();
    return localisation ? localisation->GetLocalisation(String::New(key)) : String::New(key);
}

// Writes the marker "none", which IsLoggedIn reads as signed out just like a missing or empty id.
void FacebookForget()
{
    PlayerPrefs::SetString(Literal<"FacebookUserId">(), Literal<"none">());
    PlayerPrefs::Save();
}
}

void FacebookLoginManager::SetIdentitySwitch(IdentityLogin login, IdentityLogout logout)
{
    FacebookIdentity() = {std::move(login), std::move(logout)};
}

// The token lives only in memory, so after a restart IsLoggedIn is false until a connection
// succeeds, even with a user id in the preferences.
void FacebookLoginManager::Awake()
{
    facebookConnectedUserId = nullptr;
    facebookConnectedAuthToken = nullptr;
}

void FacebookLoginManager::Start()
{
    // The first manager to start becomes the Singleton and survives scene loads; a later one
    // neither replaces it nor is kept.
    if (!Singleton)
    {
        Singleton = this;
        OrrinEngine::Object::DontDestroyOnLoad(reinterpret_cast<OrrinEngine::Object*>(get_gameObject().Get()));
    }
    SocialNetworkClient::Shared().Initialise(nullptr);
}

void FacebookLoginManager::OnDestroy()
{
    // A second manager that goes away must not clear the reference to the first.
    if (Singleton == this)
        Singleton = nullptr;
}

// Starts a login the player asked for: shows the wait panel, listens for its back button and then
// signs in to the SDK, or skips that step when the SDK already holds a sign-in.
void FacebookLoginManager::Login(KelnetClient::BasicKelnetter* kelnet)
{
    IScreenPrompts* prompts = GetScreenPrompts();
    if (prompts)
        prompts->DisplayWaitPanel(true);
    // Makes every earlier attempt stale. If attempt 1 still waits for an answer, a second Login
    // sets the number to 2, and the answer that comes back with 1 is dropped.
    ++m_LoginAttempt;
    FacebookLoginManager* self = this;
    // Made once and kept, because EndWait has to pass the same delegate to take it off the prompts
    // again.
    if (!cancelButtonCallback)
        cancelButtonCallback = reinterpret_cast<System::Object*>(
            ScriptRuntime::DelegateOf<void()>::FromLambda<WaitBackButtonPressedDelegate>([self]() {
                GameLog("Running FacebookLoginManager.cancelButtonCallback");
                self->CancelFacebookLogin();
            }));
    if (prompts)
        prompts->AddOnWaitBackButtonPressed(reinterpret_cast<WaitBackButtonPressedDelegate*>(cancelButtonCallback));
    _kelnet = kelnet;
    SocialNetworkClient& client = SocialNetworkClient::Shared();
    if (client.IsLoggedIn())
    {
        Vorrel::Log(Literal<"[Facebook] FB.Login called - signed in to SDK, calling callback directly.">());
        // Null stands for "no SDK result": the callback then skips its error test and goes by
        // IsLoggedIn.
        FBLoginCallback(nullptr);
        return;
    }
    Vorrel::Log(Literal<"[Facebook] FB.Login called - not signed in yet, invoking login">());
    // Copied by value, so the answer can be compared with whatever the field holds by then.
    const int32_t attempt = m_LoginAttempt;
    // The client keeps its answers on the C heap: the manager is held through a handle there.
    ScriptRuntime::StrongRef<FacebookLoginManager> held(this);
    client.Login(kPermissions, [held, attempt](const SocialNetworkLoginResult& result) {
        // The player cancelled on the wait panel meanwhile: the client's late answer is not taken.
        if (!Game::ObjectAlive(reinterpret_cast<System::Object*>(held.Get())) || held->m_LoginAttempt != attempt)
            return;
        held->FBLoginCallback(&result);
    });
}

// Decides between three outcomes. An error shows a message and ends the wait, without the cancel
// logic, so the stored id stays and the cancel listeners are not called. A signed-in SDK leads on
// to the backend with its user id and token. Neither of the two counts as the player's own cancel.
void FacebookLoginManager::FBLoginCallback(const SocialNetworkLoginResult* result)
{
    Vorrel::Log(Literal<"[Facebook] FBLoginCallback">());
    if (result && result->HasError())
    {
        Vorrel::Log(Literal<"[Facebook] FB.LoginCallback, error has occured. Displaying message.">());
        if (IScreenPrompts* prompts = GetScreenPrompts())
            prompts->DisplaySimpleMessage(FacebookLocalised("Error_Title"), FacebookLocalised("Error_Facebook"), nullptr);
        EndWait();
        return;
    }
    SocialNetworkClient& client = SocialNetworkClient::Shared();
    if (client.IsLoggedIn())
    {
        Vorrel::Log(Literal<"[Facebook] FB.LoginCallback, success, continue with login flow.">());
        LoginToFacebookWithAuthToken(FacebookText(client.UserId()), FacebookText(client.AccessToken()));
        return;
    }
    CancelFacebookLogin();
    Vorrel::Log(Literal<"[Facebook] FB.LoginCallback, IsLoggedIn is false, likely cancelled.  Call cancelling logic.">());
}

void FacebookLoginManager::LoginToFacebookWithAuthToken(String* idAndToken)
{
    // Null becomes an empty text, which has no colon and is refused below with the same error as
    // any other text without one.
    const std::string text = idAndToken ? idAndToken->ToUtf8() : std::string();
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
    {
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(
            Literal<"[Facebook] A login needs a user id and an access token separated by ':'.">()));
        return;
    }
    const size_t end = text.find(':', colon + 1);
    // In "12:ab:x" the colons are at 2 and 5, so the id is "12" and the token takes 5 - 2 - 1 = 2
    // characters, "ab"; anything after the second colon is ignored. In "12:ab" there is no second
    // colon, and npos as the length takes the rest.
    LoginToFacebookWithAuthToken(FacebookText(text.substr(0, colon)),
                                 FacebookText(text.substr(colon + 1, end == std::string::npos ? end : end - colon - 1)));
}

void FacebookLoginManager::LoginToFacebookWithAuthToken(String* userId, String* accessToken)
{
    SendConnection(ScriptRuntime::New<SignIn::ConnectFacebook>(userId, accessToken));
}

// Sends the request so that success and failure both end in CompleteFacebookLogin, which takes a
// missing response as a failed connection. The attempt number is the one current at sending.
void FacebookLoginManager::SendConnection(SignIn::ConnectFacebook* request)
{
    Ref<FacebookLoginManager> self = this;
    const int32_t attempt = m_LoginAttempt;
    request->set_kelnetRequestCompleteCallback(
        System::Action<KelnetClient::KelnetRequest*>::FromLambda([self, attempt](KelnetClient::KelnetRequest* done) {
            // The manager's object may be destroyed while the request is under way; its answer is
            // then ignored.
            if (Game::ObjectAlive(reinterpret_cast<System::Object*>(self.Get())))
                self->CompleteFacebookLogin(ScriptRuntime::As<SignIn::ConnectFacebook>(reinterpret_cast<System::Object*>(done)),
                                            attempt);
        }));
    if (_kelnet)
        _kelnet->Send(request);
}

// Connects without an access token. Unlike SendConnection, it handles an error by logging it and
// stopping, so a failure here does not run the cancel logic and leaves the stored details as they
// are.
void FacebookLoginManager::LoginToFacebookWithUserIdOnly(String* userId)
{
    Ref<SignIn::ConnectFacebook> request = ScriptRuntime::New<SignIn::ConnectFacebook>(userId);
    Ref<FacebookLoginManager> self = this;
    const int32_t attempt = m_LoginAttempt;
    request->set_kelnetRequestCompleteCallback(
        System::Action<KelnetClient::KelnetRequest*>::FromLambda([self, attempt](KelnetClient::KelnetRequest* done) {
            if (KelnetClient::KelnetError* error = done->kelnetError.Get())
            {
                OrrinEngine::Debug::LogError(
                    reinterpret_cast<System::Object*>(String::New(Game::PeerTextForLog(error->message))));
                return;
            }
            GameLog("[Facebook] Completing facebook login: ");
            self->CompleteFacebookLogin(ScriptRuntime::As<SignIn::ConnectFacebook>(reinterpret_cast<System::Object*>(done)),
                                        attempt);
        }));
    if (_kelnet)
        _kelnet->Send(request.Get());
}

void FacebookLoginManager::CompleteFacebookLogin(SignIn::ConnectFacebook* request, int32_t attempt)
{
    // This test must come before the one for a failed response: a late failure of an abandoned
    // attempt would otherwise cancel the login that runs now. Example: Login sets 1, the back
    // button makes it 2, and the connection's answer with 1 ends here.
    if (attempt != m_LoginAttempt)
    {
        Vorrel::Log(Literal<"[Facebook] The login was cancelled; its late connection is not taken.">());
        return;
    }
    // Becomes null for a missing request, a missing response and a response of another type alike,
    // so all three end as a cancel.
    auto* response = request ? ScriptRuntime::As<SignIn::ConnectFacebookResponse>(
                                   reinterpret_cast<System::Object*>(request->kelnetResponse.Get()))
                             : nullptr;
    if (!response)
    {
        // A connection that failed ends the login as a cancel, so the wait panel does not stay up.
        CancelFacebookLogin();
        return;
    }
    GameLog("[Facebook] Success, storing facebook details in PlayerPrefs");
    // The id is the one that was sent; only the name and the new token come from the response.
    // They are saved before the identity switch, so listeners that run after it can already read
    // them.
    PlayerPrefs::SetString(Literal<"FacebookUserId">(), request->UserId);
    PlayerPrefs::SetString(Literal<"FacebookName">(), response->DisplayName ? response->DisplayName : String::GetEmpty());
    PlayerPrefs::Save();
    GameLog("[Facebook] PlayerPrefs saved.");
    facebookConnectedUserId = request->UserId;
    // IsLoggedIn needs this token, so a response without one leaves the player counted as signed
    // out although the id is stored.
    facebookConnectedAuthToken = response->NewAccessToken;
    Vorrel::Log(Literal<"[Facebook] Updating IdentifierManager">());
    // The identity switch may keep the completion in a std::function until a session opens, as the
    // network start-up does in a static. The collector does not look there, so strong references
    // hold the manager and the request meanwhile.
    ScriptRuntime::StrongRef<FacebookLoginManager> self(this);
    ScriptRuntime::StrongRef<SignIn::ConnectFacebook> held(request);
    auto completed = [self, held]() {
        if (!Game::ObjectAlive(reinterpret_cast<System::Object*>(self.Get())))
            return;
        if (self->FacebookLoginComplete)
        {
            Vorrel::Log(Literal<"[Facebook] Invoking FacebookLoginComplete delegate">());
            // Delegates do not change once made: adding or removing a handler puts a new one in
            // the field. Holding the present one lets a listener remove itself while the list
            // runs.
            Ref<FacebookLoginCompleteHandler> handlers = self->FacebookLoginComplete;
            handlers->Invoke(held.Get());
        }
        else
            OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(
                Literal<"[Facebook] No callback assigned to FacebookLoginComplete delegate.">()));
        // Comes after the listeners, so the wait panel still covers the screen while they run.
        self->EndWait();
    };
    // From here the switch decides when the login completes, which may be some time after this
    // method returns.
    if (FacebookIdentity().login)
        FacebookIdentity().login(response->ExistingIdentifier, completed);
    else
        completed();
}

// Ends a login for the back button, for an SDK that reports no sign-in and for a failed
// connection. The SDK is not signed out, so if its own step had already succeeded, the next Login
// goes straight to the backend request.
void FacebookLoginManager::CancelFacebookLogin()
{
    // Raised before anything else, so an answer still on its way from the SDK or the backend no
    // longer matches its attempt.
    ++m_LoginAttempt;
    FacebookForget();
    facebookConnectedUserId = nullptr;
    facebookConnectedAuthToken = nullptr;
    if (FacebookLoginCancelled)
    {
        Ref<FacebookLoginCancelledHandler> handlers = FacebookLoginCancelled;
        handlers->Invoke();
    }
    EndWait();
}

// Also runs at the end of a restored session, which never showed the panel; cancelButtonCallback
// may then still be null, and there is nothing to remove.
void FacebookLoginManager::EndWait()
{
    IScreenPrompts* prompts = GetScreenPrompts();
    if (!prompts)
        return;
    prompts->DisplayWaitPanel(false);
    if (cancelButtonCallback)
        prompts->RemoveOnWaitBackButtonPressed(reinterpret_cast<WaitBackButtonPressedDelegate*>(cancelButtonCallback));
}

// Needs both a stored id and a token from this run. With "1234" stored and no token yet it returns
// false, and after a cancel the stored "none" makes it false as well.
bool FacebookLoginManager::IsLoggedIn()
{
    String* stored = PlayerPrefs::GetString(Literal<"FacebookUserId">(), String::GetEmpty());
    return !String::IsNullOrEmpty(stored) && !String::Equals(stored, Literal<"none">()) &&
           !String::IsNullOrEmpty(facebookConnectedAuthToken);
}

// Connects again with the sign-in the SDK still holds, without a wait panel. While the SDK is not
// initialised the call puts itself off and runs again from the top when that is done.
void FacebookLoginManager::RestoreFacebookSession(KelnetClient::AuthenticatedKelnetter* kelnet,
                                                  System::Action<SignIn::ConnectFacebook*>* callback)
{
    _kelnet = kelnet;
    Vorrel::Log(Literal<"[Facebook] RestoreFacebookSession called">());
    SocialNetworkClient& client = SocialNetworkClient::Shared();
    if (!client.IsInitialised())
    {
        Vorrel::Log(Literal<"[Facebook] FB.Init not complete, defferring session restoration.">());
        // The SDK client keeps this callback outside the collector's heap, so the manager and the
        // caller's callback are held through handles.
        ScriptRuntime::StrongRef<FacebookLoginManager> self(this);
        ScriptRuntime::StrongRef<System::Action<SignIn::ConnectFacebook*>> held(callback);
        client.Initialise([self, kelnet, held]() {
            if (Game::ObjectAlive(reinterpret_cast<System::Object*>(self.Get())))
                self->RestoreFacebookSession(kelnet, held.Get());
        });
        return;
    }
    // One handler for every restore: a link calls the latest restore's callback once, however many restores ran.
    m_RestoreCallback = callback;
    // The handler stays on the shared event for good, so a login made later through Login also
    // reaches the latest restore's callback.
    if (!m_RestoreHandlerAdded)
    {
        m_RestoreHandlerAdded = true;
        FacebookLoginManager* self = this;
        add_FacebookLoginComplete(FacebookLoginCompleteHandler::FromLambda([self](SignIn::ConnectFacebook* request) {
            if (self->m_RestoreCallback)
                self->m_RestoreCallback->Invoke(request);
        }));
    }
    // Read only for the log; whether to restore depends on the SDK's sign-in alone.
    String* stored = PlayerPrefs::GetString(Literal<"FacebookUserId">(), Literal<"none">());
    if (client.IsLoggedIn())
    {
        Vorrel::Log(String::Concat(Literal<"[Facebook] Session is restorable, begin restoration. Existing Fbuid: ">(), stored));
        // A restore does not raise m_LoginAttempt but sends with the present number, so a Login or
        // a cancel that comes before its answer makes it stale.
        LoginToFacebookWithAuthToken(FacebookText(client.UserId()), FacebookText(client.AccessToken()));
        return;
    }
    Vorrel::Log(String::Concat(Literal<"[Facebook] Session is not to be restored. FB.IsLoggedIn: False FacebookUserId: ">(),
                               stored));
}

// Clears the local details only once the backend agrees, and passes the callback whether it did.
void FacebookLoginManager::DisconnectFacebook(KelnetClient::BasicKelnetter* kelnet, System::Action<bool>* callback)
{
    Ref<SignIn::DisconnectFacebook> request = ScriptRuntime::New<SignIn::DisconnectFacebook>();
    request->UserId = facebookConnectedUserId;
    Ref<FacebookLoginManager> self = this;
    request->set_kelnetRequestCompleteCallback(
        System::Action<KelnetClient::KelnetRequest*>::FromLambda([self, callback](KelnetClient::KelnetRequest* done) {
            KelnetClient::KelnetError* error = done->kelnetError.Get();
            // An error saying that a login is required counts as disconnected too. After any other
            // error the id, the token and the identity stay, and the callback gets false.
            const bool disconnected =
                !error || ScriptRuntime::As<SignIn::FacebookRequiresLogin>(reinterpret_cast<System::Object*>(error));
            if (disconnected)
            {
                FacebookForget();
                self->facebookConnectedUserId = nullptr;
                self->facebookConnectedAuthToken = nullptr;
                // Runs after the details are cleared, so the switch to a new anonymous player
                // starts with no account held here.
                if (FacebookIdentity().logout)
                    FacebookIdentity().logout();
            }
            if (callback)
                callback->Invoke(disconnected);
        }));
    if (kelnet)
        kelnet->Send(request.Get());
    // Does not wait for the backend's answer: the SDK is signed out even if the backend then
    // refuses, and a later restore finds no sign-in to use.
    SocialNetworkClient::Shared().Logout();
}

// Downloads a picture and puts it on the target over several frames. The callback runs only on
// success; a null url ends the coroutine at once and a failed picture is just logged.
ScriptRuntime::Enumerator FacebookLoginManager::LoadSocialNetworkProfilePictureAsync(String* url,
                                                                                     UiToolkit::UITexture* target,
                                                                                     System::Action<>* callback)
{
    if (!url)
        co_return;
    // The coroutine outlives the call that started it, so it holds the target and the callback
    // itself while the download runs.
    Ref<UiToolkit::UITexture> shown = target;
    Ref<System::Action<>> done = callback;
    Ref<OrrinEngine::WWW> download = ScriptRuntime::New<OrrinEngine::WWW>(url);
    co_yield download.Get();
    String* failure = nullptr;
    // Gives either a texture or, through failure, the reason for the log.
    Ref<OrrinEngine::Texture2D> decoded = OutsidePicture::Decode(download.Get(), failure);
    if (decoded.Get())
    {
        m_StaticTempTexture = decoded.Get();
        decoded->set_name(String::Concat(Literal<"www_image_">(), url));
        // The decoded texture proves that the image can be read and gives its size; the one shown
        // is a second texture of that size, filled from the same download.
        Ref<OrrinEngine::Texture2D> picture = ScriptRuntime::New<OrrinEngine::Texture2D>(
            decoded->get_width(), decoded->get_height(), OrrinEngine::TextureFormat::RGB565, false);
        picture->set_name(String::Concat(Literal<"ProfilePic_">(), url));
        m_LoadedProfilePic = picture.Get();
        download->LoadImageIntoTexture(picture.Get());
        // The widget may have been destroyed during the download. The picture then stays in
        // m_LoadedProfilePic unshown, and the callback still runs.
        if (Game::ObjectAlive(reinterpret_cast<System::Object*>(shown.Get())))
            shown->set_mainTexture(picture.Get());
        // The decoded texture has served its purpose once the shown one is filled, and clearing
        // the static keeps it from pointing at a destroyed object.
        OrrinEngine::Object::DestroyImmediate(reinterpret_cast<OrrinEngine::Object*>(m_StaticTempTexture));
        m_StaticTempTexture = nullptr;
        if (done.Get())
            done->Invoke();
    }
    else
        Vorrel::Log(String::New("[UI] Error downloading image at url:" + Game::PeerTextForLog(url) +
                                "  error: " + Game::PeerTextForLog(failure)));
    // Reached with or without a picture, so the download is released either way.
    download->Dispose();
}

// Combining with null gives the handler itself, so the first one needs no special case.
void FacebookLoginManager::add_FacebookLoginComplete(FacebookLoginCompleteHandler* handler)
{
    FacebookLoginComplete =
        reinterpret_cast<FacebookLoginCompleteHandler*>(System::Delegate::Combine(FacebookLoginComplete, handler));
}

// Removing the last handler leaves null, which is what CompleteFacebookLogin tests before it
// invokes the event. The delegate passed must equal the one that was added.
void FacebookLoginManager::remove_FacebookLoginComplete(FacebookLoginCompleteHandler* handler)
{
    FacebookLoginComplete =
        reinterpret_cast<FacebookLoginCompleteHandler*>(System::Delegate::Remove(FacebookLoginComplete, handler));
}

void FacebookLoginManager::add_FacebookLoginCancelled(FacebookLoginCancelledHandler* handler)
{
    FacebookLoginCancelled =
        reinterpret_cast<FacebookLoginCancelledHandler*>(System::Delegate::Combine(FacebookLoginCancelled, handler));
}

// Leaves null after the last handler as well, and CancelFacebookLogin then skips the event.
void FacebookLoginManager::remove_FacebookLoginCancelled(FacebookLoginCancelledHandler* handler)
{
    FacebookLoginCancelled =
        reinterpret_cast<FacebookLoginCancelledHandler*>(System::Delegate::Remove(FacebookLoginCancelled, handler));
}

}

SCRIPT_DEFINE_CLASS(Game::FacebookLoginManager, OrrinEngine::ScriptBehaviour, "", "FacebookLoginManager",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::FacebookLoginManager;
    builder.StaticField<&Self::Singleton>("Singleton", kFieldPrivate);
    SCRIPT_FIELD(facebookAppId);
    // The state of a login is marked as not serialized, the access token included, so it is never
    // written out with the scene's data.
    SCRIPT_FIELD(facebookConnectedUserId, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(facebookConnectedAuthToken, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_kelnet, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(cancelButtonCallback, kFieldPrivate | kFieldNotSerialized);
    // Static like Singleton, so it is registered through the builder rather than with
    // SCRIPT_FIELD: all managers share the one slot.
    builder.StaticField<&Self::m_StaticTempTexture>("m_StaticTempTexture", kFieldPrivate);
    SCRIPT_FIELD(m_LoadedProfilePic, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(FacebookLoginComplete, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(FacebookLoginCancelled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RestoreCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RestoreHandlerAdded, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LoginAttempt, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(IsLoggedIn);
    SCRIPT_METHOD(CancelFacebookLogin);
    SCRIPT_METHOD(LoginToFacebookWithUserIdOnly);
    SCRIPT_METHOD(InitialiseNewWebView);
}
