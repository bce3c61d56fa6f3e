#include "Game/MetaGame/StoreItemExtensions.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;

namespace
{
bool IsBoardName(const std::string& name)
{
    return name.rfind("Skateboard", 0) == 0;
}
}

System::String* StoreItemExtensions::GetThumbnailResource(System::String* name, System::String* character)
{
    const std::string item = name != nullptr ? name->ToUtf8() : std::string();
    if (IsBoardName(item))
        return System::String::New("Thumbnails/" + item);
    return System::String::New("Characters/" + (character != nullptr ? character->ToUtf8() : std::string()) +
                               "/Thumbnails/" + item);
}

System::String* StoreItemExtensions::GetGenericThumbnailPath(System::String* name)
{
    return System::String::Concat(Literal<"Thumbnails/">(), name);
}

System::String* StoreItemExtensions::GetLocalisedId(System::String* name)
{
    const std::string item = name != nullptr ? name->ToUtf8() : std::string();
    const size_t cut = item.rfind('_');
    if (IsBoardName(item) || cut == std::string::npos)
        return name;
    return System::String::New(item.substr(0, cut));
}

}

SCRIPT_DEFINE_CLASS(Game::StoreItemExtensions, System::Object, "", "StoreItemExtensions", Game::GetScriptImage)
{
    SCRIPT_METHOD(GetThumbnailResource);
    SCRIPT_METHOD(GetGenericThumbnailPath);
    SCRIPT_METHOD(GetLocalisedId);
}
