/*
 * Makes empty messages by their wire class name out of a fixed table. Each row pairs a function
 * that gives the script class with one that allocates an object of it. The first lookup turns the
 * table into a map from name to row position; CreateObject then finds the row and calls its maker.
 * The names come from KelnetSerialisable::WireClassName, which also supplies the "$classname" that
 * messages write, so the written and the looked-up names follow one rule.
 */
#include "Game/Backend/KelnetClient/KelnetObjectCreator.h"

#include "Game/Backend/GrumRally2/ChallengeMessages.h"
#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/GrumRally2/GameLeaderboardMessages.h"
#include "Game/Backend/GrumRally2/SalesBulletin.h"
#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/AdPriorityMessages.h"
#include "Game/Backend/KelnetClient/BulletinMessages.h"
#include "Game/Backend/KelnetClient/BasicSocialUserInformation.h"
#include "Game/Backend/KelnetClient/FacebookMessages.h"
#include "Game/Backend/KelnetClient/FlashSaleMessages.h"
#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/Backend/KelnetClient/LeaderboardMessages.h"
#include "Game/Backend/KelnetClient/ServiceCatalogueMessages.h"
#include "Game/Backend/KelnetClient/SessionMessages.h"
#include "Platform/ScriptRuntime/Heap.h"

#include <string>
#include <unordered_map>

namespace KelnetClient
{

namespace
{

// One row of the table. Both members are plain function pointers, so the table can be a
// compile-time constant and no script class is asked for until a row is used.
struct CreatableMessage
{
    // A function and not a class pointer, because the class is only to be had by a call at run
    // time.
    ScriptRuntime::Class* (*klass)();
    // Gives a new object on each call, typed as the common base; the caller learns the real class
    // only from the object itself.
    KelnetObject* (*make)();
};

// Builds the row for T. T needs a static GetScriptClass, must be creatable by ScriptRuntime::New
// without arguments and must derive from KelnetObject; a listed class that breaks one of these
// rules does not compile.
template <class T>
constexpr CreatableMessage Creatable()
{
    // The lambda captures nothing, so it converts to the plain function pointer the row holds. Its
    // declared return type makes the conversion from T to the base.
    return {&T::GetScriptClass, []() -> KelnetObject* { return ScriptRuntime::New<T>(); }};
}

// The wire name of each class is its script namespace and name, so the list names classes only.
constexpr CreatableMessage kCreatableMessages[] = {
    Creatable<KelnetSession>(),
    Creatable<Store::Core::StoreFront>(),
    Creatable<Store::Core::StoreItem>(),
    Creatable<Store::Core::StoreCostPackage>(),
    Creatable<Store::Core::InAppPurchaseCost>(),
    Creatable<Store::Core::StoreRewardPackage>(),
    Creatable<Store::Core::GetStoreFrontsResponse>(),
    Creatable<Store::Core::PurchaseFailed>(),
    Creatable<Store::Cache::GetStoreDataVersionResponse>(),
    Creatable<Store::RewardCode::RedeemRewardCodeResponse>(),
    Creatable<Store::RewardCode::NoSuchRewardCode>(),
    Creatable<GrumRally2::StoreItems::CoinPackage>(),
    Creatable<GrumRally2::StoreItems::GemPackage>(),
    Creatable<GrumRally2::StoreItems::TokenPackage>(),
    Creatable<GrumRally2::StoreItems::FacebookPackage>(),
    Creatable<GrumRally2::StoreItems::CoinRewardPackage>(),
    Creatable<GrumRally2::StoreItems::GemRewardPackage>(),
    Creatable<GrumRally2::StoreItems::ObjectTagRewardPackage>(),
    Creatable<GrumRally2::StoreItems::ItemReferenceReward>(),
    Creatable<GrumRally2::StoreItems::GenericRewardPackage>(),
    Creatable<GrumRally2::StoreItems::GenericUpgrade>(),
    Creatable<GrumRally2::StoreItems::BoostStartRewardPackage>(),
    Creatable<GrumRally2::StoreItems::SkateboardRewardPackage>(),
    Creatable<GrumRally2::StoreItems::ScoreMultiplierBooster>(),
    Creatable<GrumRally2::StoreItems::RocketUpgrade>(),
    Creatable<GrumRally2::StoreItems::DoubleJumpUpgrade>(),
    Creatable<GrumRally2::StoreItems::CoinBagUpgrade>(),
    Creatable<GrumRally2::StoreItems::MagnetUpgrade>(),
    Creatable<GrumRally2::StoreItems::ScoreMultiplierUpgrade>(),
    Creatable<GrumRally2::StoreItems::CoinMultiplerUpgrade>(),
    Creatable<GrumRally2::StoreItems::GrumUpgrade>(),
    Creatable<GrumRally2::StoreItems::SkateboardUpgrade>(),
    Creatable<GrumRally2::StoreItems::CoinJumpUpgrade>(),
    Creatable<GrumRally2::StoreItems::BoostStartUpgrade>(),
    Creatable<GrumRally2::StoreItems::InvincibilityUpgrade>(),
    Creatable<AdPriority::AdPriority::AdSector>(),
    Creatable<AdPriority::AdPriority::GetAdPriorityResponse>(),
    Creatable<Bulletin::Core::Bulletin>(),
    Creatable<Bulletin::Core::UserBulletin>(),
    Creatable<Bulletin::Core::ReceiptBulletin>(),
    Creatable<Bulletin::Core::GlobalBulletin>(),
    Creatable<Bulletin::Core::GetActiveBulletinsResponse>(),
    Creatable<CallToAction::CallToAction::SalesData>(),
    Creatable<CallToAction::CallToAction::SalesDataResponse>(),
    Creatable<KelnetError>(),
    Creatable<GrumRally2::Challenge::ChallengeResponse>(),
    Creatable<GrumRally2::Challenge::KelnetChallengeReward>(),
    Creatable<GrumRally2::Challenge::KelnetChallengeBasic>(),
    Creatable<GrumRally2::Challenge::KelnetChallengeDaily>(),
    Creatable<GrumRally2::Challenge::KelnetEventChallenge>(),
    Creatable<GrumRally2::DailyChallenge::DailyChallengeResponse>(),
    Creatable<GrumRally2::FriendChallenge::FriendChallenge>(),
    Creatable<GrumRally2::FriendChallenge::GetFriendChallengesResponse>(),
    Creatable<GrumRally2::FriendChase::GetFriendChaseStreamResponse>(),
    Creatable<GrumRally2::FriendChase::FriendChaseScore>(),
    Creatable<GrumRally2::GhostHack::RetrieveGhostHackResponse>(),
    Creatable<DownForMaintenanceError>(),
    Creatable<SessionAuthenticationError>(),
    Creatable<VoidResponse>(),
    Creatable<Facebook::Friends::GetFacebookFriendsResponse>(),
    Creatable<Facebook::SignIn::ConnectFacebookResponse>(),
    Creatable<Facebook::SignIn::FacebookRequiresLogin>(),
    Creatable<GrumRally2::EventChallengeLeaderboards::GetChallengeLeaderboardResponse>(),
    Creatable<GrumRally2::LeaderboardOverride::DecoratedLeaderboardEntry>(),
    Creatable<GrumRally2::LeaderboardOverride::FriendRunCounter>(),
    Creatable<GrumRally2::LeaderboardOverride::GetFriendRaceCountsResponse>(),
    Creatable<GrumRally2::LeaderboardOverride::GetLastWeeksLeaderboardRankResponse>(),
    Creatable<GrumRally2::LeaderboardOverride::WeeklyRankedLeaderboardResponse>(),
    Creatable<Leaderboards::Ranked::LeaderboardRank>(),
    Creatable<Leaderboards::Ranked::GetRankedLeaderboardResponse>(),
    Creatable<Leaderboards::Ranked::RankedLeaderboardNotReady>(),
    Creatable<Leaderboards::Standard::LeaderboardEntry>(),
    Creatable<Leaderboards::Standard::GetLeaderboardResponse>(),
    Creatable<UserAccount::Common::BasicSocialUserInformation>(),
    Creatable<Session::Simple::SimpleSignInResponse>(),
    Creatable<Plink::LoadBalancing::GetServerListResponse>(),
    Creatable<GeoIP::GeoLocation::GetRegionInformationResponse>(),
    Creatable<Localisation::Core::GetLocalisedStringsResponse>(),
    Creatable<Store::FlashSales::GetFlashSalesResponse>(),
    Creatable<Store::FlashSales::FlashSaleGroup>(),
    Creatable<Store::FlashSales::FlashSalesRestriction>(),
    Creatable<Store::FlashSales::FlashSale>(),
    Creatable<Store::FlashSales::NotificationInformation>(),
    Creatable<Store::FlashSales::BannerInformation>(),
    Creatable<GrumRally2::DailyEventBulletins::DailyEventBulletin>(),
    Creatable<GrumRally2::DailyEventBulletins::DailyEventCharacterBonus>(),
    Creatable<GrumRally2::DailyEventBulletins::DailyEventTemporaryItem>(),
    Creatable<GrumRally2::DailyEventBulletins::DailyEventMysteryBoxBonus>(),
    Creatable<GrumRally2::DailyEventBulletins::DailyEventItemTrial>(),
    Creatable<GrumRally2::DailyEventBulletins::DailyEventOutfitDiscount>(),
    Creatable<GrumRally2::DailyEventBulletins::DailyEventItemDiscount>(),
    Creatable<GrumRally2::DailyEventBulletins::ItemSet>(),
    Creatable<GrumRally2::DailyEventBulletins::DailyEventFootballBonus>(),
    Creatable<GrumRally2::GameBulletins::SalesBulletin>(),
};

// Maps each wire name to its row position. The map is built on the first call and only read after
// that; C++ runs the initialiser of a local static once, even when several threads arrive
// together. The script classes must therefore be obtainable by the time of the first lookup, not
// at program start.
const std::unordered_map<std::u16string, int32_t>& CreatableByName()
{
    static const std::unordered_map<std::u16string, int32_t> s_Positions = []
    {
        std::unordered_map<std::u16string, int32_t> positions;
        // Positions count from 0 in the table's order, so "KelnetClient.KelnetSession", the first
        // row, maps to 0. They are not part of the wire format, and rows may be moved freely.
        for (int32_t i = 0; i < int32_t(std::size(kCreatableMessages)); ++i)
        {
            System::String* name = KelnetSerialisable::WireClassName(kCreatableMessages[i].klass());
            // The characters are copied into the key, so the map does not depend on the script
            // string staying alive. emplace keeps an entry that is already there: if two rows gave
            // the same name, the earlier row would answer for it.
            positions.emplace(std::u16string(name->View()), i);
        }
        return positions;
    }();
    return s_Positions;
}

} // namespace

// Looks up the whole name, namespace included: "KelnetClient.KelnetSession" gives a session
// object, "KelnetSession" alone gives null. The new object holds only its constructor's defaults;
// ConvertObject fills it by calling Deserialise.
KelnetObject* KelnetObjectCreator::CreateObject(System::String* name)
{
    // Tested first, since the lookup below reads the characters of the string.
    if (!name)
        return nullptr;
    const auto& positions = CreatableByName();
    const auto found = positions.find(std::u16string(name->View()));
    // ConvertObject takes this null as an unregistered class, logs the name and gives up on that
    // dictionary.
    if (found == positions.end())
        return nullptr;
    // The position was counted over this same constant table, so it needs no range check.
    return kCreatableMessages[found->second].make();
}

// Walks the table and not the map, because an unordered map has no dependable order and holds a
// repeated name only once; here a repeated name would appear twice. The names are given as UTF-8,
// while CreateObject compares UTF-16.
std::vector<std::string> KelnetObjectCreator::RegisteredNames()
{
    std::vector<std::string> names;
    for (const CreatableMessage& message : kCreatableMessages)
        names.push_back(ScriptRuntime::ToUtf8(KelnetSerialisable::WireClassName(message.klass())));
    return names;
}

} // namespace KelnetClient
