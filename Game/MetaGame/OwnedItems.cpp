/*
 * Works out what the player owns by checking store items against his purchases. OwnedOrFree is the
 * test both queries share: the board count walks one store front, while the outfit query makes a
 * single pass over a list of names and closes a group whenever the group field changes. Nothing is
 * kept between calls. Without a catalogue the count is 0 and no outfit completes.
 */
#include "Game/MetaGame/OwnedItems.h"

#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/MetaGame/CharacterRoster.h"
#include "Game/MetaGame/StoreCatalogue.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/MetaGame/User.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <string>
#include <vector>

namespace Game::OwnedItems
{

using ScriptRuntime::Literal;
using System::String;
using StoreItem = KelnetClient::Store::Core::StoreItem;

namespace
{
// The fields of an item name between its underscores.
std::vector<std::string> ItemNameFields(const std::string& name)
{
    // Starting from one empty field means an empty name still yields one field, and a trailing
    // underscore yields an empty last one: "Outfit_Beach_" gives "Outfit", "Beach" and "".
    std::vector<std::string> fields(1);
    for (char c : name)
        if (c == '_')
            fields.emplace_back();
        else
            fields.back() += c;
    return fields;
}
}

// The item must not be null, so callers test it first. An item without costs counts as owned even
// when there is no user; a priced one then does not.
bool OwnedOrFree(StoreItem* item)
{
    User* user = User::get_Instance();
    const bool free = !item->Costs || item->Costs->get_Length() == 0;
    return free || (user && user->CheckPurchase(item->ItemId));
}

int32_t OwnedSkateboardCount()
{
    IStoreCatalogue* store = GetStoreCatalogue();
    IStoreCatalogue::StoreFront* front = store ? store->FindStoreFront(Literal<"Skateboard">()) : nullptr;
    int32_t count = 0;
    for (int32_t i = 0; front && front->Items && i < front->Items->get_Length(); ++i)
    {
        StoreItem* item = (*front->Items)[i];
        // An item without a name cannot be recognised as an upgrade, so it stays in the count.
        if (!item || (item->Name && item->Name->Contains(Literal<"Upgrade">())))
            continue;
        if (OwnedOrFree(item))
            ++count;
    }
    return count;
}

ScriptRuntime::ArrayOf<String*>* FullOwnedOutfits(ScriptRuntime::ArrayOf<String*>* outfitItems, int32_t characterIndex,
                                                  int32_t minimumOwned)
{
    ICharacterRoster* manager = GetCharacterRoster();
    auto nameAt = [characterIndex](ScriptRuntime::ArrayOf<String*>* names) {
        return names && characterIndex >= 0 && characterIndex < names->get_Length() ? (*names)[characterIndex] : nullptr;
    };
    // Outfit items are tagged with the character's name, as the showroom lists them, and may carry the short
    // asset name; either fits, or a character whose names differ could never complete an outfit.
    String* character = manager ? nameAt(manager->CharacterAssetNames()) : nullptr;
    String* fullName = manager ? nameAt(manager->CharacterNames()) : nullptr;
    auto fits = [&](StoreItem* item) {
        return StoreItemExtensions::CheckCharacter(item, character) ||
               (fullName && StoreItemExtensions::CheckCharacter(item, fullName));
    };
    IStoreCatalogue* store = GetStoreCatalogue();
    std::vector<std::string> result;
    std::string group;
    bool haveGroup = false;
    int32_t owned = 0;
    bool complete = false;
    auto judge = [&] {
        if (haveGroup && owned >= minimumOwned && complete)
            result.push_back(group);
    };
    for (int32_t i = 0; outfitItems && i < outfitItems->get_Length(); ++i)
    {
        const std::string name = ScriptRuntime::ToUtf8((*outfitItems)[i]);
        const std::vector<std::string> fields = ItemNameFields(name);
        const std::string entryGroup = fields.size() > 1 ? fields[1] : std::string();
        // Only neighbouring entries are compared, so a group must be contiguous: the order A, A,
        // B, A judges A twice and can list it twice. haveGroup tells the first entry apart from a
        // group whose name is empty.
        if (!haveGroup || entryGroup != group)
        {
            judge();
            group = entryGroup;
            haveGroup = true;
            owned = 0;
            complete = true;
        }
        if (group == "No")
            complete = false;
        // The third field names the front and the whole entry names the item. A name with fewer
        // than three fields finds no item, which leaves its group incomplete.
        StoreItem* item = store && fields.size() > 2 ? store->FindItemName(String::New(fields[2]), (*outfitItems)[i]) : nullptr;
        if (!item || !fits(item) || !OwnedOrFree(item))
            complete = false;
        // A complete group has every entry owned, so minimumOwned acts as a smallest group size:
        // two owned entries with a minimum of 3 are not listed.
        if (item && OwnedOrFree(item))
            ++owned;
    }
    // No change of group follows the last one, so it is judged here; an empty list adds nothing.
    judge();
    auto* names = ScriptRuntime::ArrayOf<String*>::New(int32_t(result.size()));
    for (size_t i = 0; i < result.size(); ++i)
        (*names)[int32_t(i)] = String::New(result[i]);
    return names;
}

}
