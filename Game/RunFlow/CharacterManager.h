#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace KelnetClient::Store::Core
{
class StoreItem;
}

// The playable characters as the meta-game asks about them: the current one's name and token limit, and what
// the player owns for them in the store: boards, complete outfits, the token-priced items still to unlock (which
// unlock as soon as enough tokens are collected) and the items hidden in the showroom. Building the characters on
// the hero comes with the characters' presentation.

namespace Game
{

class CharacterData : public System::Object
{
    SCRIPT_CLASS(CharacterData)
public:
    CharacterData() {}

    System::String* m_Name = nullptr;
    int32_t m_MaxTokens = 0;
};

class CharacterManager : public SingletonScriptBehaviour<CharacterManager>
{
    SCRIPT_CLASS(CharacterManager)
public:
    using StoreItem = KelnetClient::Store::Core::StoreItem;
    using StoreItemArray = ScriptRuntime::ArrayOf<StoreItem*>;

    CharacterManager();

    int32_t get_CharacterIndex() { return m_CharacterIndex; }
    // "Grum" without a manager, the game's first character.
    static System::String* CurrentCharacterName();
    System::String* get_CharacterName();
    ScriptRuntime::ArrayOf<System::String*>* get_CharacterNames() { return m_CharacterNames; }
    // The current character's token limit; 0 without a manager or character data.
    static int32_t CurrentMaxTokens();
    int32_t get_MaxTokens();

    static int32_t FindOwnedSkateboardCount();
    // The complete outfits of the character among the outfit items named (group in field 1, store front in
    // field 2 of each "_"-separated name) that hold at least `minimumOwned` owned or free items.
    static ScriptRuntime::ArrayOf<System::String*>* FindFullOwnedOutfits(ScriptRuntime::ArrayOf<System::String*>* outfitItems,
                                                                         int32_t characterIndex, int32_t minimumOwned);
    static StoreItemArray* GetRemainingTokenUnlocksOrdered();
    static StoreItem* GetNextTokenUnlock();
    // Buys, for nothing, every token item the collected tokens now reach; the tokens are a running total.
    static void CheckForTokenUnlocks();
    static bool CheckHidden(StoreItem* item);

    int32_t m_CharacterIndex = 0;
    ScriptRuntime::ArrayOf<CharacterData*>* m_CharacterList = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* m_CharacterNames = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* m_CharacterAssetNames = nullptr;
};

}
