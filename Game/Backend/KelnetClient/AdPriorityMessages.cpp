/*
 * Converts the ad priority and sales messages to and from JSON members, and answers lookups in the
 * ad lists. A GetAdPriority request names a platform; its response holds sectors, each with an
 * ordered list of provider names. Callers go from GetSector to an AdSector, then use GetPriority
 * to turn a name into a position or GetProvider to turn a position into a name. The sales messages
 * are plain data, with no lookup on top. The registrations at the end expose fields, lookups and
 * JSON methods to the script side.
 */
#include "Game/Backend/KelnetClient/AdPriorityMessages.h"

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/GameImage.h"
#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

namespace KelnetClient::AdPriority::AdPriority
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

namespace
{
// Compares names without regard to letter case. A null on either side never matches, not even
// another null, so the lookups below can pass in list entries and arguments unchecked.
bool AdPrioritySameName(System::String* a, System::String* b)
{
    // The null tests must come first, as both strings are then used for a call. The invariant
    // lower case keeps the result independent of the device's language.
    return a && b && System::String::Equals(a->ToLowerInvariant(), b->ToLowerInvariant());
}
}

void AdSector::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<AdSector>());
    members->set_Item(Literal<"Name">(), Name);
    // The key keeps the field's leading underscore, and the reader must use the same spelling. The
    // cast changes only the static type, so that the array can be stored as an object.
    members->set_Item(Literal<"_providers">(), reinterpret_cast<System::Object*>(_providers));
}

// Replaces both fields whole; providers from an earlier read are not merged in.
void AdSector::OnDeserialise(Game::JsonObject* members)
{
    Name = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"Name">());
    _providers = KelnetClientTools::ReadArray<System::String*>(members, Literal<"_providers">());
}

System::String* AdSector::GetProvider(int32_t index)
{
    // With three providers the valid positions are 0 to 2, so 3 and -1 both give null. A list that
    // was never set is treated like an empty one.
    if (!_providers || index < 0 || index >= _providers->get_Length())
        return nullptr;
    return (*_providers)[index];
}

// Position doubles as rank: in a list of "Alpha", "Beta", "alpha", asking for "BETA" gives 1 and
// "ALPHA" gives 0, because the search stops at the first match. Smaller numbers mean higher
// priority, so -1 must be tested for before ranks are compared.
int32_t AdSector::GetPriority(System::String* name)
{
    // The null test sits in the loop condition, so a missing list skips the loop and ends in -1.
    for (int32_t i = 0; _providers && i < _providers->get_Length(); ++i)
        if (AdPrioritySameName((*_providers)[i], name))
            return i;
    return -1;
}

void GetAdPriority::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetAdPriority>());
    members->set_Item(Literal<"Platform">(), Platform);
}

void GetAdPriority::OnDeserialise(Game::JsonObject* members)
{
    Platform = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"Platform">());
}

// Starts both lists as empty arrays, so a response that was never read can still be walked
// through. OnDeserialise replaces them with whatever ReadArray returns.
GetAdPriorityResponse::GetAdPriorityResponse()
    : AllProviders(ScriptRuntime::ArrayOf<System::String*>::New(0)), Sectors(ScriptRuntime::ArrayOf<AdSector*>::New(0))
{
}

void GetAdPriorityResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<GetAdPriorityResponse>());
    members->set_Item(Literal<"AllProviders">(), reinterpret_cast<System::Object*>(AllProviders));
    members->set_Item(Literal<"Sectors">(), reinterpret_cast<System::Object*>(Sectors));
    // The number is boxed to be stored as an object; AdFlags on the next line already is one.
    members->set_Item(Literal<"VideoReward">(), Box(VideoReward));
    members->set_Item(Literal<"AdFlags">(), AdFlags);
}

// AdFlags is kept as one string here; splitting it into settings is left to the code that uses it.
void GetAdPriorityResponse::OnDeserialise(Game::JsonObject* members)
{
    AllProviders = KelnetClientTools::ReadArray<System::String*>(members, Literal<"AllProviders">());
    Sectors = KelnetClientTools::ReadArray<AdSector*>(members, Literal<"Sectors">());
    VideoReward = KelnetClientTools::ReadInt(members, Literal<"VideoReward">());
    AdFlags = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"AdFlags">());
}

// A null name finds nothing, and a sector without a name can never be found.
AdSector* GetAdPriorityResponse::GetSector(System::String* name)
{
    // Null entries are passed over before their Name is touched. Sectors is checked too, since the
    // field is public and is reassigned on reading.
    for (int32_t i = 0; Sectors && i < Sectors->get_Length(); ++i)
        if (AdSector* sector = (*Sectors)[i]; sector && AdPrioritySameName(sector->Name, name))
            return sector;
    return nullptr;
}

} // namespace KelnetClient::AdPriority::AdPriority

namespace KelnetClient::CallToAction::CallToAction
{

using Game::SafeDeserialisation;
using ScriptRuntime::Box;
using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

// The request has no parameters, so the class name is all it adds.
void SalesDataRequest::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<SalesDataRequest>());
}

// Gives additionalData a non-null start value; the other strings stay null until they are read or
// set.
SalesData::SalesData() : additionalData(Literal<"">())
{
}

// The keys here begin with a small letter, unlike those of the ad messages, and must match the
// reader exactly.
void SalesData::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<SalesData>());
    members->set_Item(Literal<"itemID">(), itemID);
    members->set_Item(Literal<"startDate">(), startDate);
    members->set_Item(Literal<"endDate">(), endDate);
    members->set_Item(Literal<"repeatWeekly">(), Box(repeatWeekly));
    members->set_Item(Literal<"additionalData">(), additionalData);
}

// The dates stay as text: nothing here parses them or checks that the start lies before the end. A
// read also overwrites the start value the constructor gave additionalData.
void SalesData::OnDeserialise(Game::JsonObject* members)
{
    itemID = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"itemID">());
    startDate = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"startDate">());
    endDate = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"endDate">());
    repeatWeekly = SafeDeserialisation::GetValueOrDefault<bool>(members, Literal<"repeatWeekly">());
    additionalData = SafeDeserialisation::GetValueOrDefault<System::String*>(members, Literal<"additionalData">());
}

void SalesDataResponse::OnSerialiseMembers(Game::JsonObject* members)
{
    SetClassName(members, ClassOf<SalesDataResponse>());
    members->set_Item(Literal<"sales">(), reinterpret_cast<System::Object*>(sales));
}

// Unlike the lists in GetAdPriorityResponse, sales has no array from a constructor and is null
// until this runs, so callers must check it.
void SalesDataResponse::OnDeserialise(Game::JsonObject* members)
{
    sales = KelnetClientTools::ReadArray<SalesData*>(members, Literal<"sales">());
}

} // namespace KelnetClient::CallToAction::CallToAction

namespace AdPriorityMessages = KelnetClient::AdPriority::AdPriority;
namespace SalesMessages = KelnetClient::CallToAction::CallToAction;

// AdSector is a KelnetObject carried inside a response, not a message sent by itself; SalesData
// below is registered the same way.
SCRIPT_DEFINE_CLASS(AdPriorityMessages::AdSector, KelnetClient::KelnetObject, "KelnetClient.AdPriority.AdPriority",
                    "AdSector", Game::GetScriptImage)
{
    SCRIPT_FIELD(Name);
    SCRIPT_FIELD(_providers);
    // The two lookups are registered as methods, so script code can call them as C++ code does.
    SCRIPT_METHOD(GetProvider);
    SCRIPT_METHOD(GetPriority);
    builder.Override<&AdPriorityMessages::AdSector::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&AdPriorityMessages::AdSector::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(AdPriorityMessages::GetAdPriority, KelnetClient::KelnetRequest,
                    "KelnetClient.AdPriority.AdPriority", "GetAdPriority", Game::GetScriptImage)
{
    SCRIPT_FIELD(Platform);
    builder.Override<&AdPriorityMessages::GetAdPriority::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&AdPriorityMessages::GetAdPriority::OnDeserialise>("Deserialise");
}

// Registered under KelnetResponse, while GetAdPriority goes under KelnetRequest; the parents mark
// the two ends of the exchange.
SCRIPT_DEFINE_CLASS(AdPriorityMessages::GetAdPriorityResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.AdPriority.AdPriority", "GetAdPriorityResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(AllProviders);
    SCRIPT_FIELD(Sectors);
    SCRIPT_FIELD(VideoReward);
    SCRIPT_FIELD(AdFlags);
    SCRIPT_METHOD(GetSector);
    builder.Override<&AdPriorityMessages::GetAdPriorityResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&AdPriorityMessages::GetAdPriorityResponse::OnDeserialise>("Deserialise");
}

// No fields and no Deserialise override, as the request carries no data.
SCRIPT_DEFINE_CLASS(SalesMessages::SalesDataRequest, KelnetClient::KelnetRequest,
                    "KelnetClient.CallToAction.CallToAction", "SalesDataRequest", Game::GetScriptImage)
{
    builder.Override<&SalesMessages::SalesDataRequest::OnSerialiseMembers>("SerialiseMembers");
}

SCRIPT_DEFINE_CLASS(SalesMessages::SalesData, KelnetClient::KelnetObject, "KelnetClient.CallToAction.CallToAction",
                    "SalesData", Game::GetScriptImage)
{
    SCRIPT_FIELD(itemID);
    SCRIPT_FIELD(startDate);
    SCRIPT_FIELD(endDate);
    SCRIPT_FIELD(repeatWeekly);
    SCRIPT_FIELD(additionalData);
    builder.Override<&SalesMessages::SalesData::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&SalesMessages::SalesData::OnDeserialise>("Deserialise");
}

// Only the list is registered here; the offers in it are covered by SalesData's own block.
SCRIPT_DEFINE_CLASS(SalesMessages::SalesDataResponse, KelnetClient::KelnetResponse,
                    "KelnetClient.CallToAction.CallToAction", "SalesDataResponse", Game::GetScriptImage)
{
    SCRIPT_FIELD(sales);
    builder.Override<&SalesMessages::SalesDataResponse::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&SalesMessages::SalesDataResponse::OnDeserialise>("Deserialise");
}
