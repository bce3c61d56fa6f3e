/*
 * Carries a sale announcement as JSON: the general bulletin's content plus old costs, a reward
 * item and a time window. Writing starts with the base and then adds the class name and the three
 * keys; reading takes those keys first and leaves the rest to the base. The registration at the
 * end makes both methods the script class's SerialiseMembers and Deserialise.
 */
#include "Game/Backend/GrumRally2/SalesBulletin.h"

#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace KelnetClient::GrumRally2::GameBulletins
{

using ScriptRuntime::ClassOf;
using ScriptRuntime::Literal;

void SalesBulletin::OnSerialiseMembers(Game::JsonObject* members)
{
    GlobalBulletin::OnSerialiseMembers(members);
    // Has to follow the base's writer, so that the bulletin ends up under this class's name.
    SetClassName(members, ClassOf<SalesBulletin>());
    members->set_Item(Literal<"OldCosts">(), reinterpret_cast<System::Object*>(OldCosts));
    members->set_Item(Literal<"RewardItem">(), reinterpret_cast<System::Object*>(RewardItem));
    // The only plain number of the three, hence the only one boxed.
    members->set_Item(Literal<"TimeWindow">(), ScriptRuntime::Box(TimeWindow));
}

void SalesBulletin::OnDeserialise(Game::JsonObject* members)
{
    OldCosts = KelnetClientTools::ReadArray<Store::Core::StoreCostPackage*>(members, Literal<"OldCosts">());
    RewardItem = KelnetClientTools::ReadRecord<Store::Core::StoreItem>(members, Literal<"RewardItem">());
    TimeWindow = KelnetClientTools::ReadInt32InRange(members, Literal<"TimeWindow">());
    GlobalBulletin::OnDeserialise(members);
}

} // namespace KelnetClient::GrumRally2::GameBulletins

SCRIPT_DEFINE_CLASS(KelnetClient::GrumRally2::GameBulletins::SalesBulletin,
                    KelnetClient::Bulletin::Core::GlobalBulletin, "KelnetClient.GrumRally2.GameBulletins",
                    "SalesBulletin", Game::GetScriptImage)
{
    SCRIPT_FIELD(OldCosts);
    SCRIPT_FIELD(RewardItem);
    SCRIPT_FIELD(TimeWindow);
    builder.Override<&KelnetClient::GrumRally2::GameBulletins::SalesBulletin::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&KelnetClient::GrumRally2::GameBulletins::SalesBulletin::OnDeserialise>("Deserialise");
}
