/*
 * Turns a daily-event bulletin into a running event with a kind and an end time, and works out the
 * percentage of an item discount. Initialise has to run first: it keeps the bulletin, takes the
 * kind from the bulletin's class through TryEnumFromObject and converts the end timestamp.
 * get_dayOfWeek and get_secondsLeft then read what it stored. PercentageDiscount uses none of that
 * state and works from the bulletin and store item it is handed.
 */
#include "Game/MetaGame/DailyEvent.h"

#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cmath>

namespace Game
{

namespace DailyEvents = KelnetClient::GrumRally2::DailyEventBulletins;

System::String* DailyEventTypeName(eDailyEventType type)
{
    return System::Enum::GetName(ScriptRuntime::TypeObjectOf<eDailyEventType>(), ScriptRuntime::Box(type));
}

// The tests run in order and the first match wins, so a bulletin class derived from another one
// tested here must come before its base.
bool DailyEvent::TryEnumFromObject(DailyEventBulletin* pBulletin, eDailyEventType& pType)
{
    auto* object = reinterpret_cast<System::Object*>(pBulletin);
    if (ScriptRuntime::As<DailyEvents::DailyEventCharacterBonus>(object))
        pType = eDailyEventType::CharacterBonus;
    else if (ScriptRuntime::As<DailyEvents::DailyEventTemporaryItem>(object))
        pType = eDailyEventType::TemporaryItem;
    else if (ScriptRuntime::As<DailyEvents::DailyEventMysteryBoxBonus>(object))
        pType = eDailyEventType::MysteryBoxBonus;
    else if (ScriptRuntime::As<DailyEvents::DailyEventItemTrial>(object))
        pType = eDailyEventType::ItemTrial;
    else if (ScriptRuntime::As<DailyEvents::DailyEventOutfitDiscount>(object))
        pType = eDailyEventType::OutfitDiscount;
    else if (ScriptRuntime::As<DailyEvents::DailyEventItemDiscount>(object))
        pType = eDailyEventType::ItemDiscount;
    else if (ScriptRuntime::As<DailyEvents::DailyEventFootballBonus>(object))
        pType = eDailyEventType::FootballCoinBonus;
    else
    {
        // The kind is written on failure too, so callers have to go by the return value:
        // MysteryBoxBonus alone does not tell a real box bonus from an unknown bulletin.
        pType = eDailyEventType::MysteryBoxBonus;
        return false;
    }
    return true;
}

void DailyEvent::Initialise(DailyEventBulletin* pBulletin)
{
    bulletin = pBulletin;
    if (!TryEnumFromObject(pBulletin, type))
        ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(
            ScriptRuntime::Literal<"Unrecognized bulletin! This should have been caught earlier">()));
    expiryTime = KelnetClient::KelnetTime::EpochToDateTime(pBulletin->EndTimestamp, true);
}

int32_t DailyEvent::get_dayOfWeek()
{
    // Without a bulletin this gives 0, which is also Sunday's number.
    return bulletin ? bulletin->EventDay : 0;
}

float DailyEvent::get_secondsLeft()
{
    return float(expiryTime.Subtract(System::DateTime::get_UtcNow()).get_TotalSeconds());
}

// The first coin or gem cost decides and later ones are not looked at: with gemDiscount 0.2 and
// coinDiscount 0.5, an item priced in gems first and coins second gives 20. An item with neither
// cost gives 0.
int32_t DailyEventBulletinExentions::PercentageDiscount(DailyEvents::DailyEventItemDiscount* pBulletin,
                                                        KelnetClient::Store::Core::StoreItem* pItem)
{
    if (!pBulletin || !pItem || !pItem->Costs)
        return 0;
    for (int32_t i = 0; i < pItem->Costs->get_Length(); ++i)
    {
        auto* cost = reinterpret_cast<System::Object*>((*pItem->Costs)[i]);
        if (ScriptRuntime::As<KelnetClient::GrumRally2::StoreItems::CoinPackage>(cost))
            return int32_t(std::round(float(pBulletin->coinDiscount * 100.0)));
        if (ScriptRuntime::As<KelnetClient::GrumRally2::StoreItems::GemPackage>(cost))
            return int32_t(std::round(float(pBulletin->gemDiscount * 100.0)));
    }
    return 0;
}

} // namespace Game

SCRIPT_DEFINE_ENUM_TABLE(Game, eDailyEventType, "", "eDailyEventType", Game::GetScriptImage, GRUM_ENUM_eDailyEventType)

SCRIPT_DEFINE_CLASS(Game::DailyEvent, System::Object, "", "DailyEvent", Game::GetScriptImage)
{
    SCRIPT_FIELD(bulletin);
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(expiryTime);
    SCRIPT_METHOD(get_bulletin);
    SCRIPT_METHOD(get_type);
    SCRIPT_METHOD(get_expiryTime);
    SCRIPT_METHOD(get_dayOfWeek);
    SCRIPT_METHOD(get_secondsLeft);
}
