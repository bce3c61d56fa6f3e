#include "Game/RunFlow/CharacterManager.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/MetaGame/User.h"
#include "Game/Screens/StoreManager.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"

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
bool CharacterOwnedOrFree(StoreItem* item)
{
    User* user = User::get_Instance();
    const bool free = !item->Costs || item->Costs->get_Length() == 0;
    return free || (user && user->CheckPurchase(item->ItemId));
}

Packages::TokenPackage* CharacterTokenCost(StoreItem* item)
{
    if (!item->Costs || item->Costs->get_Length() == 0)
        return nullptr;
    return ScriptRuntime::As<Packages::TokenPackage>(reinterpret_cast<System::Object*>((*item->Costs)[0]));
}

int32_t CharacterTokensHeld()
{
    int32_t tokens = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(String::Concat(Literal<"Tokens_">(), CharacterManager::CurrentCharacterName()), tokens);
    return tokens;
}

std::vector<std::string> CharacterFields(const std::string& name)
{
    std::vector<std::string> fields(1);
    for (char c : name)
        if (c == '_')
            fields.emplace_back();
        else
            fields.back() += c;
    return fields;
}
}

String* CharacterManager::CurrentCharacterName()
{
    CharacterManager* manager = get_Instance();
    String* name = manager ? manager->get_CharacterName() : nullptr;
    return name ? name : Literal<"Grum">();
}

int32_t CharacterManager::CurrentMaxTokens()
{
    CharacterManager* manager = get_Instance();
    return manager ? manager->get_MaxTokens() : 0;
}

int32_t CharacterManager::FindOwnedSkateboardCount()
{
    StoreManager* store = StoreManager::get_Instance();
    StoreManager::StoreFront* front = store ? store->FindStoreFront(Literal<"Skateboard">()) : nullptr;
    int32_t count = 0;
    for (int32_t i = 0; front && front->Items && i < front->Items->get_Length(); ++i)
    {
        StoreItem* item = (*front->Items)[i];
        if (!item || (item->Name && item->Name->Contains(Literal<"Upgrade">())))
            continue;
        if (CharacterOwnedOrFree(item))
            ++count;
    }
    return count;
}

ScriptRuntime::ArrayOf<String*>* CharacterManager::FindFullOwnedOutfits(ScriptRuntime::ArrayOf<String*>* outfitItems,
                                                                        int32_t characterIndex, int32_t minimumOwned)
{
    CharacterManager* manager = get_Instance();
    auto nameAt = [characterIndex](ScriptRuntime::ArrayOf<String*>* names) {
        return names && characterIndex >= 0 && characterIndex < names->get_Length() ? (*names)[characterIndex] : nullptr;
    };
    // Outfit items are tagged with the character's name, as the showroom lists them, and may carry the short
    // asset name; either fits, or a character whose names differ could never complete an outfit.
    String* character = manager ? nameAt(manager->m_CharacterAssetNames) : nullptr;
    String* fullName = manager ? nameAt(manager->m_CharacterNames) : nullptr;
    auto fits = [&](StoreItem* item) {
        return StoreItemExtensions::CheckCharacter(item, character) ||
               (fullName && StoreItemExtensions::CheckCharacter(item, fullName));
    };
    StoreManager* store = StoreManager::get_Instance();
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
        const std::vector<std::string> fields = CharacterFields(name);
        const std::string entryGroup = fields.size() > 1 ? fields[1] : std::string();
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
        StoreItem* item = store && fields.size() > 2 ? store->FindItemName(String::New(fields[2]), (*outfitItems)[i]) : nullptr;
        if (!item || !fits(item) || !CharacterOwnedOrFree(item))
            complete = false;
        if (item && CharacterOwnedOrFree(item))
            ++owned;
    }
    judge();
    auto* names = ScriptRuntime::ArrayOf<String*>::New(int32_t(result.size()));
    for (size_t i = 0; i < result.size(); ++i)
        (*names)[int32_t(i)] = String::New(result[i]);
    return names;
}

CharacterManager::StoreItemArray* CharacterManager::GetRemainingTokenUnlocksOrdered()
{
    StoreManager* store = StoreManager::get_Instance();
    StoreManager::StoreFrontArray* fronts = store ? store->get_StoreFrontList() : nullptr;
    User* user = User::get_Instance();
    String* character = CurrentCharacterName();
    std::vector<StoreItem*> candidates;
    for (int32_t f = 0; fronts && f < fronts->get_Length(); ++f)
        for (int32_t i = 0; (*fronts)[f] && (*fronts)[f]->Items && i < (*fronts)[f]->Items->get_Length(); ++i)
        {
            StoreItem* item = (*(*fronts)[f]->Items)[i];
            if (item && item->ItemEnabled && CharacterTokenCost(item) &&
                StoreItemExtensions::CheckCharacter(item, character) && !(user && user->CheckPurchase(item->ItemId)))
                candidates.push_back(item);
        }
    std::stable_sort(candidates.begin(), candidates.end(), [](StoreItem* a, StoreItem* b) {
        return CharacterTokenCost(a)->Tokens < CharacterTokenCost(b)->Tokens;
    });
    auto* result = StoreItemArray::New(int32_t(candidates.size()));
    for (size_t i = 0; i < candidates.size(); ++i)
        (*result)[int32_t(i)] = candidates[i];
    return result;
}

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
    for (int32_t i = 0; user && i < candidates->get_Length(); ++i)
        if (StoreItem* item = (*candidates)[i]; CharacterTokenCost(item)->Tokens <= tokens)
        {
            user->Purchase(item->ItemId);
            // The unlock's toast comes with the toasts.
            OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(
                String::Concat(Literal<"[CharacterManager] Unlocked with tokens: ">(), item->Name)));
        }
}

bool CharacterManager::CheckHidden(StoreItem* item)
{
    if (!item || !item->Rewards || item->Rewards->get_Length() == 0)
        return true;
    for (int32_t i = 0; i < item->Rewards->get_Length(); ++i)
        if (auto* tag = ScriptRuntime::As<Packages::ObjectTagRewardPackage>(reinterpret_cast<System::Object*>((*item->Rewards)[i]));
            tag && String::Equals(tag->Tag, Literal<"Hidden">()))
        {
            User* user = User::get_Instance();
            return !(user && user->CheckPurchase(item->ItemId));
        }
    return false;
}


}
