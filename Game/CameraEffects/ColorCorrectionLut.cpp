/*
 * Draws the camera image through a volume texture that maps each input colour to an output colour.
 * The volume comes from BaseConvert, which rearranges a flat strip, or from BaseSetIdentityLut,
 * which OnRenderImage calls when there is none. Both build a colour array with red varying fastest
 * and hand it to one helper that replaces the current volume. The material is dropped on disable
 * and made again by the resource check, while the volume lasts until the component is destroyed.
 */
#include "Game/CameraEffects/ColorCorrectionLut.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/SystemInfo.h"

#include <cmath>

namespace Game
{

namespace
{
using OrrinEngine::Color;
using OrrinEngine::Texture3D;

// Replaces the table in use by a dim-sided volume of the colours (x fastest, then y, then z).
Texture3D* ColorCorrectionLutVolume(Texture3D*& table, int32_t dim, ScriptRuntime::ArrayOf<Color>* colours)
{
    // A new volume is made each time because the side may differ from the old one's; destroying
    // the old one first keeps repeated conversions from piling up textures.
    if (OrrinEngine::Object::op_Implicit(table))
        OrrinEngine::Object::DestroyImmediate(table);
    table = ScriptRuntime::New<Texture3D>(dim, dim, dim, OrrinEngine::TextureFormat::ARGB32, false);
    // The array must hold dim * dim * dim colours: 4096 for a side of 16.
    table->SetPixels(colours);
    table->Apply();
    return table;
}
}

ColorCorrectionLut::ColorCorrectionLut() : basedOnTempTex(ScriptRuntime::Literal<"">())
{
    supportHDRTextures = true;
    isSupported = true;
}

// The result is isSupported alone, so OnRenderImage tests for volume texture support again on its
// own.
bool ColorCorrectionLut::CheckResourcesOverride()
{
    CheckSupport(false);
    material = CheckShaderAndCreateMaterial(shader, material);
    if (!isSupported || !OrrinEngine::SystemInfo::get_supports3DTextures())
        ReportAutoDisable();
    return isSupported;
}

// Leaves converted3DLut in place, so a converted table survives switching the effect off and on.
// CheckResources makes the material again before the next draw.
void ColorCorrectionLut::OnDisable()
{
    if (OrrinEngine::Object::op_Implicit(material))
        OrrinEngine::Object::DestroyImmediate(material);
    material = nullptr;
}

void ColorCorrectionLut::OnDestroy()
{
    if (OrrinEngine::Object::op_Implicit(converted3DLut))
        OrrinEngine::Object::DestroyImmediate(converted3DLut);
    converted3DLut = nullptr;
}

// Fills a table in which each colour maps to itself, so the effect leaves the image essentially
// unchanged until a strip is converted.
void ColorCorrectionLut::BaseSetIdentityLut()
{
    const int32_t dim = 16;
    auto* colours = ScriptRuntime::ArrayOf<Color>::New(dim * dim * dim);
    // Dividing by dim - 1 rather than dim makes the last entry reach full intensity: index 15
    // gives 15/15 = 1 and index 3 gives 0.2.
    const float oneOverDim = 1.0f / (1.0f * float(dim) - 1.0f);
    for (int32_t i = 0; i < dim; ++i)
        for (int32_t j = 0; j < dim; ++j)
            for (int32_t k = 0; k < dim; ++k)
                (*colours)[i + j * dim + k * dim * dim] =
                    Color(float(i) * oneOverDim, float(j) * oneOverDim, float(k) * oneOverDim, 1.0f);
    ColorCorrectionLutVolume(converted3DLut, dim, colours);
    basedOnTempTex = ScriptRuntime::Literal<"">();
}

bool ColorCorrectionLut::BaseValidDimensions(OrrinEngine::Texture2D* tex2d)
{
    if (!OrrinEngine::Object::op_Implicit(tex2d))
        return false;
    // A strip of dim slices, each dim by dim, is dim * dim wide and dim high. A width of 256 asks
    // for a height of 16, and 1024 for 32.
    return tex2d->get_height() == OrrinEngine::Mathf::FloorToInt(std::sqrt(float(tex2d->get_width())));
}

// Turns a strip into the volume and records path as its origin. A missing texture only logs an
// error; one of the wrong shape logs a warning and resets basedOnTempTex. Neither case touches the
// volume in use.
void ColorCorrectionLut::BaseConvert(OrrinEngine::Texture2D* temp2DTex, System::String* path)
{
    if (!OrrinEngine::Object::op_Implicit(temp2DTex))
    {
        OrrinEngine::Debug::LogError(
            ScriptRuntime::Literal<"Couldn't color correct with 3D LUT texture. Image Effect will be disabled.">());
        return;
    }
    const int32_t dim = temp2DTex->get_height();
    if (!ValidDimensions(temp2DTex))
    {
        OrrinEngine::Debug::LogWarning(System::String::Concat(ScriptRuntime::Literal<"The given 2D texture ">(),
                                                              temp2DTex->get_name(),
                                                              ScriptRuntime::Literal<" cannot be used as a 3D LUT.">()));
        basedOnTempTex = ScriptRuntime::Literal<"">();
        return;
    }
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<Color>> strip(temp2DTex->GetPixels());
    auto* colours = ScriptRuntime::ArrayOf<Color>::New(strip->get_Length());
    for (int32_t i = 0; i < dim; ++i)
        for (int32_t j = 0; j < dim; ++j)
            for (int32_t k = 0; k < dim; ++k)
            {
                // The strip's rows run against the table's green axis, so j is mirrored. The
                // source index is column k * dim + i plus row flipped times the width dim * dim.
                // With dim 16 and i, j, k = 1, 2, 3, flipped is 13 and strip entry 49 + 13 * 256 =
                // 3377 goes to table entry 1 + 32 + 768 = 801.
                const int32_t flipped = dim - j - 1;
                (*colours)[i + j * dim + k * dim * dim] = (*strip)[k * dim + i + flipped * dim * dim];
            }
    ColorCorrectionLutVolume(converted3DLut, dim, colours);
    basedOnTempTex = path;
}

void ColorCorrectionLut::OnRenderImage(OrrinEngine::RenderTexture* source, OrrinEngine::RenderTexture* destination)
{
    using OrrinEngine::Graphics;
    // The check runs every frame, which also brings back a material destroyed by OnDisable. On
    // failure the frame is still copied, so destination is filled either way.
    if (!CheckResources() || !OrrinEngine::SystemInfo::get_supports3DTextures())
    {
        Graphics::Blit(source, destination);
        return;
    }
    if (!OrrinEngine::Object::op_Implicit(converted3DLut))
        SetIdentityLut();
    // Read from the table itself, since a converted one need not have the identity's side of 16.
    const int32_t lutSize = converted3DLut->get_width();
    converted3DLut->set_wrapMode(OrrinEngine::TextureWrapMode::Clamp);
    ScriptRuntime::Ref<OrrinEngine::Material> lookup(material);
    // Scale and offset move a colour from 0..1 onto texel centres, so the ends don't fall on the
    // border of the volume. For a side of 16 they are 0.9375 and 0.03125: 0 lands on 0.03125, the
    // centre of the first texel, and 1 on 0.96875, the centre of the last.
    lookup->SetFloat(ScriptRuntime::Literal<"_Scale">(), float(lutSize - 1) / (1.0f * float(lutSize)));
    lookup->SetFloat(ScriptRuntime::Literal<"_Offset">(), 1.0f / (2.0f * float(lutSize)));
    lookup->SetTexture(ScriptRuntime::Literal<"_ClutTex">(), converted3DLut);
    const bool linear = OrrinEngine::QualitySettings::get_activeColorSpace() == OrrinEngine::ColorSpace::Linear;
    // The material's shader must keep its passes in this order: 0 for gamma colour space, 1 for
    // linear.
    Graphics::Blit(source, destination, material, linear ? 1 : 0);
}

}

SCRIPT_DEFINE_CLASS(Game::ColorCorrectionLut, Game::PostEffectsBase, "", "ColorCorrectionLut", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>(
        "Image Effects/Color Adjustments/Color Correction (3D Lookup Texture)");
    using Self = Game::ColorCorrectionLut;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    SCRIPT_FIELD(shader);
    SCRIPT_FIELD(material, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(converted3DLut);
    SCRIPT_FIELD(basedOnTempTex);
    builder.Override<&Self::CheckResourcesOverride>("CheckResources");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDestroy);
    // These three are registered as virtual under the names the header's wrappers use, so a script
    // override is honoured by the calls within this class too.
    builder.Virtual<&Self::BaseSetIdentityLut>("SetIdentityLut");
    builder.Virtual<&Self::BaseValidDimensions>("ValidDimensions");
    builder.Virtual<&Self::BaseConvert>("Convert");
    SCRIPT_METHOD(OnRenderImage);
}
