/*
 * Decides whether a post effect can run, makes its materials and supplies the blits its passes are
 * built from. Start runs the virtual CheckResources, where an effect asks CheckSupport about the
 * device, then has its materials made, and ends with FinishResourceCheck. The verdict travels in
 * isSupported, which any failing step clears. CheckSupport must come first, because it sets the
 * flag back to true and would wipe out an earlier failure. CopiedWithoutResources repeats the
 * check when a frame is drawn.
 */
#include "Game/CameraEffects/PostEffectsBase.h"

#include "Game/CameraEffects/PostEffectsHelpers.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/SystemInfo.h"

namespace Game
{

namespace
{
using OrrinEngine::Material;
using OrrinEngine::Object;
using OrrinEngine::Shader;
using ScriptRuntime::Literal;
using System::String;

// The material is made at run time and marked so that it is not saved with the scene. A material
// that is not alive is turned into a plain null, so callers can test the pointer.
Material* PostEffectsBaseNewMaterial(Shader* s)
{
    auto* material = ScriptRuntime::New<Material>(s);
    material->set_hideFlags(OrrinEngine::HideFlags::DontSave);
    return ObjectAlive(material) ? material : nullptr;
}

String* PostEffectsBaseUnsupportedText(Shader* s, PostEffectsBase* effect)
{
    auto* parts = ScriptRuntime::ArrayOf<System::Object*>::New(5);
    (*parts)[0] = Literal<"The shader ">();
    (*parts)[1] = s;
    (*parts)[2] = Literal<" on effect ">();
    (*parts)[3] = effect;
    (*parts)[4] = Literal<" is not supported on this platform!">();
    return String::ConcatObjects(parts);
}
}

// Returns a material that uses the given shader, or null after switching the effect off. The
// material passed in is handed back if it already fits, so an effect can store the result in the
// same field and call this again in each check without making new ones.
Material* PostEffectsBase::BaseCheckShaderAndCreateMaterial(Shader* s, Material* m2Create)
{
    if (!ObjectAlive(s))
    {
        OrrinEngine::Debug::Log(String::Concat(Literal<"Missing shader in ">(), this));
        // Disabled directly here, while the unsupported case below goes through the virtual
        // NotSupported, which an effect may override.
        set_enabled(false);
        // Without a material the effect cannot draw: failing the resource check lets it copy the frame instead
        // of leaving its target unwritten.
        isSupported = false;
        return nullptr;
    }
    if (s->get_isSupported() && ObjectAlive(m2Create) && Object::op_Equality(m2Create->get_shader(), s))
        return m2Create;
    if (!s->get_isSupported())
    {
        NotSupported();
        OrrinEngine::Debug::Log(PostEffectsBaseUnsupportedText(s, this));
        return nullptr;
    }
    return PostEffectsBaseNewMaterial(s);
}

// The milder form of the check above: a shader that is absent or unsupported yields null, but the
// effect stays enabled and isSupported is left as it was. The caller has to deal with the null
// itself.
Material* PostEffectsBase::BaseCreateMaterial(Shader* s, Material* m2Create)
{
    if (!ObjectAlive(s))
    {
        OrrinEngine::Debug::Log(String::Concat(Literal<"Missing shader in ">(), this));
        return nullptr;
    }
    if (ObjectAlive(m2Create) && Object::op_Equality(m2Create->get_shader(), s) && s->get_isSupported())
        return m2Create;
    if (!s->get_isSupported())
        return nullptr;
    return PostEffectsBaseNewMaterial(s);
}

// Fallback for an effect without its own check. It tests nothing and answers with the current
// flag.
bool PostEffectsBase::BaseCheckResources()
{
    OrrinEngine::Debug::LogWarning(
        String::Concat(Literal<"CheckResources () for ">(), this, Literal<" should be overwritten.">()));
    return isSupported;
}

bool PostEffectsBase::BaseCheckSupportDepth(bool needDepth)
{
    using OrrinEngine::SystemInfo;
    // Each check starts afresh, so a verdict from an earlier run does not stick. The component's
    // enabled state is not restored with it.
    isSupported = true;
    // Both abilities are recorded before the first early return, so they hold the device's answer
    // even when the check fails.
    supportHDRTextures = SystemInfo::SupportsRenderTextureFormat(int32_t(OrrinEngine::RenderTextureFormat::ARGBHalf));
    supportDX11 = SystemInfo::get_graphicsShaderLevel() >= 50 && SystemInfo::get_supportsComputeShaders();
    if (!SystemInfo::get_supportsImageEffects() || !SystemInfo::get_supportsRenderTextures())
    {
        NotSupported();
        return false;
    }
    if (needDepth && !SystemInfo::SupportsRenderTextureFormat(int32_t(OrrinEngine::RenderTextureFormat::Depth)))
    {
        NotSupported();
        return false;
    }
    // The camera is asked for depth after the format is known to be supported, so a failing effect
    // does not make it render depth for nothing.
    if (needDepth)
        AskForDepthTexture();
    return true;
}

void PostEffectsBase::AskForDepthTexture()
{
    // Not every effect requires a camera beside it.
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = get_gameObject()->GetComponent<OrrinEngine::Camera>();
    if (!OrrinEngine::Object::op_Implicit(camera))
        return;
    // The bit is added with OR, so asking again on a later check changes nothing.
    camera->set_depthTextureMode(OrrinEngine::DepthTextureMode(int32_t(camera->get_depthTextureMode()) |
                                                               int32_t(OrrinEngine::DepthTextureMode::Depth)));
}

bool PostEffectsBase::BaseCheckSupportDepthHdr(bool needDepth, bool needHdr)
{
    // Has to run before supportHDRTextures is read, as it is the call that fills it in. When it
    // fails, it has already switched the effect off.
    const bool supported = CheckSupport(needDepth);
    if (!supported || !needHdr)
        return supported;
    if (supportHDRTextures)
        return true;
    NotSupported();
    return false;
}

void PostEffectsBase::BaseReportAutoDisable()
{
    OrrinEngine::Debug::LogWarning(String::Concat(
        Literal<"The image effect ">(), this,
        Literal<" has been disabled as it's not supported on the current platform.">()));
}

// Answers false for any shader. An unsupported one also switches the effect off, while a supported
// one leaves its state alone.
bool PostEffectsBase::BaseCheckShader(Shader* s)
{
    auto* parts = ScriptRuntime::ArrayOf<System::Object*>::New(5);
    (*parts)[0] = Literal<"The shader ">();
    (*parts)[1] = s;
    (*parts)[2] = Literal<" on effect ">();
    (*parts)[3] = this;
    (*parts)[4] = Literal<" is not part of the Orrin effects suite anymore. Install the latest package of the standard "
                          "image effects for the best performance and quality.">();
    OrrinEngine::Debug::Log(String::ConcatObjects(parts));
    if (!ScriptRuntime::Ref<Shader>(s)->get_isSupported())
        NotSupported();
    return false;
}

// Disabling stops later frames, and the flag tells the check now in progress that it failed.
// BaseOnEnable sets the flag again, so enabling the effect by hand gives it a new try.
void PostEffectsBase::BaseNotSupported()
{
    set_enabled(false);
    isSupported = false;
}

bool PostEffectsBase::CopiedWithoutResources(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    if (CheckResources())
        return false;
    // The destination must be written even when the effect cannot draw, or the frame would be
    // lost. On true the caller should return at once.
    OrrinEngine::Graphics::Blit(source, destination);
    return true;
}

// The texture has no depth buffer, and the caller must give it back with ReleaseTemporary. Its
// contents are undefined until drawn to. The filter is set each time because a pooled texture may
// keep the mode of its previous user.
OrrinEngine::RenderTexture* PostEffectsBase::GetWorkTexture(int32_t width, int32_t height,
                                                            OrrinEngine::RenderTexture* like)
{
    using OrrinEngine::RenderTexture;
    RenderTexture* texture =
        RenderTexture::GetTemporary(width, height, 0, ScriptRuntime::Ref<RenderTexture>(like)->get_format());
    ScriptRuntime::Ref<RenderTexture>(texture)->set_filterMode(OrrinEngine::FilterMode::Bilinear);
    return texture;
}

void PostEffectsBase::BlitInPlace(OrrinEngine::RenderTexture* rt, Material* material, int32_t pass)
{
    using OrrinEngine::RenderTexture;
    ScriptRuntime::Ref<RenderTexture> target(rt);
    RenderTexture* rewritten = RenderTexture::GetTemporary(target->get_width(), target->get_height(), 0,
                                                           target->get_format());
    OrrinEngine::Graphics::Blit(rt, rewritten, material, pass);
    // The copy back uses no material, so the pass is applied once. The caller's texture stays the
    // same object, unlike in BlitIntoNewWorkTexture.
    OrrinEngine::Graphics::Blit(rewritten, rt);
    RenderTexture::ReleaseTemporary(rewritten);
}

// The texture passed in must come from the temporary pool, because it is released here; an
// effect's source texture must not be given. The caller's variable is redirected to the new
// texture, and other copies of the old pointer must no longer be used.
void PostEffectsBase::BlitIntoNewWorkTexture(OrrinEngine::RenderTexture*& rt, Material* material, int32_t pass)
{
    using OrrinEngine::RenderTexture;
    ScriptRuntime::Ref<RenderTexture> current(rt);
    RenderTexture* next = GetWorkTexture(current->get_width(), current->get_height(), rt);
    OrrinEngine::Graphics::Blit(rt, next, material, pass);
    RenderTexture::ReleaseTemporary(rt);
    rt = next;
}

void PostEffectsBase::BaseDrawBorder(OrrinEngine::RenderTexture* dest, Material* material)
{
    PostEffectsHelper::DrawBorder(dest, material);
}

}

SCRIPT_DEFINE_CLASS(Game::PostEffectsBase, OrrinEngine::ScriptBehaviour, "", "PostEffectsBase", Game::GetScriptImage)
{
    using Self = Game::PostEffectsBase;
    using ScriptRuntime::kFieldFamily;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    builder.Field<&Self::supportHDRTextures>("supportHDRTextures", kFieldFamily);
    builder.Field<&Self::supportDX11>("supportDX11", kFieldFamily);
    builder.Field<&Self::isSupported>("isSupported", kFieldFamily);
    // Scripts see the Base methods under names without the prefix. The CheckSupport overloads
    // share one name and differ by their parameters.
    builder.Virtual<&Self::BaseCheckShaderAndCreateMaterial>("CheckShaderAndCreateMaterial");
    builder.Virtual<&Self::BaseCreateMaterial>("CreateMaterial");
    builder.Virtual<&Self::BaseOnEnable>("OnEnable");
    builder.Virtual<&Self::BaseCheckSupport>("CheckSupport");
    builder.Virtual<&Self::BaseCheckResources>("CheckResources");
    builder.Virtual<&Self::BaseStart>("Start");
    builder.Virtual<&Self::BaseCheckSupportDepth>("CheckSupport");
    builder.Virtual<&Self::BaseCheckSupportDepthHdr>("CheckSupport");
    builder.Virtual<&Self::BaseDx11Support>("Dx11Support");
    builder.Virtual<&Self::BaseReportAutoDisable>("ReportAutoDisable");
    builder.Virtual<&Self::BaseCheckShader>("CheckShader");
    builder.Virtual<&Self::BaseNotSupported>("NotSupported");
    builder.Virtual<&Self::BaseDrawBorder>("DrawBorder");
}
