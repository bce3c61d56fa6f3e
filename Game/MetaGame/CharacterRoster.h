#pragma once

#include "Game/Shared/FaceSlot.h"

namespace System
{
class String;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The heroes and their outfits as the meta-game reads them. Each face is there while the run flow's character
// manager or outfit power manager is (Game/Shared/FaceSlot.h).

namespace Game
{

class ICharacterRoster
{
public:
    // By character index: the names the store tags items with, and the short asset names.
    virtual ScriptRuntime::ArrayOf<System::String*>* CharacterNames() = 0;
    virtual ScriptRuntime::ArrayOf<System::String*>* CharacterAssetNames() = 0;

protected:
    ~ICharacterRoster() = default;
};

class IOutfitPowers
{
public:
    // The names of the outfit items that carry a power, in the table's order; null without a table.
    virtual ScriptRuntime::ArrayOf<System::String*>* OutfitNames() = 0;

protected:
    ~IOutfitPowers() = default;
};

inline ICharacterRoster* GetCharacterRoster()
{
    return FaceSlot<ICharacterRoster>::Get();
}
inline IOutfitPowers* GetOutfitPowers()
{
    return FaceSlot<IOutfitPowers>::Get();
}

}
