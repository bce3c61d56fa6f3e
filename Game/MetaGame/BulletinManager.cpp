/*
 * Fetches the player's bulletins from the backend and passes each one to the part of the game that
 * acts on it. Start and the public request methods end in SendBulletinRequest, whose completion
 * callback leads through HandleBulletinRequest to HandleBulletins, which picks a handler by the
 * bulletin's runtime class. The end of a sale lives in the user's settings rather than in this
 * object, so each sales bulletin reads it before deciding whether to write it.
 */
#include "Game/MetaGame/BulletinManager.h"

#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/GrumRally2/SalesBulletin.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/KelnetClient/BulletinMessages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/MetaGame/ScreenRequests.h"
#include "Game/MetaGame/User.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"

namespace Game
{

using ScriptRuntime::Literal;
namespace BulletinCore = KelnetClient::Bulletin::Core;

void BulletinManager::Start()
{
    // With a client in place the request goes out at once. Otherwise the coroutine tries once more
    // a frame later, and if there is still no client the request is dropped.
    if (Network::ConnectivityMonitor::PrimaryClient())
    {
        RequestBulletins();
        return;
    }
    // The game controller may start after this in the same frame, and only then makes the backend client.
    StartCoroutine(RequestBulletinsNextFrame().GetEnumerator());
}

ScriptRuntime::Enumerator BulletinManager::RequestBulletinsNextFrame()
{
    co_yield nullptr;
    RequestBulletins();
}

void BulletinManager::RequestBulletins()
{
    SendBulletinRequest(ScriptRuntime::New<BulletinCore::GetActiveBulletins>());
}

void BulletinManager::RequestBulletinsDebug(System::String* pDebugServerDocumentName)
{
    // The answer takes the same route as that of a normal request, so its bulletins are handled if
    // it is a GetActiveBulletinsResponse.
    auto* request = ScriptRuntime::New<BulletinCore::GetDebugBulletins>();
    request->DebugDocumentName = pDebugServerDocumentName;
    SendBulletinRequest(request);
}

// Offline there is no client, and nothing to ask.
void BulletinManager::SendBulletinRequest(KelnetClient::KelnetRequest* request)
{
    KelnetClient::AuthenticatedKelnetter* client = Network::ConnectivityMonitor::PrimaryClient();
    if (!client)
        return;
    // The callback captures nothing and looks the manager up again when the answer comes, so an
    // answer that finds no manager is dropped. It is set before Send so that no answer can miss
    // it.
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
        [](KelnetClient::KelnetRequest* answered)
        {
            if (BulletinManager* manager = get_Instance())
                manager->HandleBulletinRequest(answered);
        }));
    client->Send(request);
}

void BulletinManager::HandleBulletinRequest(KelnetClient::KelnetRequest* pRequest)
{
    // The response is tested before the error, so an error is logged if no usable response came
    // with it.
    if (auto* answer = ScriptRuntime::As<BulletinCore::GetActiveBulletinsResponse>(
            reinterpret_cast<System::Object*>(pRequest->kelnetResponse.Get())))
        HandleBulletins(answer->Bulletins);
    else if (KelnetClient::KelnetError* error = pRequest->kelnetError.Get())
        OrrinEngine::Debug::LogError(
            System::String::Concat(Literal<"Could not get bulletins from server. ">(), error->message));
}

void BulletinManager::HandleBulletins(ScriptRuntime::ArrayOf<BulletinCore::Bulletin*>* pBulletins)
{
    if (!pBulletins)
        return;
    for (int32_t i = 0; i < pBulletins->get_Length(); ++i)
    {
        BulletinCore::Bulletin* bulletin = (*pBulletins)[i];
        if (!bulletin)
            continue;
        // Daily events are the one kind the game acts on.
        if (auto* daily = ScriptRuntime::As<KelnetClient::GrumRally2::DailyEventBulletins::DailyEventBulletin>(
                reinterpret_cast<System::Object*>(bulletin)))
            if (DailyEventManager* events = DailyEventManager::get_Instance())
            {
                // This needs a DailyEventManager. Without one the bulletin goes on to the sale
                // test below instead of being skipped.
                events->OnBulletin(daily);
                continue;
            }
        if (auto* sale = ScriptRuntime::As<KelnetClient::GrumRally2::GameBulletins::SalesBulletin>(
                reinterpret_cast<System::Object*>(bulletin)))
        {
            OnSalesBulletin(sale);
            continue;
        }
        OrrinEngine::Debug::LogWarning(System::String::Concat(
            Literal<"Unsupported bulletin ">(), KelnetClient::KelnetSerialisable::WireClassName(bulletin->GetClass())));
    }
}

void BulletinManager::OnSalesBulletin(KelnetClient::GrumRally2::GameBulletins::SalesBulletin* sale)
{
    User* user = User::get_Instance();
    if (!user)
        return;
    // A sale runs for its time window from when it first arrives; a later copy of the bulletin while it runs
    // does not lengthen it.
    const int64_t now = KelnetClient::KelnetTime::DateTimeToEpoch(KelnetClient::KelnetTime::get_UtcNow(), false);
    // A false from GetSetting, or an end at or before now, means no sale is running. With now at
    // 1000 and a TimeWindow of 3600 the stored end is 4600; a copy at 2000 leaves it, one at 4600
    // starts a new window.
    int64_t expiry = 0;
    if (!user->GetSetting(Literal<"ActiveFlashSaleExpiry">(), expiry) || expiry <= now)
    {
        expiry = now + int64_t(sale->TimeWindow);
        user->SetSetting(Literal<"ActiveFlashSaleExpiry">(), expiry);
    }
    // The message is queued for a repeated bulletin too, even when the stored end was kept.
    if (IScreenRequests* screens = GetScreenRequests())
        screens->QueueMessage(Literal<"FlashSale">(), reinterpret_cast<System::Object*>(sale));
}

bool BulletinManager::IsFlashSaleActive(int64_t& pExpiry, System::String*& pActiveFlashSaleJSON)
{
    pExpiry = 0;
    pActiveFlashSaleJSON = nullptr;
    return false;
}

void BulletinManager::ShowFlashSale(int64_t, System::String*) {}

} // namespace Game

SCRIPT_DEFINE_CLASS(Game::BulletinManager, Game::SingletonBehaviourBase, "", "BulletinManager", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(RequestBulletins);
    SCRIPT_METHOD(RequestBulletinsDebug);
}
