#pragma once

#include "Game/Shared/FaceSlot.h"

namespace System
{
class String;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace KelnetClient::Store::Core
{
class StoreFront;
class StoreItem;
}

// The store's catalogue as the meta-game and the run read it. The store manager of the screens keeps it; the face
// is there while the store manager is (Game/Shared/FaceSlot.h).

namespace Game
{

class IStoreCatalogue
{
public:
    using StoreFront = KelnetClient::Store::Core::StoreFront;
    using StoreItem = KelnetClient::Store::Core::StoreItem;

    virtual ScriptRuntime::ArrayOf<StoreFront*>* StoreFronts() = 0;
    // Null for a name the catalogue does not have.
    virtual StoreFront* FindStoreFront(System::String* name) = 0;
    virtual StoreItem* FindItemName(System::String* storeFrontName, System::String* itemName) = 0;

protected:
    ~IStoreCatalogue() = default;
};

inline IStoreCatalogue* GetStoreCatalogue()
{
    return FaceSlot<IStoreCatalogue>::Get();
}

}
