/*
 * Keeps one identifier in a static handle and in the preferences store, with a stored flag that
 * says whether it is provisional. A read tries memory, then the store, and generates a new
 * identifier when neither gives a usable one. The setter and the generator both update memory,
 * write the two keys and save once, so the copies stay in step; the setter marks the identifier
 * confirmed, the generator provisional. Social login and logout change the identifier first and
 * only then ask for a new session.
 */
#include "Game/Backend/Network/AnonymousIdentifierManager.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetSerialisable.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Network/NetworkInitialiser.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/System/PlatformUuid.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/PlayerPrefs.h"

namespace Network
{

namespace
{

using ScriptRuntime::Literal;

// The name under which installed games already hold their identifier: changing it would make the
// next start find none and generate a new player.
System::String* AnonymousIdentifierKey()
{
    return Literal<"AnonymousIdentifier">();
}

// The flag is kept as the text "true" or "false", since it is written with SetString.
System::String* AnonymousProvisionalKey()
{
    return Literal<"AnonymousIdentifierIsProvisional">();
}

// Made once and reused for every refresh after a logout.
System::Action<KelnetClient::KelnetRequest*>* AnonymousIdentifierDoNothing()
{
    // The strong handle keeps the delegate reachable for the collector, which does not scan a
    // plain static.
    static ScriptRuntime::StrongRef<System::Action<KelnetClient::KelnetRequest*>> s_Callback(
        System::Action<KelnetClient::KelnetRequest*>::FromLambda([](KelnetClient::KelnetRequest*) {}));
    return s_Callback.Get();
}

// The game's client, the one the network start-up linked as Primary; null (and said so) before it.
KelnetClient::AuthenticatedKelnetter* AnonymousIdentifierClient()
{
    KelnetClient::AuthenticatedKelnetter* client = ConnectivityMonitor::PrimaryClient();
    if (!client)
        OrrinEngine::Debug::LogError(
            System::String::New("[AnonymousIdentifier] There is no backend client to open the session with."));
    return client;
}

// Returns a reference so that SetRandomSource can assign through it. The static is initialised on
// first use, so it is ready however early the first call comes.
AnonymousIdentifierManager::RandomSource& AnonymousIdentifierRandomSource()
{
    static AnonymousIdentifierManager::RandomSource s_Source = PlatformRandomBytes;
    return s_Source;
}

} // namespace

ScriptRuntime::StrongRef<System::String> AnonymousIdentifierManager::_anonymousIdentifier;

void AnonymousIdentifierManager::SetRandomSource(RandomSource source)
{
    // Null is turned into the default here, so the generator can call the pointer without a test.
    AnonymousIdentifierRandomSource() = source != nullptr ? source : PlatformRandomBytes;
}

System::String* AnonymousIdentifierManager::get_AnonymousIdentifier()
{
    // The store is read only while the handle holds null; later reads are served from memory, so a
    // change made to the store behind this class goes unseen until ForgetInMemoryIdentifier runs.
    if (!_anonymousIdentifier.Get())
        _anonymousIdentifier.Reset(OrrinEngine::PlayerPrefs::GetString(AnonymousIdentifierKey(), Literal<"">()));
    System::String* identifier = _anonymousIdentifier.Get();
    if (!identifier || identifier->get_Length() == 0)
        GenerateNewAnonymousIdentifier();
    // Read from the handle again, because the local still points at the old string when a new
    // identifier was just generated.
    return _anonymousIdentifier.Get();
}

// Writes the flag even when the value is unchanged, which ConfirmProvisionalIdentifier depends on.
void AnonymousIdentifierManager::set_AnonymousIdentifier(System::String* value)
{
    _anonymousIdentifier.Reset(value);
    OrrinEngine::PlayerPrefs::SetString(AnonymousIdentifierKey(), value);
    OrrinEngine::PlayerPrefs::SetString(AnonymousProvisionalKey(), Literal<"false">());
    OrrinEngine::PlayerPrefs::Save();
}

// The identifier names the player to the service, so it comes from the kernel's random source rather than a
// generator whose state could be guessed.
void AnonymousIdentifierManager::GenerateNewAnonymousIdentifier()
{
    // The length is a multiple of three, so Base64 needs no padding: 30 bytes make 10 groups of 3,
    // each 4 characters, 40 in all. The count passed to the random source must change along with
    // it.
    auto* bytes = ScriptRuntime::ArrayOf<uint8_t>::New(30);
    if (!AnonymousIdentifierRandomSource()(bytes->Data(), 30))
    {
        // The zeroed bytes would be the same on every such device, which would then sign in as one player: none
        // is kept, the sign-in is refused, and the next read (at the latest the next start) tries again.
        OrrinEngine::Debug::LogError(System::String::New(
            "[AnonymousIdentifier] The system's random source gave no bytes; no identifier is stored."));
        // Memory is overwritten as well as the store; otherwise a logout that failed here would go
        // on using the previous player's identifier.
        _anonymousIdentifier.Reset(Literal<"">());
        OrrinEngine::PlayerPrefs::DeleteKey(AnonymousIdentifierKey());
        // With the key gone, get_AnonymousIdentifierIsProvisional falls back to its default and
        // answers false.
        OrrinEngine::PlayerPrefs::DeleteKey(AnonymousProvisionalKey());
        OrrinEngine::PlayerPrefs::Save();
        return;
    }
    System::String* identifier = System::Convert::ToBase64String(bytes);
    _anonymousIdentifier.Reset(identifier);
    OrrinEngine::PlayerPrefs::SetString(AnonymousIdentifierKey(), identifier);
    OrrinEngine::PlayerPrefs::SetString(AnonymousProvisionalKey(), Literal<"true">());
    OrrinEngine::PlayerPrefs::Save();
}

bool AnonymousIdentifierManager::get_AnonymousIdentifierIsProvisional()
{
    // An identifier stored without a flag counts as confirmed, because the default is "false".
    System::String* flag = OrrinEngine::PlayerPrefs::GetString(AnonymousProvisionalKey(), Literal<"false">());
    // The match is exact: "True" or "1" would read as not provisional.
    return flag && flag->View() == u"true";
}

void AnonymousIdentifierManager::ConfirmProvisionalIdentifier()
{
    // Stores the same string again; only the flag changes, from "true" to "false". The getter may
    // have to generate an identifier first.
    set_AnonymousIdentifier(get_AnonymousIdentifier());
}

void AnonymousIdentifierManager::OnNewIdentifierProvidedByServer(System::String* identifier)
{
    OrrinEngine::Debug::Log(System::String::New(
        "[AnonymousIdentifier] New Identifier has been provided by server, clash must have been detected."));
    // Stores the replacement as confirmed and, unlike the social login, asks for no new session
    // here.
    set_AnonymousIdentifier(identifier);
}

void AnonymousIdentifierManager::OnSocialNetworkLogin(System::String* identifier,
                                                      System::Action<>* newIdentifierProcessComplete)
{
    // This read can itself create an identifier: on a first start that begins with a social login,
    // a provisional one is generated, then replaced below.
    System::String* current = get_AnonymousIdentifier();
    // An answer that names no identifier would leave the player without one, and the next read would make a new
    // player of him: the current identifier stays.
    if (!identifier || identifier->get_Length() == 0)
    {
        OrrinEngine::Debug::LogWarning(System::String::New(
            "[AnonymousIdentifier] The social login named no identifier; the current one stays."));
        // Runs before this function returns, so the caller must be ready for its callback during
        // the call.
        if (newIdentifierProcessComplete)
            newIdentifierProcessComplete->Invoke();
        return;
    }
    // Compares the text, not the pointers, as equal identifiers may be separate string objects.
    // The setter is not reached, so the provisional flag stays as it was.
    if (current->View() == identifier->View())
    {
        OrrinEngine::Debug::Log(System::String::New("[AnonymousIdentifier] Incoming Identifier (from Social Login) "
                                                    "is already in place, no session refresh required!"));
        if (newIdentifierProcessComplete)
            newIdentifierProcessComplete->Invoke();
        return;
    }
    // Stored before the refresh, so the new session is not requested while the old identifier is
    // still in place.
    set_AnonymousIdentifier(identifier);
    if (KelnetClient::AuthenticatedKelnetter* client = AnonymousIdentifierClient())
        NetworkInitialiser::RefreshSession(client, System::Action<KelnetClient::KelnetRequest*>::FromLambda(
                                                       [newIdentifierProcessComplete](KelnetClient::KelnetRequest*)
                                                       {
                                                           // The finished request is not examined, so the
                                                           // callback says that the sign-in ended, not that it
                                                           // succeeded.
                                                           if (newIdentifierProcessComplete)
                                                               newIdentifierProcessComplete->Invoke();
                                                       }));
}

void AnonymousIdentifierManager::OnSocialNetworkLogout()
{
    // Must come before the refresh, for the same reason as in the login. The old identifier is
    // overwritten, not kept for a later return.
    GenerateNewAnonymousIdentifier();
    if (KelnetClient::AuthenticatedKelnetter* client = AnonymousIdentifierClient())
        NetworkInitialiser::RefreshSession(client, AnonymousIdentifierDoNothing());
}

void AnonymousIdentifierManager::ForgetInMemoryIdentifier()
{
    // Null, not a blank string, is what sends the next read to the store; the stored keys are left
    // alone.
    _anonymousIdentifier.Reset(nullptr);
}

} // namespace Network
