#pragma once

#include "Platform/Services/AdClientEvent.h"

#include <cstdint>
#include <string>

// AdMob's client on this machine: one interstitial loaded at a time by the local ad provider under the network
// name "admob". The spellings of the operations are the client's own.
class AdMobClient
{
public:
    static AdMobClient& Shared();

    // Loads an interstitial of the ad unit; the one loaded before is dropped.
    void requestInterstital(const std::string& adUnitId, const std::string& name);
    bool isInterstitalReady() const { return m_Ready; }
    // Shows the loaded interstitial, which covers the game until it closes itself; nothing without one.
    void displayInterstital();

    AdClientEvent<> interstitialReceivedEvent;
    AdClientEvent<const std::string&> interstitialFailedEvent;
    // The viewer is back in the game: the application resumes.
    AdClientEvent<> interstitialDismissedEvent;

private:
    bool m_Ready = false;
    // Answers of a request made before the latest one are dropped.
    uint64_t m_Request = 0;
};
