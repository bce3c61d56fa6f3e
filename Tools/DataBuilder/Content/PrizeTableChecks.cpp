/*
 * Takes one scene object at a time, finds the script instance behind it and, when that is of the
 * wanted type, walks its data; for another object the result is empty. CheckPrizeTable adds up
 * draw weights, while CheckPrizeScenes looks for child objects by name. The latter needs the
 * character names in the form PrizeCharacterNamesOf returns, so those are gathered before it runs.
 * No state is kept between calls.
 */
#include "Tools/DataBuilder/Content/PrizeTableChecks.h"

#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/MysteryBoxManager.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingObjects.h"

#include <set>

namespace
{
// Gives null when the object is no ScriptBehaviour or has no instance. The callers take null as
// nothing to check, so they can be run over objects of different kinds.
template <class T>
T* PrizeTableScript(Object& object)
{
    auto* behaviour = dynamic_cast<ScriptBehaviour*>(&object);
    auto* instance = behaviour ? reinterpret_cast<System::Object*>(behaviour->GetInstance()) : nullptr;
    return instance ? ScriptRuntime::As<T>(instance) : nullptr;
}

// The engine game object behind a script reference the builder filled.
Orrin::GameObject* PrizeTableGameObject(OrrinEngine::GameObject* reference)
{
    // The reference is a script-side object, so it is turned into an instance ID and looked up
    // from there; the cast yields null if the ID belongs to something other than a game object.
    if (!reference)
        return nullptr;
    return dynamic_cast<Orrin::GameObject*>(
        Object::IDToPointer(ScriptingObjectGetInstanceID(reinterpret_cast<ScriptingObjectPtr>(reference))));
}

// Looks at direct children only, so a match deeper in the hierarchy does not count.
bool PrizeTableHasChild(Orrin::GameObject& parent, const std::string& name)
{
    Transform* transform = parent.GetTransformComponent();
    for (int i = 0; transform && i < transform->GetChildrenCount(); ++i)
        if (transform->GetChild(i)->GetName() == name)
            return true;
    return false;
}
}

std::vector<std::string> CheckPrizeTable(Object& object)
{
    std::vector<std::string> errors;
    auto* manager = PrizeTableScript<Game::MysteryBoxManager>(object);
    if (!manager || !manager->mysteryBoxPrizes || !manager->mysteryBoxPrizes->m_rarities)
        return errors;
    auto* rarities = manager->mysteryBoxPrizes->m_rarities;
    // An empty list gives no message; the sum check at the end is for lists that have entries.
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
        // Negated so that a NaN sum is reported too. A rarity without a prize list, or with an
        // empty one, also ends at 0 and gets the message; weights 0 and 0.5 sum to 0.5 and pass.
        if (!(prizes > 0.0f))
            errors.push_back("the prizes of the mystery-box rarity '" + ScriptRuntime::ToUtf8(rarity->m_Id) +
                             "' weigh nothing together, so none of them can be drawn");
    }
    if (!(total > 0.0f))
        errors.push_back("the mystery-box rarities weigh nothing together, so no prize can be drawn");
    return errors;
}

std::vector<std::string> PrizeCharacterNamesOf(Object& object)
{
    std::vector<std::string> names;
    auto* manager = PrizeTableScript<Game::CharacterManager>(object);
    if (!manager || !manager->m_CharacterList)
        return names;
    for (int32_t i = 0; i < manager->m_CharacterList->get_Length(); ++i)
        if (Game::CharacterData* character = (*manager->m_CharacterList)[i]; character && character->m_Name)
            names.push_back(ScriptRuntime::ToUtf8(character->m_Name));
    return names;
}

std::vector<std::string> CheckPrizeScenes(Object& object, const std::vector<std::string>& characters)
{
    std::vector<std::string> errors;
    if (auto* hero = PrizeTableScript<Game::GrumController>(object))
    {
        if (Orrin::GameObject* scene = PrizeTableGameObject(hero->m_CutsceneMysteryBox))
            for (const char* name : {"Mystery_Box", "Grum_Token", "OpenEffect"})
                if (!PrizeTableHasChild(*scene, name))
                    errors.push_back("the mystery-box scene '" + std::string(scene->GetName()) + "' lacks its child '" +
                                     name + "'");
    }
    auto* manager = PrizeTableScript<Game::MysteryBoxManager>(object);
    if (!manager || !manager->mysteryBoxPrizes || !manager->mysteryBoxPrizes->m_rarities)
        return errors;
    auto* rarities = manager->mysteryBoxPrizes->m_rarities;
    // Several prizes can share one model; the set keeps its missing tokens from being reported
    // once per prize.
    std::set<Orrin::GameObject*> checked;
    for (int32_t i = 0; i < rarities->get_Count(); ++i)
        for (int32_t j = 0; rarities->get_Item(i) && rarities->get_Item(i)->prizes &&
                            j < rarities->get_Item(i)->prizes->get_Count(); ++j)
        {
            Game::MysteryBoxPrize* prize = rarities->get_Item(i)->prizes->get_Item(j);
            if (!prize || ScriptRuntime::ToUtf8(prize->m_Id) != "MysteryBox_Token")
                continue;
            Orrin::GameObject* model = PrizeTableGameObject(prize->m_rewardModel);
            if (!model || !checked.insert(model).second)
                continue;
            // With the characters A and B, a model holding only Token_A gives one message, for B.
            // An empty character list makes this loop check nothing.
            for (const std::string& character : characters)
                if (!PrizeTableHasChild(*model, "Token_" + character))
                    errors.push_back("the token prize '" + std::string(model->GetName()) + "' has no 'Token_" +
                                     character + "' for the character " + character);
        }
    return errors;
}
