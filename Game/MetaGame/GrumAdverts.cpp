/*
 * Passes ad requests from static entry points to the ad manager held by the singleton, and from
 * there to the KQAdverts mediation. The manager is made in Start, so requests before that find
 * nothing to ask. Update tells the AdMob and Flurry wrappers on each frame whether they may load
 * again, and a return to the foreground makes the mediation get or load its priority list. Calls
 * through IAdManager are dispatched by the script runtime, using the names registered in the
 * tables at the end.
 */
#include "Game/MetaGame/GrumAdverts.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/KQAdverts.h"
#include "Game/MetaGame/KQAdMob.h"
#include "Game/MetaGame/KQFlurryAds.h"
#include "Game/MetaGame/RunState.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Services/Debug.h"

#include <string>

SCRIPT_DEFINE_ENUM_TABLE(Game, AdSector, "", "AdSector", Game::GetScriptImage, GRUM_ENUM_AdSector)
SCRIPT_DEFINE_ENUM_TABLE(Game, AdDisplayResult, "", "AdDisplayResult", Game::GetScriptImage,
                         GRUM_ENUM_AdDisplayResult)

namespace Game
{

// The method is found by its name and argument count, here "showAd" and 2. A change to either, or
// to the parameter types, has to be made in the interface table and the implementing class as
// well.
void IAdManager::showAd(AdSector sector, AdCallback* callback)
{
    SCRIPT_INTERFACE_CALL(void, "showAd", 2, sector, callback);
}

bool IAdManager::isAdSectorAvailable(AdSector sector)
{
    SCRIPT_INTERFACE_CALL(bool, "isAdSectorAvailable", 1, sector);
}

void IAdManager::handleActiveStateChange(bool paused)
{
    SCRIPT_INTERFACE_CALL(void, "handleActiveStateChange", 1, paused);
}

KelnetAdManager::KelnetAdManager()
{
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(
        ScriptRuntime::Literal<"[Advert]Setting up the advert plugins with KQAdverts from KelnetAdManager">()));
}

void KelnetAdManager::showAd(AdSector sector, AdCallback* callback)
{
    if (!isAdSectorAvailable(sector))
    {
        if (callback)
            callback->Invoke(AdDisplayResult::NotReady);
        return;
    }
    // The instance needs no null check here, because isAdSectorAvailable has already returned
    // true, which it does only with a mediation present. From here on the mediation has the
    // callback and the job of answering it.
    KQAdverts::get_Instance()->triggerSector(sector, callback);
}

bool KelnetAdManager::isAdSectorAvailable(AdSector sector)
{
    KQAdverts* mediation = KQAdverts::get_Instance();
    return mediation && mediation->isSectorAvailable(sector);
}

// Only coming back to the foreground has an effect; going to the background is ignored.
void KelnetAdManager::handleActiveStateChange(bool paused)
{
    if (KQAdverts* mediation = KQAdverts::get_Instance(); mediation && !paused)
        mediation->GetOrLoadPriorityList();
}

void GrumAdverts::Start()
{
    _adManager = ScriptRuntime::New<KelnetAdManager>();
}

// The permission is pushed on every frame, so a wrapper made later gets it on the next one.
// Without a run state nothing is pushed and the wrappers keep the last value they were given.
void GrumAdverts::Update()
{
    IRunState* run = GetRunState();
    if (!run)
        return;
    // Networks that load again after a delay wait while a run is on.
    const bool allowed = run->State() != GameControllerState::Endless;
    // Either wrapper may not exist, so each is looked up and told separately.
    if (KQAdMob* adMob = KQAdMob::get_Instance())
        adMob->SetAllowedToRecache(allowed);
    if (KQFlurryAds* flurry = KQFlurryAds::get_Instance())
        flurry->SetAllowedToRecache(allowed);
}

void GrumAdverts::OnApplicationPause(bool paused)
{
    if (!paused && _adManager)
        _adManager->handleActiveStateChange(false);
}

// Failed here means that there was no manager to ask. A manager that was asked but has no ad for
// the sector answers NotReady instead.
void GrumAdverts::DisplayAdvert(AdSector sector, AdCallback* callback)
{
    GrumAdverts* adverts = get_Instance();
    if (adverts && adverts->_adManager)
        adverts->_adManager->showAd(sector, callback);
    else if (callback)
        callback->Invoke(AdDisplayResult::Failed);
}

// Can be asked at any time: a missing singleton or manager counts as no ad.
bool GrumAdverts::IsAdSectorAvailable(AdSector sector)
{
    GrumAdverts* adverts = get_Instance();
    return adverts && adverts->_adManager && adverts->_adManager->isAdSectorAvailable(sector);
}

void GrumAdverts::OnTapjoyPointsEarned(int32_t points)
{
    Vorrel::Log(System::String::New("[Advert]TapPoints Spent successfully, award player with coins: " +
                                    std::to_string(points)));
}

}

SCRIPT_DEFINE_INTERFACE(Game::IAdManager, "", "IAdManager", Game::GetScriptImage)
{
    // These signatures have to agree with the argument counts and types used in the IAdManager
    // calls above.
    builder.AbstractMethod<void(Game::AdSector, Game::AdCallback*)>("showAd");
    builder.AbstractMethod<bool(Game::AdSector)>("isAdSectorAvailable");
    builder.AbstractMethod<void(bool)>("handleActiveStateChange");
}

SCRIPT_DEFINE_CLASS(Game::KelnetAdManager, System::Object, "", "KelnetAdManager", Game::GetScriptImage)
{
    builder.Implements<Game::IAdManager>();
    SCRIPT_METHOD(showAd);
    SCRIPT_METHOD(isAdSectorAvailable);
    SCRIPT_METHOD(handleActiveStateChange);
}

SCRIPT_DEFINE_CLASS(Game::GrumAdverts, Game::SingletonBehaviourBase, "", "GrumAdverts", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    // The manager is made anew in Start, so the field is marked as not serialized.
    SCRIPT_FIELD(_adManager, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(DisplayAdvert);
    SCRIPT_METHOD(IsAdSectorAvailable);
    SCRIPT_METHOD(OnTapjoyPointsEarned);
}
