#pragma once

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Physics/CharacterController.h"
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
        CharacterController::InitializeClass();
        PhysicsManager::InitializeClass();
        return true;
    }();
    (void)done;
}

// A physics manager of the default settings, awake in its slot.
inline PhysicsManager* CreatePhysicsManagerInSlot()
{
    auto* manager = static_cast<PhysicsManager*>(
        Object::CreateByClassID(PhysicsManager::kClassID, 0, kMemManager, kCreateObjectRegistered));
    manager->Reset();
    SetManagerInSlot(kPhysicsManagerSlot, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return manager;
}
