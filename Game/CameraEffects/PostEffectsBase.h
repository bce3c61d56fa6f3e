#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class Material;
class RenderTexture;
class Shader;
}

// The base of the camera's post effects: device checks that switch an effect off where it cannot run, the
// effect's materials made from its shader references, and the report an effect gives when it switched itself
// off. Each effect overrides CheckResources and, in OnRenderImage, copies the frame unchanged when it fails.

namespace Game
{

class PostEffectsBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PostEffectsBase)
public:
    PostEffectsBase() {}

    // Script-virtual dispatchers; subclasses override the Base forms by name.
    OrrinEngine::Material* CheckShaderAndCreateMaterial(OrrinEngine::Shader* s, OrrinEngine::Material* m2Create)
    {
        return ScriptRuntime::CallVirtual<&PostEffectsBase::BaseCheckShaderAndCreateMaterial>(this, s, m2Create);
    }
    OrrinEngine::Material* CreateMaterial(OrrinEngine::Shader* s, OrrinEngine::Material* m2Create)
    {
        return ScriptRuntime::CallVirtual<&PostEffectsBase::BaseCreateMaterial>(this, s, m2Create);
    }
    void OnEnable() { ScriptRuntime::CallVirtual<&PostEffectsBase::BaseOnEnable>(this); }
    bool CheckSupport() { return ScriptRuntime::CallVirtual<&PostEffectsBase::BaseCheckSupport>(this); }
    bool CheckResources() { return ScriptRuntime::CallVirtual<&PostEffectsBase::BaseCheckResources>(this); }
    void Start() { ScriptRuntime::CallVirtual<&PostEffectsBase::BaseStart>(this); }
    bool CheckSupport(bool needDepth)
    {
        return ScriptRuntime::CallVirtual<&PostEffectsBase::BaseCheckSupportDepth>(this, needDepth);
    }
    bool CheckSupport(bool needDepth, bool needHdr)
    {
        return ScriptRuntime::CallVirtual<&PostEffectsBase::BaseCheckSupportDepthHdr>(this, needDepth, needHdr);
    }
    bool Dx11Support() { return ScriptRuntime::CallVirtual<&PostEffectsBase::BaseDx11Support>(this); }
    void ReportAutoDisable() { ScriptRuntime::CallVirtual<&PostEffectsBase::BaseReportAutoDisable>(this); }
    bool CheckShader(OrrinEngine::Shader* s)
    {
        return ScriptRuntime::CallVirtual<&PostEffectsBase::BaseCheckShader>(this, s);
    }
    void NotSupported() { ScriptRuntime::CallVirtual<&PostEffectsBase::BaseNotSupported>(this); }
    void DrawBorder(OrrinEngine::RenderTexture* dest, OrrinEngine::Material* material)
    {
        ScriptRuntime::CallVirtual<&PostEffectsBase::BaseDrawBorder>(this, dest, material);
    }

    OrrinEngine::Material* BaseCheckShaderAndCreateMaterial(OrrinEngine::Shader* s, OrrinEngine::Material* m2Create);
    OrrinEngine::Material* BaseCreateMaterial(OrrinEngine::Shader* s, OrrinEngine::Material* m2Create);
    void BaseOnEnable() { isSupported = true; }
    bool BaseCheckSupport() { return CheckSupport(false); }
    bool BaseCheckResources();
    void BaseStart() { CheckResources(); }
    bool BaseCheckSupportDepth(bool needDepth);
    bool BaseCheckSupportDepthHdr(bool needDepth, bool needHdr);
    bool BaseDx11Support() { return supportDX11; }
    void BaseReportAutoDisable();
    bool BaseCheckShader(OrrinEngine::Shader* s);
    void BaseNotSupported();
    void BaseDrawBorder(OrrinEngine::RenderTexture* dest, OrrinEngine::Material* material);

    // The end of every effect's resource check: the auto-disable report when it cannot run, and the answer.
    bool FinishResourceCheck()
    {
        if (!isSupported)
            ReportAutoDisable();
        return isSupported;
    }
    // The start of every effect's frame: without its resources the frame is copied unchanged (true).
    bool CopiedWithoutResources(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination);

    // Adds the depth texture to what the effect's own camera renders (other modes stay).
    void AskForDepthTexture();
    // A work texture of the source's format from the temporary pool, filtered bilinearly.
    static OrrinEngine::RenderTexture* GetWorkTexture(int32_t width, int32_t height, OrrinEngine::RenderTexture* like);
    // A pass that rewrites a texture from itself: drawing a texture into itself is undefined in GL, so the pass
    // draws into a temporary of its size and format, which is copied back.
    static void BlitInPlace(OrrinEngine::RenderTexture* rt, OrrinEngine::Material* material, int32_t pass);
    // One pass from `rt` into a new work texture of its size; the old one goes back to the pool.
    static void BlitIntoNewWorkTexture(OrrinEngine::RenderTexture*& rt, OrrinEngine::Material* material, int32_t pass);

protected:
    bool supportHDRTextures = true;
    bool supportDX11 = false;
    bool isSupported = true;
};

}
