#include "Runtime/Camera/ForwardLights.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/GfxDevice/GfxDevice.h"

void SortLightsByImportance(std::vector<LightImportance>& out, const int32_t*, int, const ActiveLights&, const Vector3f&)
{
    out.clear();
}

size_t BuildVertexLitLightList(LightBlockBuffer& buffer, const int32_t*, int, const ActiveLights&, BaseRenderer&)
{
    const size_t offset = buffer.size();
    buffer.resize(offset + sizeof(VertexLitLightList));
    auto* list = reinterpret_cast<VertexLitLightList*>(buffer.data() + offset);
    list->count = 0;
    list->padding = 0;
    return offset;
}

size_t BuildForwardLightsBlock(LightBlockBuffer& buffer, const int32_t*, int, const ActiveLights& lights,
                               BaseRenderer& object, bool, bool, bool, int, bool, const ColorRGBAf& ambient)
{
    const size_t offset = buffer.size();
    buffer.resize(offset + sizeof(ForwardLightsBlock));
    auto* block = reinterpret_cast<ForwardLightsBlock*>(buffer.data() + offset);
    *block = ForwardLightsBlock{};
    block->sh[0] = ambient.r * 3.5449078f;
    block->sh[1] = ambient.g * 3.5449078f;
    block->sh[2] = ambient.b * 3.5449078f;
    block->lastAddLightBlend = block->lastVertexLightBlend = 1.0f;
    // Until the importance sort exists: the main directional light alone, when it reaches the object's layer.
    if (const ActiveLight* main = lights.GetMainLight();
        main != nullptr && !main->hasCookie && (main->cullingMask & (1u << (object.GetLayer() & 31))) != 0)
        block->mainLight = main;
    return offset;
}

void AddLightToSH(BaseRenderer&, const Light&, float*, float) {}
void SetupForwardBaseLights(const ForwardLightsBlock& block)
{
    BuiltinShaderParamValues& params = GetGfxDevice().GetBuiltinParamValues();
    const float c0 = 0.2820948f, c1 = 0.3257350f, cC = 0.0788479f, cB = 0.2731371f;
    const float* sh = block.sh;
    for (int ch = 0; ch < 3; ++ch)
    {
        params.SetVectorParam(BuiltinShaderVectorParam(kShaderVecOrrinSHAr + ch),
                              Vector4f(-c1 * sh[9 + ch], -c1 * sh[3 + ch], c1 * sh[6 + ch], c0 * sh[ch] - cC * sh[18 + ch]));
        params.SetVectorParam(BuiltinShaderVectorParam(kShaderVecOrrinSHBr + ch),
                              Vector4f(cB * sh[12 + ch], -cB * sh[15 + ch], 3 * cC * sh[18 + ch], -cB * sh[21 + ch]));
    }
    params.SetVectorParam(kShaderVecOrrinSHC, Vector4f(cB / 2 * sh[24], cB / 2 * sh[25], cB / 2 * sh[26], 1));
    if (block.mainLight == nullptr)
    {
        params.SetVectorParam(kShaderVecLightColor0, Vector4f(0, 0, 0, 0));
        return;
    }
    const Light& light = *block.mainLight->light;
    const Vector3f toLight = -light.GetWorldForward();
    params.SetVectorParam(kShaderVecWorldSpaceLightPos0, Vector4f(toLight.x, toLight.y, toLight.z, 0));
    light.SetLightKeyword();
    light.SetLightColorAndCookie(1.0f);
}
void SetupForwardAddLight(Light&, float) {}
void SetupVertexLights(int, const ActiveLight* const*) {}
void SetLightScissorRect(const Rectf&, const Rectf&, bool, GfxDevice&) {}
void RestoreScissor(bool, const int*, GfxDevice&) {}
void InitializeForwardLights() {}
