/*
 * Draws fog over the finished frame with one full-screen quad. OnRenderImage reads the camera,
 * works out the four far-plane corners as offsets from the eye, sends them with the fog settings
 * to the material, and calls CustomGraphicsBlit with the fog mode as the pass number. The quad is
 * built by hand because its vertices must carry a row index that an ordinary blit would not
 * supply. Row order in the matrix and z values in the quad therefore have to change together.
 */
#include "Game/CameraEffects/GlobalFog.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game
{

namespace
{
// A start distance or height scale of 0 would send the shader an infinite reciprocal: both stay above this.
constexpr float kGlobalFogLeast = 0.0001f;

// Widens a vector to a matrix row or shader vector; w is 0 and carries no information.
OrrinEngine::Vector4 GlobalFogRow(OrrinEngine::Vector3 v)
{
    return OrrinEngine::Vector4(v.x, v.y, v.z, 0.0f);
}
}

bool GlobalFog::CheckResourcesOverride()
{
    CheckSupport(true);
    fogMaterial = CheckShaderAndCreateMaterial(fogShader, fogMaterial);
    return FinishResourceCheck();
}

void GlobalFog::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Vector3;
    using OrrinEngine::Vector4;
    // Leaves before the camera or the material is touched, so nothing below runs without
    // resources.
    if (CopiedWithoutResources(source, destination))
        return;
    ScriptRuntime::Ref<OrrinEngine::Camera> camera = get_gameObject()->GetComponent<OrrinEngine::Camera>();
    // The camera is read again each frame, so changes to its clip planes, field of view or aspect
    // take effect at once and anything written to these fields beforehand is overwritten.
    CAMERA_NEAR = camera->get_nearClipPlane();
    CAMERA_FAR = camera->get_farClipPlane();
    CAMERA_FOV = camera->get_fieldOfView();
    CAMERA_ASPECT_RATIO = camera->get_aspect();
    ScriptRuntime::Ref<OrrinEngine::Transform> eye = camera->get_transform();
    const float fovWHalf = CAMERA_FOV * 0.5f;
    // The tangent needs radians, and 0.01745329 is pi / 180. A 60 degree field of view gives a
    // half angle of 30 degrees and t of about 0.577.
    const float t = std::tan(fovWHalf * 0.01745329f);
    // Half the width and half the height of the near plane, as world-space vectors. With near 0.5,
    // t 0.577 and aspect 1.3333 they are about 0.385 and 0.289 long.
    const Vector3 toRight = eye->get_right() * CAMERA_NEAR * t * CAMERA_ASPECT_RATIO;
    const Vector3 toTop = eye->get_up() * CAMERA_NEAR * t;
    const Vector3 nearCentre = eye->get_forward() * CAMERA_NEAR;
    Vector3 topLeft = nearCentre - toRight + toTop;
    // Distance from the eye to a far corner, by similar triangles. It must be taken before topLeft
    // is normalised. With near 0.5 and far 50 the near corner is about 0.694 away, so camScale is
    // about 69.4. The offsets are perpendicular to the forward axis, so all four corners are
    // equally far and share this one scale.
    const float camScale = topLeft.get_magnitude() * CAMERA_FAR / CAMERA_NEAR;
    topLeft = Vector3::Normalize(topLeft) * camScale;
    const Vector3 topRight = Vector3::Normalize(nearCentre + toRight + toTop) * camScale;
    const Vector3 bottomRight = Vector3::Normalize(nearCentre + toRight - toTop) * camScale;
    const Vector3 bottomLeft = Vector3::Normalize(nearCentre - toRight - toTop) * camScale;
    OrrinEngine::Matrix4x4 corners = OrrinEngine::Matrix4x4::get_identity();
    // Rows run clockwise from the top left; CustomGraphicsBlit refers to them by these numbers.
    corners.SetRow(0, GlobalFogRow(topLeft));
    corners.SetRow(1, GlobalFogRow(topRight));
    corners.SetRow(2, GlobalFogRow(bottomRight));
    corners.SetRow(3, GlobalFogRow(bottomLeft));
    ScriptRuntime::Ref<OrrinEngine::Material> material(fogMaterial);
    material->SetMatrix(ScriptRuntime::Literal<"_FrustumCornersWS">(), corners);
    material->SetVector(ScriptRuntime::Literal<"_CameraWS">(), GlobalFogRow(eye->get_position()));
    // The raised value serves the reciprocal alone. The second component below subtracts
    // startDistance as set: a start of 0 sends about 10000 and the whole of camScale.
    const float start = std::max(startDistance, kGlobalFogLeast);
    material->SetVector(ScriptRuntime::Literal<"_StartDistance">(),
                        Vector4(1.0f / start, camScale - startDistance, 0.0f, 0.0f));
    // The height scale goes over as a reciprocal, so the default of 100 arrives as 0.01.
    material->SetVector(ScriptRuntime::Literal<"_Y">(),
                        Vector4(height, 1.0f / std::max(heightScale, kGlobalFogLeast), 0.0f, 0.0f));
    // The density setting is in hundredths: 1 reaches the shader as 0.01.
    material->SetFloat(ScriptRuntime::Literal<"_GlobalDensity">(), globalDensity * 0.01f);
    material->SetColor(ScriptRuntime::Literal<"_FogColor">(), globalFogColor);
    // The enum value is used directly as the pass index, so the values of FogMode must stay in
    // step with the order of the shader's passes.
    CustomGraphicsBlit(source, destination, fogMaterial, int32_t(fogMode));
}

// Draws a quad over the whole of dest with the given pass. The z of each vertex is no depth but
// the index of the corner row that belongs to it. dest is still the active render target on
// return.
void GlobalFog::CustomGraphicsBlit(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* dest,
                                   OrrinEngine::Material* fxMaterial, int32_t passNr)
{
    using OrrinEngine::GL;
    OrrinEngine::RenderTexture::set_active(dest);
    ScriptRuntime::Ref<OrrinEngine::Material> material(fxMaterial);
    material->SetTexture(ScriptRuntime::Literal<"_MainTex">(), source);
    // Saves the current matrices, which PopMatrix brings back after the quad; the two calls must
    // stay paired.
    GL::PushMatrix();
    GL::LoadOrtho();
    // The pass is made current after the texture is set and before the vertices are issued, since
    // immediate drawing uses the pass that is current.
    material->SetPass(passNr);
    GL::Begin(GL::QUADS);
    // The corners go bottom left, bottom right, top right, top left, so z counts down 3, 2, 1, 0
    // to match the matrix rows.
    GL::MultiTexCoord2(0, 0.0f, 0.0f);
    GL::Vertex3(0.0f, 0.0f, 3.0f);
    GL::MultiTexCoord2(0, 1.0f, 0.0f);
    GL::Vertex3(1.0f, 0.0f, 2.0f);
    GL::MultiTexCoord2(0, 1.0f, 1.0f);
    GL::Vertex3(1.0f, 1.0f, 1.0f);
    GL::MultiTexCoord2(0, 0.0f, 1.0f);
    GL::Vertex3(0.0f, 1.0f, 0.0f);
    GL::End();
    GL::PopMatrix();
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, GlobalFogFogMode, "", "GlobalFog/FogMode", Game::GetScriptImage, GRUM_ENUM_GlobalFogFogMode)

SCRIPT_DEFINE_CLASS(Game::GlobalFog, Game::PostEffectsBase, "", "GlobalFog", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Image Effects/Rendering/Global Fog");
    using Self = Game::GlobalFog;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    builder.Constructor<>();
    SCRIPT_FIELD(fogMode);
    // These four are private to scripts although public in C++.
    SCRIPT_FIELD(CAMERA_NEAR, kFieldPrivate);
    SCRIPT_FIELD(CAMERA_FAR, kFieldPrivate);
    SCRIPT_FIELD(CAMERA_FOV, kFieldPrivate);
    SCRIPT_FIELD(CAMERA_ASPECT_RATIO, kFieldPrivate);
    SCRIPT_FIELD(startDistance);
    SCRIPT_FIELD(globalDensity);
    SCRIPT_FIELD(heightScale);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(globalFogColor);
    SCRIPT_FIELD(fogShader);
    SCRIPT_FIELD(fogMaterial, kFieldPrivate);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnRenderImage);
    SCRIPT_METHOD(CustomGraphicsBlit);
}
