#pragma once

#include "Game/Shared/UserBase.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The player's settings, with the store items owned (backend item ids, in the setting "OwnedItems") and the
// commit of settings held back while a run is under way, so a run never waits on the disk.

namespace Game
{

class User : public UserBase<User>
{
    SCRIPT_CLASS(User)
public:
    User() {}

    // Reads the owned list once; text that cannot be read leaves the player owning nothing, with a log line.
    void GetPurchases();
    bool CheckPurchase(int32_t id);
    void Purchase(int32_t id);
    // Settings changed during the endless run are written once the run has left it.
    void TryCommitChangesOverride();

    System::Collections::Generic::List<int32_t>* m_PurchaseList = nullptr;
};

}
