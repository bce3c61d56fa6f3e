/*
 * Runs the backend's JSON through the game's shared reader and writer, with the reader's dialect
 * fixed here; Deserialize answers null text itself, while Parser::Parse hands its text straight to
 * the reader.
 */
#include "Game/Backend/KelnetClient/MiniJson.h"

#include "Game/Shared/JsonDialect.h"

namespace KelnetClient::MiniJSON
{

System::Object* Json::Parser::Parse(System::String* json)
{
    static constexpr Game::JsonDialect kBackend{.exponentMakesDouble = false, .outOfRangeFails = false, .endRaises = true};
    return Game::ReadJson(json, kBackend);
}

System::String* Json::Serializer::Serialize(System::Object* obj)
{
    return Game::WriteJson(obj);
}

System::Object* Json::Deserialize(System::String* json)
{
    if (!json)
        return nullptr;
    return Parser::Parse(json);
}

System::String* Json::Serialize(System::Object* obj)
{
    return Serializer::Serialize(obj);
}

}
