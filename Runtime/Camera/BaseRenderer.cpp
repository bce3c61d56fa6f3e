/*
 * Implements the shared renderer state that is more than a plain accessor: cached world bounds,
 * the lightmap slot and the property hash.
 */
#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/MurmurHash.h"

BaseRenderer::BaseRenderer(RendererType type) : m_LightmapTilingOffset(1, 1, 0, 0), m_RendererType(type) {}

BaseRenderer::~BaseRenderer() = default;

const AABB& BaseRenderer::GetWorldAABB()
{
    // Either mark refreshes everything, because UpdateTransformInfo is the one source of both
    // transform and bounds.
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        m_TransformDirty = m_BoundsDirty = false;
    }
    return m_TransformInfo.worldAABB;
}

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = 255;
        return;
    }
    // 255 is the "no lightmap" mark, so passing 255 reads back as -1, as does 300 after its error.
    if (index < 0 || index > 255)
    {
        ErrorString("Lightmap index must be less than 256");
        m_LightmapIndex = 255;
        return;
    }
    m_LightmapIndex = uint8_t(index);
}

void BaseRenderer::ComputeCustomPropertiesHash(const uint32_t* words, int wordCount)
{
    m_CustomPropertiesHash = words == nullptr ? 0 : MurmurHash2A(words, size_t(wordCount) * 4, 0x9747B28Cu);
}

void SetDeviceWorldMatrix(const Matrix4x4f& matrix, int transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(matrix, transformType);
}
