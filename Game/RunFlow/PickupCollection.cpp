/*
 * Walks the registered pickups during an update and decides for each whether the hero collects it,
 * whether it is pulled towards him, and how a coin turns and glows. UpdateCollection first moves
 * the three boxes to their transforms and then tests the pickups against them. A pickup collected
 * in that walk gets neither a pull nor a coin look. Registering and releasing change one of two
 * lists, static or moving, or queue the change while a walk is on.
 */
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Track/Objects/PickupBase.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Vector3;

// Expects a pickup to be registered once: the list accepts duplicates, and a release takes out a
// single entry.
void PickupManager::CollectionRegisterPickup(PickupBase* pickup)
{
    EnsureLists();
    // The lists being walked never change under the walk: changes wait until it has finished.
    if (m_IsUpdatingPickups)
    {
        m_PendingRegister->Add(pickup);
        return;
    }
    (pickup->get_InternalStatic() ? m_ActiveCollectionStatic : m_ActiveCollection)->Insert(0, pickup);
}

// get_InternalStatic chooses the list here as it did at registration, so its value must stay the
// same in between; otherwise Remove searches the wrong list and the entry stays behind.
void PickupManager::CollectionReleasePickup(PickupBase* pickup)
{
    EnsureLists();
    // UpdatePickups holds this flag during the timers' pass too, so a release caused by an ending
    // power-up also waits.
    if (m_IsUpdatingPickups)
    {
        m_PendingRelease->Add(pickup);
        return;
    }
    (pickup->get_InternalStatic() ? m_ActiveCollectionStatic : m_ActiveCollection)->Remove(pickup);
}

void PickupManager::UpdateCollection()
{
    EnsureLists();
    // Without a camera the origin stands in, and the coin glow then turns and scales by its
    // distance from there.
    const Vector3 cameraPosition =
        OrrinEngine::Object::op_Implicit(m_CameraTransform) ? m_CameraTransform->get_position() : Vector3();
    GrumHero* hero = GrumHero::Live();
    // On a board its jump-height power pulls pickups in as the double jump does.
    bool doubleJumpAttraction = get_DoubleJump();
    if (hero != nullptr && hero->get_UsingSkateboard())
        if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
            doubleJumpAttraction = doubleJumpAttraction || powers->SkateboardPowerActive(eSkateboardPower::JumpHeight);
    // A box whose transform is missing keeps its last centre.
    if (OrrinEngine::Object::op_Implicit(m_PickupCollection))
        m_CollisionBounds.set_center(m_PickupCollection->get_position());
    if (OrrinEngine::Object::op_Implicit(m_MagnetTransform))
        m_MagnetBounds.set_center(m_MagnetTransform->get_position());
    if (OrrinEngine::Object::op_Implicit(m_DoubleJumpTransform))
        m_DoubleJumpBounds.set_center(m_DoubleJumpTransform->get_position());
    // With a minimum of 10 and a maximum of 30, a normalised velocity of 0.5 gives a pull of 20;
    // without a hero the minimum holds.
    m_MagnetStrength = OrrinEngine::Mathf::Lerp(m_MagnetStrengthMin, m_MagnetStrengthMax,
                                                hero != nullptr ? hero->get_NormalisedVelocity() : 0.0f);
    System::String* tagName = nullptr;
    for (auto* list : {m_ActiveCollectionStatic, m_ActiveCollection})
        for (int32_t i = list->get_Count() - 1; i >= 0; --i)
        {
            PickupBase* pickup = list->get_Item(i);
            ScriptRuntime::Ref<OrrinEngine::Transform> transform(pickup->m_Transform != nullptr
                                                                     ? pickup->m_Transform
                                                                     : pickup->get_transform().Get());
            // The pickup counts as a point: its own size plays no part, so the box alone sets the
            // reach.
            if (!pickup->HasFlag(eBehaviour::IgnoredByPickup) && m_CollisionBounds.Contains(transform->get_position()))
            {
                // OnPickup compares the tag with the records' names. A tag without a record grants
                // nothing, though the object is still told that it was taken.
                tagName = pickup->get_gameObject()->get_tag();
                OnPickup(pickup, tagName, true);
                continue;
            }
            DoMagnet(pickup, doubleJumpAttraction);
            if (pickup->m_CoinPickup != nullptr && !pickup->HasFlag(eBehaviour::NoCoinRotation))
                UpdateCoinLook(pickup, cameraPosition);
        }
}

// The spin is set outright from the game time instead of being added to the last rotation. The
// glow's forward axis points from the camera to the glow.
void PickupManager::UpdateCoinLook(PickupBase* pickup, const Vector3& cameraPosition)
{
    CoinPickup* coin = pickup->m_CoinPickup;
    ScriptRuntime::Ref<OrrinEngine::Transform> spun(
        OrrinEngine::Object::op_Implicit(coin->coinTransform) ? coin->coinTransform : coin->get_transform().Get());
    spun->set_rotation(OrrinEngine::Quaternion::Euler(0.0f, coin->SpinAngle(OrrinEngine::Time::get_time()), 0.0f));
    if (!OrrinEngine::Object::op_Implicit(coin->glowTrans))
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> glow(coin->glowTrans);
    const Vector3 fromCamera = glow->get_position() - cameraPosition;
    glow->set_rotation(OrrinEngine::Quaternion::LookRotation(fromCamera));
    // Squared distances avoid a square root, so the fade is not linear in distance. With limits of
    // 5 and 15, a glow 10 away gives (100 - 25) / (225 - 25) = 0.375. A far limit that is not
    // beyond the near one gives 1, which hides the glow instead of dividing by zero.
    const float nearSquared = m_MinCoinGlowDist * m_MinCoinGlowDist;
    const float farSquared = m_MaxCoinGlowDistance * m_MaxCoinGlowDistance;
    const float t = farSquared > nearSquared
                        ? OrrinEngine::Mathf::Clamp01((fromCamera.get_sqrMagnitude() - nearSquared) /
                                                      (farSquared - nearSquared))
                        : 1.0f;
    if (OrrinEngine::Object::op_Implicit(coin->glowRenderer))
        coin->glowRenderer->set_enabled(t < 1.0f);
    // Near glows get the maximum scale: a t of 0.375 lands 0.625 of the way from the minimum to
    // the maximum.
    const float scale = OrrinEngine::Mathf::Lerp(m_MinCoinGlowScale, m_MaxCoinGlowScale, 1.0f - t);
    glow->set_localScale(Vector3(scale, scale, scale));
}

// Marks the pickup first, then pulls it by its marks; the double jump's pull wins when both are
// set. The magnet marks coins only, while the double jump marks other kinds too. Both aim at the
// centre of the collection box, where the walk's Contains test takes the pickup.
void PickupManager::DoMagnet(PickupBase* pickup, bool doubleJumpAttraction)
{
    // Tested before the marks, so setting this flag also stops the pull on a pickup already flying
    // in.
    if (pickup->HasFlag(eBehaviour::IgnoredByMagnet))
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(pickup->m_Transform != nullptr ? pickup->m_Transform
                                                                                        : pickup->get_transform().Get());
    const Vector3 position = transform->get_position();
    if (get_Magnet() && pickup->m_CoinPickup != nullptr && !pickup->m_AttractMagnet && m_MagnetBounds.Contains(position))
        pickup->m_AttractMagnet = true;
    if (doubleJumpAttraction && (pickup->m_AttractDoubleJump || m_DoubleJumpBounds.Contains(position)))
        pickup->m_AttractDoubleJump = true;
    // Both marks stay until the pickup is enabled again: a marked pickup keeps flying in after the power ended.
    if (pickup->m_AttractDoubleJump)
        pickup->Attract(m_CollisionBounds.get_center(), m_DoubleJumpStrength);
    else if (pickup->m_AttractMagnet)
        pickup->Attract(m_CollisionBounds.get_center(), m_MagnetStrength);
}

// Extents are half sizes and DrawWireCube wants full ones: an extent of 2 draws a box 4 wide.
void PickupManager::OnDrawGizmos()
{
    for (const OrrinEngine::Bounds* bounds : {&m_CollisionBounds, &m_MagnetBounds, &m_DoubleJumpBounds})
        OrrinEngine::Gizmos::DrawWireCube(bounds->get_center(), bounds->get_extents() * 2.0f);
}

}
