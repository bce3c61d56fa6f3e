#pragma once

#include "Game/Backend/KelnetClient/HandlerList.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/GCHandle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace System
{
class String;
template <class... A>
class Action;
} // namespace System
namespace OrrinEngine
{
class WWW;
}

// The backend client: posts a batch of requests as one body, matches the answers of the reply to the requests
// by position and runs each request's completion callback. It owns no connection; the transfer goes through
// whatever KelnetTransport is installed, which picks a server node and calls back on the main thread.

namespace KelnetClient
{

class KelnetRequest;

using KelnetRequestArray = ScriptRuntime::ArrayOf<KelnetRequest*>;
using KelnetHeaders = std::map<std::string, std::string>;

// The seam to the HTTP queue. Nodes are "host:port" texts without scheme; a GET has an empty body. The completion
// gets the finished engine web request (a null or empty error text means it succeeded; response header names are
// upper case); the queue disposes of it once the completion returns.
class KelnetTransport
{
public:
    using Completion = std::function<void(OrrinEngine::WWW*)>;

    virtual ~KelnetTransport() = default;
    virtual void Request(std::vector<std::string> nodes, std::string path, bool post, std::vector<uint8_t> body,
                         KelnetHeaders headers, Completion done) = 0;

    // The queue in use; null while none exists. The installer keeps ownership.
    static KelnetTransport* Installed();
    static void Install(KelnetTransport* transport);
};

// Whether a finished transfer failed: its error text is neither null nor empty.
bool TransferFailed(OrrinEngine::WWW* transfer);

class BasicKelnetter
{
public:
    enum class ErrorMode : int32_t
    {
        THROW_ERROR = 0,
        REPORT_ERROR = 1,
    };

    struct Options
    {
        ErrorMode errorMode = ErrorMode::THROW_ERROR;
        // Whether a transfer that failed on every node gives each request a KelnetNetworkAccessError.
        bool networkErrorAsKelnetError = false;
    };

    using HandleCallbacksDelegate = std::function<void(KelnetRequestArray*)>;
    using AllRequestResponsesDelegate = std::function<void(KelnetRequestArray*, HandleCallbacksDelegate)>;
    using HttpErrorCallbackDelegate = std::function<void(OrrinEngine::WWW*)>;

    explicit BasicKelnetter(std::vector<std::string> endPointUrls);
    BasicKelnetter(std::vector<std::string> endPointUrls, Options defaultOptions);
    virtual ~BasicKelnetter() = default;
    BasicKelnetter(const BasicKelnetter&) = delete;
    BasicKelnetter& operator=(const BasicKelnetter&) = delete;

    // A null options means the client's defaultOptions.
    void Send(KelnetRequest* request, const Options* options = nullptr);
    virtual void Send(KelnetRequestArray* requests, const Options* options);

    virtual std::vector<uint8_t> GenerateRequestBytes(const std::string& text);
    virtual void HandleResponses(OrrinEngine::WWW* transfer, KelnetRequestArray* requests, const Options& options);
    // Stores each answer in its request; runs no callback. Raises on a reply of the wrong shape.
    virtual void HandleResponses(System::String* text, KelnetRequestArray* requests, const Options& options);
    virtual void HandleHTTPError(OrrinEngine::WWW* transfer, KelnetRequestArray* requests, const Options& options);
    virtual void PopulateRequestHeaders(KelnetHeaders& headers, const Options& options);

    void HandleCallbacks(KelnetRequestArray* requests);

    // One listener at most; setting a second replaces the first, with a warning.
    void AddOnResponseReceivedForRequests(AllRequestResponsesDelegate listener);
    void RemoveOnResponseReceivedForRequests() { OnResponseReceivedForRequests = nullptr; }

    // Returns the id that removes the listener again.
    int32_t add_httpErrorCallback(HttpErrorCallbackDelegate listener)
    {
        return httpErrorCallback.Add(std::move(listener));
    }
    void remove_httpErrorCallback(int32_t id) { httpErrorCallback.Remove(id); }

    // Null before an answer, "0" after a failed query.
    System::String* get_RequiredClientVersion() { return requiredClientVersion.Get(); }

    const std::vector<std::string>& get_endPointUrls() const { return endPointUrls; }
    void set_endPointUrls(std::vector<std::string> value) { endPointUrls = std::move(value); }
    // Adds the node unless one equal to it ignoring letter case is listed.
    void SafelyAddEndpoint(const std::string& url);

    const Options& get_defaultOptions() const { return defaultOptions; }
    void set_defaultOptions(Options value) { defaultOptions = value; }

    System::Action<KelnetRequest*>* get_defaultKelnetErrorCallback() { return defaultKelnetErrorCallback.Get(); }
    void set_defaultKelnetErrorCallback(System::Action<KelnetRequest*>* value)
    {
        defaultKelnetErrorCallback.Reset(value);
    }

private:
    void QueryRequiredClientVersion();
    // "0" for a failed query or an answer that is not a version.
    void StoreRequiredClientVersion(OrrinEngine::WWW* transfer);
    // A reply that cannot be read gives every request of its batch a KelnetError, so each error callback runs.
    void HandleResponsesOrFailBatch(OrrinEngine::WWW* transfer, KelnetRequestArray* requests, const Options& options);
    // A short reply, or an answer of a class that is not registered, leaves requests that would otherwise never
    // hear back; they get a KelnetError.
    void FailUnansweredRequests(KelnetRequestArray* requests);

    ScriptRuntime::StrongRef<System::String> requiredClientVersion;
    AllRequestResponsesDelegate OnResponseReceivedForRequests;
    // Told about transfers that failed on every node.
    HandlerList<OrrinEngine::WWW*> httpErrorCallback;
    std::vector<std::string> endPointUrls;
    Options defaultOptions;
    ScriptRuntime::StrongRef<System::Action<KelnetRequest*>> defaultKelnetErrorCallback;
    // Queued completions may outlive the client; they check this before touching it.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace KelnetClient
