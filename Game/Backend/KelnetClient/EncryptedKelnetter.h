#pragma once

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetRandom.h"

// Scrambles posted bodies with a keystream whose starting state travels in the "obfusc" header, and
// unscrambles any answer that carries one, whether or not this client scrambles its own.

namespace KelnetClient
{

class KelnetSession;

class EncryptedKelnetter : public BasicKelnetter
{
public:
    explicit EncryptedKelnetter(std::vector<std::string> endPointUrls);
    EncryptedKelnetter(std::vector<std::string> endPointUrls, Options defaultOptions);

    void SeedObfuscKeyGenerator();
    virtual std::string GetEncryptionKey();

    // Scrambling and unscrambling are the same operation.
    static void Encrypt(std::vector<uint8_t>& data, const std::string& key);

    using BasicKelnetter::HandleResponses;
    void PopulateRequestHeaders(KelnetHeaders& headers, const Options& options) override;
    std::vector<uint8_t> GenerateRequestBytes(const std::string& text) override;
    void HandleResponses(OrrinEngine::WWW* transfer, KelnetRequestArray* requests, const Options& options) override;

    bool EncryptionEnabled = false;
    // Steps once per send, so consecutive sends carry different keys.
    KelnetRandom ObfuscKeyGenerator;
};

// Sends the stored session with every request.
class AuthenticatedKelnetter : public EncryptedKelnetter
{
public:
    using EncryptedKelnetter::EncryptedKelnetter;

    void PopulateRequestHeaders(KelnetHeaders& headers, const Options& options) override;

    KelnetSession* get_Session() { return m_Session.Get(); }
    void set_Session(KelnetSession* value) { m_Session.Reset(value); }

private:
    ScriptRuntime::StrongRef<KelnetSession> m_Session;
};

} // namespace KelnetClient
