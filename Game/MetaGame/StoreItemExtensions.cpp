/*
 * Turns the name and the rewards of a store item into thumbnail paths, text ids and answers about
 * characters and visibility. The functions that take an item for its name pass that name on to the
 * string versions, or null for a null item. Questions about characters go through the object tags
 * among the rewards, compared either with a given name or with the names in the roster. No state
 * is kept here, so each call reads the item, the roster and the purchases afresh.
 */
#include "Game/MetaGame/StoreItemExtensions.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/CharacterRoster.h"
#include "Game/MetaGame/User.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <string>
#include <vector>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;
namespace Packages = KelnetClient::GrumRally2::StoreItems;

namespace
{
// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "Skateboard_Fire" is a board, "OldSkateboard" is not.
bool IsBoardName(const std::string& name)
{
    return name.rfind("Skateboard", 0) == 0;
}

// Looks up each object tag in the roster and keeps the index found. Tags that name no character
// are skipped, and two rewards with the same tag give the index twice. A null item, null rewards
// or a missing roster gives an empty list.
std::vector<int32_t> StoreItemCharacterIndexes(StoreItemExtensions::StoreItem* item)
{
    std::vector<int32_t> found;
    ICharacterRoster* characters = GetCharacterRoster();
    ScriptRuntime::ArrayOf<String*>* names = characters ? characters->CharacterNames() : nullptr;
    for (int32_t i = 0; item && item->Rewards && names && i < item->Rewards->get_Length(); ++i)
        if (auto* tag = ScriptRuntime::As<Packages::ObjectTagRewardPackage>(reinterpret_cast<System::Object*>((*item->Rewards)[i])))
            for (int32_t n = 0; n < names->get_Length(); ++n)
                if (String::Equals((*names)[n], tag->Tag))
                {
                    found.push_back(n);
                    break;
                }
    return found;
}
}

// A null name or character counts as empty text, so a path is built in any case.
String* StoreItemExtensions::GetThumbnailResource(String* name, String* character)
{
    const std::string item = name != nullptr ? name->ToUtf8() : std::string();
    if (IsBoardName(item))
        return String::New("Thumbnails/" + item);
    return String::New("Characters/" + (character != nullptr ? character->ToUtf8() : std::string()) + "/Thumbnails/" +
                       item);
}

String* StoreItemExtensions::GetLocalisedId(String* name)
{
    const std::string item = name != nullptr ? name->ToUtf8() : std::string();
    // The last underscore is the cut, so "Hat_Red_2" gives "Hat_Red", while "Skateboard_Fire"
    // stays whole because it is a board.
    const size_t cut = item.rfind('_');
    if (IsBoardName(item) || cut == std::string::npos)
        return name;
    return String::New(item.substr(0, cut));
}

// Compares the tags with the given name directly, without the roster, so it also works for a
// character the roster does not list. Rewards without a single object tag fit nobody.
bool StoreItemExtensions::CheckCharacter(StoreItem* item, String* character)
{
    if (!item || !item->Rewards || item->Rewards->get_Length() == 0)
        return true;
    for (int32_t i = 0; i < item->Rewards->get_Length(); ++i)
        if (auto* tag = ScriptRuntime::As<Packages::ObjectTagRewardPackage>(reinterpret_cast<System::Object*>((*item->Rewards)[i])))
            if (String::Equals(tag->Tag, character))
                return true;
    return false;
}

// The matches are gathered first because the array needs its length when it is created. No match
// gives an empty array, not null.
ScriptRuntime::ArrayOf<int32_t>* StoreItemExtensions::GetCharacters(StoreItem* item)
{
    const std::vector<int32_t> found = StoreItemCharacterIndexes(item);
    auto* result = ScriptRuntime::ArrayOf<int32_t>::New(int32_t(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        (*result)[int32_t(i)] = found[i];
    return result;
}

// Also false while there is no roster, since no tag can then be matched.
bool StoreItemExtensions::HasKnownCharacters(StoreItem* item)
{
    return !StoreItemCharacterIndexes(item).empty();
}

bool StoreItemExtensions::HiddenUntilOwned(StoreItem* item)
{
    if (!item || !item->Rewards || item->Rewards->get_Length() == 0)
        return true;
    for (int32_t i = 0; i < item->Rewards->get_Length(); ++i)
        if (auto* tag = ScriptRuntime::As<KelnetClient::GrumRally2::StoreItems::ObjectTagRewardPackage>(
                reinterpret_cast<System::Object*>((*item->Rewards)[i]));
            tag && String::Equals(tag->Tag, ScriptRuntime::Literal<"Hidden">()))
        {
            // The first "Hidden" tag decides. Without a User the item counts as not owned and
            // stays hidden.
            User* user = User::get_Instance();
            return !(user && user->CheckPurchase(item->ItemId));
        }
    return false;
}

String* StoreItemExtensions::GetGenericThumbnailPath(StoreItem* item)
{
    return String::Concat(Literal<"Thumbnails/">(), item ? item->Name : nullptr);
}

String* StoreItemExtensions::GetThumbnailPath(StoreItem* item, String* character)
{
    return GetThumbnailResource(item ? item->Name : nullptr, character);
}

// A null item gives null, because GetLocalisedId hands back the name it was given when there is no
// underscore to cut at.
String* StoreItemExtensions::GetLocaleId(StoreItem* item)
{
    return GetLocalisedId(item ? item->Name : nullptr);
}

}

SCRIPT_DEFINE_CLASS(Game::StoreItemExtensions, System::Object, "", "StoreItemExtensions", Game::GetScriptImage)
{
    SCRIPT_METHOD(GetThumbnailResource);
    SCRIPT_METHOD(GetLocalisedId);
    SCRIPT_METHOD(CheckCharacter);
    SCRIPT_METHOD(GetCharacters);
    SCRIPT_METHOD(HasKnownCharacters);
    SCRIPT_METHOD(GetGenericThumbnailPath);
    SCRIPT_METHOD(GetThumbnailPath);
    SCRIPT_METHOD(GetLocaleId);
}
