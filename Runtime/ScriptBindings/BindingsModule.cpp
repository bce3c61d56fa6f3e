#include "Runtime/ScriptBindings/BindingsModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"

namespace
{
// One line per binding unit, in the order of their class names.
void RegisterBindingInternalCalls()
{
    RegisterApplicationBindings();
    RegisterAssetBundleBindings();
    RegisterAudioBindings();
    RegisterAnimationCurveBindings();
    RegisterComponentBindings();
    RegisterCoroutineResourceBindings();
    RegisterDebugTimeRandomBindings();
    RegisterFontBindings();
    RegisterGUIElementBindings();
    RegisterGLBindings();
    RegisterGraphicsBindings();
    RegisterIMGUIBindings();
    RegisterInputBindings();
    RegisterMathBindings();
    RegisterMeshBindings();
    RegisterNotificationBindings();
    RegisterRendererBindings();
    RegisterObjectBindings();
    RegisterParticleSystemBindings();
    RegisterPlayerPrefsBindings();
    RegisterRenderingBindings();
    RegisterLightBindings();
    RegisterResourceBindings();
    RegisterSpriteBindings();
    RegisterSystemBindings();
    RegisterTextureBindings();
    RegisterShaderBindings();
    RegisterTransformBindings();
    RegisterTransformHierarchyBindings();
    RegisterWWWBindings();
}
} // namespace

const EngineModule& GetBindingsModule()
{
    static const EngineModule module = {"ScriptBindings", nullptr, &RegisterBindingInternalCalls,
                                        nullptr,          nullptr, nullptr};
    return module;
}
