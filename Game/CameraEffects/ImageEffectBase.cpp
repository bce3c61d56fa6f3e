/*
 * Holds the shared workings of the image effects in two classes. ImageEffectBase looks after one
 * shader and the material made from it: BaseStart disables an effect that cannot run, get_material
 * creates on demand, PassedFrameOn covers frames drawn without a usable shader, and BaseOnDisable
 * destroys the material. ImageEffects offers the same steps as static functions for effects that
 * keep several materials, together with plain blits and the rotation pass. Materials are created
 * hidden and unsaved, so the effects must destroy them themselves.
 */
#include "Game/CameraEffects/ImageEffectBase.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/SystemInfo.h"

namespace Game
{

void ImageEffectBase::BaseStart()
{
    if (!OrrinEngine::SystemInfo::get_supportsImageEffects())
    {
        set_enabled(false);
        return;
    }
    // The reference is tested before the shader is asked about support, which would otherwise go
    // through a null pointer.
    if (!OrrinEngine::Object::op_Implicit(shader))
    {
        set_enabled(false);
        return;
    }
    if (!shader->get_isSupported())
        set_enabled(false);
}

// Does not check the shader, so an effect calls PassedFrameOn first and comes here only when that
// answers false.
OrrinEngine::Material* ImageEffectBase::get_material()
{
    if (!OrrinEngine::Object::op_Implicit(m_Material))
    {
        m_Material = ScriptRuntime::New<OrrinEngine::Material>(shader);
        m_Material->set_hideFlags(OrrinEngine::HideFlags::HideAndDontSave);
    }
    return m_Material;
}

bool ImageEffectBase::PassedFrameOn(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    if (ImageEffects::IsSupported(shader))
        return false;
    OrrinEngine::Graphics::Blit(source, destination);
    return true;
}

// The field is not cleared here. A destroyed object tests as false, so get_material makes a new
// material if the effect is enabled again.
void ImageEffectBase::BaseOnDisable()
{
    if (OrrinEngine::Object::op_Implicit(m_Material))
        OrrinEngine::Object::DestroyImmediate(m_Material);
}

void ImageEffects::Blit(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest)
{
    OrrinEngine::Graphics::Blit(source, dest);
}

void ImageEffects::BlitWithMaterial(OrrinEngine::Material* material, OrrinEngine::RenderTexture* source,
                                    OrrinEngine::RenderTexture* destination)
{
    OrrinEngine::Graphics::Blit(source, destination, material);
}

// Draws source through the material with a rotation about the z axis. Centre and angle are passed
// by value, so the adjustment for a flipped source does not reach the caller.
void ImageEffects::RenderDistortion(OrrinEngine::Material* material, OrrinEngine::RenderTexture* source,
                                    OrrinEngine::RenderTexture* destination, float angle,
                                    OrrinEngine::Vector2 center, OrrinEngine::Vector2 radius)
{
    using namespace OrrinEngine;
    ScriptRuntime::Ref<Material> distortion(material);
    // A source stored upside down turns the other way about the mirrored centre.
    if (ScriptRuntime::Ref<RenderTexture>(source)->get_texelSize().y < 0.0f)
    {
        // Both changes have to come before the matrix is built. On a flipped source a centre y of
        // 0.3 becomes 0.7 and 30 degrees becomes -30.
        center.y = 1.0f - center.y;
        angle = -angle;
    }
    // The matrix only rotates; the centre travels separately in _CenterRadius, with x and y first
    // and the radius in z and w.
    const Matrix4x4 rotation = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::Euler(0, 0, angle), Vector3(1, 1, 1));
    distortion->SetMatrix(ScriptRuntime::Literal<"_RotationMatrix">(), rotation);
    distortion->SetVector(ScriptRuntime::Literal<"_CenterRadius">(), Vector4(center.x, center.y, radius.x, radius.y));
    // The matrix takes degrees but this property is in radians: 90 is sent as about 1.571.
    distortion->SetFloat(ScriptRuntime::Literal<"_Angle">(), angle * 0.017453292f);
    Graphics::Blit(source, destination, material);
}

// The shader counts only when a material is made. Giving a different shader while the material
// lives returns the old one; call DestroyMaterial first to change it.
OrrinEngine::Material* ImageEffects::MakeMaterial(OrrinEngine::Material*& material, OrrinEngine::Shader* shader)
{
    if (!OrrinEngine::Object::op_Implicit(material))
    {
        material = ScriptRuntime::New<OrrinEngine::Material>(shader);
        material->set_hideFlags(OrrinEngine::HideFlags::HideAndDontSave);
    }
    return material;
}

void ImageEffects::DestroyMaterial(OrrinEngine::Material*& material)
{
    if (OrrinEngine::Object::op_Implicit(material))
        OrrinEngine::Object::DestroyImmediate(material);
    // Cleared even when the object was already gone, so no stale pointer stays in the caller's
    // field.
    material = nullptr;
}

bool ImageEffects::IsSupported(OrrinEngine::Shader* shader)
{
    return OrrinEngine::Object::op_Implicit(shader) && shader->get_isSupported();
}

}

SCRIPT_DEFINE_CLASS(Game::ImageEffectBase, OrrinEngine::ScriptBehaviour, "", "ImageEffectBase", Game::GetScriptImage)
{
    using Self = Game::ImageEffectBase;
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    // An empty path keeps the base out of the component menu.
    builder.Attribute<OrrinEngine::AddComponentMenu>("");
    builder.Constructor<>();
    SCRIPT_FIELD(shader);
    SCRIPT_FIELD(m_Material, ScriptRuntime::kFieldPrivate);
    // Registered as virtual under the script names, so the inline Start and OnDisable reach a
    // derived effect's version, as MotionBlur's does.
    builder.Virtual<&Self::BaseStart>("Start");
    builder.Virtual<&Self::BaseOnDisable>("OnDisable");
    SCRIPT_METHOD(get_material);
}

// Only the three drawing functions are visible to scripts; the material helpers and IsSupported
// are for C++ callers.
SCRIPT_DEFINE_CLASS(Game::ImageEffects, System::Object, "", "ImageEffects", Game::GetScriptImage)
{
    SCRIPT_METHOD(Blit).Attribute<System::ObsoleteAttribute>("Use Graphics.Blit(source,dest) instead");
    SCRIPT_METHOD(BlitWithMaterial)
        .Attribute<System::ObsoleteAttribute>("Use Graphics.Blit(source, destination, material) instead");
    SCRIPT_METHOD(RenderDistortion);
}
