// libFuzzer target for the backend's answer envelope as the client reads a whole reply: the input is the reply
// body to a batch of three requests. Nothing may escape the client; invariant: afterwards every request holds
// exactly one of an answer or an error, and its completion callback ran exactly once.
#include <cstdint>
#include <vector>

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/SessionMessages.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Tests/Fuzz/WebRequestFuzzSupport.h"
#include "Tests/Game/Backend/AnsweredWWW.h"

namespace
{

void EnvelopeCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Keeps the last completion so the input can be handed to it.
class EnvelopeTransport : public KelnetClient::KelnetTransport
{
public:
    void Request(std::vector<std::string>, std::string, bool, std::vector<uint8_t>, KelnetClient::KelnetHeaders,
                 Completion done) override
    {
        last = std::move(done);
    }
    AnsweringCompletion last;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartEngineWebRequests();
    EnvelopeTransport transport;
    KelnetClient::KelnetTransport::Install(&transport);
    {
        KelnetClient::BasicKelnetter client({"127.0.0.1:1"});
        auto* batch = KelnetClient::KelnetRequestArray::New(3);
        int32_t calls[3] = {0, 0, 0};
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* request = ScriptRuntime::New<KelnetClient::Plink::LoadBalancing::GetServerList>();
            int32_t* counter = &calls[i];
            request->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
                [counter](KelnetClient::KelnetRequest*) { ++*counter; }));
            batch->Data()[i] = request;
        }
        client.Send(batch, nullptr);
        EnvelopeCheck(static_cast<bool>(transport.last));
        transport.last({"", std::vector<uint8_t>(data, data + size), {}});
        for (int32_t i = 0; i < 3; ++i)
        {
            KelnetClient::KelnetRequest* request = batch->Data()[i];
            EnvelopeCheck((request->kelnetResponse.Get() != nullptr) != (request->kelnetError.Get() != nullptr));
            EnvelopeCheck(calls[i] == 1);
        }
    }
    KelnetClient::KelnetTransport::Install(nullptr);
    return 0;
}
