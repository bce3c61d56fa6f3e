/*
 * Writes the game's daily-event bulletins to JSON members, reads them back, and registers their
 * classes with the script runtime. DailyEventBulletin handles the members that the events share on
 * top of GlobalBulletin, and an event kind with members of its own adds them around a call to it.
 * Writing runs from the base outwards, so the class name set last is that of the actual event;
 * reading takes the own members first and the base's after them. ItemSet stands outside that
 * chain, as a record that the item discount holds in an array.
 */
#include "Game/Backend/GrumRally2/DailyEventBulletins.h"

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace KelnetClient::GrumRally2::DailyEventBulletins
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

namespace
{

// Hands an array to set_Item as a script object. The parameter is a void pointer, so the compiler
// accepts whatever pointer it is given and nothing is checked at run time: pass only pointers to
// runtime objects, and put numbers through Box instead. A null array stays null.
System::Object* DailyEventValue(void* value)
{
    return reinterpret_cast<System::Object*>(value);
}

// Gem and coin discounts share this reader, so both follow the same rule. As a fraction, 0.25 on a
// price of 200 takes off 50.
double DailyEventDiscount(Game::JsonObject* members, System::String* key)
{
    return SafeDeserialisation::GetValueOrDefault<double>(members, key);
}

} // namespace

// The base writes first and the class name is set after it, so the name set last is this class's.
// The derived events repeat that order when they call this method.
void DailyEventBulletin::OnSerialiseMembers(Game::JsonObject* members)
{
    GlobalBulletin::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<DailyEventBulletin>());
    members->set_Item(Literal<"EventDay">(), Box(EventDay));
    members->set_Item(Literal<"EventTag">(), EventTag);
    // The value is an array of strings, whatever the key suggests. The key is part of the wire
    // form and must stay equal to the one OnDeserialise reads.
    members->set_Item(Literal<"EventParameterDictionary">(), DailyEventValue(EventParameterDictionary));
}

// Members are fetched by key, so their order in the JSON does not matter. The base reads its share
// from the same object at the end.
void DailyEventBulletin::OnDeserialise(Game::JsonObject* members)
{
    EventDay = KelnetClientTools::ReadInt32InRange(members, Literal<"EventDay">());
    EventTag = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"EventTag">());
    EventParameterDictionary =
        KelnetClientTools::ReadArray<System::String*>(members, Literal<"EventParameterDictionary">());
    GlobalBulletin::OnDeserialise(members);
}

// DailyEventBulletin's method leaves its own class name in the members, so the name has to be set
// again after the call. With the two swapped, the bulletin would go out under the name
// DailyEventBulletin although it carries a character.
void DailyEventCharacterBonus::OnSerialiseMembers(Game::JsonObject* members)
{
    DailyEventBulletin::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<DailyEventCharacterBonus>());
    members->set_Item(Literal<"character">(), Box(character));
}

void DailyEventCharacterBonus::OnDeserialise(Game::JsonObject* members)
{
    character = KelnetClientTools::ReadInt32InRange(members, Literal<"character">());
    DailyEventBulletin::OnDeserialise(members);
}

void DailyEventTemporaryItem::OnSerialiseMembers(Game::JsonObject* members)
{
    DailyEventBulletin::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<DailyEventTemporaryItem>());
    members->set_Item(Literal<"itemIds">(), DailyEventValue(itemIds));
}

void DailyEventTemporaryItem::OnDeserialise(Game::JsonObject* members)
{
    itemIds = KelnetClientTools::ReadInt32ArrayInRange(members, Literal<"itemIds">());
    DailyEventBulletin::OnDeserialise(members);
}

// Adds nothing but the class name, which is what tells this kind from the others on the wire. It
// has no OnDeserialise of its own; reading uses the one inherited from DailyEventBulletin.
void DailyEventMysteryBoxBonus::OnSerialiseMembers(Game::JsonObject* members)
{
    DailyEventBulletin::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<DailyEventMysteryBoxBonus>());
}

void DailyEventItemTrial::OnSerialiseMembers(Game::JsonObject* members)
{
    DailyEventBulletin::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<DailyEventItemTrial>());
    members->set_Item(Literal<"itemIdHints">(), DailyEventValue(itemIdHints));
}

void DailyEventItemTrial::OnDeserialise(Game::JsonObject* members)
{
    itemIdHints = KelnetClientTools::ReadInt32ArrayInRange(members, Literal<"itemIdHints">());
    DailyEventBulletin::OnDeserialise(members);
}

void DailyEventOutfitDiscount::OnSerialiseMembers(Game::JsonObject* members)
{
    DailyEventBulletin::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<DailyEventOutfitDiscount>());
    members->set_Item(Literal<"character">(), Box(character));
    members->set_Item(Literal<"outfitHint">(), outfitHint);
    // Both discounts are boxed as doubles, the type that DailyEventDiscount asks for on the way
    // back.
    members->set_Item(Literal<"gemDiscount">(), Box(gemDiscount));
    members->set_Item(Literal<"coinDiscount">(), Box(coinDiscount));
}

void DailyEventOutfitDiscount::OnDeserialise(Game::JsonObject* members)
{
    character = KelnetClientTools::ReadInt32InRange(members, Literal<"character">());
    outfitHint = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"outfitHint">());
    gemDiscount = DailyEventDiscount(members, Literal<"gemDiscount">());
    coinDiscount = DailyEventDiscount(members, Literal<"coinDiscount">());
    DailyEventBulletin::OnDeserialise(members);
}

void DailyEventFootballBonus::OnSerialiseMembers(Game::JsonObject* members)
{
    DailyEventBulletin::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<DailyEventFootballBonus>());
}

// There is no base call here: the class name and the two members are all that a set writes.
void ItemSet::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<ItemSet>());
    members->set_Item(Literal<"debugName">(), debugName);
    members->set_Item(Literal<"itemIds">(), DailyEventValue(itemIds));
}

void ItemSet::OnDeserialise(Game::JsonObject* members)
{
    debugName = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"debugName">());
    itemIds = KelnetClientTools::ReadInt32ArrayInRange(members, Literal<"itemIds">());
}

void DailyEventItemDiscount::OnSerialiseMembers(Game::JsonObject* members)
{
    DailyEventBulletin::OnSerialiseMembers(members);
    SetClassName(members, ClassOf<DailyEventItemDiscount>());
    members->set_Item(Literal<"itemIds">(), DailyEventValue(itemIds));
    members->set_Item(Literal<"itemSets">(), DailyEventValue(itemSets));
    members->set_Item(Literal<"gemDiscount">(), Box(gemDiscount));
    members->set_Item(Literal<"coinDiscount">(), Box(coinDiscount));
}

void DailyEventItemDiscount::OnDeserialise(Game::JsonObject* members)
{
    itemIds = KelnetClientTools::ReadInt32ArrayInRange(members, Literal<"itemIds">());
    // Each set has item ids of its own. They stay apart from the event's itemIds read above, and
    // neither list is merged into the other.
    itemSets = KelnetClientTools::ReadArray<ItemSet*>(members, Literal<"itemSets">());
    gemDiscount = DailyEventDiscount(members, Literal<"gemDiscount">());
    coinDiscount = DailyEventDiscount(members, Literal<"coinDiscount">());
    DailyEventBulletin::OnDeserialise(members);
}

} // namespace KelnetClient::GrumRally2::DailyEventBulletins

namespace DailyEventBulletinTypes = KelnetClient::GrumRally2::DailyEventBulletins;

// Binds both wire methods of one class. It relies on the builder that the class definition
// provides and leaves the last semicolon to its user. Use it only for a class that declares both
// methods: an inherited OnDeserialise named through the derived class is still a member of the
// base.
#define GRUM_DAILY_EVENT_OVERRIDES(Type)                                                                               \
    builder.Override<&DailyEventBulletinTypes::Type::OnSerialiseMembers>("SerialiseMembers");                                     \
    builder.Override<&DailyEventBulletinTypes::Type::OnDeserialise>("Deserialise")


// SCRIPT_FIELD names only the fields the class itself declares; those of a parent belong to the
// parent's definition. The wire keys are separate literals in the methods above, so a new wire
// member needs its declaration, its write, its read and its entry here.
SCRIPT_DEFINE_CLASS(DailyEventBulletinTypes::DailyEventBulletin, KelnetClient::Bulletin::Core::GlobalBulletin,
                    "KelnetClient.GrumRally2.DailyEventBulletins", "DailyEventBulletin", Game::GetScriptImage)
{
    SCRIPT_FIELD(EventDay);
    SCRIPT_FIELD(EventTag);
    SCRIPT_FIELD(EventParameterDictionary);
    GRUM_DAILY_EVENT_OVERRIDES(DailyEventBulletin);
}

SCRIPT_DEFINE_CLASS(DailyEventBulletinTypes::DailyEventCharacterBonus, DailyEventBulletinTypes::DailyEventBulletin, "KelnetClient.GrumRally2.DailyEventBulletins",
                    "DailyEventCharacterBonus", Game::GetScriptImage)
{
    SCRIPT_FIELD(character);
    GRUM_DAILY_EVENT_OVERRIDES(DailyEventCharacterBonus);
}

SCRIPT_DEFINE_CLASS(DailyEventBulletinTypes::DailyEventTemporaryItem, DailyEventBulletinTypes::DailyEventBulletin, "KelnetClient.GrumRally2.DailyEventBulletins",
                    "DailyEventTemporaryItem", Game::GetScriptImage)
{
    SCRIPT_FIELD(itemIds);
    GRUM_DAILY_EVENT_OVERRIDES(DailyEventTemporaryItem);
}

// Only the writer is bound, since the class declares no reader. That is why the macro is not used
// here.
SCRIPT_DEFINE_CLASS(DailyEventBulletinTypes::DailyEventMysteryBoxBonus, DailyEventBulletinTypes::DailyEventBulletin,
                    "KelnetClient.GrumRally2.DailyEventBulletins", "DailyEventMysteryBoxBonus", Game::GetScriptImage)
{
    builder.Override<&DailyEventBulletinTypes::DailyEventMysteryBoxBonus::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(DailyEventBulletinTypes::DailyEventItemTrial, DailyEventBulletinTypes::DailyEventBulletin, "KelnetClient.GrumRally2.DailyEventBulletins",
                    "DailyEventItemTrial", Game::GetScriptImage)
{
    SCRIPT_FIELD(itemIdHints);
    GRUM_DAILY_EVENT_OVERRIDES(DailyEventItemTrial);
}

SCRIPT_DEFINE_CLASS(DailyEventBulletinTypes::DailyEventOutfitDiscount, DailyEventBulletinTypes::DailyEventBulletin, "KelnetClient.GrumRally2.DailyEventBulletins",
                    "DailyEventOutfitDiscount", Game::GetScriptImage)
{
    SCRIPT_FIELD(character);
    SCRIPT_FIELD(outfitHint);
    SCRIPT_FIELD(gemDiscount);
    SCRIPT_FIELD(coinDiscount);
    GRUM_DAILY_EVENT_OVERRIDES(DailyEventOutfitDiscount);
}

SCRIPT_DEFINE_CLASS(DailyEventBulletinTypes::DailyEventFootballBonus, DailyEventBulletinTypes::DailyEventBulletin, "KelnetClient.GrumRally2.DailyEventBulletins",
                    "DailyEventFootballBonus", Game::GetScriptImage)
{
    builder.Override<&DailyEventBulletinTypes::DailyEventFootballBonus::OnSerialiseMembers>("SerialiseMembers");
}

// The parent is KelnetObject, matching the C++ base, so a set has none of the bulletin fields.
SCRIPT_DEFINE_CLASS(DailyEventBulletinTypes::ItemSet, KelnetClient::KelnetObject, "KelnetClient.GrumRally2.DailyEventBulletins", "ItemSet",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(debugName);
    SCRIPT_FIELD(itemIds);
    GRUM_DAILY_EVENT_OVERRIDES(ItemSet);
}

SCRIPT_DEFINE_CLASS(DailyEventBulletinTypes::DailyEventItemDiscount, DailyEventBulletinTypes::DailyEventBulletin, "KelnetClient.GrumRally2.DailyEventBulletins",
                    "DailyEventItemDiscount", Game::GetScriptImage)
{
    SCRIPT_FIELD(itemIds);
    SCRIPT_FIELD(itemSets);
    SCRIPT_FIELD(gemDiscount);
    SCRIPT_FIELD(coinDiscount);
    GRUM_DAILY_EVENT_OVERRIDES(DailyEventItemDiscount);
}

