#pragma once

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Tests/Game/Backend/AnsweredWWW.h"
#include "Tests/Game/Backend/EngineWebRequests.h"

#include <string>
#include <utility>
#include <vector>

// Records each transfer; the test finishes them by hand, as the queue would in a later frame, with an engine web
// request holding its answer.
class RecordingKelnetTransport : public KelnetClient::KelnetTransport
{
public:
    struct Call
    {
        std::vector<std::string> nodes;
        std::string path;
        bool post = false;
        std::string body;
        KelnetClient::KelnetHeaders headers;
        AnsweringCompletion done;
    };

    void Request(std::vector<std::string> nodes, std::string path, bool post, std::vector<uint8_t> body,
                 KelnetClient::KelnetHeaders headers, Completion done) override
    {
        calls.push_back({std::move(nodes), std::move(path), post, std::string(body.begin(), body.end()),
                         std::move(headers), std::move(done)});
    }

    // Finishes the oldest transfer (or the oldest whose body holds `naming`) with the one answer, as the server's
    // reply of one request; its body back, empty when nothing matched.
    std::string AnswerOldest(const std::string& response, const std::string& naming = "")
    {
        for (auto call = calls.begin(); call != calls.end(); ++call)
            if (call->body.find(naming) != std::string::npos)
            {
                const std::string reply = "{\"r\": [" + response + "]}";
                Call answered = *call;
                calls.erase(call);
                answered.done({"", {reply.begin(), reply.end()}, {}});
                return answered.body;
            }
        return "";
    }

    std::vector<Call> calls;
};

// A test whose transport is installed for the clients it builds and gone again afterwards, so that no test
// sees another's queue; the engine's web requests carry its answers.
template <class Transport>
class KelnetTransportTest : public EngineWebRequestTest
{
protected:
    void SetUp() override
    {
        EngineWebRequestTest::SetUp();
        KelnetClient::KelnetTransport::Install(&transport);
    }
    void TearDown() override
    {
        KelnetClient::KelnetTransport::Install(nullptr);
        EngineWebRequestTest::TearDown();
    }

    Transport transport;
};
