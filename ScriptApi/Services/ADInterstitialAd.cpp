/*
 * Forwards the operations of an ad object to the engine through internal calls. interstitialView
 * ties them together: the constructor obtains it, the query, show and reload calls pass it on, and
 * the finalizer destroys the native ad and clears it. The loaded notification runs the other way,
 * from the engine into a static delegate shared by all instances.
 */
#include "ScriptApi/Services/ADInterstitialAd.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Debug.h"

// Adjacent literals join into one name, such as
// "OrrinEngine.ADInterstitialAd::Native_ShowInterstitial(System.IntPtr)", so Name has to be a
// string literal.
#define AD_INTERSTITIAL_CALL(FunctionType, Name) \
    SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.ADInterstitialAd::" Name)

namespace OrrinEngine
{

bool ADInterstitialAd::_AlwaysFalseDummy = false;
InterstitialWasLoadedDelegate* ADInterstitialAd::onInterstitialWasLoaded = nullptr;

ADInterstitialAd::ADInterstitialAd(bool autoReload)
{
    CtorImpl(autoReload);
}

void ADInterstitialAd::CtorImpl(bool autoReload)
{
    // Never true: the call keeps the engine's entry point in the program.
    if (_AlwaysFalseDummy)
        FireInterstitialWasLoaded();
    // The function type has to agree with the signature in the string; the compiler cannot compare
    // the two.
    interstitialView = AD_INTERSTITIAL_CALL(void* (*)(bool), "Native_CreateInterstitial(System.Boolean)")(autoReload);
}

bool ADInterstitialAd::get_loaded()
{
    return AD_INTERSTITIAL_CALL(bool (*)(void*), "Native_InterstitialAdLoaded(System.IntPtr)")(interstitialView);
}

void ADInterstitialAd::Show()
{
    // No loaded flag is kept in the object, so the engine is asked at each call.
    if (get_loaded())
        AD_INTERSTITIAL_CALL(void (*)(void*), "Native_ShowInterstitial(System.IntPtr)")(interstitialView);
    else
        Debug::Log(System::String::New("Calling ADInterstitialAd.Show() when the ad is not loaded"));
}

void ADInterstitialAd::ReloadAd()
{
    AD_INTERSTITIAL_CALL(void (*)(void*), "Native_ReloadInterstitial(System.IntPtr)")(interstitialView);
}

void ADInterstitialAd::FinalizeOverride()
{
    AD_INTERSTITIAL_CALL(void (*)(void*), "Native_DestroyInterstitial(System.IntPtr)")(interstitialView);
    // Cleared after the destroy call, so the object does not keep a handle to a native ad that is
    // gone.
    interstitialView = nullptr;
}

void ADInterstitialAd::FireInterstitialWasLoaded()
{
    // Null until a listener is attached. The local copy makes the pointer tested the same one that
    // is invoked. Listeners get no argument, so they cannot tell from the call which ad has
    // loaded.
    if (InterstitialWasLoadedDelegate* listeners = onInterstitialWasLoaded)
        listeners->Invoke();
}

}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::InterstitialWasLoadedDelegate, System::MulticastDelegate, "OrrinEngine",
                          "InterstitialWasLoadedDelegate", OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<OrrinEngine::InterstitialWasLoadedDelegate>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::ADInterstitialAd, System::Object, "OrrinEngine", "ADInterstitialAd",
                          OrrinEngine::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::ADInterstitialAd;
    builder.Field<&ADInterstitialAd::interstitialView>("interstitialView", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&ADInterstitialAd::_AlwaysFalseDummy>("_AlwaysFalseDummy", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&ADInterstitialAd::onInterstitialWasLoaded>("onInterstitialWasLoaded");
    builder.Constructor<bool>();
    builder.Method<&ADInterstitialAd::get_loaded>("get_loaded");
    builder.Method<&ADInterstitialAd::Show>("Show");
    builder.Method<&ADInterstitialAd::ReloadAd>("ReloadAd");
    // Private to scripts: they add listeners to the delegate and leave the firing to the engine.
    builder.Method<&ADInterstitialAd::FireInterstitialWasLoaded>("FireInterstitialWasLoaded",
                                                                 ScriptRuntime::kMethodPrivate);
    // Family access matches the protected Finalize of the script base class.
    builder.Override<&ADInterstitialAd::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
}
