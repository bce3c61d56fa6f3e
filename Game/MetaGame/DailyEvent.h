#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/DateTime.h"
#include "Platform/ScriptRuntime/EnumTable.h"

// One running daily event: the bulletin it comes from, its kind by the bulletin's type, and when it ends on the
// device's clock (the server's end time with the difference between the clocks applied).

namespace KelnetClient::GrumRally2::DailyEventBulletins
{
class DailyEventBulletin;
class DailyEventItemDiscount;
}
namespace KelnetClient::Store::Core
{
class StoreItem;
}

namespace Game
{

#define GRUM_ENUM_eDailyEventType(ENTRY)                                                                               \
    ENTRY(CharacterBonus, 0)                                                                                           \
    ENTRY(TemporaryItem, 1)                                                                                            \
    ENTRY(MysteryBoxBonus, 2)                                                                                          \
    ENTRY(ItemTrial, 3)                                                                                                \
    ENTRY(OutfitDiscount, 4)                                                                                           \
    ENTRY(FootballCoinBonus, 5)                                                                                        \
    ENTRY(ItemDiscount, 6)
enum class eDailyEventType : int32_t
{
    GRUM_ENUM_eDailyEventType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eDailyEventType);

// The member's name, as the logs give the kind.
System::String* DailyEventTypeName(eDailyEventType type);

class DailyEvent : public System::Object
{
    SCRIPT_CLASS(DailyEvent)
public:
    using DailyEventBulletin = KelnetClient::GrumRally2::DailyEventBulletins::DailyEventBulletin;

    DailyEvent() {}

    // Raises for a bulletin of no known kind; test with TryEnumFromObject first.
    void Initialise(DailyEventBulletin* pBulletin);
    // The kind of the first matching type; a bulletin of none gives MysteryBoxBonus and false.
    static bool TryEnumFromObject(DailyEventBulletin* pBulletin, eDailyEventType& pType);

    DailyEventBulletin* get_bulletin() { return bulletin; }
    eDailyEventType get_type() { return type; }
    System::DateTime get_expiryTime() { return expiryTime; }
    // Sunday 0 .. Saturday 6.
    int32_t get_dayOfWeek();
    // Negative once the event is over.
    float get_secondsLeft();

    DailyEventBulletin* bulletin = nullptr;
    eDailyEventType type = eDailyEventType::CharacterBonus;
    System::DateTime expiryTime;
};

class DailyEventBulletinExentions
{
public:
    // The whole percentage off the item's first coin or gem price: 0.125 gives 13 (halves away from zero).
    static int32_t PercentageDiscount(KelnetClient::GrumRally2::DailyEventBulletins::DailyEventItemDiscount* pBulletin,
                                      KelnetClient::Store::Core::StoreItem* pItem);
};

}
