#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/PickupManager.h"
#include "Game/Track/Objects/TrackObjectData.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"

#include <vector>

// A record's pickup rules decide whether its object shows: a wrong rule order or fallback shows coins that
// should only appear under the magnet, or hides them for good.

namespace
{
using Game::ePickups;
using Game::eTrackObjectBehaviour;
using Game::eTrackObjectPickup;

// A rule's values, made into a script record by the fixture.
struct PickupRuleValues
{
    eTrackObjectPickup pickup;
    eTrackObjectBehaviour behaviour;
    bool limitToSameTrack;
    int32_t minUpgrade;
    int32_t maxUpgrade;
};

struct PickupRuleCase
{
    const char* what;
    std::vector<PickupRuleValues> rules;
    std::vector<ePickups> enabled;
    int32_t rocketUpgrade;
    eTrackObjectBehaviour expected;
};

PickupRuleValues PickupRule(eTrackObjectPickup pickup, eTrackObjectBehaviour behaviour, bool sameTrack = false)
{
    return {pickup, behaviour, sameTrack, 0, 0};
}

class TrackObjectPickupRulesTest : public GameSceneTest
{
protected:
    Game::TrackObjectData* Record(const std::vector<PickupRuleValues>& rules)
    {
        Game::TrackObjectData* record = Add<Game::TrackObjectData>("Record");
        record->pickupBehaviour = ScriptRuntime::ArrayOf<Game::PickupBehaviour*>::New(int32_t(rules.size()));
        for (size_t i = 0; i < rules.size(); ++i)
        {
            auto* rule = ScriptRuntime::New<Game::PickupBehaviour>();
            rule->pickup = rules[i].pickup;
            rule->behaviour = rules[i].behaviour;
            rule->limitToSameTrack = rules[i].limitToSameTrack;
            rule->minUpgrade = rules[i].minUpgrade;
            rule->maxUpgrade = rules[i].maxUpgrade;
            (*record->pickupBehaviour)[int32_t(i)] = rule;
        }
        return record;
    }
};
} // namespace

// Without a pickup manager every object shows, whatever its rules.
TEST_F(TrackObjectPickupRulesTest, NoPickupManagerShows)
{
    Game::TrackObjectData* record = Record({PickupRule(eTrackObjectPickup::Magnet, eTrackObjectBehaviour::Show)});
    EXPECT_EQ(record->EvaluateBehaviours(nullptr), eTrackObjectBehaviour::Show);
}

// The first rule that applies decides by its pickup's state; one that does not apply (upgrade out of range, another
// piece) gives way, and with none left the opposite of the first rule's behaviour holds.
TEST_F(TrackObjectPickupRulesTest, FirstApplyingRuleDecides)
{
    using B = eTrackObjectBehaviour;
    using P = eTrackObjectPickup;
    const PickupRuleCase cases[] = {
        {"rocket shown while on", {PickupRule(P::Rocket, B::Show)}, {ePickups::Rocket}, 0, B::Show},
        {"rocket shown only while on", {PickupRule(P::Rocket, B::Show)}, {}, 0, B::Hide},
        {"rocket upgrade out of range", {PickupRule(P::Rocket, B::Show)}, {ePickups::Rocket}, 1, B::Hide},
        {"magnet hides while on", {PickupRule(P::Magnet, B::Hide)}, {ePickups::Magnet}, 0, B::Hide},
        {"magnet off shows", {PickupRule(P::Magnet, B::Hide)}, {}, 0, B::Show},
        {"same-track rule off the hero's piece gives way",
         {PickupRule(P::Magnet, B::Show, true), PickupRule(P::Magnet, B::Hide)},
         {ePickups::Magnet},
         0,
         B::Hide},
        {"coin multiplier watches its own pickup",
         {PickupRule(P::CoinMultiplier, B::Show)},
         {ePickups::CoinMultiplier},
         0,
         B::Show},
        {"no rules", {}, {}, 0, B::Show},
    };
    Game::PickupManager* pickups = Add<Game::PickupManager>("Pickups");
    ASSERT_EQ(Game::PickupManager::get_Instance(), pickups);
    pickups->GetPickupUpgrade(ePickups::Rocket);
    for (const PickupRuleCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        pickups->m_PickupBits = 0;
        for (ePickups kind : c.enabled)
            pickups->m_PickupBits |= 1 << int32_t(kind);
        (*pickups->m_Upgrades)[int32_t(ePickups::Rocket)] = c.rocketUpgrade;
        EXPECT_EQ(Record(c.rules)->EvaluateBehaviours(nullptr), c.expected);
    }
}

// The table to the hero's pickups, CoinMultiplier included.
TEST_F(TrackObjectPickupRulesTest, ConvertsToTheHerosPickups)
{
    const std::pair<eTrackObjectPickup, ePickups> table[] = {
        {eTrackObjectPickup::Rocket, ePickups::Rocket},
        {eTrackObjectPickup::Magnet, ePickups::Magnet},
        {eTrackObjectPickup::ScoreMultiplier, ePickups::ScoreMultiplier},
        {eTrackObjectPickup::CoinJump, ePickups::CoinJump},
        {eTrackObjectPickup::DoubleJump, ePickups::DoubleJump},
        {eTrackObjectPickup::BoostStart, ePickups::BoostStart},
        {eTrackObjectPickup::TrickGrind, ePickups::TrickGrind},
        {eTrackObjectPickup::CoinMultiplier, ePickups::CoinMultiplier},
    };
    for (const auto& [from, to] : table)
        EXPECT_EQ(Game::TrackObjectData::ConvertToPickup(from), to) << int(from);
}
