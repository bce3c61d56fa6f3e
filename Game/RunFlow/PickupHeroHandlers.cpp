/*
 * Passes pickup events on to the hero through a table of function pointers indexed by kind. Both
 * public functions fetch the row, stop if it has no handler for their event, and only then look
 * for a hero who can listen. Compile-time checks keep the table complete and in order, which the
 * lookup by index depends on.
 */
#include "Game/RunFlow/PickupHeroHandlers.h"

#include "Game/RunFlow/GrumPickups.h"
#include "ScriptApi/Core/GameObject.h"

#include <iterator>

namespace Game
{

namespace
{
struct PickupHeroHandler
{
    // Serves only the order check below; at run time the index alone stands for the kind.
    ePickups m_Kind;
    void (*m_Timed)(GrumController&, bool);
    void (*m_Collected)(GrumController&);
};

// Indexed by the kind. A null handler is a kind the hero does not hear.
constexpr PickupHeroHandler kPickupHeroHandlers[] = {
    {ePickups::None, nullptr, nullptr},
    {ePickups::Grum, nullptr, nullptr},
    {ePickups::Skateboard, &PickupCallback_Skateboard, &PickupCollect_Skateboard},
    {ePickups::Rocket, &PickupCallback_Rocket, nullptr},
    {ePickups::Magnet, nullptr, nullptr},
    {ePickups::ScoreMultiplier, &PickupCallback_ScoreMultiplier, nullptr},
    {ePickups::CoinMultiplier, nullptr, nullptr},
    {ePickups::Invincibility, nullptr, nullptr},
    {ePickups::BoostStart, &PickupCallback_BoostStart, nullptr},
    {ePickups::Coin, nullptr, nullptr},
    {ePickups::CoinJump, &PickupCallback_CoinJump, nullptr},
    {ePickups::CoinBag, nullptr, nullptr},
    {ePickups::DoubleJump, &PickupCallback_DoubleJump, nullptr},
    {ePickups::CoinWitch, nullptr, nullptr},
    {ePickups::TrickGrind, nullptr, nullptr},
    {ePickups::MysteryBox, nullptr, &PickupCollect_MysteryBox},
    {ePickups::LetterPickup, nullptr, &PickupCollect_LetterPickup},
    {ePickups::Token, nullptr, &PickupCollect_Token},
    {ePickups::Gem, nullptr, &PickupCollect_Gem},
    {ePickups::ScoreBoost, nullptr, nullptr},
};

// Without this a new kind would go unheard silently, since RowOf returns null past the end.
static_assert(std::size(kPickupHeroHandlers) == size_t(kPickupKindCount),
              "every pickup kind needs its row of hero handlers in kPickupHeroHandlers");

// Two swapped rows keep the count right, yet a Rocket's events would reach the Magnet's row;
// comparing each row's kind with its index catches that.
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
    // With no active hero the event is dropped, not kept for later.
    GrumController* hero = GrumController::get_Instance();
    if (hero == nullptr || !hero->get_gameObject()->get_activeInHierarchy())
        return nullptr;
    return hero;
}

const PickupHeroHandler* RowOf(ePickups kind)
{
    // A negative kind turns into a huge unsigned index, so the single comparison below rejects
    // both ends.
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
        row->m_Timed(*hero, on);
}

void TellHeroPickupCollected(ePickups kind)
{
    const PickupHeroHandler* row = RowOf(kind);
    if (row == nullptr || row->m_Collected == nullptr)
        return;
    if (GrumController* hero = ListeningHero())
        row->m_Collected(*hero);
}

}
