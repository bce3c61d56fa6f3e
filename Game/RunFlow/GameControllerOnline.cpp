/*
 * Carries the game controller through the events of an online session: a connection leads to push
 * registration, the store's data and a restored social session. SubscribeToPrimaryLink hooks the
 * controller to the primary link, and OnPrimaryConnectionUp starts the other steps when that link
 * comes up. A restored session pays the sign-in rewards through FacebookConnected, guarded by one
 * player setting, and registers the device again. The indicator and the link that made it are kept
 * as a pair, which SetIndicatorZone relies on. Push registration runs as a coroutine because the
 * device token is read only after a wait.
 */
#include "Game/RunFlow/GameController.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/KelnetClient/ServiceCatalogueMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/Backend/Network/IndicatorController.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/Shared/PickupTypes.h"
#include "Game/MetaGame/RewardRecords.h"
#include "Game/MetaGame/StoreCatalogue.h"
#include "Game/MetaGame/StoreDataCacheManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Services/NotificationServices.h"

#include <string>

// The start-up's online part that runs without a backend: the social sign-in's rewards, and the device's
// registration for push notifications, which the backend client sends once the network start-up made one.

namespace Game
{

using ScriptRuntime::Literal;

// Two lower-case digits per byte, high half first: the bytes 0x3f 0x0a give "3f0a". Leading zeros
// are kept, so the text is exactly twice as long as the array. A null or empty array gives an
// empty string.
System::String* GameController::ByteArrayToString(ScriptRuntime::ArrayOf<uint8_t>* bytes)
{
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string text;
    if (bytes != nullptr)
        for (int32_t i = 0; i < bytes->get_Length(); ++i)
        {
            text += kHexDigits[(*bytes)[i] >> 4];
            text += kHexDigits[(*bytes)[i] & 0x0f];
        }
    return System::String::New(text);
}

namespace
{
// Every item of the front that the social login pays for, unless the player has it already.
void GiveSocialLoginItems(User* user, System::String* frontName)
{
    // The catalogue, the front and its item list can each be null; nothing is given then and the
    // caller carries on.
    IStoreCatalogue* catalogue = GetStoreCatalogue();
    KelnetClient::Store::Core::StoreFront* front = catalogue ? catalogue->FindStoreFront(frontName) : nullptr;
    if (front == nullptr || front->Items == nullptr)
        return;
    for (int32_t i = 0; i < front->Items->get_Length(); ++i)
    {
        KelnetClient::Store::Core::StoreItem* item = (*front->Items)[i];
        if (item == nullptr || item->Costs == nullptr)
            continue;
        // One cost of the Facebook package type is enough to make the item a social one, whatever
        // other costs it lists. The loop's second condition stops at that first match.
        bool social = false;
        for (int32_t c = 0; c < item->Costs->get_Length() && !social; ++c)
            social = ScriptRuntime::As<KelnetClient::GrumRally2::StoreItems::FacebookPackage>((*item->Costs)[c]) != nullptr;
        // The check comes first so that an item the player has is not bought again, for example
        // when the reward list holds two store item entries.
        if (social && !user->CheckPurchase(item->ItemId))
            user->Purchase(item->ItemId);
    }
}
}

// True means that this call granted the rewards; false means there is no user or the setting was
// already true. A null or empty reward list still sets the setting and shows the panel, so entries
// added to the list later pay nothing to that player.
bool GameController::FacebookConnected()
{
    User* user = User::get_Instance();
    if (user == nullptr)
        return false;
    bool granted = false;
    // Both halves are needed: the call has to succeed and the value has to be true, so a stored
    // false still lets the rewards through.
    if (user->GetSetting(Literal<"FacebookLoggedIn">(), granted) && granted)
        return false;
    AwardManager* awards = AwardManager::get_Instance();
    // One quantity goes to two places: a coin reward of 500 adds 500 to "Currency_Coins" and
    // reports 500 coins to the awards. Without an award manager the player is still credited.
    auto credit = [&](System::String* key, ePickups kind, int32_t quantity) {
        user->IncrementSetting(key, quantity);
        if (awards)
            awards->OnCollectPickup(kind, eAwardCollectType::FacebookReward, quantity);
    };
    for (int32_t i = 0; facebookLoginRewards != nullptr && i < facebookLoginRewards->get_Length(); ++i)
    {
        FacebookSigninRewards* reward = (*facebookLoginRewards)[i];
        if (reward == nullptr)
            continue;
        switch (reward->rewardType)
        {
        case FacebookSigninRewardType::kRewardCoins:
            credit(Literal<"Currency_Coins">(), ePickups::Coin, reward->quantity);
            break;
        case FacebookSigninRewardType::kRewardGems:
            credit(Literal<"Currency_Gems">(), ePickups::Gem, reward->quantity);
            break;
        case FacebookSigninRewardType::kRewardBoostStart:
            credit(Literal<"Boost_BoostStart">(), ePickups::BoostStart, reward->quantity);
            break;
        case FacebookSigninRewardType::kRewardScoreBoost:
            credit(Literal<"Boost_ScoreBoost">(), ePickups::ScoreBoost, reward->quantity);
            break;
        case FacebookSigninRewardType::kRewardBoards:
            credit(Literal<"Boost_Skateboard">(), ePickups::Skateboard, reward->quantity);
            break;
        // The quantity is not read for this kind: the contents of the two store fronts decide what
        // is given.
        case FacebookSigninRewardType::kRewardStoreItem:
            GiveSocialLoginItems(user, Literal<"Accessory">());
            GiveSocialLoginItems(user, Literal<"Skateboard">());
            break;
        default:
            break;
        }
    }
    // The guard at the top reads this same key. Changing one without the other would pay the
    // rewards again at the next call.
    user->SetSetting(Literal<"FacebookLoggedIn">(), true);
    RunFrontEnd::Get().DisplayPanel(Literal<"FacebookReward">(), true);
    RunFrontEnd::Get().UpdateValues();
    return true;
}

// Without a primary link nothing is hooked up. Each call adds its own handlers, so call it once
// per link.
void GameController::SubscribeToPrimaryLink()
{
    Network::KelnetterLink* link = Network::ConnectivityMonitor::Primary;
    if (link == nullptr)
        return;
    // The handlers outlive no controller: a link's events reach only the controller of the moment.
    GameController* self = this;
    link->add_OnConnectionUp([self](KelnetClient::BasicKelnetter*) {
        if (GameController::get_Instance() == self)
            self->OnPrimaryConnectionUp();
    });
    link->add_OnConnectionDown([](KelnetClient::BasicKelnetter*) {});
    // The indicator and its link are stored together because SetIndicatorZone uses the first only
    // while the second is still the primary link. Updating just one of them would break that test.
    OfflineIndicatorController = link->MakeIndicator();
    m_IndicatorLink = link;
    OfflineIndicatorController->add_OnDisplayStatusChange([self](bool show) {
        if (GameController::get_Instance() == self)
            self->OnConnectivityStatusDisplayChange(show);
    });
}

void GameController::OnConnectivityStatusDisplayChange(bool show)
{
    RunFrontEnd::Get().DisplayPanel(Literal<"OfflineIndicator">(), show);
}

void GameController::SetIndicatorZone(bool inside)
{
    // The indicator goes with its link: a monitor gone since leaves nothing to set.
    if (OfflineIndicatorController != nullptr && Network::ConnectivityMonitor::Primary == m_IndicatorLink)
        OfflineIndicatorController->set_IsInsideDisplayableZone(inside);
}

// The push registration waits in its coroutine, so the store request and the social session start
// without waiting those ten seconds.
void GameController::OnPrimaryConnectionUp()
{
    StartCoroutine(RegisterForPushNotifications(10.0f).GetEnumerator());
    StoreDataCacheManager::GetCachedStoreData(kelnetter, [](KelnetClient::Store::Core::GetStoreFrontsResponse* catalogue) {
        if (catalogue)
            RunFrontEnd::Get().InitStore(catalogue);
    });
    // Only the social part ends here; the push registration and the store request have already
    // been started.
    FacebookLoginManager* social = FacebookLoginManager::get_Singleton();
    if (social == nullptr || kelnetter == nullptr)
        return;
    GameController* self = this;
    social->RestoreFacebookSession(
        kelnetter, System::Action<KelnetClient::Facebook::SignIn::ConnectFacebook*>::FromLambda(
                       [self](KelnetClient::Facebook::SignIn::ConnectFacebook* request) {
                           Vorrel::Log(Literal<"[Facebook] RestoreFacebookSession callback was called.">());
                           // Without a request or a response no session came back: the front end
                           // keeps its sign-in state and no reward is paid.
                           if (request == nullptr || request->kelnetResponse.Get() == nullptr)
                               return;
                           Vorrel::Log(Literal<"[Facebook] Hiding facebook button.">());
                           RunFrontEnd::Get().FacebookState(true);
                           // The result is ignored on purpose of the flow: a player rewarded
                           // earlier gets false here, and the device is registered all the same.
                           self->FacebookConnected();
                           self->StartCoroutine(self->RegisterForPushNotifications(0.0f).GetEnumerator());
                       }));
}

void GameController::OnTrackScenesLoaded()
{
    Vorrel::Log(Literal<"[TrackBuilder] Track scenes loaded">());
}

// The token is read once, after the wait. One that arrives later is picked up only by another
// call, such as the one made after a restored social session.
ScriptRuntime::Enumerator GameController::RegisterForPushNotifications(float waitTime)
{
    Vorrel::Log(Literal<"[PushNotifications] Registering for platforms Push Notifications...">());
    Vorrel::Log(Literal<"[PushNotifications] Registering for Apple Push Notifications...">());
    // The system delivers the token some time after this request, so the request has to come
    // before the wait. With a waitTime of 10 the token has ten seconds to arrive.
    OrrinEngine::NotificationServices::RegisterForRemoteNotificationTypes(OrrinEngine::RemoteNotificationType(7));
    co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(waitTime);
    System::String* deviceToken = System::String::GetEmpty();
    if (ScriptRuntime::ArrayOf<uint8_t>* token = OrrinEngine::NotificationServices::get_deviceToken();
        token != nullptr && token->get_Length() > 0)
    {
        deviceToken = ByteArrayToString(token);
        // The token is the device's, not the run's: a diagnostic, apart from the lines of what the run did.
        LogPrintfDiagnostic("[PushNotifications] Received device token %s - sending to Kelnet.\n",
                            ScriptRuntime::ToUtf8(deviceToken).c_str());
    }
    else
        Vorrel::Log(Literal<"[PushNotifications] Device token is not yet ready.">());
    // Without a token the registration still goes, with an empty one: the service learns the device's platform.
    lastPushDeviceToken = deviceToken;
    // Sent without a callback: nothing waits for the registration's answer.
    if (kelnetter != nullptr)
        kelnetter->Send(ScriptRuntime::New<KelnetClient::PushNotifications::PushNotifier::RegisterDevice>(
            deviceToken, KelnetClient::PushNotifications::PushNotifier::PushNotificationPlatform::Apple));
}

}
