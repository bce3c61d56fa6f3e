/*
 * Decides for the physics library whether two fixtures may interact, going from the body types to
 * the colliders, their layers and the ignored pairs, and stopping at the first refusal.
 */
#include "Runtime/Physics2D/ContactFilter2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

bool ContactFilter2D::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    // A kinematic and a static body are refused here, unless one fixture is a sensor.
    if (a->GetBody()->GetType() != b2_dynamicBody && b->GetBody()->GetType() != b2_dynamicBody && !a->IsSensor() &&
        !b->IsSensor())
        return false;
    auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
    if (ca == nullptr || cb == nullptr || !ca->GetEnabled() || !cb->GetEnabled())
        return false;
    if (Physics2DSettings* settings = GetPhysics2DSettings())
        if (settings->GetIgnoreLayerCollision(int(ca->GetGameObject().GetLayer()), int(cb->GetGameObject().GetLayer())))
            return false;
    // Without a manager there is no ignore list, so the pair collides.
    Physics2DManager* manager = GetPhysics2DManager();
    return manager == nullptr || !manager->IsCollisionIgnored(ca, cb);
}
