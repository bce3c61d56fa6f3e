// libFuzzer target for the backend's required-client-version answer: the input is the answer's body. Nothing may
// escape the client's callback; invariants: the stored version is the body when it is a version and "0"
// otherwise, and the body as it is logged holds no control byte and is valid UTF-8 (no peer writes a line of
// the run's own).
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Game/Shared/PeerText.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Tests/Fuzz/WebRequestFuzzSupport.h"
#include "Tests/Game/Backend/AnsweredWWW.h"

namespace
{

void VersionCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}

class VersionTransport : public KelnetClient::KelnetTransport
{
public:
    void Request(std::vector<std::string>, std::string, bool, std::vector<uint8_t>, KelnetClient::KelnetHeaders,
                 Completion done) override
    {
        last = std::move(done);
    }
    AnsweringCompletion last;
};

// Walks the text as UTF-8: false at a byte that is not part of a whole sequence, or at a control byte.
bool PrintableUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        const uint8_t lead = uint8_t(text[i]);
        if (lead < 0x20 || lead == 0x7F)
            return false;
        const size_t length = lead < 0x80             ? 1
                              : (lead & 0xE0) == 0xC0 ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((uint8_t(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartEngineWebRequests();
    const std::string body(reinterpret_cast<const char*>(data), size);
    VersionCheck(PrintableUtf8(Game::PeerTextForLog(body)));
    VersionTransport transport;
    KelnetClient::KelnetTransport::Install(&transport);
    {
        KelnetClient::BasicKelnetter client({"127.0.0.1:1"});
        VersionCheck(static_cast<bool>(transport.last));
        transport.last({"", std::vector<uint8_t>(data, data + size), {}});
        const std::string stored = ScriptRuntime::ToUtf8(client.get_RequiredClientVersion());
        VersionCheck(stored == (Game::IsVersionText(body) ? body : std::string("0")));
    }
    KelnetClient::KelnetTransport::Install(nullptr);
    return 0;
}
