/*
 * Joins 3D physics to the engine by two routes: a module record holding class registration, script
 * calls and frame steps, and an entry in the static module table that carries the class
 * registration without the other two. Both lead to the same registration function, which installs
 * two marking walkers, hands the physics classes to the class registry and ends with the terrain
 * collider's registration if one was handed over. That function pointer is the one piece of
 * changeable state here, and it is read while the classes are being registered, so it has to be
 * set before then.
 */
#include "Runtime/Physics/PhysicsEngineModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Core/StaticModuleTable.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsBindings.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Physics/WheelCollider.h"
#include "Runtime/Scripting/GarbageCollectorMarking.h"

namespace
{
// Null until the terrain module hands its function over. It is read during class registration and
// not again, so setting it afterwards adds no class.
void (*s_RegisterTerrainCollider)() = nullptr;

// What the unused-asset marking follows from the two commonest colliders, without a full transfer.
void MarkBoxColliderReferences(Object& object, GarbageCollectorContext& context)
{
    // The cast is unchecked. It holds because this walker is installed for box colliders, and the
    // mesh walker below passes its own mesh collider on, which is a Collider too.
    auto& collider = static_cast<Collider&>(object);
    MarkInstanceID(collider.GetGameObjectReference().GetInstanceID(), context);
    MarkInstanceID(collider.GetMaterialInstanceID(), context);
}

// Marks what the box walker marks, then the shared mesh. The references go on as instance IDs, so
// nothing here needs the material or mesh to be loaded.
void MarkMeshColliderReferences(Object& object, GarbageCollectorContext& context)
{
    MarkBoxColliderReferences(object, context);
    MarkInstanceID(static_cast<MeshCollider&>(object).GetSharedMeshID(), context);
}

// Each call gives the class ID, the function that registers the class, its class initialisation
// and, in the last place, its clean-up. Null means that the class has no such step.
void RegisterPhysicsClasses()
{
    // A walker names its references by hand. A reference field added to one of these two colliders
    // must be added to its walker as well, or the marking will not follow it and may take the
    // asset for unused.
    SetGarbageCollectorWalker(BoxCollider::kClassID, &MarkBoxColliderReferences);
    SetGarbageCollectorWalker(MeshCollider::kClassID, &MarkMeshColliderReferences);
    using namespace Orrin;
    // The registry runs their registrations and class initialisations in class ID order.
    ClassRegistry::AddClassRegistration(Rigidbody::kClassID, &Rigidbody::RegisterClass, &Rigidbody::InitializeClass,
                                        nullptr, nullptr);
    // The one class here with a clean-up: its initialisation creates the kit's SDK and scenes,
    // which the clean-up releases again.
    ClassRegistry::AddClassRegistration(PhysicsManager::kClassID, &PhysicsManager::RegisterClass,
                                        &PhysicsManager::InitializeClass, nullptr, &PhysicsManager::CleanupClass);
    ClassRegistry::AddClassRegistration(Collider::kClassID, &Collider::RegisterClass, &Collider::InitializeClass,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Joint::kClassID, &Joint::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(HingeJoint::kClassID, &HingeJoint::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(MeshCollider::kClassID, &MeshCollider::RegisterClass,
                                        &MeshCollider::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(BoxCollider::kClassID, &BoxCollider::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(ConstantForce::kClassID, &ConstantForce::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(PhysicMaterial::kClassID, &PhysicMaterial::RegisterClass,
                                        &PhysicMaterial::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(SphereCollider::kClassID, &SphereCollider::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(CapsuleCollider::kClassID, &CapsuleCollider::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(FixedJoint::kClassID, &FixedJoint::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(RaycastCollider::kClassID, &RaycastCollider::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(CharacterController::kClassID, &CharacterController::RegisterClass,
                                        &CharacterController::InitializeClass, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(CharacterJoint::kClassID, &CharacterJoint::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(SpringJoint::kClassID, &SpringJoint::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(WheelCollider::kClassID, &WheelCollider::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(ConfigurableJoint::kClassID, &ConfigurableJoint::RegisterClass, nullptr,
                                        nullptr, nullptr);
    // Last, the terrain's collider, when the terrain module has handed it over (PhysicsEngineModule.h).
    if (s_RegisterTerrainCollider)
        s_RegisterTerrainCollider();
}

// The functions are static, so the table needs no manager instance and can be a constant. The
// first four look the manager up on each call and do nothing while it or the main scene is absent.
constexpr EngineFrameStep kPhysicsFrameSteps[] = {
    {.hookSlot = kHookPhysicsFixedStep, .function = &PhysicsManager::FixedStep},
    {.hookSlot = kHookPhysicsInterpolation, .function = &PhysicsManager::InterpolateRigidbodies},
    {.hookSlot = kHookPhysicsSimulateZeroTime, .function = &PhysicsManager::SimulateZeroTime},
    {.hookSlot = kHookPhysicsRestoreInterpolatedPoses, .function = &PhysicsManager::RestoreInterpolatedPoses},
    {.hookSlot = kHookPhysicsJobPass, .function = &PhysicsManager::SimulateCloth},
};
} // namespace

int RegisterPhysicsModule()
{
    // The empty lambda fills the record's second function, so that whoever runs the record has
    // something to call.
    return RegisterStaticModule({&RegisterPhysicsClasses, [] {}});
}

// Keeps the pointer and calls nothing yet. A second call replaces the first function, and null
// takes it back.
void SetTerrainColliderRegistration(void (*registerTerrainCollider)())
{
    s_RegisterTerrainCollider = registerTerrainCollider;
}

// Its script classes (ScriptApi/Physics) join the engine's assembly from their own files; the physics manager's
// class clean-up releases the kit.
const EngineModule& GetPhysicsEngineModule()
{
    // Made on the first call and kept until the process ends, so callers may hold on to the
    // reference.
    static const EngineModule module = {"Physics", &RegisterPhysicsClasses, &RegisterPhysicsInternalCalls, nullptr,
                                        nullptr, nullptr, kPhysicsFrameSteps};
    return module;
}
