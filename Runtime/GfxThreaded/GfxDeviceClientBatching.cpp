#include "Runtime/GfxThreaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxThreaded/GfxCommandCodec.h"
#include "Runtime/GfxThreaded/ThreadedVBO.h"
#include "Runtime/Math/Color.h"

// Skinning and batching. A threaded client sends the calls to the worker, whose real device skins into its own
// buffers and batches into its own dynamic buffer; the callers keep the meshes' data until the fence they insert
// after the batch or the skinning has passed. A client without a worker thread calls the real device at once, also
// while it records.

// CPU skinning: the client's own job group stays open beside the worker's for the jobs that skin here.
void GfxDeviceClient::BeginSkinning(int maxSkinCount)
{
    if (m_Threaded)
        Send<GfxCommand::BeginSkinning>(maxSkinCount);
    GfxDevice::BeginSkinning(maxSkinCount);
}

bool GfxDeviceClient::SkinMesh(SkinMeshInfo& skin, VBO* vbo)
{
    // A job given memory of its own to skin into (the cloth's buffers) skins on this thread.
    if (!m_Threaded || skin.outVertices != nullptr)
        return GfxDevice::SkinMesh(skin, vbo);
    auto* destination = static_cast<ThreadedVBO*>(vbo);
    Send<GfxCommand::SkinMesh>(skin, destination != nullptr ? destination->GetHandle() : nullptr);
    // The worker frees the record's buffer once its job has run.
    skin.allocatedBuffer = nullptr;
    Publish();
    return true;
}

void GfxDeviceClient::EndSkinning()
{
    if (m_Threaded)
        Send<GfxCommand::EndSkinning>();
    GfxDevice::EndSkinning();
}

// Batching. The real device's batch draws set its world matrix (the batch's, or the identity for vertices in world
// space), and the client answers for it: it notes the same.

void GfxDeviceClient::NoteBatchWorldMatrix(const Matrix4x4f& matrix)
{
    m_MatrixDirty |= 1;
    m_WorldMatrix = matrix;
}

bool GfxDeviceClient::BeginStaticBatching(const VertexChannelMap& channels, GfxPrimitiveType topology)
{
    if (!m_Threaded)
        return m_RealDevice != nullptr && m_RealDevice->BeginStaticBatching(channels, topology);
    Send<GfxCommand::BeginStaticBatching>(channels, topology);
    return true;
}

void GfxDeviceClient::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indexBase,
                                      uint32_t firstIndexByte, uint32_t indexCount)
{
    if (!m_Threaded)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->StaticBatchMesh(firstVertex, vertexCount, indexBase, firstIndexByte, indexCount);
        return;
    }
    Send<GfxCommand::StaticBatchMesh>(firstVertex, vertexCount, indexBase, firstIndexByte, indexCount);
}

void GfxDeviceClient::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType)
{
    auto& buffer = static_cast<ThreadedVBO&>(vbo);
    BeforeDrawCall(false);
    NoteBatchWorldMatrix(matrix);
    if (!m_Threaded)
    {
        if (m_RealDevice != nullptr && buffer.GetRealBuffer() != nullptr)
            m_RealDevice->EndStaticBatching(*buffer.GetRealBuffer(), matrix, transformType);
        return;
    }
    Send<GfxCommand::EndStaticBatching>(buffer.GetHandle(), matrix, transformType);
    Publish();
}

// The real device's dynamic buffer may refuse the batch on the worker; the client cannot know, and the meshes are
// then not drawn (as a refused chunk of the client's own dynamic buffer is not).
bool GfxDeviceClient::BeginDynamicBatching(const VertexChannelMap& channels, uint32_t channelMask,
                                           uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology)
{
    m_BatchedGeometry = 0;
    if (!m_Threaded)
        return m_RealDevice != nullptr &&
               m_RealDevice->BeginDynamicBatching(channels, channelMask, maxVertices, maxIndices, topology);
    Send<GfxCommand::BeginDynamicBatching>(channels, channelMask, maxVertices, maxIndices, topology);
    return true;
}

// A mesh may draw the batch so far, when the dynamic buffer's chunk is full.
void GfxDeviceClient::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                       uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indexBase,
                                       uint32_t firstIndexByte, uint32_t indexCount)
{
    BeforeDrawCall(false);
    if (!m_Threaded)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indexBase, firstIndexByte,
                                           indexCount);
        return;
    }
    Send<GfxCommand::DynamicBatchMesh>(matrix, vertices, firstVertex, vertexCount, indexBase, firstIndexByte,
                                       indexCount);
    PublishAfterDraw();
}

int GfxDeviceClient::DynamicBatchGeometry(const Matrix4x4f& matrix, const void* vertices, int vertexCount,
                                          const uint16_t* indices, int indexCount, ColorRGBA32 color)
{
    BeforeDrawCall(false);
    if (!m_Threaded)
        return m_RealDevice != nullptr
                   ? m_RealDevice->DynamicBatchGeometry(matrix, vertices, vertexCount, indices, indexCount, color)
                   : 0;
    if (vertices == nullptr || indices == nullptr || vertexCount < 0 || indexCount < 0)
        return m_BatchedGeometry;
    Send<GfxCommand::DynamicBatchGeometry>(matrix, vertices, vertexCount, indices, indexCount, color);
    PublishAfterDraw();
    return ++m_BatchedGeometry;
}

void GfxDeviceClient::EndDynamicBatching(int transformType)
{
    BeforeDrawCall(false);
    NoteBatchWorldMatrix(Matrix4x4f::identity);
    if (!m_Threaded)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->EndDynamicBatching(transformType);
        return;
    }
    Send<GfxCommand::EndDynamicBatching>(transformType);
    Publish();
}

void GfxDeviceClient::AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls)
{
    if (!m_Threaded)
    {
        if (m_RealDevice != nullptr)
            m_RealDevice->AddBatchingStats(batchedTris, batchedVerts, batchedCalls);
        return;
    }
    Send<GfxCommand::AddBatchingStats>(batchedTris, batchedVerts, batchedCalls);
}
