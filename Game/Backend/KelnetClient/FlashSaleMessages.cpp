/*
 * Converts the flash sale messages to and from JSON objects and registers their classes with the
 * script runtime. The data nests: a response holds groups, a group holds sales, and a sale holds
 * restrictions, costs, rewards and the texts for its dialog and banner. Each class writes its own
 * level and hands nested values on whole, while reading goes through helpers chosen by field type.
 * The keys in each write and read pair must agree, and a field also needs its registration at the
 * end.
 */
#include "Game/Backend/KelnetClient/FlashSaleMessages.h"

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"

namespace KelnetClient::Store::FlashSales
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

namespace
{

// Lets arrays, records and JSON objects be stored as plain object values. The void pointer drops
// the type, so the compiler checks nothing: pass only pointers to script runtime objects. Null
// passes through as null.
System::Object* FlashSaleValue(void* message)
{
    return reinterpret_cast<System::Object*>(message);
}

// Keeps the String* lookup in one place, so each text field here treats an unusable entry alike.
System::String* FlashSaleText(Game::JsonObject* members, System::String* key)
{
    return SafeDeserialisation::GetValueOrDefault<System::String*>(members, key);
}

} // namespace

// The base restriction has no data, so its class name is all it writes. That name is what tells
// one kind of restriction from another in the JSON.
void FlashSalesRestriction::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<FlashSalesRestriction>());
}

// Goes through the runtime's virtual slot, so a derived class's condition is the one that runs.
// Calling OnIsRestrictionRequirementMet directly would skip the override and answer true.
bool FlashSalesRestriction::get_IsRestrictionRequirementMet()
{
    return ScriptRuntime::CallVirtual<&FlashSalesRestriction::OnIsRestrictionRequirementMet>(this);
}

void NotificationInformation::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<NotificationInformation>());
    members->set_Item(Literal<"Title">(), Title);
    members->set_Item(Literal<"Message">(), Message);
    members->set_Item(Literal<"MediaURL">(), MediaURL);
}

// Replaces all three texts on each read, so a reused object keeps nothing from its previous
// content.
void NotificationInformation::OnDeserialise(Game::JsonObject* members)
{
    Title = FlashSaleText(members, Literal<"Title">());
    Message = FlashSaleText(members, Literal<"Message">());
    MediaURL = FlashSaleText(members, Literal<"MediaURL">());
}

// Same shape as NotificationInformation but with no title, so the two records are not
// interchangeable despite sharing two keys.
void BannerInformation::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<BannerInformation>());
    members->set_Item(Literal<"Message">(), Message);
    members->set_Item(Literal<"MediaURL">(), MediaURL);
}

void BannerInformation::OnDeserialise(Game::JsonObject* members)
{
    Message = FlashSaleText(members, Literal<"Message">());
    MediaURL = FlashSaleText(members, Literal<"MediaURL">());
}

// Three kinds of value are stored: numbers and flags are boxed because the JSON object holds
// objects, strings go in as they are, and arrays and records pass through FlashSaleValue. Every
// field is written, including those still at zero or null.
void FlashSale::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<FlashSale>());
    members->set_Item(Literal<"FlashSaleId">(), Box(FlashSaleId));
    members->set_Item(Literal<"SaleEnabled">(), Box(SaleEnabled));
    members->set_Item(Literal<"Name">(), Name);
    members->set_Item(Literal<"OriginalItemId">(), Box(OriginalItemId));
    members->set_Item(Literal<"OriginalItemDisplayName">(), OriginalItemDisplayName);
    members->set_Item(Literal<"Priority">(), Box(Priority));
    members->set_Item(Literal<"Restrictions">(), FlashSaleValue(Restrictions));
    members->set_Item(Literal<"Costs">(), FlashSaleValue(Costs));
    members->set_Item(Literal<"Rewards">(), FlashSaleValue(Rewards));
    // Start and end are boxed as 64-bit values while the grace and recurrence times below are
    // 32-bit; the read side has to keep the same split.
    members->set_Item(Literal<"StartTime">(), Box(StartTime));
    members->set_Item(Literal<"EndTime">(), Box(EndTime));
    members->set_Item(Literal<"GraceTime">(), Box(GraceTime));
    members->set_Item(Literal<"RecurrenceTime">(), Box(RecurrenceTime));
    members->set_Item(Literal<"RecurrenceTotal">(), Box(RecurrenceTotal));
    members->set_Item(Literal<"PurchaseTotal">(), Box(PurchaseTotal));
    members->set_Item(Literal<"MissedNotification">(), Box(MissedNotification));
    members->set_Item(Literal<"DisplayNotificationDialogMaxTimes">(), Box(DisplayNotificationDialogMaxTimes));
    members->set_Item(Literal<"ClientDelay">(), Box(ClientDelay));
    members->set_Item(Literal<"DialogInfo">(), FlashSaleValue(DialogInfo));
    members->set_Item(Literal<"BannerInfo">(), FlashSaleValue(BannerInfo));
}

// The helper follows the field's type: ReadInt32InRange for 32-bit numbers, GetValueOrDefault for
// flags and 64-bit times, ReadArray for lists and ReadRecord for single nested objects. A field
// whose type changes needs its helper changed too.
void FlashSale::OnDeserialise(Game::JsonObject* members)
{
    FlashSaleId = KelnetClientTools::ReadInt32InRange(members, Literal<"FlashSaleId">());
    SaleEnabled = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"SaleEnabled">());
    Name = FlashSaleText(members, Literal<"Name">());
    OriginalItemId = KelnetClientTools::ReadInt32InRange(members, Literal<"OriginalItemId">());
    OriginalItemDisplayName = FlashSaleText(members, Literal<"OriginalItemDisplayName">());
    Priority = KelnetClientTools::ReadInt32InRange(members, Literal<"Priority">());
    // The three lists are read by element type, which must match the arrays declared in the class.
    Restrictions = KelnetClientTools::ReadArray<FlashSalesRestriction*>(members, Literal<"Restrictions">());
    Costs = KelnetClientTools::ReadArray<Store::Core::StoreCostPackage*>(members, Literal<"Costs">());
    Rewards = KelnetClientTools::ReadArray<Store::Core::StoreRewardPackage*>(members, Literal<"Rewards">());
    // These need no 32-bit range check because they are stored at full width: 3000000000 fits an
    // int64_t but is past the int32_t limit of 2147483647.
    StartTime = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Literal<"StartTime">());
    EndTime = SafeDeserialisation::GetValueOrDefault<int64_t>(members, Literal<"EndTime">());
    GraceTime = KelnetClientTools::ReadInt32InRange(members, Literal<"GraceTime">());
    RecurrenceTime = KelnetClientTools::ReadInt32InRange(members, Literal<"RecurrenceTime">());
    RecurrenceTotal = KelnetClientTools::ReadInt32InRange(members, Literal<"RecurrenceTotal">());
    PurchaseTotal = KelnetClientTools::ReadInt32InRange(members, Literal<"PurchaseTotal">());
    MissedNotification = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"MissedNotification">());
    DisplayNotificationDialogMaxTimes =
        KelnetClientTools::ReadInt32InRange(members, Literal<"DisplayNotificationDialogMaxTimes">());
    ClientDelay = KelnetClientTools::ReadInt32InRange(members, Literal<"ClientDelay">());
    // Each record is read as its own type, so swapping the two would lose the dialog's title,
    // which BannerInformation does not have.
    DialogInfo = KelnetClientTools::ReadRecord<NotificationInformation>(members, Literal<"DialogInfo">());
    BannerInfo = KelnetClientTools::ReadRecord<BannerInformation>(members, Literal<"BannerInfo">());
}

// Sales goes in as a single array value, and each sale's fields are written by FlashSale's own
// method, not here.
void FlashSaleGroup::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<FlashSaleGroup>());
    members->set_Item(Literal<"FlashSaleGroupId">(), Box(FlashSaleGroupId));
    members->set_Item(Literal<"Priority">(), Box(Priority));
    members->set_Item(Literal<"Name">(), Name);
    members->set_Item(Literal<"Sales">(), FlashSaleValue(Sales));
}

// Group and sale both have a Priority and a Name key. They do not clash because each sale sits in
// its own object inside the Sales array.
void FlashSaleGroup::OnDeserialise(Game::JsonObject* members)
{
    FlashSaleGroupId = KelnetClientTools::ReadInt32InRange(members, Literal<"FlashSaleGroupId">());
    Priority = KelnetClientTools::ReadInt32InRange(members, Literal<"Priority">());
    Name = FlashSaleText(members, Literal<"Name">());
    Sales = KelnetClientTools::ReadArray<FlashSale*>(members, Literal<"Sales">());
}

// Starts with an empty JSON object so that a caller can add facts at once, and so that a request
// with no facts sends an empty object and not null.
GetFlashSales::GetFlashSales() : ClientUserInfo(ScriptRuntime::New<Game::JsonObject>()) {}

void GetFlashSales::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetFlashSales>());
    members->set_Item(Literal<"ClientUserInfo">(), FlashSaleValue(ClientUserInfo));
}

// Overwrites the object made by the constructor, so after a read the field holds whatever the
// lookup returned and anything added earlier is dropped.
void GetFlashSales::OnDeserialise(Game::JsonObject* members)
{
    ClientUserInfo = SafeDeserialisation::GetValueOrDefault<Game::JsonObject*>(members, Literal<"ClientUserInfo">());
}

void GetFlashSalesResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetFlashSalesResponse>());
    members->set_Item(Literal<"FlashSaleGroups">(), FlashSaleValue(FlashSaleGroups));
}

// Entry point for reading an answer: the groups read here lead to their sales, and those to their
// costs, rewards and texts.
void GetFlashSalesResponse::OnDeserialise(Game::JsonObject* members)
{
    FlashSaleGroups = KelnetClientTools::ReadArray<FlashSaleGroup*>(members, Literal<"FlashSaleGroups">());
}

// Sends both ids, so the sale is named together with its group. A request built with 7 and 42
// writes FlashSaleGroupId 7 and FlashSaleId 42. No price or item goes along.
void PurchaseFlashSale::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<PurchaseFlashSale>());
    members->set_Item(Literal<"FlashSaleGroupId">(), Box(FlashSaleGroupId));
    members->set_Item(Literal<"FlashSaleId">(), Box(FlashSaleId));
}

void PurchaseFlashSale::OnDeserialise(Game::JsonObject* members)
{
    FlashSaleGroupId = KelnetClientTools::ReadInt32InRange(members, Literal<"FlashSaleGroupId">());
    FlashSaleId = KelnetClientTools::ReadInt32InRange(members, Literal<"FlashSaleId">());
}

// Writes the same two keys as PurchaseFlashSale, so the class name is all that separates seeing an
// offer from buying it. Copying a body between the two without changing that name would send the
// wrong request.
void WitnessFlashSale::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<WitnessFlashSale>());
    members->set_Item(Literal<"FlashSaleGroupId">(), Box(FlashSaleGroupId));
    members->set_Item(Literal<"FlashSaleId">(), Box(FlashSaleId));
}

void WitnessFlashSale::OnDeserialise(Game::JsonObject* members)
{
    FlashSaleGroupId = KelnetClientTools::ReadInt32InRange(members, Literal<"FlashSaleGroupId">());
    FlashSaleId = KelnetClientTools::ReadInt32InRange(members, Literal<"FlashSaleId">());
}

} // namespace KelnetClient::Store::FlashSales

namespace StoreFlashSales = KelnetClient::Store::FlashSales;

// Expects a variable called builder in scope and a type name without its namespace, which it adds
// itself. It expands to two statements and leaves off the last semicolon for the caller to write,
// so it must not be the body of an if without braces.
#define GRUM_FLASH_SALE_OVERRIDES(Type)                                                                                \
    builder.Override<&StoreFlashSales::Type::OnSerialiseMembers>("SerialiseMembers");                                 \
    builder.Override<&StoreFlashSales::Type::OnDeserialise>("Deserialise")

// Besides the two overrides this opens a new virtual slot, the one get_IsRestrictionRequirementMet
// calls through. A derived restriction has to override it under this same name to take effect.
SCRIPT_DEFINE_CLASS(StoreFlashSales::FlashSalesRestriction, KelnetClient::KelnetObject, "KelnetClient.Store.FlashSales",
                    "FlashSalesRestriction", Game::GetScriptImage)
{
    GRUM_FLASH_SALE_OVERRIDES(FlashSalesRestriction);
    builder.Virtual<&StoreFlashSales::FlashSalesRestriction::OnIsRestrictionRequirementMet>(
        "get_IsRestrictionRequirementMet");
}

SCRIPT_DEFINE_CLASS(StoreFlashSales::NotificationInformation, KelnetClient::KelnetObject,
                    "KelnetClient.Store.FlashSales", "NotificationInformation", Game::GetScriptImage)
{
    SCRIPT_FIELD(Title);
    SCRIPT_FIELD(Message);
    SCRIPT_FIELD(MediaURL);
    GRUM_FLASH_SALE_OVERRIDES(NotificationInformation);
}

// The class must be registered under KelnetObject, not as a request or response, because it only
// travels inside a sale.
SCRIPT_DEFINE_CLASS(StoreFlashSales::BannerInformation, KelnetClient::KelnetObject, "KelnetClient.Store.FlashSales",
                    "BannerInformation", Game::GetScriptImage)
{
    SCRIPT_FIELD(Message);
    SCRIPT_FIELD(MediaURL);
    GRUM_FLASH_SALE_OVERRIDES(BannerInformation);
}

// The fields are listed in the order the class declares them, which makes it easy to check that
// none has been left out.
SCRIPT_DEFINE_CLASS(StoreFlashSales::FlashSale, KelnetClient::KelnetObject, "KelnetClient.Store.FlashSales",
                    "FlashSale", Game::GetScriptImage)
{
    SCRIPT_FIELD(FlashSaleId);
    SCRIPT_FIELD(SaleEnabled);
    SCRIPT_FIELD(Name);
    SCRIPT_FIELD(OriginalItemId);
    SCRIPT_FIELD(OriginalItemDisplayName);
    SCRIPT_FIELD(Priority);
    SCRIPT_FIELD(Restrictions);
    SCRIPT_FIELD(Costs);
    SCRIPT_FIELD(Rewards);
    SCRIPT_FIELD(StartTime);
    SCRIPT_FIELD(EndTime);
    SCRIPT_FIELD(GraceTime);
    SCRIPT_FIELD(RecurrenceTime);
    SCRIPT_FIELD(RecurrenceTotal);
    SCRIPT_FIELD(PurchaseTotal);
    SCRIPT_FIELD(MissedNotification);
    SCRIPT_FIELD(DisplayNotificationDialogMaxTimes);
    SCRIPT_FIELD(ClientDelay);
    SCRIPT_FIELD(DialogInfo);
    SCRIPT_FIELD(BannerInfo);
    GRUM_FLASH_SALE_OVERRIDES(FlashSale);
}

// Sales is registered here as a field of the group; FlashSale has its own registration, so
// changing a sale's fields does not touch this one.
SCRIPT_DEFINE_CLASS(StoreFlashSales::FlashSaleGroup, KelnetClient::KelnetObject, "KelnetClient.Store.FlashSales",
                    "FlashSaleGroup", Game::GetScriptImage)
{
    SCRIPT_FIELD(FlashSaleGroupId);
    SCRIPT_FIELD(Priority);
    SCRIPT_FIELD(Name);
    SCRIPT_FIELD(Sales);
    GRUM_FLASH_SALE_OVERRIDES(FlashSaleGroup);
}

// ClientUserInfo is registered as one field; the facts inside it are free-form keys and need no
// registration.
SCRIPT_DEFINE_CLASS(StoreFlashSales::GetFlashSales, KelnetClient::KelnetRequest, "KelnetClient.Store.FlashSales",
                    "GetFlashSales", Game::GetScriptImage)
{
    SCRIPT_FIELD(ClientUserInfo);
    GRUM_FLASH_SALE_OVERRIDES(GetFlashSales);
}

SCRIPT_DEFINE_CLASS(StoreFlashSales::GetFlashSalesResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.Store.FlashSales", "GetFlashSalesResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(FlashSaleGroups);
    GRUM_FLASH_SALE_OVERRIDES(GetFlashSalesResponse);
}

// Registers the two-argument constructor as well as the fields, so the runtime knows the form that
// takes both ids.
SCRIPT_DEFINE_CLASS(StoreFlashSales::PurchaseFlashSale, KelnetClient::KelnetRequest, "KelnetClient.Store.FlashSales",
                    "PurchaseFlashSale", Game::GetScriptImage)
{
    SCRIPT_FIELD(FlashSaleGroupId);
    SCRIPT_FIELD(FlashSaleId);
    // The order is group id, then sale id. Both are int32_t, so the compiler will not notice if a
    // caller swaps them.
    builder.Constructor<int32_t, int32_t>();
    GRUM_FLASH_SALE_OVERRIDES(PurchaseFlashSale);
}

// Mirrors the registration of PurchaseFlashSale field for field; keep it separate, since the
// runtime tells the requests apart by class.
SCRIPT_DEFINE_CLASS(StoreFlashSales::WitnessFlashSale, KelnetClient::KelnetRequest, "KelnetClient.Store.FlashSales",
                    "WitnessFlashSale", Game::GetScriptImage)
{
    SCRIPT_FIELD(FlashSaleGroupId);
    SCRIPT_FIELD(FlashSaleId);
    builder.Constructor<int32_t, int32_t>();
    GRUM_FLASH_SALE_OVERRIDES(WitnessFlashSale);
}
