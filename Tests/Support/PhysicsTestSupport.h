#pragma once

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

// The physics classes' start-up, which test programs do not run for every class: the kit's scenes, the hooks,
// the interfaces and the message handlers. Once per process; the scenes live until it ends.
inline void EnsurePhysicsStarted()
{
    static const bool done = [] {
        Collider::InitializeClass();
        Rigidbody::InitializeClass();
        MeshCollider::InitializeClass();
        PhysicMaterial::InitializeClass();
        PhysicsManager::InitializeClass();
        return true;
    }();
    (void)done;
}
