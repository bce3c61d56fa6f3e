// Fuzz target for HTTP answers as the web layer reads them: the input is everything a server sends on each
// connection (status line, headers, chunked or sized bodies, challenges, redirects back to itself), and one
// transfer runs against it to its end.
#include <cstdint>
#include <string>

#include "Platform/Net/NetSession.h"
#include "Tests/Platform/Net/LocalHttpServer.h"

namespace
{
class AnsweringDelegate : public NetTransferDelegate
{
public:
    void OnResponse(const NetResponse& response) override
    {
        for (const char* name : {"Content-Type", "Set-Cookie", "Location"})
            response.FindHeader(name);
        NetStatusText(response.status);
    }
    void OnData(const uint8_t*, size_t length) override { received += length; }
    // Answers the first challenge so the retry path runs too.
    bool OnChallenge(const NetChallenge& challenge, std::string& user, std::string& password) override
    {
        user = "fuzz";
        password = challenge.realm;
        return challenge.previousFailureCount == 0;
    }
    void OnFinished() override { ended = true; }
    void OnFailed(const std::string&) override { ended = true; }

    size_t received = 0;
    bool ended = false;
};

LocalHttpServer& Server()
{
    static LocalHttpServer* server = new LocalHttpServer(); // lives as long as the process
    return *server;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0; // an empty greeting means "serve routes" to the test server
    LocalHttpServer& server = Server();
    server.SetGreeting(std::string(reinterpret_cast<const char*>(data), size));

    NetSession session;
    session.SetMaxRedirects(2);
    session.SetIdleTimeout(2);
    AnsweringDelegate delegate;
    NetRequest request;
    request.url = server.Url("/answer");
    NetTransferId id = session.Start(request, &delegate);
    // The server closes every connection after its bytes, so each transfer ends; the bound keeps a
    // regression in that from hanging the run.
    for (int i = 0; i < 4000 && session.IsActive(id); ++i)
        session.PollWait(0.05);
    if (session.IsActive(id))
        __builtin_trap();
    // The input's connections are over before the next one, their bytes freed before the leak check.
    server.JoinWorkers();
    return 0;
}
