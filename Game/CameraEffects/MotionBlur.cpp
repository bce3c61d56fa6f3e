/*
 * Leaves trails behind moving things by blending each new frame into a buffer that lives from
 * frame to frame. OnRenderImage makes the buffer or replaces it when the frame size changes, may
 * soften it, blends the source in and copies the result to the destination. The shader and
 * material come from ImageEffectBase; the buffer belongs to this class, which destroys it on
 * disable.
 */
#include "Game/CameraEffects/MotionBlur.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/SystemInfo.h"

namespace Game
{

// The device is checked for render textures before the base checks the shader, since the effect
// cannot keep its buffer without them.
void MotionBlur::StartOverride()
{
    if (!OrrinEngine::SystemInfo::get_supportsRenderTextures())
    {
        set_enabled(false);
        return;
    }
    BaseStart();
}

void MotionBlur::OnDisableOverride()
{
    BaseOnDisable();
    // The trails end here: when the effect is enabled again, OnRenderImage finds no live buffer
    // and starts a new one.
    if (OrrinEngine::Object::op_Implicit(accumTexture))
        OrrinEngine::Object::DestroyImmediate(accumTexture);
}

void MotionBlur::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    using OrrinEngine::RenderTexture;
    if (PassedFrameOn(source, destination))
        return;
    ScriptRuntime::Ref<RenderTexture> frame(source);
    const int32_t width = frame->get_width();
    const int32_t height = frame->get_height();
    // The existence test comes first, so the size is never read from a null or destroyed buffer.
    if (!OrrinEngine::Object::op_Implicit(accumTexture) || accumTexture->get_width() != width ||
        accumTexture->get_height() != height)
    {
        if (OrrinEngine::Object::op_Implicit(accumTexture))
            OrrinEngine::Object::DestroyImmediate(accumTexture);
        accumTexture = ScriptRuntime::New<RenderTexture>(width, height, 0);
        accumTexture->set_hideFlags(OrrinEngine::HideFlags::HideAndDontSave);
        // A new buffer starts from the current frame.
        Graphics::Blit(source, accumTexture);
    }
    if (extraBlur)
    {
        // Shrinking the buffer to a quarter each way and stretching it back softens the old
        // trails. This happens before the new frame is blended in, so that frame stays sharp for
        // now.
        RenderTexture* blurred = RenderTexture::GetTemporary(width / 4, height / 4, 0);
        accumTexture->MarkRestoreExpected();
        Graphics::Blit(accumTexture, blurred);
        Graphics::Blit(blurred, accumTexture);
        RenderTexture::ReleaseTemporary(blurred);
    }
    // The limit is stored back in the field and keeps the value sent below between 0.08 and 1,
    // never 0; a blurAmount of 0.8 sends 0.2.
    blurAmount = OrrinEngine::Mathf::Clamp(blurAmount, 0.0f, 0.92f);
    OrrinEngine::Material* accumulate = get_material();
    accumulate->SetFloat(ScriptRuntime::Literal<"_AccumOrig">(), 1.0f - blurAmount);
    // The buffer keeps what it holds: the new frame is blended over it.
    accumTexture->MarkRestoreExpected();
    Graphics::Blit(source, accumTexture, accumulate);
    // The screen gets the buffer and not the source, so the copy must follow the blend to include
    // the current frame.
    Graphics::Blit(accumTexture, destination);
}

}

SCRIPT_DEFINE_CLASS(Game::MotionBlur, Game::ImageEffectBase, "", "MotionBlur", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Blur/Motion Blur (Color Accumulation)");
    using Self = Game::MotionBlur;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(blurAmount);
    SCRIPT_FIELD(extraBlur);
    SCRIPT_FIELD(accumTexture, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    // Takes over the base's Start and OnDisable slots; both overrides call the base versions
    // themselves.
    builder.Override<&Self::StartOverride>("Start");
    builder.Override<&Self::OnDisableOverride>("OnDisable");
    SCRIPT_METHOD(OnRenderImage);
}
