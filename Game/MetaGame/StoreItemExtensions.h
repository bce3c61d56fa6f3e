#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace KelnetClient::Store::Core
{
class StoreItem;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// What the game reads off a catalogue item: the characters it grants, and the resource paths and text ids its
// name gives. Boards ("Skateboard..." names) are shared by every character; other items belong to one character's
// folder and share their text id across the item's variants.

namespace Game
{

class StoreItemExtensions : public System::Object
{
    SCRIPT_CLASS(StoreItemExtensions)
public:
    using StoreItem = KelnetClient::Store::Core::StoreItem;

    // "Thumbnails/" and the name for a board, else "Characters/<character>/Thumbnails/<name>".
    static System::String* GetThumbnailResource(System::String* name, System::String* character);
    // A board's name whole, else the name up to its last "_"; a name without one is its own id.
    static System::String* GetLocalisedId(System::String* name);
    // An item without rewards fits every character; otherwise one of its object tags must name the character.
    static bool CheckCharacter(StoreItem* item, System::String* character);
    // The indexes of the known characters the item's object tags name, in reward order.
    static ScriptRuntime::ArrayOf<int32_t>* GetCharacters(StoreItem* item);
    static bool HasKnownCharacters(StoreItem* item);
    // An item the showroom does not show: one without rewards, or one tagged "Hidden" that the player does not own.
    static bool HiddenUntilOwned(StoreItem* item);
    // "Thumbnails/" and the item's name, whatever the item is: the picture every character shares.
    static System::String* GetGenericThumbnailPath(StoreItem* item);
    static System::String* GetThumbnailPath(StoreItem* item, System::String* character);
    static System::String* GetLocaleId(StoreItem* item);
};

}
