/*
 * Posts the run's action shot as a coroutine and handles the outcome. ResultShareCallback starts
 * it; the coroutine sends the PNG, then waits on m_PhotoAnswered, which PhotoUploadAnswered sets
 * together with the error and response. A failed post goes through one sign-in, whose answer
 * starts the coroutine anew, and m_PhotoRetried carries over to that second run so that it ends
 * with a message instead of another login.
 */
#include "Game/Screens/ResultsPage.h"

#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/Screens/Message.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/JsonTypes.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/Services/SocialNetworkClient.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Texture.h"

#include <string>
#include <vector>

// The results page's photo post: the run's action shot to the player's album on the social network.

namespace Game
{

namespace
{
using KelnetClient::KelnetRequest;
using KelnetClient::Facebook::SignIn::ConnectFacebook;
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

// Goes out with the photo as it stands, in English; the texts shown on screen mostly pass through
// LocalisationManager.
constexpr const char* kResultsPhotoMessage = "My run in Grum's endless city. Can you beat it?";

void ResultsWait(UI* ui, bool shown)
{
    if (ui)
        ui->DisplayPanel(Literal<"Wait">(), shown);
}

// The title is a localisation key, looked up here, while the text is shown as given, so callers
// localise it themselves.
void ResultsMessage(const char* title, String* text)
{
    Message::DisplaySimpleMessage(LocalisationManager::Localised(String::New(title)), text, nullptr);
}

// An answer counts as posted when it parses to a JSON object without an "error" key: {"id":"7"}
// passes, while {"error":{}} or a reply that is no object fails and leads to the sign-in.
bool ResultsPosted(String* response)
{
    auto* answer = ScriptRuntime::As<JsonObject>(Json::Deserialize(response));
    return answer && !answer->ContainsKey(Literal<"error">());
}
}

// The retry mark is cleared here and not in the coroutine, because the retry runs the same
// coroutine; clearing it there would let failing posts sign in again without end.
void ResultsPage::ResultShareCallback()
{
    m_PhotoRetried = false;
    StartCoroutine(UploadFacebookPhotoAsync());
}

// Called by the upload's callback and, when the upload could not start, by the coroutine itself.
// The flag is what ends the coroutine's wait, so the error and response are stored before it.
void ResultsPage::PhotoUploadAnswered(String* error, String* response)
{
    m_PhotoError = error;
    m_PhotoResponse = response;
    m_PhotoAnswered = true;
}

ScriptRuntime::Enumerator ResultsPage::UploadFacebookPhotoAsync()
{
    // The panel goes up before the photo is checked, so both the early exit and the path after the
    // answer have to take it down.
    ResultsWait(get_UiInstance(), true);
    if (!OrrinEngine::Object::op_Implicit(m_GrumPhoto))
    {
        ResultsWait(get_UiInstance(), false);
        ResultsMessage("Error_Title", Literal<"PROGRAMMER ERROR: NO PHOTO. THIS SHOULD NEVER HAPPEN ON RELEASE BUILD. ">());
        Vorrel::Log(Literal<"[Facebook] Could not post photo, GrumPhoto is null! Probable error generating photo!">());
        co_return;
    }
    // Without a login the token is empty and the post is still tried; its failure then leads to
    // the sign-in below.
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    const std::string token = OrrinEngine::Object::op_Implicit(login) && login->facebookConnectedAuthToken
                                  ? login->facebookConnectedAuthToken->ToUtf8()
                                  : std::string();
    std::vector<uint8_t> png;
    if (ScriptRuntime::ArrayOf<uint8_t>* encoded = m_GrumPhoto->EncodeToPNG())
        png.assign(encoded->begin(), encoded->begin() + encoded->get_Length());
    Vorrel::Log(Literal<"[Facebook]Uploading image to facebook...">());
    // Cleared before the upload starts: a flag left from the first post would end the retry's wait
    // at once, and clearing after the call could wipe an answer that had already come.
    m_PhotoAnswered = false;
    m_PhotoError = m_PhotoResponse = nullptr;
    Ref<ResultsPage> self = this;
    const bool sent = SocialNetworkClient::Shared().UploadPhoto(
        token, kResultsPhotoMessage, std::move(png), [self](const std::string& error, const std::string& response) {
            if (OrrinEngine::Object::op_Implicit(self.Get()))
                self->PhotoUploadAnswered(String::New(error), String::New(response));
        });
    // An upload that did not start is answered by hand, so the wait below ends and the failure
    // takes the same path as a transport error.
    if (!sent)
        PhotoUploadAnswered(Literal<"The social network cannot be reached.">(), String::GetEmpty());
    while (!m_PhotoAnswered)
        co_yield nullptr;

    // Fetched again because frames have passed since the panel was shown, and the UI may be gone
    // by now.
    UI* ui = get_UiInstance();
    ResultsWait(ui, false);
    // The transport error is tested first, as the response says nothing about the post when the
    // exchange itself failed. A posted photo returns from here; both kinds of failure go on to the
    // retry below.
    if (!String::IsNullOrEmpty(m_PhotoError))
    {
        Vorrel::Log(String::Concat(Literal<"[Facebook]Error uploading image error: ">(), m_PhotoError));
        Vorrel::Log(String::Concat(Literal<"[Facebook]Error response: ">(), m_PhotoResponse));
    }
    else if (ResultsPosted(m_PhotoResponse))
    {
        Vorrel::Log(String::Concat(Literal<"[Facebook]Successfully uploaded photo to facebook. Response:">(), m_PhotoResponse));
        if (ui && OrrinEngine::Object::op_Implicit(ui->m_SharePanel))
            ui->m_SharePanel->SetActive(false);
        ResultsMessage("Success", LocalisationManager::Localised(Literal<"PostedPhoto">()));
        co_return;
    }
    else
        Vorrel::Log(String::Concat(Literal<"[Facebook]Error uploading to Facebook. Attempting login now. Response:">(),
                                   m_PhotoResponse));
    // One sign-in and one more try per press: a post that keeps failing must not sign in again for ever.
    if (m_PhotoRetried || !ui)
    {
        ResultsMessage("Error_Title", LocalisationManager::Localised(Literal<"Error_Facebook">()));
        co_return;
    }
    m_PhotoRetried = true;
    // Taken as a value now, because m_PhotoError belongs to the current post and is cleared when
    // the next one starts.
    const bool transport = !String::IsNullOrEmpty(m_PhotoError);
    ui->MainMenuFacebookCallback(
        System::Action<ConnectFacebook*>::FromLambda([self, transport](ConnectFacebook* request) {
            if (!request || request->kelnetError.Get() || !OrrinEngine::Object::op_Implicit(self.Get()))
                return;
            // A refused post is simply sent again after the sign-in. After a transport error the
            // run's scores are submitted first, and the photo follows once the first score is
            // answered and the page is redrawn.
            if (!transport)
            {
                self->StartCoroutine(self->UploadFacebookPhotoAsync());
                return;
            }
            self->ResubmitRun(System::Action<KelnetRequest*>::FromLambda([self](KelnetRequest*) {
                if (!OrrinEngine::Object::op_Implicit(self.Get()))
                    return;
                self->ResultInitCallbackUI();
                self->StartCoroutine(self->UploadFacebookPhotoAsync());
            }));
        }),
        nullptr);
}

}
