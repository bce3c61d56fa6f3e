#pragma once

#include "Game/Backend/KelnetClient/BulletinMessages.h"

#include <cstdint>

// A timed sale of one store item, shown by the store's sale popup.

namespace KelnetClient::Store::Core
{
class StoreCostPackage;
class StoreItem;
}

namespace KelnetClient::GrumRally2::GameBulletins
{

class SalesBulletin : public Bulletin::Core::GlobalBulletin
{
    SCRIPT_CLASS(SalesBulletin)
public:
    SalesBulletin() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The prices before the sale, each of its own cost kind.
    ScriptRuntime::ArrayOf<Store::Core::StoreCostPackage*>* OldCosts = nullptr;
    // The item on sale with its sale prices and rewards.
    Store::Core::StoreItem* RewardItem = nullptr;
    // The sale's length in milliseconds, counted from the server clock's present.
    int32_t TimeWindow = 0;
};

} // namespace KelnetClient::GrumRally2::GameBulletins
