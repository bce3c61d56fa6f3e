#include "Game/MetaGame/StoreItemExtensions.h"

#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <string>
#include <vector>

namespace Game
{

using System::String;
namespace Packages = KelnetClient::GrumRally2::StoreItems;

namespace
{
bool StoreItemIsBoard(const std::string& name)
{
    return name.rfind("Skateboard", 0) == 0;
}

std::vector<int32_t> StoreItemCharacterIndexes(StoreItemExtensions::StoreItem* item)
{
    std::vector<int32_t> found;
    CharacterManager* characters = CharacterManager::get_Instance();
    ScriptRuntime::ArrayOf<String*>* names = characters ? characters->get_CharacterNames() : nullptr;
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

ScriptRuntime::ArrayOf<int32_t>* StoreItemExtensions::GetCharacters(StoreItem* item)
{
    const std::vector<int32_t> found = StoreItemCharacterIndexes(item);
    auto* result = ScriptRuntime::ArrayOf<int32_t>::New(int32_t(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        (*result)[int32_t(i)] = found[i];
    return result;
}

bool StoreItemExtensions::HasKnownCharacters(StoreItem* item)
{
    return !StoreItemCharacterIndexes(item).empty();
}

String* StoreItemExtensions::GetGenericThumbnailPath(StoreItem* item)
{
    return String::Concat(ScriptRuntime::Literal<"Thumbnails/">(), item->Name);
}

String* StoreItemExtensions::GetThumbnailPath(StoreItem* item, String* character)
{
    return GetThumbnailResource(item->Name, character);
}

String* StoreItemExtensions::GetThumbnailResource(String* name, String* character)
{
    const std::string text = ScriptRuntime::ToUtf8(name);
    if (StoreItemIsBoard(text))
        return String::New("Thumbnails/" + text);
    return String::New("Characters/" + ScriptRuntime::ToUtf8(character) + "/Thumbnails/" + text);
}

String* StoreItemExtensions::GetLocaleId(StoreItem* item)
{
    return GetLocalisedId(item->Name);
}

String* StoreItemExtensions::GetLocalisedId(String* name)
{
    const std::string text = ScriptRuntime::ToUtf8(name);
    const size_t last = text.rfind('_');
    if (StoreItemIsBoard(text) || last == std::string::npos)
        return name;
    return String::New(text.substr(0, last));
}

}
