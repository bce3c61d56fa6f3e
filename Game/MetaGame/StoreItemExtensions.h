#pragma once

#include <cstdint>

namespace System
{
class String;
}
namespace KelnetClient::Store::Core
{
class StoreItem;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// What the game reads off a catalogue item: which characters it grants, and the thumbnail paths and text keys
// its name gives.

namespace Game
{

class StoreItemExtensions
{
public:
    using StoreItem = KelnetClient::Store::Core::StoreItem;

    // An item without rewards fits every character; otherwise one of its object tags must name the character.
    static bool CheckCharacter(StoreItem* item, System::String* character);
    // The indexes of the known characters the item's object tags name, in reward order.
    static ScriptRuntime::ArrayOf<int32_t>* GetCharacters(StoreItem* item);
    static bool HasKnownCharacters(StoreItem* item);
    static System::String* GetGenericThumbnailPath(StoreItem* item);
    static System::String* GetThumbnailPath(StoreItem* item, System::String* character);
    // "Thumbnails/{name}" for boards, "Characters/{character}/Thumbnails/{name}" otherwise.
    static System::String* GetThumbnailResource(System::String* name, System::String* character);
    static System::String* GetLocaleId(StoreItem* item);
    // The name before its last "_"; boards, and names without "_", keep the whole name.
    static System::String* GetLocalisedId(System::String* name);
};

}
