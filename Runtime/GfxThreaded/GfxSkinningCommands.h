#pragma once

#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommandReader.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Runtime/Threads/JobScheduler.h"

// The skinning commands: CPU skinning jobs the worker runs into the real buffers it maps, and GPU skinning through
// the real device's skinning infos. Each writer beside its reader; the rows are in GfxCommandTable.h.

namespace GfxCommands
{
inline int32_t RunWorkerSkinJob(void* userData)
{
    if (SkinMeshJobFunction job = GetSkinMeshJobFunction())
        job(*static_cast<SkinMeshInfo*>(userData));
    return 0;
}

// The count of meshes that follow, which the job group is made for.
inline void WriteBeginSkinning(GfxDeviceClient& out, int maxSkinCount)
{
    out.Write(int32_t(maxSkinCount));
}
inline void RunBeginSkinning(GfxCommandReader& in)
{
    const int32_t count = in.Value<int32_t>();
    GfxWorkerSkinJobs& skin = in.SkinJobs();
    JobScheduler* scheduler = GetJobScheduler();
    skin.group = scheduler != nullptr && count > 0 ? scheduler->OpenGroup(count) : -1;
    skin.jobs.clear();
}

// A mesh's skinning record, then the handle of the buffer it skins into. The record's buffer (its bone matrices
// and blend shape weights) goes with it: the worker frees it at the end of skinning.
inline void WriteSkinMesh(GfxDeviceClient& out, const SkinMeshInfo& skin, ClientHandleCell* destination)
{
    out.Write(skin);
    out.Write(destination);
}
inline void RunSkinMesh(GfxCommandReader& in)
{
    const SkinMeshInfo carried = in.Block<SkinMeshInfo>();
    auto* cell = in.Value<ClientHandleCell*>();
    GfxWorkerSkinJobs& skin = in.SkinJobs();
    skin.jobs.push_back(carried);
    in.Release();
    VBO* vbo = GfxCommandReader::Buffer(cell);
    VertexStreamData mapped;
    // A buffer that cannot be mapped keeps its record queued without a job; the end still releases it.
    if (vbo == nullptr || !vbo->MapVertexStream(mapped, 0))
        return;
    SkinMeshInfo& job = skin.jobs.back();
    job.outVertices = mapped.buffer;
    skin.mappedBuffers.push_back(vbo);
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler == nullptr || skin.group < 0 || !scheduler->AddJob(skin.group, &RunWorkerSkinJob, &job))
        RunWorkerSkinJob(&job);
}

// The end of the meshes: the worker waits for their jobs and unmaps their buffers.
inline void RunEndSkinning(GfxCommandReader& in)
{
    GfxWorkerSkinJobs& skin = in.SkinJobs();
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler != nullptr && skin.group >= 0)
        scheduler->WaitGroup(skin.group);
    skin.group = -1;
    for (SkinMeshInfo& job : skin.jobs)
        job.ReleaseBuffer();
    skin.jobs.clear();
    for (VBO* vbo : skin.mappedBuffers)
        vbo->UnmapVertexStream(0);
    skin.mappedBuffers.clear();
}

// GPU skinning: the real device's info travels, the client's wrapper stays on the client.

inline void WriteDeleteGPUSkinningInfo(GfxDeviceClient& out, GPUSkinningInfo* real)
{
    out.Write(real);
}
inline void RunDeleteGPUSkinningInfo(GfxCommandReader& in)
{
    in.device.DeleteGPUSkinningInfo(in.Value<GPUSkinningInfo*>());
}

// The info, the destination buffer's handle (null for none) and the last-this-frame flag as one byte.
inline void WriteSkinOnGPU(GfxDeviceClient& out, GPUSkinningInfo* real, ClientHandleCell* destination,
                           bool lastThisFrame)
{
    out.Write(real);
    out.Write(destination);
    const uint8_t flag = lastThisFrame ? 1 : 0;
    out.WriteBytes(&flag, 1, 1);
}
inline void RunSkinOnGPU(GfxCommandReader& in)
{
    auto* info = in.Value<GPUSkinningInfo*>();
    auto* cell = in.Value<ClientHandleCell*>();
    const uint8_t flag = *static_cast<const uint8_t*>(in.Bytes(1, 1));
    info->SetDestinationVBO(GfxCommandReader::Buffer(cell));
    in.device.SkinOnGPU(info, flag != 0);
}

// The info, the caller's vertex and skin data pointers and the dirty flag as one byte.
inline void WriteUpdateSkinSourceData(GfxDeviceClient& out, GPUSkinningInfo* real, const void* vertData,
                                      const void* skinData, bool dirty)
{
    out.Write(real);
    out.Write(vertData);
    out.Write(skinData);
    const uint8_t flag = dirty ? 1 : 0;
    out.WriteBytes(&flag, 1, 1);
}
inline void RunUpdateSkinSourceData(GfxCommandReader& in)
{
    auto* info = in.Value<GPUSkinningInfo*>();
    const void* vertices = in.Value<const void*>();
    const void* skin = in.Value<const void*>();
    const uint8_t flag = *static_cast<const uint8_t*>(in.Bytes(1, 1));
    in.device.UpdateSkinSourceData(info, vertices, skin, flag != 0);
}

// The info, the count, then that many 64-byte poses.
inline void WriteUpdateSkinBonePoses(GfxDeviceClient& out, GPUSkinningInfo* real, int32_t count,
                                     const Matrix4x4f* poses)
{
    out.Write(real);
    out.Write(count);
    out.WriteBytes(poses, uint32_t(64 * count), 4);
}
inline void RunUpdateSkinBonePoses(GfxCommandReader& in)
{
    auto* info = in.Value<GPUSkinningInfo*>();
    const int32_t count = in.Value<int32_t>();
    const auto* poses = static_cast<const Matrix4x4f*>(in.Bytes(64 * uint32_t(count), 4));
    in.device.UpdateSkinBonePoses(info, count, poses);
}
} // namespace GfxCommands
