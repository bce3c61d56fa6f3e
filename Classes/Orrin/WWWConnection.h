#pragma once

#include "Platform/Net/NetSession.h"
#include "Runtime/Web/WWWConnectionEntries.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The engine's web request object receives these, always with its own pointer (`udata`) first. The engine
// installs them with WWWConnectionSetCallbacks; events find no receiver until then.
struct WWWConnectionCallbacks
{
    void (*OnWWWStatusError)(void* udata, int status, const char* statusText) = nullptr;
    void (*OnWWWResponse)(void* udata, int status, uint32_t expectedLength, const char* headerText) = nullptr;
    void (*OnWWWData)(void* udata, uint32_t receivedLength, uint32_t expectedLength) = nullptr;
    void (*OnWWWFailed)(void* udata, const char* description) = nullptr;
    void (*OnWWWFinished)(void* udata) = nullptr;
    void (*OnWWWBodySent)(void* udata, int64_t written, int64_t expected) = nullptr;
};
void WWWConnectionSetCallbacks(const WWWConnectionCallbacks& callbacks);


// One web connection: builds the request, runs it on the main thread's network session, collects status,
// headers and body, answers a credential challenge from the URL's own user information, and reports every
// event to the engine's request object.
class OrrinWWWConnectionDelegate : public NetTransferDelegate
{
public:
    // Class settings, looked up by name at run time.
    static std::string WebConnectionDelegateClass; // "OrrinWWWConnectionDelegate"
    static std::string WebRequestProviderClass;    // "OrrinWWWRequestDefaultProvider"

    using Factory = OrrinWWWConnectionDelegate* (*)();
    // Makes a class known by name; a plug-in's subclass registers itself here.
    static void RegisterClass(const std::string& name, Factory factory);

    static OrrinWWWConnectionDelegate* newDelegateWithCStringURL(const char* url, void* udata);
    static OrrinWWWConnectionDelegate* newDelegateWithURL(const std::string& url, void* udata);
    // The caller owns the request.
    static std::unique_ptr<NetRequest> newRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                               const WWWHeaderDictionary* headers);

    // The session connections run on (the main thread's by default); tests give their own.
    static void SetSession(NetSession* session);
    static NetSession& GetSession();

    OrrinWWWConnectionDelegate() = default;
    ~OrrinWWWConnectionDelegate() override;

    void initWithURL(const std::string& url, void* udata);
    // Keeps the URL's user and password and answers the URL without them.
    NetUrl extractUserPassFromUrl(const NetUrl& url);
    // Starts the request built for this handle.
    void startConnection(const NetRequest& request);
    void cleanup();

    // Only subclasses answer this: true when they took care of a challenge themselves (sets `*success`).
    virtual bool handleAuthenticationChallenge(const NetChallenge&, bool* /*success*/) { return false; }

    void* udata = nullptr;
    const std::string& url() const { return m_UrlText; }
    const std::string& user() const { return m_User; }
    const std::string& password() const { return m_Password; }
    bool hasUser() const { return m_HasUser; }
    const std::vector<uint8_t>* data() const { return m_Data.get(); }
    const std::string* responseHeader() const { return m_ResponseHeader.get(); }
    int status() const { return m_Status; }
    uint32_t estimatedLength() const { return m_EstimatedLength; }
    int retryCount() const { return m_RetryCount; }
    bool isConnected() const { return m_Connection != 0; }
    bool shouldAbort = false;

    // Largest first reservation of the body buffer, whatever length the server announces.
    static constexpr uint32_t kMaxInitialCapacity = 16u << 20;

protected:
    void OnResponse(const NetResponse& response) override;
    void OnData(const uint8_t* bytes, size_t length) override;
    void OnBodySent(int64_t written, int64_t expected) override;
    bool OnChallenge(const NetChallenge& challenge, std::string& user, std::string& password) override;
    void OnFinished() override;
    void OnFailed(const std::string& description) override;

private:
    void CancelConnection();

    NetTransferId m_Connection = 0;
    NetUrl m_Url;
    bool m_UrlValid = false;
    std::string m_UrlText;
    std::string m_User;
    std::string m_Password;
    bool m_HasUser = false;
    std::unique_ptr<std::string> m_ResponseHeader;
    int m_Status = 0;
    uint32_t m_EstimatedLength = 0;
    int m_RetryCount = 0;
    std::unique_ptr<std::vector<uint8_t>> m_Data;
};

// Picks the certificate-handling variant by setting WebConnectionDelegateClass. It takes a server's
// certificate only when the standard verification passes, so it never loosens what the default accepts.
class OrrinWWWConnectionSelfSignedCertDelegate : public OrrinWWWConnectionDelegate
{
public:
    bool canAuthenticateAgainstProtectionSpace() const { return true; }
    bool handleAuthenticationChallenge(const NetChallenge&, bool* success) override;
};

// Builds the request of a connection; replaceable by name through WebRequestProviderClass.
struct OrrinWWWRequestDefaultProvider
{
    static std::unique_ptr<NetRequest> allocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                                 const WWWHeaderDictionary* headers);
};
using OrrinWWWRequestProvider = std::unique_ptr<NetRequest> (*)(const std::string&, const std::string&,
                                                                const WWWHeaderDictionary*);
void OrrinWWWRegisterRequestProvider(const std::string& name, OrrinWWWRequestProvider provider);

// Entry functions of the engine's web request. A handle is returned with one reference that
// WWWConnectionDestroy gives back.
OrrinWWWConnectionDelegate* WWWConnectionStartGet(void* udata, const WWWHeaderDictionary* headers, const char* url);
OrrinWWWConnectionDelegate* WWWConnectionStartPost(void* udata, const WWWHeaderDictionary* headers, const char* url,
                                                   const void* body, int32_t length);
void WWWConnectionDestroy(OrrinWWWConnectionDelegate* connection);
const void* WWWConnectionGetData(OrrinWWWConnectionDelegate* connection);
int32_t WWWConnectionGetDataLength(OrrinWWWConnectionDelegate* connection);
// The URL without its credentials; the empty text when the URL given could not be read.
const char* WWWConnectionGetURL(OrrinWWWConnectionDelegate* connection);
void WWWConnectionAbort(OrrinWWWConnectionDelegate* connection);
// Delivers the events of every connection; the main run loop calls it each turn while connections run.
void WWWConnectionPollAll();
