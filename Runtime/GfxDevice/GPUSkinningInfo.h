#pragma once

class Matrix4x4f;
class VBO;

// A skinned mesh's record for skinning on the GPU: the device makes one per mesh (GfxDevice::
// CreateGPUSkinningInfo) and forwards its skinning operations to it.
class GPUSkinningInfo
{
public:
    GPUSkinningInfo() = default;
    GPUSkinningInfo(const GPUSkinningInfo&) = delete;
    GPUSkinningInfo& operator=(const GPUSkinningInfo&) = delete;
    virtual ~GPUSkinningInfo() = default;

    virtual int GetVertexCount() const { return m_VertexCount; }
    virtual int GetChannelMask() const { return m_ChannelMask; }
    virtual int GetSourceStride() const { return m_SourceStride; }
    virtual VBO* GetDestinationVBO() const { return m_DestinationVBO; }
    virtual int GetBonesPerVertex() const { return m_BonesPerVertex; }
    virtual void SetVertexCount(int count) { m_VertexCount = count; }
    virtual void SetChannelMask(int mask) { m_ChannelMask = mask; }
    virtual void SetSourceStride(int stride) { m_SourceStride = stride; }
    virtual void SetDestinationVBO(VBO* vbo) { m_DestinationVBO = vbo; }
    virtual void SetBonesPerVertex(int bones) { m_BonesPerVertex = bones; }

    // Source vertices (position, normal, tangent as the channel mask says) and their bone influences.
    virtual void UpdateSourceData(const void* vertices, const void* influences, bool force) = 0;
    virtual void UpdateSourceBones(int boneCount, const Matrix4x4f* matrices) = 0;
    // Queues the mesh; with flushNow every queued mesh is skinned. Returns the number still queued.
    virtual int SkinMesh(bool flushNow) = 0;

protected:
    int m_VertexCount = 0;
    int m_ChannelMask = 0;
    int m_SourceStride = 0;
    VBO* m_DestinationVBO = nullptr;
    int m_BonesPerVertex = 4;
};
