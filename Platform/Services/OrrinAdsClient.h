#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The engine maker's ad service on this machine: rewarded videos cached by the local ad provider under the
// network name "orrinads". Once initialised with pre-caching allowed, the service keeps one video cached, ready
// for any zone, and caches the next after each show.
class OrrinAdsClient
{
public:
    enum class ShowResult
    {
        Failed,
        Skipped,
        Finished,
    };
    struct ShowOptions
    {
        // The engine is paused while the video plays and resumed before the result is reported.
        bool pause = false;
        std::function<void(ShowResult)> resultCallback;
    };

    static OrrinAdsClient& Shared();

    static bool isSupported() { return true; }
    bool allowPrecache = false;
    // Starts the service afresh.
    void Initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return m_Initialised; }
    bool isReady(const std::string& zone) const;
    // Plays the zone's video; the result reaches the options' callback (Failed when none could be played).
    void Show(const std::string& zone, ShowOptions options);
    // How the service pauses and resumes the engine (the shell's pause entry); empty: nothing to pause.
    std::function<void(bool paused)> enginePause;

private:
    void Cache();

    bool m_Initialised = false;
    bool m_Ready = false;
    uint64_t m_Generation = 0;
};
