/*
 * Forwards script calls for interstitial ads to a table of functions supplied by the platform
 * shell. Creation returns an opaque handle which script passes back to the other calls, and no
 * handle is recorded here. An entry of the table may be null, so each call tests its own entry
 * before using it.
 */
#include "Runtime/Core/ScriptPlatformServices.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Utilities/Logging.h"

// Native side of ADInterstitialAd: the shell's ads by handle. Every call but the creation takes a null handle
// (no ads on the device) and does nothing.

namespace
{
const ScriptInterstitialAdService& Ads()
{
    return GetScriptPlatformServices().interstitialAds;
}

void* ADInterstitialAd_CreateInterstitial(bool autoReload)
{
    if (Ads().create == nullptr)
    {
        LogPrintf("ADInterstitialAd is not available.\n");
        return nullptr;
    }
    // The flag is passed as 1 or 0, not as a bool.
    return Ads().create(autoReload ? 1 : 0);
}

void ADInterstitialAd_ShowInterstitial(void* ad)
{
    if (ad && Ads().show)
        Ads().show(ad);
}

void ADInterstitialAd_ReloadInterstitial(void* ad)
{
    if (ad && Ads().reload)
        Ads().reload(ad);
}

bool ADInterstitialAd_InterstitialAdLoaded(void* ad)
{
    // False covers a null handle and a missing table entry as well as an ad that is not loaded
    // yet.
    return ad && Ads().isLoaded && Ads().isLoaded(ad);
}

void ADInterstitialAd_DestroyInterstitial(void* ad)
{
    // The handle arrives by value, so the caller's copy is unchanged and must be dropped there.
    if (ad && Ads().destroy)
        Ads().destroy(ad);
}
} // namespace

void RegisterAdBindings()
{
    RegisterInternalCall("OrrinEngine.ADInterstitialAd::Native_CreateInterstitial",
                         &ADInterstitialAd_CreateInterstitial);
    RegisterInternalCall("OrrinEngine.ADInterstitialAd::Native_ShowInterstitial", &ADInterstitialAd_ShowInterstitial);
    RegisterInternalCall("OrrinEngine.ADInterstitialAd::Native_ReloadInterstitial",
                         &ADInterstitialAd_ReloadInterstitial);
    RegisterInternalCall("OrrinEngine.ADInterstitialAd::Native_InterstitialAdLoaded",
                         &ADInterstitialAd_InterstitialAdLoaded);
    RegisterInternalCall("OrrinEngine.ADInterstitialAd::Native_DestroyInterstitial",
                         &ADInterstitialAd_DestroyInterstitial);
}
