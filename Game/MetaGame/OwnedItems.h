#pragma once

#include <cstdint>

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
class StoreItem;
}

// What the player owns of the store's catalogue: an item is his when it is free or bought. The character
// manager's queries and the awards count with these.

namespace Game::OwnedItems
{

bool OwnedOrFree(KelnetClient::Store::Core::StoreItem* item);
// The boards of the "Skateboard" front he owns, upgrades not counted; 0 without a catalogue.
int32_t OwnedSkateboardCount();
// The outfit groups of the list ("Outfit_Group_Front" names, grouped in order) whose items all fit the character
// and are his, with at least minimumOwned of them owned; a group named "No" never completes.
ScriptRuntime::ArrayOf<System::String*>* FullOwnedOutfits(ScriptRuntime::ArrayOf<System::String*>* outfitItems,
                                                          int32_t characterIndex, int32_t minimumOwned);

}
