#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Platform/ScriptRuntime/Enumerator.h"

#include <cstdint>

// Asks the backend for the player's active bulletins when the game starts and on demand. A daily-event bulletin
// goes to the daily-event manager and a sales bulletin to the flash sale; other kinds are reported as unsupported.

namespace KelnetClient
{
class KelnetRequest;
}
namespace KelnetClient::Bulletin::Core
{
class Bulletin;
}
namespace KelnetClient::GrumRally2::GameBulletins
{
class SalesBulletin;
}

namespace Game
{

class BulletinManager : public SingletonScriptBehaviour<BulletinManager>
{
    SCRIPT_CLASS(BulletinManager)
public:
    BulletinManager() {}

    void Start();
    void RequestBulletins();
    void RequestBulletinsDebug(System::String* pDebugServerDocumentName);
    void HandleBulletinRequest(KelnetClient::KelnetRequest* pRequest);
    void HandleBulletins(ScriptRuntime::ArrayOf<KelnetClient::Bulletin::Core::Bulletin*>* pBulletins);
    // A sales bulletin starts the flash sale (its end kept under "ActiveFlashSaleExpiry") and queues its popup.
    void OnSalesBulletin(KelnetClient::GrumRally2::GameBulletins::SalesBulletin* sale);
    bool IsFlashSaleActive(int64_t& pExpiry, System::String*& pActiveFlashSaleJSON);
    void ShowFlashSale(int64_t pExpiry, System::String* pActiveFlashSaleJSON);

private:
    void SendBulletinRequest(KelnetClient::KelnetRequest* request);
    ScriptRuntime::Enumerator RequestBulletinsNextFrame();
};

}
