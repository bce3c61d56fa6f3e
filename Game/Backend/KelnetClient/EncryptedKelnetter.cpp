/*
 * Scrambles request bodies by XOR with a keystream and unscrambles answers the same way.
 * PopulateRequestHeaders steps the shared generator and publishes its key, then
 * GenerateRequestBytes asks for the key again, so the headers must be filled first and nothing may
 * step or reseed the generator in between. An answer brings its own key in its headers, so reading
 * one leaves the generator alone.
 */
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"

#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/WWW.h"

namespace KelnetClient
{

EncryptedKelnetter::EncryptedKelnetter(std::vector<std::string> endPointUrls)
    : EncryptedKelnetter(std::move(endPointUrls), Options{})
{
}

EncryptedKelnetter::EncryptedKelnetter(std::vector<std::string> endPointUrls, Options defaultOptions)
    : BasicKelnetter(std::move(endPointUrls), defaultOptions)
{
    SeedObfuscKeyGenerator();
}

void EncryptedKelnetter::SeedObfuscKeyGenerator()
{
    const int64_t ticks = System::DateTime::get_Now().get_Ticks();
    const int32_t lo = int32_t(uint32_t(uint64_t(ticks)));
    const int32_t hi = int32_t(uint32_t(uint64_t(ticks) >> 32));
    // Product and difference are taken unsigned so they wrap instead of overflowing a signed type.
    // Ticks of 0x0000000200000003 give lo 3 and hi 2, hence the words 3, 2, 6 and 1.
    const int32_t words[4] = {lo, hi, int32_t(uint32_t(lo) * uint32_t(hi)), int32_t(uint32_t(lo) - uint32_t(hi))};
    ObfuscKeyGenerator.ReSeed(words, 4);
}

std::string EncryptedKelnetter::GetEncryptionKey()
{
    return ObfuscKeyGenerator.ExportSeedHash();
}

// Each call starts a fresh stream from the key, so equal keys give equal bytes and a second pass
// restores the data. A six-byte body draws two blocks: all four bytes of the first, then two of
// the second.
void EncryptedKelnetter::Encrypt(std::vector<uint8_t>& data, const std::string& key)
{
    KelnetRandom stream;
    stream.ReSeed(key);
    std::array<uint8_t, 4> block{};
    for (size_t i = 0; i < data.size(); ++i)
    {
        if (i % 4 == 0)
            block = stream.NextAsBytes();
        data[i] ^= block[i % 4];
    }
}

void EncryptedKelnetter::PopulateRequestHeaders(KelnetHeaders& headers, const Options& options)
{
    BasicKelnetter::PopulateRequestHeaders(headers, options);
    // Steps even when scrambling is off; it must come before the key is read, or the header would
    // repeat the previous send's key.
    ObfuscKeyGenerator.Next();
    if (EncryptionEnabled)
        headers["obfusc"] = GetEncryptionKey();
}

// Send fills the headers right before it makes the bytes, so both use the same key.
std::vector<uint8_t> EncryptedKelnetter::GenerateRequestBytes(const std::string& text)
{
    std::vector<uint8_t> bytes = BasicKelnetter::GenerateRequestBytes(text);
    if (EncryptionEnabled)
        Encrypt(bytes, GetEncryptionKey());
    return bytes;
}

// The body is read as UTF-8 whatever character set the answer names: the key scrambled its UTF-8 bytes.
void EncryptedKelnetter::HandleResponses(OrrinEngine::WWW* transfer, KelnetRequestArray* requests,
                                         const Options& options)
{
    System::String* key = nullptr;
    if (!transfer->get_responseHeaders()->TryGetValue(ScriptRuntime::Literal<"OBFUSC">(), key))
        return BasicKelnetter::HandleResponses(transfer, requests, options);
    ScriptRuntime::ArrayOf<uint8_t>* received = transfer->get_bytes();
    std::vector<uint8_t> bytes;
    // A null body leaves the vector empty, so the loop in Encrypt does nothing and the base class
    // gets an empty string.
    if (received)
        bytes.assign(received->begin(), received->end());
    Encrypt(bytes, ScriptRuntime::ToUtf8(key));
    BasicKelnetter::HandleResponses(
        System::String::NewLenient(reinterpret_cast<const char*>(bytes.data()), bytes.size()), requests, options);
}

void AuthenticatedKelnetter::PopulateRequestHeaders(KelnetHeaders& headers, const Options& options)
{
    EncryptedKelnetter::PopulateRequestHeaders(headers, options);
    if (KelnetSession* session = m_Session.Get())
    {
        headers["sessionid"] = ScriptRuntime::ToUtf8(session->SessionId);
        headers["sessionhandler"] = ScriptRuntime::ToUtf8(session->SessionHandler);
    }
}

} // namespace KelnetClient
