/*
 * Packs a batch of requests into one JSON envelope, hands it to the installed transport and writes
 * each answer of the reply into the request at the same index. Send clears the old results first,
 * because the later steps tell an unanswered request by its empty response and error. When the
 * transfer completes, the reply is read or the failure recorded, and only then do callbacks run,
 * either directly or when the batch listener asks for them. A reply of the wrong shape fails the
 * whole batch, while one unreadable answer fails its own request. Separately, constructing a
 * client queries the required client version once.
 */
#include "Game/Backend/KelnetClient/BasicKelnetter.h"

#include "Game/Backend/KelnetClient/KelnetObjectCreator.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/MiniJson.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/JsonTypes.h"
#include "Game/Shared/PeerText.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/OrrinException.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/WWW.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace KelnetClient
{

namespace
{

// A bare pointer with no ownership: whoever installs a transport must install null or another one
// before destroying it.
KelnetTransport* g_KelnetInstalledTransport = nullptr;

// The backend answers the version query per platform; the game ships with the mobile word.
constexpr const char* kKelnetPlatformWord = "ios";

// The reply is named by its length only: a broken reply may still carry a session id, and the message is logged.
[[noreturn]] void RaiseKelnetFatal(const char* prefix, System::String* text)
{
    // A null text counts as 0 characters, so this can report a reply that has no text at all.
    const std::string message =
        std::string(prefix) + "(a reply of " + std::to_string(text ? text->get_Length() : 0) + " characters)";
    ScriptRuntime::Throw(ScriptRuntime::New<OrrinEngine::OrrinException>(System::String::New(message)));
}

// One element of the reply's answers as its response, or null for a class that is not registered.
KelnetResponse* ReadAnswer(System::Object* answer)
{
    auto* element = ScriptRuntime::Cast<Game::JsonObject>(answer);
    // A JSON null in the array ends up here. Raising lets HandleResponses record the failure
    // against this one answer.
    if (!element)
        ScriptRuntime::RaiseNullReferenceException("[Kelnet] A returned answer is null.");
    // The class name is read before anything else because it decides which object is created to
    // receive the remaining members.
    auto* name = ScriptRuntime::Cast<System::String>(element->get_Item(ScriptRuntime::Literal<"$classname">()));
    KelnetObject* created = KelnetObjectCreator::CreateObject(name);
    if (!created)
    {
        // This is logged and not raised, so the caller skips the position and
        // FailUnansweredRequests later gives the request its error.
        Game::GameLogError("[Kelnet] Server Error: " + Game::PeerTextForLog(name) + " is not a valid return type.");
        return nullptr;
    }
    auto* response = ScriptRuntime::Cast<KelnetResponse>(reinterpret_cast<System::Object*>(created));
    response->Deserialise(element);
    return response;
}

std::string KelnetLowerCase(std::string text)
{
    // Only A to Z change, whatever the locale, so "Node1:80" becomes "node1:80" and the bytes of
    // non-ASCII characters stay as they are. Taking unsigned char keeps those bytes from turning
    // negative.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return text;
}

} // namespace

KelnetTransport* KelnetTransport::Installed()
{
    return g_KelnetInstalledTransport;
}

// Passing null uninstalls the transport; Send and the version query then log an error and do
// nothing more.
void KelnetTransport::Install(KelnetTransport* transport)
{
    g_KelnetInstalledTransport = transport;
}

bool TransferFailed(OrrinEngine::WWW* transfer)
{
    System::String* error = transfer->get_error();
    return error != nullptr && error->get_Length() > 0;
}

// Default Options mean an errormode header of "0" and no KelnetNetworkAccessError for failed
// transfers.
BasicKelnetter::BasicKelnetter(std::vector<std::string> endPointUrls)
    : BasicKelnetter(std::move(endPointUrls), Options{})
{
}

BasicKelnetter::BasicKelnetter(std::vector<std::string> endPointUrls, Options defaultOptions)
    : endPointUrls(std::move(endPointUrls)), defaultOptions(defaultOptions)
{
    // This runs once, during construction, so a transport must already be installed for the
    // version to be fetched.
    QueryRequiredClientVersion();
}

void BasicKelnetter::QueryRequiredClientVersion()
{
    KelnetTransport* transport = KelnetTransport::Installed();
    // The stored version stays null here, not "0", which keeps a query that was not sent distinct
    // from one that failed.
    if (!transport)
    {
        Game::GameLogError("[Kelnet] The KelnetWWWSpool is not ready yet.");
        return;
    }
    // The node list is passed by value, so a later set_endPointUrls or SafelyAddEndpoint does not
    // alter a request already handed over. The weak pointer does not keep the flag alive: it
    // expires when the client, its sole owner, is destroyed.
    transport->Request(endPointUrls, std::string("/required-client-version/") + kKelnetPlatformWord, false, {}, {},
                       [this, alive = std::weak_ptr<bool>(m_Alive)](OrrinEngine::WWW* transfer)
                       {
                           if (!alive.expired())
                               StoreRequiredClientVersion(transfer);
                       });
}

void BasicKelnetter::StoreRequiredClientVersion(OrrinEngine::WWW* transfer)
{
    if (TransferFailed(transfer))
    {
        requiredClientVersion.Reset(System::String::New("0"));
        Game::GameLogError("[Kelnet] Could not get required client version from kelnet!");
        return;
    }
    System::String* text = transfer->get_text();
    const std::string version = ScriptRuntime::ToUtf8(text);
    // Text that passes this test is stored and logged as it came; other text gets as far as the
    // log only, through PeerTextForLog.
    if (Game::IsVersionText(version))
    {
        requiredClientVersion.Reset(text);
        OrrinEngine::Debug::Log(System::String::New(std::string("[Kelnet] Minimum Client Version for platform '") +
                                                    kKelnetPlatformWord + "' is " + version));
        return;
    }
    // Only a version may decide whether the game asks for an update. The refusal names the bytes as they came.
    requiredClientVersion.Reset(System::String::New("0"));
    ScriptRuntime::ArrayOf<uint8_t>* bytes = transfer->get_bytes();
    // The view borrows the script array's memory without copying it, and a null array becomes an
    // empty view.
    const std::string_view received =
        bytes ? std::string_view(reinterpret_cast<const char*>(bytes->Data()), size_t(bytes->get_Length()))
              : std::string_view();
    Game::GameLogError("[Kelnet] The required client version is not a version: " + Game::PeerTextForLog(received));
}

void BasicKelnetter::Send(KelnetRequest* request, const Options* options)
{
    // Wrapping the single request sends it through the virtual overload, so a subclass that
    // overrides the batch form handles both.
    KelnetRequestArray* requests = KelnetRequestArray::New(1);
    requests->Data()[0] = request;
    Send(requests, options);
}

void BasicKelnetter::Send(KelnetRequestArray* requests, const Options* options)
{
    // Copied by value because the completion runs later, when the caller's options may be gone or
    // the defaults changed.
    const Options chosen = options ? *options : defaultOptions;
    KelnetHeaders headers;
    PopulateRequestHeaders(headers, chosen);

    // Two requests that serialise to A and B give {"r": [A,B]}, and an empty batch gives {"r":
    // []}. The order matters, since answers are matched by index.
    std::string envelope = "{\"r\": [";
    const int32_t count = requests->get_Length();
    for (int32_t i = 0; i < count; ++i)
    {
        if (i > 0)
            envelope += ',';
        KelnetRequest* request = requests->Data()[i];
        envelope += ScriptRuntime::ToUtf8(request->Serialise());
        // A request may be sent again. A result left from the earlier round would make it look
        // answered to FailUnansweredRequests and HandleCallbacks.
        request->kelnetResponse = nullptr;
        request->kelnetError = nullptr;
    }
    envelope += "]}";

    KelnetTransport* transport = KelnetTransport::Installed();
    if (!transport)
    {
        // The requests have lost their old results by now and get no new ones, and no callback
        // runs.
        Game::GameLogError("[Kelnet] The KelnetWWWSpool is not ready yet.");
        return;
    }
    // The batch lives in the completion until the queue calls it; the handle keeps it from the collector.
    ScriptRuntime::StrongRef<KelnetRequestArray> held(requests);
    // The body and the headers come from virtual methods, so a subclass can change either without
    // replacing Send.
    transport->Request(endPointUrls, "/api", true, GenerateRequestBytes(envelope), std::move(headers),
                       [this, alive = std::weak_ptr<bool>(m_Alive), held, chosen](OrrinEngine::WWW* transfer)
                       {
                           // Once the client is gone the batch is dropped without callbacks, as
                           // all the steps below use its members.
                           if (alive.expired())
                               return;
                           KelnetRequestArray* batch = held.Get();
                           if (!TransferFailed(transfer))
                               HandleResponsesOrFailBatch(transfer, batch, chosen);
                           else
                               HandleHTTPError(transfer, batch, chosen);
                           // Results are already stored at this point. The listener receives the
                           // running of the callbacks as a function, so it decides when, and
                           // whether, the requests hear back.
                           if (OnResponseReceivedForRequests)
                               OnResponseReceivedForRequests(batch,
                                                             [this](KelnetRequestArray* r) { HandleCallbacks(r); });
                           else
                               HandleCallbacks(batch);
                       });
}

std::vector<uint8_t> BasicKelnetter::GenerateRequestBytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

void BasicKelnetter::HandleResponses(OrrinEngine::WWW* transfer, KelnetRequestArray* requests, const Options& options)
{
    HandleResponses(transfer->get_text(), requests, options);
}

void BasicKelnetter::HandleResponses(System::String* text, KelnetRequestArray* requests, const Options&)
{
    // Text that does not parse and valid JSON whose root is not an object, such as [1], both give
    // null here.
    auto* root = ScriptRuntime::As<Game::JsonObject>(MiniJSON::Json::Deserialize(text));
    if (!root)
        RaiseKelnetFatal("[Kelnet] Fatal Error: Returned data is not JSON parsable. This should never happen. ", text);
    System::Object* member = nullptr;
    Game::JsonArray* answers = nullptr;
    // A missing "r" and an "r" that is not an array both leave answers null and fail the same way.
    if (root->TryGetValue(ScriptRuntime::Literal<"r">(), member))
        answers = ScriptRuntime::As<Game::JsonArray>(member);
    if (!answers)
        RaiseKelnetFatal(
            "[Kelnet] Fatal Error: Returned JSON is not in correct format, must have a root array called r. ", text);

    // The loop follows the answers, not the requests. With three requests and two answers, indices
    // 0 and 1 are filled and request 2 is left for FailUnansweredRequests.
    const int32_t count = answers->get_Count();
    for (int32_t position = 0; position < count; ++position)
    {
        KelnetResponse* response = nullptr;
        // The try block covers one answer, so the loop can go on after a failure. A failing answer
        // with no request to hold its error is raised again and fails the whole batch.
        try
        {
            response = ReadAnswer(answers->get_Item(position));
        }
        catch (const ScriptRuntime::ScriptException& failure)
        {
            // One answer that cannot be read fails its own request only; the others were read on their own.
            if (position >= requests->get_Length())
                throw;
            // The log counts from 1, so position 0 is reported as answer 1.
            Game::GameLogError("[Kelnet] Answer " + std::to_string(position + 1) +
                               " of the reply could not be read: " + Game::PeerTextForLog(failure.what()));
            auto* error = ScriptRuntime::New<KelnetError>();
            error->message = System::String::New(failure.what());
            requests->Data()[position]->kelnetResponse = nullptr;
            requests->Data()[position]->kelnetError = error;
            continue;
        }
        // Skipping comes before the range check, so an unregistered class beyond the last request
        // is passed over, while a readable answer there raises.
        if (!response)
            continue;
        if (position >= requests->get_Length())
            ScriptRuntime::RaiseIndexOutOfRangeException();
        KelnetRequest* request = requests->Data()[position];
        // An error arrives as an ordinary answer and is told apart by its class. After either
        // branch exactly one of the two result fields is set.
        if (auto* error = ScriptRuntime::As<KelnetError>(reinterpret_cast<System::Object*>(response)))
        {
            request->kelnetError = error;
            request->kelnetResponse = nullptr;
            const std::string message = Game::PeerTextForLog(error->message);
            // This kind is logged as a warning only; the request stores it like any other error.
            if (ScriptRuntime::As<SessionAuthenticationError>(reinterpret_cast<System::Object*>(error)))
                Game::GameLogWarning("[Kelnet] SessionAuthenticationError message: " + message);
            else
                Game::GameLogError("[Kelnet] Server KelnetError message: " + message);
        }
        else
        {
            request->kelnetError = nullptr;
            request->kelnetResponse = response;
        }
    }
}

void BasicKelnetter::HandleResponsesOrFailBatch(OrrinEngine::WWW* transfer, KelnetRequestArray* requests,
                                                const Options& options)
{
    try
    {
        HandleResponses(transfer, requests, options);
        // This must follow the complete read, since until then an empty request may simply not
        // have been reached.
        FailUnansweredRequests(requests);
    }
    catch (const ScriptRuntime::ScriptException& failure)
    {
        // Answers read before the fault are dropped too: the batch is one reply, and a caller must not see half
        // of it as success and the rest as nothing.
        Game::GameLogError(std::string("[Kelnet] The reply could not be read; every request of the batch fails: ") +
                           Game::PeerTextForLog(failure.what()));
        // All requests of the batch share this one error object, so a change made through one
        // request shows in the others.
        auto* error = ScriptRuntime::New<KelnetError>();
        error->message = System::String::New(failure.what());
        const int32_t count = requests->get_Length();
        for (int32_t i = 0; i < count; ++i)
        {
            requests->Data()[i]->kelnetResponse = nullptr;
            requests->Data()[i]->kelnetError = error;
        }
    }
}

void BasicKelnetter::FailUnansweredRequests(KelnetRequestArray* requests)
{
    // Created at the first gap and shared by the later ones, so a complete reply allocates
    // nothing.
    KelnetError* error = nullptr;
    int32_t unanswered = 0;
    const int32_t count = requests->get_Length();
    for (int32_t i = 0; i < count; ++i)
    {
        KelnetRequest* request = requests->Data()[i];
        if (request->kelnetResponse.Get() || request->kelnetError.Get())
            continue;
        if (!error)
        {
            error = ScriptRuntime::New<KelnetError>();
            error->message = System::String::New("[Kelnet] The reply holds no answer for the request.");
        }
        request->kelnetError = error;
        ++unanswered;
    }
    // One summary line covers the batch: three requests with two answered log "1 of 3".
    if (unanswered > 0)
        Game::GameLogError("[Kelnet] " + std::to_string(unanswered) + " of " + std::to_string(count) +
                           " requests got no answer and fail.");
}

void BasicKelnetter::HandleHTTPError(OrrinEngine::WWW* transfer, KelnetRequestArray* requests, const Options& options)
{
    // With the option off the requests keep neither response nor error, so HandleCallbacks skips
    // them and the failure reaches only the httpErrorCallback listeners or the log.
    if (options.networkErrorAsKelnetError)
    {
        auto* error = ScriptRuntime::New<KelnetNetworkAccessError>();
        error->message = transfer->get_error();
        const int32_t count = requests->get_Length();
        for (int32_t i = 0; i < count; ++i)
            requests->Data()[i]->kelnetError = error;
    }
    if (httpErrorCallback.Empty())
    {
        Game::GameLogError("[Kelnet] Uncaught WWW Error: " + Game::PeerTextForLog(transfer->get_error()));
        return;
    }
    httpErrorCallback.Raise(transfer);
}

void BasicKelnetter::PopulateRequestHeaders(KelnetHeaders& headers, const Options& options)
{
    // The enum's number is sent as text: THROW_ERROR as "0" and REPORT_ERROR as "1".
    headers["errormode"] = std::to_string(int32_t(options.errorMode));
}

void BasicKelnetter::HandleCallbacks(KelnetRequestArray* requests)
{
    const int32_t count = requests->get_Length();
    for (int32_t i = 0; i < count; ++i)
    {
        KelnetRequest* request = requests->Data()[i];
        if (!request->kelnetResponse.Get() && !request->kelnetError.Get())
        {
            Game::GameLogWarning("[Kelnet] KelnetResponse is empty and no KelnetError generated. Skipping callback.");
            continue;
        }
        // The request's own callback runs first, whether it holds a response or an error.
        if (System::Action<KelnetRequest*>* callback = request->get_kelnetRequestCompleteCallback())
            callback->Invoke(request);
        // The error is read again after that callback, so a callback that clears kelnetError keeps
        // the default error callback from running.
        if (request->kelnetError.Get())
            if (System::Action<KelnetRequest*>* fallback = defaultKelnetErrorCallback.Get())
                fallback->Invoke(request);
    }
}

void BasicKelnetter::AddOnResponseReceivedForRequests(AllRequestResponsesDelegate listener)
{
    if (OnResponseReceivedForRequests)
        Game::GameLogWarning("[Kelnet] OnResponseReceivedForRequests is being set, but it is not null! Replacing "
                             "existing callback...");
    OnResponseReceivedForRequests = std::move(listener);
}

void BasicKelnetter::SafelyAddEndpoint(const std::string& url)
{
    const std::string wanted = KelnetLowerCase(url);
    for (const std::string& node : endPointUrls)
        if (KelnetLowerCase(node) == wanted)
            return;
    // The spelling given by the caller is kept, as lower case serves the comparison only. With
    // "node:80" listed, "Node:80" is not added.
    endPointUrls.push_back(url);
}

} // namespace KelnetClient
