#pragma once

#include "Runtime/GfxDevice/GPUSkinningInfo.h"

// The client's side of the real device's GPU skinning state: getters and setters go to the real info, the
// destination is the client-side vertex buffer (the real one is set from it when skinning runs), and the
// skinning operations are the client's commands instead.
class ClientGPUSkinningInfo final : public GPUSkinningInfo
{
public:
    explicit ClientGPUSkinningInfo(GPUSkinningInfo* real) : m_Real(real) {}

    GPUSkinningInfo* GetReal() const { return m_Real; }

    int GetVertexCount() const override { return m_Real->GetVertexCount(); }
    int GetChannelMask() const override { return m_Real->GetChannelMask(); }
    int GetSourceStride() const override { return m_Real->GetSourceStride(); }
    int GetBonesPerVertex() const override { return m_Real->GetBonesPerVertex(); }
    void SetVertexCount(int count) override { m_Real->SetVertexCount(count); }
    void SetChannelMask(int mask) override { m_Real->SetChannelMask(mask); }
    void SetSourceStride(int stride) override { m_Real->SetSourceStride(stride); }
    void SetBonesPerVertex(int bones) override { m_Real->SetBonesPerVertex(bones); }
    void UpdateSourceData(const void*, const void*, bool) override {}
    void UpdateSourceBones(int, const Matrix4x4f*) override {}
    int SkinMesh(bool) override { return 0; }

private:
    GPUSkinningInfo* m_Real;
};
