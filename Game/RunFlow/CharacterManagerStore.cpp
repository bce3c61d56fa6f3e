/*
 * Answers what the player owns or can still unlock, and hands out store items once enough tokens
 * are collected. The token functions build on one list: the catalogue filtered to the current
 * character's unowned token items, cheapest first. CheckForTokenUnlocks compares that list with
 * the token count saved for the same character and purchases what is within reach. The remaining
 * queries pass straight on to OwnedItems and StoreItemExtensions.
 */
#include "Game/RunFlow/CharacterManager.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/OwnedItems.h"
#include "Game/MetaGame/ScreenRequests.h"
#include "Game/MetaGame/StoreCatalogue.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/MetaGame/User.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Packages = KelnetClient::GrumRally2::StoreItems;
using StoreItem = CharacterManager::StoreItem;

namespace
{
// Looks at the first cost alone; an item whose first cost is of another kind gives null and so
// doesn't count as a token item. The item itself must not be null.
Packages::TokenPackage* CharacterTokenCost(StoreItem* item)
{
    if (!item->Costs || item->Costs->get_Length() == 0)
        return nullptr;
    return ScriptRuntime::As<Packages::TokenPackage>(reinterpret_cast<System::Object*>((*item->Costs)[0]));
}

int32_t CharacterTokensHeld()
{
    int32_t tokens = 0;
    // The count is kept per character, under a key such as "Tokens_Grum". Without a user it stays
    // 0.
    if (User* user = User::get_Instance())
        user->GetSetting(String::Concat(Literal<"Tokens_">(), CharacterManager::CurrentCharacterName()), tokens);
    return tokens;
}

}

String* CharacterManager::CurrentCharacterName()
{
    CharacterManager* manager = get_Instance();
    String* name = manager ? manager->get_CharacterName() : nullptr;
    // The name becomes part of the token key and of the catalogue filter, so both need a usable
    // one.
    return name ? name : Literal<"Grum">();
}

int32_t CharacterManager::CurrentMaxTokens()
{
    CharacterManager* manager = get_Instance();
    return manager ? manager->get_MaxTokens() : 0;
}

int32_t CharacterManager::FindOwnedSkateboardCount()
{
    return OwnedItems::OwnedSkateboardCount();
}

ScriptRuntime::ArrayOf<String*>* CharacterManager::FindFullOwnedOutfits(ScriptRuntime::ArrayOf<String*>* outfitItems,
                                                                        int32_t characterIndex, int32_t minimumOwned)
{
    return OwnedItems::FullOwnedOutfits(outfitItems, characterIndex, minimumOwned);
}

CharacterManager::StoreItemArray* CharacterManager::GetRemainingTokenUnlocksOrdered()
{
    IStoreCatalogue* store = GetStoreCatalogue();
    ScriptRuntime::ArrayOf<IStoreCatalogue::StoreFront*>* fronts = store ? store->StoreFronts() : nullptr;
    User* user = User::get_Instance();
    String* character = CurrentCharacterName();
    std::vector<StoreItem*> candidates;
    // Fronts that are null or have no item list are passed over by the inner loop's condition.
    for (int32_t f = 0; fronts && f < fronts->get_Length(); ++f)
        for (int32_t i = 0; (*fronts)[f] && (*fronts)[f]->Items && i < (*fronts)[f]->Items->get_Length(); ++i)
        {
            StoreItem* item = (*(*fronts)[f]->Items)[i];
            // The null test has to come first, as the cost lookup reads the item. Without a user
            // nothing counts as purchased, and every otherwise matching item stays in.
            if (item && item->ItemEnabled && CharacterTokenCost(item) &&
                StoreItemExtensions::CheckCharacter(item, character) && !(user && user->CheckPurchase(item->ItemId)))
                candidates.push_back(item);
        }
    // Stable, so equal prices keep their catalogue order: A 50, B 20, C 50 becomes B, A, C. The
    // comparison reads the cost unchecked and relies on the filter above.
    std::stable_sort(candidates.begin(), candidates.end(), [](StoreItem* a, StoreItem* b) {
        return CharacterTokenCost(a)->Tokens < CharacterTokenCost(b)->Tokens;
    });
    auto* result = StoreItemArray::New(int32_t(candidates.size()));
    for (size_t i = 0; i < candidates.size(); ++i)
        (*result)[int32_t(i)] = candidates[i];
    return result;
}

// The cheapest remaining item, whether or not the tokens suffice; null when the list is empty.
StoreItem* CharacterManager::GetNextTokenUnlock()
{
    StoreItemArray* candidates = GetRemainingTokenUnlocksOrdered();
    return candidates->get_Length() > 0 ? (*candidates)[0] : nullptr;
}

void CharacterManager::CheckForTokenUnlocks()
{
    const int32_t tokens = CharacterTokensHeld();
    Ref<StoreItemArray> candidates = GetRemainingTokenUnlocksOrdered();
    User* user = User::get_Instance();
    // Nothing is subtracted between purchases. With 100 tokens and prices of 40, 80 and 120, the
    // first two are both bought.
    for (int32_t i = 0; user && i < candidates->get_Length(); ++i)
        if (StoreItem* item = (*candidates)[i]; CharacterTokenCost(item)->Tokens <= tokens)
        {
            user->Purchase(item->ItemId);
            // The purchase stands even when there are no screens to announce it.
            if (IScreenRequests* screens = GetScreenRequests())
                screens->QueueStoreItemUnlockToast(item);
        }
}

bool CharacterManager::CheckHidden(StoreItem* item)
{
    return StoreItemExtensions::HiddenUntilOwned(item);
}

}
