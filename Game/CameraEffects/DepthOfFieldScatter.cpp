/*
 * Blurs the camera's frame by distance from a focal plane. OnRenderImage clamps the settings,
 * works out the focal distance and hands over to DiscBlur or ScatterBlur, which both call WriteCoc
 * first because their later passes work from what it stores in the frame. The methods share
 * internalBlurWidth and the properties set on dofHdrMaterial; a property keeps its value from one
 * blit to the next, so "_Offsets" and "_FgOverlap" have to be right before each pass that reads
 * them.
 */
#include "Game/CameraEffects/DepthOfFieldScatter.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/ComputeBuffer.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>

namespace Game
{

namespace
{
using OrrinEngine::ComputeBuffer;
using OrrinEngine::Graphics;
using OrrinEngine::Material;
using OrrinEngine::Object;
using OrrinEngine::RenderTexture;
using OrrinEngine::Vector4;

// Looked up afresh on each call. The class definition below requires a Camera on the same object,
// so callers use the result without a test of their own.
OrrinEngine::Camera* DepthOfFieldScatterCamera(DepthOfFieldScatter* effect)
{
    return effect->get_gameObject()->GetComponent<OrrinEngine::Camera>();
}

// Takes the format of like, so an intermediate keeps the frame's range and alpha. Whoever takes a
// texture here or through DepthOfFieldScatterHalf hands it back with ReleaseTemporary before
// returning.
RenderTexture* DepthOfFieldScatterTake(int32_t width, int32_t height, RenderTexture* like)
{
    return RenderTexture::GetTemporary(width, height, 0, like->get_format());
}

// Integer division rounds down: 1365 wide gives 682. That is why the blurs work out their scale
// from the real widths and do not assume 2.
RenderTexture* DepthOfFieldScatterHalf(RenderTexture* like)
{
    return DepthOfFieldScatterTake(like->get_width() / 2, like->get_height() / 2, like);
}

// Takes the pointer by reference so that the field itself is cleared; a second OnDisable then
// finds nothing to destroy.
void DepthOfFieldScatterDestroy(Material*& material)
{
    if (Object::op_Implicit(material))
        Object::DestroyImmediate(material);
    material = nullptr;
}

// The draw's arguments: no vertex yet, one instance.
void DepthOfFieldScatterResetArgs(ComputeBuffer* args)
{
    // Four 32-bit values fill the buffer's single 16-byte element. Only index 1 needs writing
    // since the array starts at zero; index 0, the vertex count, is filled in later by CopyCount.
    auto* values = ScriptRuntime::ArrayOf<int32_t>::New(4);
    (*values)[1] = 1;
    args->SetData(values);
}
}

bool DepthOfFieldScatter::CheckResourcesOverride()
{
    CheckSupport(true);
    dofHdrMaterial = CheckShaderAndCreateMaterial(dofHdrShader, dofHdrMaterial);
    // The scatter material is made only when the device can use it and the setting asks for it.
    // OnRenderImage tests the material, so a DX11 setting without one falls back to the disc blur.
    if (supportDX11 && blurType == BlurType::DX11)
    {
        dx11bokehMaterial = CheckShaderAndCreateMaterial(dx11BokehShader, dx11bokehMaterial);
        CreateComputeResources();
    }
    return FinishResourceCheck();
}

void DepthOfFieldScatter::OnEnableOverride()
{
    AskForDepthTexture();
}

// Drops everything CheckResourcesOverride made; the cleared fields let the next check build it
// again.
void DepthOfFieldScatter::OnDisable()
{
    ReleaseComputeResources();
    DepthOfFieldScatterDestroy(dofHdrMaterial);
    DepthOfFieldScatterDestroy(dx11bokehMaterial);
}

// The body behind ReleaseComputeResources, which dispatches to a script override if there is one.
// Each field is cleared after its release because BaseCreateComputeResources takes a non-null
// field as a usable buffer.
void DepthOfFieldScatter::BaseReleaseComputeResources()
{
    if (cbDrawArgs != nullptr)
        cbDrawArgs->Release();
    cbDrawArgs = nullptr;
    if (cbPoints != nullptr)
        cbPoints->Release();
    cbPoints = nullptr;
}

void DepthOfFieldScatter::BaseCreateComputeResources()
{
    using OrrinEngine::ComputeBufferType;
    // Fills only the fields that are null, so repeated calls are harmless. ScatterBlur relies on
    // this each frame: it clears cbPoints alone and keeps cbDrawArgs.
    if (cbDrawArgs == nullptr)
    {
        cbDrawArgs = ScriptRuntime::New<ComputeBuffer>(1, 16, ComputeBufferType::DrawIndirect);
        DepthOfFieldScatterResetArgs(cbDrawArgs);
    }
    // Room for 90000 points of 28 bytes, about 2.5 MB. The stride has to equal the size of the
    // point structure in the shader.
    if (cbPoints == nullptr)
        cbPoints = ScriptRuntime::New<ComputeBuffer>(90000, 28, ComputeBufferType::Append);
}

// Turns a distance from the camera into a fraction of the clip range by placing a point straight
// ahead and reading its view depth. With near 1, far 101 and worldDist 11 the point lies 10 ahead,
// and 10 / 100 gives 0.1; a distance equal to near gives 0, one equal to far gives 1.
float DepthOfFieldScatter::BaseFocalDistance01(float worldDist)
{
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = DepthOfFieldScatterCamera(this);
    ScriptRuntime::Ref<OrrinEngine::Transform> eye = camera->get_transform();
    const float near = camera->get_nearClipPlane();
    const OrrinEngine::Vector3 at = eye->get_position() + eye->get_forward() * (worldDist - near);
    return camera->WorldToViewportPoint(at).z / (camera->get_farClipPlane() - near);
}

// Writes the circle of confusion into fromTo itself. With fgDilate and nearBlur both set, the
// foreground's blur is first spread past its edges through half-size textures; ScatterBlur passes
// false because it does that spreading itself.
void DepthOfFieldScatter::WriteCoc(Texture* fromTo, bool fgDilate)
{
    ScriptRuntime::Ref<Material> dof(dofHdrMaterial);
    // The material remembers textures between calls, so a mask from the previous frame would
    // otherwise still be bound.
    dof->SetTexture(ScriptRuntime::Literal<"_FgOverlap">(), nullptr);
    if (!nearBlur || !fgDilate)
    {
        // Source and target are the same texture here, hence BlitInPlace and not a plain blit.
        BlitInPlace(fromTo, dofHdrMaterial, 0);
        return;
    }
    const float fg = internalBlurWidth * foregroundOverlap;
    RenderTexture* t2 = DepthOfFieldScatterHalf(fromTo);
    Graphics::Blit(fromTo, t2, dofHdrMaterial, 4);
    // The spread is done in two passes, first along y and then along x, which costs far fewer
    // samples than one square pass. The last component repeats the width in both.
    dof->SetVector(ScriptRuntime::Literal<"_Offsets">(), Vector4(0.0f, fg, 0.0f, fg));
    RenderTexture* t1 = DepthOfFieldScatterHalf(fromTo);
    Graphics::Blit(t2, t1, dofHdrMaterial, 2);
    // Handed back before the next take, so the pool may give the same texture out again.
    RenderTexture::ReleaseTemporary(t2);
    dof->SetVector(ScriptRuntime::Literal<"_Offsets">(), Vector4(fg, 0.0f, 0.0f, fg));
    t2 = DepthOfFieldScatterHalf(fromTo);
    Graphics::Blit(t1, t2, dofHdrMaterial, 2);
    RenderTexture::ReleaseTemporary(t1);
    dof->SetTexture(ScriptRuntime::Literal<"_FgOverlap">(), t2);
    // fromTo still holds the frame and is drawn into again without a clear, so keeping its content
    // is declared as intended.
    fromTo->MarkRestoreExpected();
    BlitInPlace(fromTo, dofHdrMaterial, 13);
    // Only now, since the blit above sampled it through "_FgOverlap".
    RenderTexture::ReleaseTemporary(t2);
}

void DepthOfFieldScatter::OnRenderImage(Texture* source, Texture* destination)
{
    if (CopiedWithoutResources(source, destination))
        return;
    // The clamped values are written back to the public fields, so a script that set -1 reads 0
    // after the next frame.
    if (aperture < 0.0f)
        aperture = 0.0f;
    if (maxBlurSize < 0.1f)
        maxBlurSize = 0.1f;
    focalSize = OrrinEngine::Mathf::Clamp(focalSize, 0.0f, 2.0f);
    // Has to be set anew each frame: DiscBlur doubles it in high resolution, and without this a
    // width of 2 would grow to 4, 8 and so on.
    internalBlurWidth = std::max(maxBlurSize, 0.0f);
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = DepthOfFieldScatterCamera(this);
    // A focalTransform takes the place of focalLength. One lying 25 units deep with the far plane
    // at 100 gives 0.25.
    focalDistance01 = Object::op_Implicit(focalTransform)
                          ? camera->WorldToViewportPoint(focalTransform->get_position()).z / camera->get_farClipPlane()
                          : FocalDistance01(focalLength);
    // Set before either branch because WriteCoc needs the curve. The default aperture of 11.5 goes
    // in as 1.15.
    ScriptRuntime::Ref<Material>(dofHdrMaterial)
        ->SetVector(ScriptRuntime::Literal<"_CurveParams">(), Vector4(1.0f, focalSize, aperture / 10.0f, focalDistance01));
    // Shows the stored circle of confusion instead of a blurred picture.
    if (visualizeFocus)
    {
        WriteCoc(source, true);
        Graphics::Blit(source, destination, dofHdrMaterial, 16);
    }
    else if (blurType == BlurType::DX11 && Object::op_Implicit(dx11bokehMaterial))
        ScatterBlur(source, destination);
    else
        DiscBlur(source, destination);
}

// In high resolution a single full-size pass goes straight to the destination. Otherwise the blur
// is made at half size and then combined with the sharp frame.
void DepthOfFieldScatter::DiscBlur(Texture* source, Texture* destination)
{
    ScriptRuntime::Ref<Material> dof(dofHdrMaterial);
    const auto offsets = ScriptRuntime::Literal<"_Offsets">();
    source->set_filterMode(OrrinEngine::FilterMode::Bilinear);
    // A given width on screen covers twice as many texels at full size as at half, so 2 becomes 4,
    // the same as r below. This comes before WriteCoc, whose foreground spread also depends on the
    // width.
    if (highResolution)
        internalBlurWidth *= 2.0f;
    WriteCoc(source, true);
    // Medium and High share the blur pass and differ only in the combining pass at the end, so in
    // high resolution they give the same result.
    const int32_t blurPass =
        blurSampleCount == BlurSampleCount::Medium || blurSampleCount == BlurSampleCount::High ? 17 : 11;
    if (highResolution)
    {
        dof->SetVector(offsets, Vector4(0.0f, internalBlurWidth, 0.025f, internalBlurWidth));
        Graphics::Blit(source, destination, dofHdrMaterial, blurPass);
        return;
    }
    dof->SetVector(offsets, Vector4(0.0f, internalBlurWidth, 0.1f, internalBlurWidth));
    RenderTexture* low1 = DepthOfFieldScatterHalf(source);
    RenderTexture* low2 = DepthOfFieldScatterHalf(source);
    Graphics::Blit(source, low1, dofHdrMaterial, 6);
    Graphics::Blit(low1, low2, dofHdrMaterial, blurPass);
    dof->SetTexture(ScriptRuntime::Literal<"_LowRez">(), low2);
    // With nearBlur on, WriteCoc leaves this bound to a texture it has already handed back.
    dof->SetTexture(ScriptRuntime::Literal<"_FgOverlap">(), nullptr);
    // Converts the half-size width to full-size texels: 1920 / 960 * 2 gives 4.
    const float r = float(source->get_width()) / float(low2->get_width()) * internalBlurWidth;
    dof->SetVector(offsets, Vector4(r, r, r, r));
    Graphics::Blit(source, destination, dofHdrMaterial, blurSampleCount == BlurSampleCount::High ? 18 : 12);
    RenderTexture::ReleaseTemporary(low1);
    RenderTexture::ReleaseTemporary(low2);
}

// Replaces bright blurred pixels with sprites. A bokeh pass appends a point for each and draws the
// rest, the rest is blurred both ways, and the points are then drawn over it. High resolution does
// this at full size; otherwise it is done at half size and combined with the sharp frame.
void DepthOfFieldScatter::ScatterBlur(Texture* source, Texture* destination)
{
    ScriptRuntime::Ref<Material> dof(dofHdrMaterial);
    ScriptRuntime::Ref<Material> bokeh(dx11bokehMaterial);
    const auto offsets = ScriptRuntime::Literal<"_Offsets">();
    // Points appended last frame must not be drawn again: a new append buffer counts from zero (the engine has no
    // other way to reset the count), and the draw's arguments start empty.
    if (cbPoints != nullptr)
        cbPoints->Release();
    cbPoints = nullptr;
    // Comes before the reset below, which needs cbDrawArgs to exist.
    CreateComputeResources();
    DepthOfFieldScatterResetArgs(cbDrawArgs);
    auto bokehProperties = [&](RenderTexture* blurredColor, RenderTexture* mask) {
        bokeh->SetTexture(ScriptRuntime::Literal<"_BlurredColor">(), blurredColor);
        bokeh->SetFloat(ScriptRuntime::Literal<"_SpawnHeuristic">(), dx11SpawnHeuristic);
        // Carries internalBlurWidth, so the width must be final when this runs. The threshold is
        // clamped for the shader only and the field keeps its value: 0 goes in as 0.005.
        bokeh->SetVector(ScriptRuntime::Literal<"_BokehParams">(),
                         Vector4(dx11BokehScale, dx11BokehIntensity,
                                 OrrinEngine::Mathf::Clamp(dx11BokehThreshhold, 0.005f, 4.0f), internalBlurWidth));
        // A null mask is set as well, to unbind one left from an earlier frame.
        bokeh->SetTexture(ScriptRuntime::Literal<"_FgCocMask">(), mask);
    };
    auto drawPoints = [&](RenderTexture* target, int32_t pass) {
        Graphics::SetRenderTarget(target);
        // Copies the number of appended points to byte 0 of the arguments, where the draw expects
        // its vertex count. The count never has to come back to the CPU.
        ComputeBuffer::CopyCount(cbPoints, cbDrawArgs, 0);
        bokeh->SetBuffer(ScriptRuntime::Literal<"pointBuffer">(), cbPoints);
        bokeh->SetTexture(ScriptRuntime::Literal<"_MainTex">(), dx11BokehTexture);
        bokeh->SetVector(ScriptRuntime::Literal<"_Screen">(),
                         Vector4(1.0f / (1.0f * float(target->get_width())), 1.0f / (1.0f * float(target->get_height())),
                                 internalBlurWidth, 0.0f));
        // Follows all the property writes, since those made after SetPass would not reach this
        // draw.
        bokeh->SetPass(pass);
        Graphics::DrawProceduralIndirect(OrrinEngine::MeshTopology::Points, cbDrawArgs, 0);
    };
    // The foreground mask spread both ways by fg (through tmp) and taken into the target.
    auto spreadForeground = [&](RenderTexture* mask, RenderTexture* tmp, RenderTexture* target, float fg) {
        // The mask ends up spread in its own texture, and tmp is overwritten. Callers therefore
        // pass as tmp a texture the bokeh pass has already read.
        dof->SetVector(offsets, Vector4(0.0f, fg, 0.0f, fg));
        Graphics::Blit(mask, tmp, dofHdrMaterial, 2);
        dof->SetVector(offsets, Vector4(fg, 0.0f, 0.0f, fg));
        Graphics::Blit(tmp, mask, dofHdrMaterial, 2);
        Graphics::Blit(mask, target, dofHdrMaterial, 3);
    };
    // The result lands in a; b is scratch, which lets the full-size path reuse it for the
    // foreground mask.
    auto blurColour = [&](RenderTexture* from, RenderTexture* a, RenderTexture* b) {
        Graphics::Blit(from, a, dofHdrMaterial, 15);
        dof->SetVector(offsets, Vector4(0.0f, 1.5f, 0.0f, 1.5f));
        Graphics::Blit(a, b, dofHdrMaterial, 19);
        dof->SetVector(offsets, Vector4(1.5f, 0.0f, 0.0f, 1.5f));
        Graphics::Blit(b, a, dofHdrMaterial, 19);
    };
    if (highResolution)
    {
        internalBlurWidth = std::max(internalBlurWidth, 0.1f);
        const float fg = internalBlurWidth * foregroundOverlap;
        RenderTexture* a = DepthOfFieldScatterTake(source->get_width(), source->get_height(), source);
        RenderTexture* b = DepthOfFieldScatterTake(source->get_width(), source->get_height(), source);
        WriteCoc(source, false);
        RenderTexture* low1 = DepthOfFieldScatterHalf(source);
        RenderTexture* low2 = DepthOfFieldScatterHalf(source);
        blurColour(source, low1, low2);
        if (nearBlur)
            Graphics::Blit(source, low2, dofHdrMaterial, 4);
        // Without nearBlur, low2 holds only leftovers of the colour blur, so null is passed.
        bokehProperties(low1, nearBlur ? low2 : nullptr);
        // Slot 1, because the blit's own colour target takes slot 0. One pass thus fills both the
        // texture and the point buffer.
        Graphics::SetRandomWriteTarget(1, cbPoints);
        Graphics::Blit(source, a, dx11bokehMaterial, 0);
        // The buffer must be unbound for writing before drawPoints reads it.
        Graphics::ClearRandomWriteTargets();
        if (nearBlur)
            spreadForeground(low2, low1, a, fg);
        Graphics::Blit(a, b, dofHdrMaterial, 20);
        dof->SetVector(offsets, Vector4(internalBlurWidth, 0.0f, 0.0f, internalBlurWidth));
        // The frame in source is overwritten here as the middle step of the two-way blur; its
        // original content is not needed again.
        Graphics::Blit(a, source, dofHdrMaterial, 5);
        dof->SetVector(offsets, Vector4(0.0f, internalBlurWidth, 0.0f, internalBlurWidth));
        Graphics::Blit(source, b, dofHdrMaterial, 21);
        // drawPoints asks its target for a size and adds to what is there, so the points go into b
        // before the copy to the destination.
        drawPoints(b, 2);
        Graphics::Blit(b, destination);
        for (RenderTexture* t : {b, low1, low2, a})
            RenderTexture::ReleaseTemporary(t);
        return;
    }
    const float fg = foregroundOverlap * internalBlurWidth;
    RenderTexture* half = DepthOfFieldScatterHalf(source);
    RenderTexture* half2 = DepthOfFieldScatterHalf(source);
    WriteCoc(source, false);
    source->set_filterMode(OrrinEngine::FilterMode::Bilinear);
    Graphics::Blit(source, half, dofHdrMaterial, 6);
    // A quarter of the frame's size each way: 1920 becomes 960 for half and 480 here.
    RenderTexture* quarter1 = DepthOfFieldScatterHalf(half);
    RenderTexture* quarter2 = DepthOfFieldScatterHalf(half);
    blurColour(half, quarter1, quarter2);
    // Stays null without nearBlur, and that null is what gets bound to "_FgCocMask" and
    // "_FgOverlap" below.
    RenderTexture* mask = nullptr;
    if (nearBlur)
    {
        mask = DepthOfFieldScatterHalf(source);
        Graphics::Blit(source, mask, dofHdrMaterial, 4);
    }
    bokehProperties(quarter1, mask);
    Graphics::SetRandomWriteTarget(1, cbPoints);
    Graphics::Blit(half, half2, dx11bokehMaterial, 0);
    Graphics::ClearRandomWriteTargets();
    // The bokeh pass was the last to read the blurred colour.
    RenderTexture::ReleaseTemporary(quarter1);
    RenderTexture::ReleaseTemporary(quarter2);
    if (nearBlur)
        spreadForeground(mask, half, half2, fg);
    dof->SetVector(offsets, Vector4(internalBlurWidth, 0.0f, 0.0f, internalBlurWidth));
    // half serves as the middle texture, so the finished blur is back in half2 when the points are
    // drawn.
    Graphics::Blit(half2, half, dofHdrMaterial, 5);
    dof->SetVector(offsets, Vector4(0.0f, internalBlurWidth, 0.0f, internalBlurWidth));
    Graphics::Blit(half, half2, dofHdrMaterial, 5);
    drawPoints(half2, 1);
    dof->SetTexture(ScriptRuntime::Literal<"_LowRez">(), half2);
    dof->SetTexture(ScriptRuntime::Literal<"_FgOverlap">(), mask);
    const float r = internalBlurWidth * (float(source->get_width()) / float(half2->get_width()));
    dof->SetVector(offsets, Vector4(r, r, r, r));
    // Unlike the full-size path, this one has left the sharp frame intact in source for the
    // combination.
    Graphics::Blit(source, destination, dofHdrMaterial, 9);
    if (mask != nullptr)
        RenderTexture::ReleaseTemporary(mask);
    RenderTexture::ReleaseTemporary(half);
    RenderTexture::ReleaseTemporary(half2);
}

}

// Built from the same entry lists as the C++ enums, so names and values cannot drift apart between
// the two sides.
SCRIPT_DEFINE_ENUM_TABLE(Game, DepthOfFieldScatterBlurType, "", "DepthOfFieldScatter/BlurType", Game::GetScriptImage,
                         GRUM_ENUM_DepthOfFieldScatterBlurType)
SCRIPT_DEFINE_ENUM_TABLE(Game, DepthOfFieldScatterBlurSampleCount, "", "DepthOfFieldScatter/BlurSampleCount",
                         Game::GetScriptImage, GRUM_ENUM_DepthOfFieldScatterBlurSampleCount)

SCRIPT_DEFINE_CLASS(Game::DepthOfFieldScatter, Game::PostEffectsBase, "", "DepthOfFieldScatter", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Camera/Depth of Field (Lens Blur, Scatter, DX11)");
    using Self = Game::DepthOfFieldScatter;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(visualizeFocus);
    SCRIPT_FIELD(focalLength);
    SCRIPT_FIELD(focalSize);
    SCRIPT_FIELD(aperture);
    SCRIPT_FIELD(focalTransform);
    SCRIPT_FIELD(maxBlurSize);
    SCRIPT_FIELD(highResolution);
    SCRIPT_FIELD(blurType);
    SCRIPT_FIELD(blurSampleCount);
    SCRIPT_FIELD(nearBlur);
    SCRIPT_FIELD(foregroundOverlap);
    SCRIPT_FIELD(dofHdrShader);
    // Public in C++ but private to scripts, as are the other working fields marked this way.
    SCRIPT_FIELD(dofHdrMaterial, kFieldPrivate);
    SCRIPT_FIELD(dx11BokehShader);
    SCRIPT_FIELD(dx11bokehMaterial, kFieldPrivate);
    SCRIPT_FIELD(dx11BokehThreshhold);
    SCRIPT_FIELD(dx11SpawnHeuristic);
    SCRIPT_FIELD(dx11BokehTexture);
    SCRIPT_FIELD(dx11BokehScale);
    SCRIPT_FIELD(dx11BokehIntensity);
    SCRIPT_FIELD(focalDistance01, kFieldPrivate);
    SCRIPT_FIELD(cbDrawArgs, kFieldPrivate);
    SCRIPT_FIELD(cbPoints, kFieldPrivate);
    SCRIPT_FIELD(internalBlurWidth, kFieldPrivate);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    builder.Override<&Self::OnEnableOverride>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    // The Base bodies are registered, not the wrappers of the same script name: a wrapper
    // dispatches through the virtual and would end up calling itself.
    builder.Virtual<&Self::BaseReleaseComputeResources>("ReleaseComputeResources");
    builder.Virtual<&Self::BaseCreateComputeResources>("CreateComputeResources");
    builder.Virtual<&Self::BaseFocalDistance01>("FocalDistance01");
    SCRIPT_METHOD(WriteCoc);
    SCRIPT_METHOD(OnRenderImage);
}
