/*
 * Rewrites the ending of a stored item name from the old garment word to the slot word, and
 * applies that to one character's outfit settings. One table drives both the name test and the
 * list of settings visited, so a slot missing from it is neither recognised nor migrated.
 */
#include "Game/MetaGame/WornItemNames.h"

#include "Game/Shared/UserBase.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <string>

namespace Game::WornItemNames
{

using System::String;

namespace
{
struct SlotGarment
{
    const char* slot;
    const char* garment;
};

constexpr SlotGarment kRenamed[] = {
    {"Hat", "Hats"}, {"Torso", "Shirts"}, {"Legs", "Trousers"}, {"Feet", "Shoes"}, {"Accessory", "Accessories"}};
}

String* Current(const char* slot, String* stored)
{
    if (!slot || !stored)
        return stored;
    const std::string name = ScriptRuntime::ToUtf8(stored);
    for (const SlotGarment& renamed : kRenamed)
    {
        if (std::string(slot) != renamed.slot)
            continue;
        const std::string ending = std::string("_") + renamed.garment;
        // The name before the ending must be left: "_Hats" alone names no item.
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            return String::New(name.substr(0, name.size() - ending.size()) + "_" + renamed.slot);
    }
    // The same pointer comes back when nothing matched; MigrateStored compares pointers to tell a
    // rename from no change.
    return stored;
}

void MigrateStored(UserBaseCore* settings, String* character)
{
    if (!settings || String::IsNullOrEmpty(character))
        return;
    for (const SlotGarment& renamed : kRenamed)
    {
        String* key = String::New("Outfit_" + ScriptRuntime::ToUtf8(character) + "_" + renamed.slot);
        String* stored = nullptr;
        if (!settings->GetSetting(key, stored) || !stored)
            continue;
        // A second pass writes nothing: "Grum_Cap_Hat" no longer ends in "_Hats", so Current
        // returns it as it is.
        if (String* current = Current(renamed.slot, stored); current != stored)
            settings->SetSetting(key, current);
    }
}

}
