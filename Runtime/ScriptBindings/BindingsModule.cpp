#include "Runtime/ScriptBindings/BindingsModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"

namespace
{
// The units no other module owns: objects and components, transforms, the application's services and input,
// and the stand-ins of the modules still to come. Each other module registers its own.
void RegisterBindingInternalCalls()
{
    RegisterAdBindings();
    RegisterApplicationBindings();
    RegisterAnimationCurveBindings();
    RegisterComponentBindings();
    RegisterDebugTimeRandomBindings();
    RegisterInputBindings();
    RegisterMathBindings();
    RegisterObjectBindings();
    RegisterPlayerPrefsBindings();
    RegisterSystemBindings();
    RegisterTransformBindings();
    RegisterTransformHierarchyBindings();
}
} // namespace

const EngineModule& GetBindingsModule()
{
    static const EngineModule module = {"ScriptBindings", nullptr, &RegisterBindingInternalCalls,
                                        nullptr,          nullptr, &ReleaseScriptOwnedAnimationCurves};
    return module;
}
