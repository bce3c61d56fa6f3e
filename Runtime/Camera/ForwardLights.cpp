#include "Runtime/Camera/ForwardLights.h"

#include "Runtime/Camera/BaseRenderer.h"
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

size_t BuildForwardLightsBlock(LightBlockBuffer& buffer, const int32_t*, int, const ActiveLights&, BaseRenderer&, bool,
                               bool, bool, int, bool, const ColorRGBAf& ambient)
{
    const size_t offset = buffer.size();
    buffer.resize(offset + sizeof(ForwardLightsBlock));
    auto* block = reinterpret_cast<ForwardLightsBlock*>(buffer.data() + offset);
    *block = ForwardLightsBlock{};
    block->sh[0] = ambient.r * 3.5449078f;
    block->sh[1] = ambient.g * 3.5449078f;
    block->sh[2] = ambient.b * 3.5449078f;
    block->lastAddLightBlend = block->lastVertexLightBlend = 1.0f;
    return offset;
}

void AddLightToSH(BaseRenderer&, const Light&, float*, float) {}
void SetupForwardBaseLights(const ForwardLightsBlock&) {}
void SetupForwardAddLight(Light&, float) {}
void SetupVertexLights(int, const ActiveLight* const*) {}
void SetLightScissorRect(const Rectf&, const Rectf&, bool, GfxDevice&) {}
void RestoreScissor(bool, const int*, GfxDevice&) {}
void InitializeForwardLights() {}
