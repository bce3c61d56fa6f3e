#include "Game/RunFlow/PickupHeroHandlers.h"

#include "Game/RunFlow/GrumController.h"
#include "ScriptApi/Core/GameObject.h"

#include <iterator>

namespace Game
{

namespace
{
struct PickupHeroHandler
{
    ePickups m_Kind;
    void (GrumController::*m_Timed)(bool);
    void (GrumController::*m_Collected)();
};

using G = GrumController;

// Indexed by the kind. A null handler is a kind the hero does not hear.
constexpr PickupHeroHandler kPickupHeroHandlers[] = {
    {ePickups::None, nullptr, nullptr},
    {ePickups::Grum, nullptr, nullptr},
    {ePickups::Skateboard, &G::PickupCallback_Skateboard, &G::PickupCollect_Skateboard},
    {ePickups::Rocket, &G::PickupCallback_Rocket, nullptr},
    {ePickups::Magnet, nullptr, &G::PickupCollect_Magnet},
    {ePickups::ScoreMultiplier, &G::PickupCallback_ScoreMultiplier, nullptr},
    {ePickups::CoinMultiplier, &G::PickupCallback_CoinMultiplier, nullptr},
    {ePickups::Invincibility, &G::PickupCallback_Invincibility, nullptr},
    {ePickups::BoostStart, &G::PickupCallback_BoostStart, nullptr},
    {ePickups::Coin, nullptr, nullptr},
    {ePickups::CoinJump, &G::PickupCallback_CoinJump, nullptr},
    {ePickups::CoinBag, nullptr, nullptr},
    {ePickups::DoubleJump, &G::PickupCallback_DoubleJump, nullptr},
    {ePickups::CoinWitch, nullptr, nullptr},
    {ePickups::TrickGrind, nullptr, nullptr},
    {ePickups::MysteryBox, nullptr, &G::PickupCollect_MysteryBox},
    {ePickups::LetterPickup, nullptr, &G::PickupCollect_LetterPickup},
    {ePickups::Token, nullptr, &G::PickupCollect_Token},
    {ePickups::Gem, nullptr, &G::PickupCollect_Gem},
    {ePickups::ScoreBoost, nullptr, nullptr},
};

static_assert(std::size(kPickupHeroHandlers) == size_t(kPickupKindCount),
              "every pickup kind needs its row of hero handlers in kPickupHeroHandlers");

constexpr bool RowsInKindOrder()
{
    for (size_t i = 0; i < std::size(kPickupHeroHandlers); ++i)
        if (kPickupHeroHandlers[i].m_Kind != ePickups(i))
            return false;
    return true;
}
static_assert(RowsInKindOrder(), "kPickupHeroHandlers' rows stand in the order of ePickups");

// The live hero's controller while his object is active: the pickups' messages reached no one else.
GrumController* ListeningHero()
{
    GrumController* hero = GrumController::get_Instance();
    if (hero == nullptr || !hero->get_gameObject()->get_activeInHierarchy())
        return nullptr;
    return hero;
}

const PickupHeroHandler* RowOf(ePickups kind)
{
    const auto index = size_t(int32_t(kind));
    return index < std::size(kPickupHeroHandlers) ? &kPickupHeroHandlers[index] : nullptr;
}
}

void TellHeroPickupTimed(ePickups kind, bool on)
{
    const PickupHeroHandler* row = RowOf(kind);
    if (row == nullptr || row->m_Timed == nullptr)
        return;
    if (GrumController* hero = ListeningHero())
        (hero->*row->m_Timed)(on);
}

void TellHeroPickupCollected(ePickups kind)
{
    const PickupHeroHandler* row = RowOf(kind);
    if (row == nullptr || row->m_Collected == nullptr)
        return;
    if (GrumController* hero = ListeningHero())
        (hero->*row->m_Collected)();
}

}
