#pragma once

#include <cstddef>

namespace System
{
class String;
template <class... A>
class Action;
} // namespace System

namespace ScriptRuntime
{
template <class T>
class StrongRef;
}

// The device's anonymous identifier, which every backend session is opened for: made on first use from the
// kernel's random source, kept in the preferences store, provisional until a sign-in confirms it, replaced when
// the server reports a clash, and switched by the social login. The identifier never goes to the log.

namespace Network
{

class AnonymousIdentifierManager
{
public:
    // Makes one when none is stored (or the stored one is empty).
    static System::String* get_AnonymousIdentifier();
    // Stores a confirmed identifier.
    static void set_AnonymousIdentifier(System::String* value);
    static void GenerateNewAnonymousIdentifier();
    static bool get_AnonymousIdentifierIsProvisional();
    static void ConfirmProvisionalIdentifier();
    static void OnNewIdentifierProvidedByServer(System::String* identifier);

    // The social login's identifier for the player; a different one opens a new session on the game's client.
    // The callback (may be empty) runs when that sign-in completes, or at once when nothing changes.
    static void OnSocialNetworkLogin(System::String* identifier, System::Action<>* newIdentifierProcessComplete);
    // Back to a new provisional identifier, with a new session.
    static void OnSocialNetworkLogout();

    // Forgets the identifier held in memory, so the next read goes to the preferences store (a new run).
    static void ForgetInMemoryIdentifier();

    // Where new identifiers take their bytes: the kernel's random source unless a test puts a failing one in
    // (null restores the kernel's). It answers false when it gave no bytes.
    using RandomSource = bool (*)(void* out, size_t count);
    static void SetRandomSource(RandomSource source);

private:
    // Null until first read; held through a handle, as a plain static is not scanned by the collector.
    static ScriptRuntime::StrongRef<System::String> _anonymousIdentifier;
};

} // namespace Network
