#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"

#include <cstdint>

// The game's one door to ads: screens and the run flow ask it for a placement ("sector") and get one outcome
// back, at once or when the network reports. Only Complete grants anything.

namespace Game
{

#define GRUM_ENUM_AdSector(ENTRY) \
    ENTRY(INTERSTITIAL, 0) \
    ENTRY(SAVE_ME, 1) \
    ENTRY(START_BOOST, 2) \
    ENTRY(MENU_OFFERS, 3)
enum class AdSector : int32_t
{
    GRUM_ENUM_AdSector(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AdSector);

#define GRUM_ENUM_AdDisplayResult(ENTRY) \
    ENTRY(Complete, 0) \
    ENTRY(Skipped, 1) \
    ENTRY(Failed, 2) \
    ENTRY(NotReady, 3) \
    ENTRY(Unknown, 4)
enum class AdDisplayResult : int32_t
{
    GRUM_ENUM_AdDisplayResult(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(AdDisplayResult);

using AdCallback = System::Action<AdDisplayResult>;

// What the game asks of its ad manager: showing a sector's ad (the callback may be null), whether a sector has
// one, and the application coming back or going to the background.
struct IAdManager
{
    SCRIPT_INTERFACE(IAdManager)
    void showAd(AdSector sector, AdCallback* callback);
    bool isAdSectorAvailable(AdSector sector);
    void handleActiveStateChange(bool paused);
};

// Over the ad mediation; a sector that is not available is answered NotReady without asking it. Without a
// mediation in the scene every sector is unavailable.
class KelnetAdManager : public System::Object, public IAdManager
{
    SCRIPT_CLASS(KelnetAdManager)
public:
    KelnetAdManager();
    // The callback may be null; when given it is called exactly once.
    void showAd(AdSector sector, AdCallback* callback);
    bool isAdSectorAvailable(AdSector sector);
    void handleActiveStateChange(bool paused);
};

class GrumAdverts : public SingletonScriptBehaviour<GrumAdverts>
{
    SCRIPT_CLASS(GrumAdverts)
public:
    GrumAdverts() {}

    void Start();
    void Update();
    void OnApplicationPause(bool paused);
    // Without the singleton or before its Start: the callback gets Failed.
    static void DisplayAdvert(AdSector sector, AdCallback* callback);
    static bool IsAdSectorAvailable(AdSector sector);
    static void OnTapjoyPointsEarned(int32_t points);

    IAdManager* _adManager = nullptr;
};

}
