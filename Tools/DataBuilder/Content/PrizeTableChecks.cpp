#include "Tools/DataBuilder/Content/PrizeTableChecks.h"

#include "Game/RunFlow/MysteryBoxManager.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Scripting/ScriptBehaviour.h"

std::vector<std::string> CheckPrizeTable(Object& object)
{
    std::vector<std::string> errors;
    auto* behaviour = dynamic_cast<ScriptBehaviour*>(&object);
    auto* instance = behaviour ? reinterpret_cast<System::Object*>(behaviour->GetInstance()) : nullptr;
    auto* manager = instance ? ScriptRuntime::As<Game::MysteryBoxManager>(instance) : nullptr;
    if (!manager || !manager->mysteryBoxPrizes || !manager->mysteryBoxPrizes->m_rarities)
        return errors;
    auto* rarities = manager->mysteryBoxPrizes->m_rarities;
    if (rarities->get_Count() == 0)
        return errors;
    float total = 0.0f;
    for (int32_t i = 0; i < rarities->get_Count(); ++i)
    {
        Game::Rarities* rarity = rarities->get_Item(i);
        if (!rarity)
            continue;
        total += rarity->probability;
        float prizes = 0.0f;
        for (int32_t j = 0; rarity->prizes && j < rarity->prizes->get_Count(); ++j)
            if (Game::MysteryBoxPrize* prize = rarity->prizes->get_Item(j))
                prizes += prize->probability;
        if (!(prizes > 0.0f))
            errors.push_back("the prizes of the mystery-box rarity '" + ScriptRuntime::ToUtf8(rarity->m_Id) +
                             "' weigh nothing together, so none of them can be drawn");
    }
    if (!(total > 0.0f))
        errors.push_back("the mystery-box rarities weigh nothing together, so no prize can be drawn");
    return errors;
}
