/*
 * Loads and shows an interstitial through the ad provider: a request clears the ready flag, its
 * answer sets the flag and raises the received or failed event, and a display uses the flag up and
 * raises the dismissed event once the configured time has passed.
 */
#include "Platform/Services/AdMobClient.h"

#include "Platform/Services/AdProvider.h"

AdMobClient& AdMobClient::Shared()
{
    static AdMobClient client;
    return client;
}

void AdMobClient::requestInterstital(const std::string&, const std::string&)
{
    m_Ready = false;
    AdProvider::Shared().Request(
        AdProvider::kInterstitial,
        [this, request = ++m_Request](bool filled, const std::string& error)
        {
            if (request != m_Request)
                return;
            m_Ready = filled;
            if (filled)
                interstitialReceivedEvent.Raise();
            else
                interstitialFailedEvent.Raise(error);
        },
        "admob");
}

void AdMobClient::displayInterstital()
{
    if (!m_Ready)
        return;
    m_Ready = false;
    AdProvider::Shared().After(AdProvider::Shared().GetConfig().interstitialShowSeconds,
                               [this] { interstitialDismissedEvent.Raise(); });
}
