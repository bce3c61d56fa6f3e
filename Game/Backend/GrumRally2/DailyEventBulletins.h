#pragma once

#include "Game/Backend/KelnetClient/BulletinMessages.h"

#include <cstdint>

// The game's daily events: bonuses and offers for all players that run for one day, each kind a bulletin type
// of its own, reaching the game among the active bulletins.

namespace KelnetClient::GrumRally2::DailyEventBulletins
{

class DailyEventBulletin : public Bulletin::Core::GlobalBulletin
{
    SCRIPT_CLASS(DailyEventBulletin)
public:
    DailyEventBulletin() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The day of the week the event belongs to.
    int32_t EventDay = 0;
    // Carried and written back; the game reads neither.
    System::String* EventTag = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* EventParameterDictionary = nullptr;
};

class DailyEventCharacterBonus : public DailyEventBulletin
{
    SCRIPT_CLASS(DailyEventCharacterBonus)
public:
    DailyEventCharacterBonus() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    // The game's character number.
    int32_t character = 0;
};

class DailyEventTemporaryItem : public DailyEventBulletin
{
    SCRIPT_CLASS(DailyEventTemporaryItem)
public:
    DailyEventTemporaryItem() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<int32_t>* itemIds = nullptr;
};

class DailyEventMysteryBoxBonus : public DailyEventBulletin
{
    SCRIPT_CLASS(DailyEventMysteryBoxBonus)
public:
    DailyEventMysteryBoxBonus() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class DailyEventItemTrial : public DailyEventBulletin
{
    SCRIPT_CLASS(DailyEventItemTrial)
public:
    DailyEventItemTrial() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<int32_t>* itemIdHints = nullptr;
};

// Discounts are fractions of the price: 0.25 is 25 %.
class DailyEventOutfitDiscount : public DailyEventBulletin
{
    SCRIPT_CLASS(DailyEventOutfitDiscount)
public:
    DailyEventOutfitDiscount() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    int32_t character = 0;
    System::String* outfitHint = nullptr;
    double gemDiscount = 0.0;
    double coinDiscount = 0.0;
};

class DailyEventFootballBonus : public DailyEventBulletin
{
    SCRIPT_CLASS(DailyEventFootballBonus)
public:
    DailyEventFootballBonus() {}
    void OnSerialiseMembers(Game::JsonObject* members);
};

class ItemSet : public KelnetObject
{
    SCRIPT_CLASS(ItemSet)
public:
    ItemSet() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    System::String* debugName = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* itemIds = nullptr;
};

class DailyEventItemDiscount : public DailyEventBulletin
{
    SCRIPT_CLASS(DailyEventItemDiscount)
public:
    DailyEventItemDiscount() {}
    void OnSerialiseMembers(Game::JsonObject* members);
    void OnDeserialise(Game::JsonObject* members);

    ScriptRuntime::ArrayOf<int32_t>* itemIds = nullptr;
    // The game discounts the first set only.
    ScriptRuntime::ArrayOf<ItemSet*>* itemSets = nullptr;
    double gemDiscount = 0.0;
    double coinDiscount = 0.0;
};

} // namespace KelnetClient::GrumRally2::DailyEventBulletins
