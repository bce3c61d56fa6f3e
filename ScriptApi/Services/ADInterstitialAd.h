#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// OrrinEngine.ADInterstitialAd: one full-screen ad of the platform, on tablets only. The native ad lives behind
// interstitialView (null where ads are not available, so every member is harmless there); the engine calls
// FireInterstitialWasLoaded at the frame after an ad has loaded.

namespace OrrinEngine
{

class InterstitialWasLoadedDelegate : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(InterstitialWasLoadedDelegate)
};

class ADInterstitialAd : public System::Object
{
    SCRIPT_CLASS(ADInterstitialAd)
public:
    explicit ADInterstitialAd(bool autoReload);

    bool get_loaded();
    // Logs instead of showing when no ad has loaded.
    void Show();
    void ReloadAd();
    void FinalizeOverride();

    static void FireInterstitialWasLoaded();

    void* interstitialView = nullptr;
    static bool _AlwaysFalseDummy;
    static InterstitialWasLoadedDelegate* onInterstitialWasLoaded;

private:
    void CtorImpl(bool autoReload);
};

}
