/*
 * Registers the 2D physics classes with the core and describes the module to it: its class
 * registration, its internal calls and its two frame steps. RegisterPhysics2DModule and
 * GetPhysics2DModule hand over the same RegisterPhysics2DClasses, one in a static module record
 * and the other in an engine module description. Once running, the frame loop calls the two step
 * functions through their hook slots, and each looks up the physics interface afresh instead of
 * keeping a pointer.
 */
#include "Runtime/Physics2D/Physics2DModule.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/Core/StaticModuleTable.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Physics2DBindings.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"

namespace
{
template <class T>
void Add(void (*init)() = nullptr, void (*cleanup)() = nullptr)
{
    ClassRegistry::AddClassRegistration(T::kClassID, &T::RegisterClass, init, nullptr, cleanup);
}

void RegisterPhysics2DClasses()
{
    // The one registration with a cleanup: this pair creates and destroys the 2D physics manager,
    // so the manager's lifetime hangs on the settings class.
    Add<Physics2DSettings>(&Physics2DSettings::InitializeClass, &Physics2DSettings::CleanupClass);
    Add<Rigidbody2D>(&Rigidbody2D::InitializeClass);
    Add<Collider2D>(&Collider2D::InitializeClass);
    Add<CircleCollider2D>();
    Add<PolygonCollider2D>();
    Add<PolygonColliderBase2D>();
    Add<BoxCollider2D>();
    Add<EdgeCollider2D>();
    Add<Joint2D>();
    Add<AnchoredJoint2D>();
    Add<SpringJoint2D>();
    Add<DistanceJoint2D>();
    Add<HingeJoint2D>();
    Add<SliderJoint2D>();
    Add<WheelJoint2D>();
    Add<PhysicsMaterial2D>();
}

// The frame loop reaches the module only through the interface it registered with the core.
void FixedStep2D()
{
    // A null interface makes the step do nothing, so the hook may fire while no physics is
    // registered.
    if (IPhysics2D* physics = GetPhysics2DInterface())
        physics->FixedStep();
}

void InterpolatePoses2D()
{
    if (IPhysics2D* physics = GetPhysics2DInterface())
        physics->InterpolatePoses();
}

constexpr EngineFrameStep kPhysics2DFrameSteps[] = {
    {.hookSlot = kHookPhysics2DFixedStep, .function = &FixedStep2D},
    {.hookSlot = kHookPhysics2DInterpolatePoses, .function = &InterpolatePoses2D},
};
} // namespace

int RegisterPhysics2DModule()
{
    return RegisterStaticModule({&RegisterPhysics2DClasses, [] {}});
}

// Its script classes (ScriptApi/Physics) join the engine's assembly from their own files.
const EngineModule& GetPhysics2DModule()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const EngineModule module = {"Physics2D", &RegisterPhysics2DClasses, &RegisterPhysics2DInternalCalls, nullptr,
                                        nullptr, nullptr, kPhysics2DFrameSteps};
    return module;
}
