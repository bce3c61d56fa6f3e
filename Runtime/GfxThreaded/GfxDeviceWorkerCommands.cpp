/*
 * Decodes the payload of each graphics command and turns it into calls on the real device. Three
 * switches split the ids between state, frame and control commands, resource commands, and buffer
 * commands that no device acts on; each returns false for an id it does not list, having read
 * nothing. A case has to take exactly the bytes the client wrote, in the same order, or the next
 * id would be read from the wrong place. Client records carry the real handles: create commands
 * fill them in, later commands look them up and delete commands free them. Commands that hand back
 * a result signal the reply once it is written.
 */
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"

#include <atomic>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <string>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommand.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"
#include "Runtime/Threads/CommandStreamBuffer.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/Logging.h"

// What the worker does for each command: read the payload the client wrote, in the same order and alignment,
// and call the real device with it.

namespace
{
// Entry point of a scheduler job, also called directly when no job could be queued. The skinning
// function is looked up at each run; without one the vertices are left as they are and the job
// still returns 0.
int32_t RunWorkerSkinJob(void* userData)
{
    if (SkinMeshJobFunction job = GetSkinMeshJobFunction())
        job(*static_cast<SkinMeshInfo*>(userData));
    return 0;
}

// Blocks lie in the ring at 4-byte steps, below the alignment of the pointers they carry: they are copied out
// rather than read in place.
template <class T>
T WorkerIn(CommandStreamBuffer& stream)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T block;
    std::memcpy(static_cast<void*>(&block), stream.GetReadDataPointer(sizeof(T), 4), sizeof(T));
    // The result is a value, so a caller may bind it to a const reference and go on using it after
    // the stream's data has been released.
    return block;
}

// Record and cell pointers travel through here as plain values, so the objects they name are
// shared with the client rather than copied.
template <class T>
T WorkerGet(CommandStreamBuffer& stream)
{
    return stream.ReadValueType<T>(4);
}

// Hands out the floats where they lie in the stream, without a copy, so they must be used before
// the stream's read data is released.
const float* WorkerFloats(CommandStreamBuffer& stream, uint32_t count)
{
    return static_cast<const float*>(stream.GetReadDataPointer(4 * count, 4));
}

// Falls back to the back buffer for a null record and also for a record whose real surface is
// null; the color flag then picks its color or its depth half.
RenderSurfaceHandle WorkerSurface(GfxDevice& device, const ClientSurfaceRecord* record, bool color)
{
    if (record != nullptr && record->real != nullptr)
        return record->real;
    return color ? device.GetBackBufferColorSurface() : device.GetBackBufferDepthSurface();
}

// A null cell and a cell whose real handle is unset both give null, so one test covers both.
VBO* WorkerBuffer(const ClientHandleCell* cell)
{
    return cell != nullptr ? static_cast<VBO*>(cell->real) : nullptr;
}

// Reads a count of entries at most 16; a larger count is refused, and reading stops (the writer never sends one).
bool WorkerCount(CommandStreamBuffer& stream, int32_t& count)
{
    // Counts from 0 to 16 pass. With -1 or 17 an error is logged and count is set to 0, so that a
    // loop over it would have nothing to do.
    count = WorkerGet<int32_t>(stream);
    if (count >= 0 && count <= kMaxClientBufferEntries)
        return true;
    ErrorString("GfxDevice: a buffer command carries more than 16 entries");
    count = 0;
    return false;
}
} // namespace

// Handles state, frame, program, statistics, display list and ownership commands. The id has been
// read already, so the stream stands at the first payload byte; a false result leaves it there,
// and the same id can still be tried elsewhere.
bool GfxDeviceWorker::RunDeviceCommand(int32_t id, CommandStreamBuffer& stream)
{
    GfxThreadableDevice& device = *m_Device;
    switch (GfxCommand(id))
    {
    case GfxCommand::InvalidateState: device.InvalidateState(); return true;
    case GfxCommand::SetDeviceValue: device.SetDeviceOption(WorkerGet<int32_t>(stream)); return true;
    case GfxCommand::Clear:
    {
        const GfxClearBlock& block = WorkerIn<GfxClearBlock>(stream);
        device.Clear(block.flags, block.color, block.depth, block.stencil);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::SetUserBackfaceMode: device.SetUserBackfaceMode(WorkerGet<int32_t>(stream) != 0); return true;
    case GfxCommand::SetInvertProjectionMatrix:
        device.SetInvertProjectionMatrix(WorkerGet<int32_t>(stream) != 0);
        return true;
    case GfxCommand::CreateBlendState:
    {
        // The record carries the description in sourceState and receives the device's handle in
        // real. Since commands run in stream order, a later SetBlendState with the same record
        // finds the handle set. The other three state kinds work alike.
        auto* record = WorkerGet<ClientBlendStateRecord*>(stream);
        record->real = device.CreateBlendState(record->sourceState);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::CreateDepthState:
    {
        auto* record = WorkerGet<ClientDepthStateRecord*>(stream);
        record->real = device.CreateDepthState(record->sourceState);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::CreateStencilState:
    {
        auto* record = WorkerGet<ClientStencilStateRecord*>(stream);
        record->real = device.CreateStencilState(record->sourceState);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::CreateRasterState:
    {
        auto* record = WorkerGet<ClientRasterStateRecord*>(stream);
        record->real = device.CreateRasterState(record->sourceState);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::SetBlendState:
    {
        auto* record = WorkerGet<const ClientBlendStateRecord*>(stream);
        const float alphaRef = WorkerGet<float>(stream);
        device.SetBlendState(record ? record->real : nullptr, alphaRef);
        return true;
    }
    case GfxCommand::SetDepthState:
    {
        auto* record = WorkerGet<const ClientDepthStateRecord*>(stream);
        device.SetDepthState(record ? record->real : nullptr);
        return true;
    }
    case GfxCommand::SetStencilState:
    {
        auto* record = WorkerGet<const ClientStencilStateRecord*>(stream);
        const int32_t reference = WorkerGet<int32_t>(stream);
        device.SetStencilState(record ? record->real : nullptr, reference);
        return true;
    }
    case GfxCommand::SetRasterState:
    {
        auto* record = WorkerGet<const ClientRasterStateRecord*>(stream);
        device.SetRasterState(record ? record->real : nullptr);
        return true;
    }
    case GfxCommand::SetSRGBWrite: device.SetSRGBWrite(WorkerGet<int32_t>(stream) != 0); return true;
    case GfxCommand::SetWorldMatrix: device.SetWorldMatrix(WorkerIn<Matrix4x4f>(stream)); return true;
    case GfxCommand::SetViewMatrix: device.SetViewMatrix(WorkerIn<Matrix4x4f>(stream)); return true;
    case GfxCommand::SetProjectionMatrix: device.SetProjectionMatrix(WorkerIn<Matrix4x4f>(stream)); return true;
    case GfxCommand::SetPassValue: device.SetScaleParam(WorkerGet<float>(stream)); return true;
    case GfxCommand::SetNormalizationBackface:
    {
        const int32_t mode = WorkerGet<int32_t>(stream);
        const int32_t backface = WorkerGet<int32_t>(stream);
        device.SetNormalizationBackface(NormalizationMode(mode), backface != 0);
        return true;
    }
    case GfxCommand::SetFixedFunctionLighting:
    {
        const GfxLightingBlock& block = WorkerIn<GfxLightingBlock>(stream);
        device.SetFixedFunctionLighting(block.on != 0, block.separateSpecular != 0, block.colorMaterial);
        return true;
    }
    case GfxCommand::SetMaterial: device.SetMaterial(WorkerIn<GfxMaterialParams>(stream)); return true;
    case GfxCommand::SetColor: device.SetColor(WorkerFloats(stream, 4)); return true;
    case GfxCommand::SetViewport:
    {
        const int32_t* v = static_cast<const int32_t*>(stream.GetReadDataPointer(16, 4));
        device.SetViewport(v[0], v[1], v[2], v[3]);
        return true;
    }
    case GfxCommand::SetScissorRect:
    {
        const int32_t* v = static_cast<const int32_t*>(stream.GetReadDataPointer(16, 4));
        device.SetScissorRect(v[0], v[1], v[2], v[3]);
        return true;
    }
    case GfxCommand::DisableScissor: device.DisableScissor(); return true;
    case GfxCommand::CreateTextureCombiners:
    {
        auto* record = WorkerGet<ClientCombinersRecord*>(stream);
        const int32_t count = WorkerGet<int32_t>(stream);
        // The count comes with the command but the environments are read through the record, so
        // the client must keep texEnvs intact until this has run.
        record->real = device.CreateTextureCombiners(count, record->texEnvs, nullptr);
        return true;
    }
    case GfxCommand::DeleteTextureCombiners:
    {
        auto* record = WorkerGet<ClientCombinersRecord*>(stream);
        // Creation may have left real null. The record is freed in either case, so no later
        // command may carry it.
        if (record->real != nullptr)
            device.DeleteTextureCombiners(record->real);
        delete record;
        return true;
    }
    case GfxCommand::SetTextureCombiners:
    {
        auto* record = WorkerGet<ClientCombinersRecord*>(stream);
        // The count comes from the record, not the payload, and fixes the length of both arrays: 3
        // units mean 3 binding records followed by 48 bytes of colors. The writer has to use the
        // same figure, clamped to 0 to 32, for the two sides to stay in step.
        const int units = std::clamp(record->count, 0, 32);
        const auto* bindings =
            static_cast<const TexEnvBindingRecord*>(stream.GetReadDataPointer(sizeof(TexEnvBindingRecord) * units, 4));
        const auto* colors = static_cast<const float(*)[4]>(stream.GetReadDataPointer(16 * units, 4));
        if (record->real != nullptr)
            device.SetupTextureCombinerUnits(record->real, bindings, colors);
        return true;
    }
    case GfxCommand::SetTexture:
    {
        const GfxTextureBlock& b = WorkerIn<GfxTextureBlock>(stream);
        device.SetTexture(ShaderType(b.stage), b.unit, b.samplerUnit, TextureID(b.texture), TextureDimension(b.dimension),
                          b.bias);
        return true;
    }
    case GfxCommand::SetTextureParams:
    {
        const GfxTextureParamsBlock& b = WorkerIn<GfxTextureParamsBlock>(stream);
        device.SetTextureParams(TextureID(b.texture), TextureDimension(b.dimension), TextureFilterMode(b.filter),
                                TextureWrapMode(b.wrap), b.aniso, b.hasMipMap != 0, b.colorSpace);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::SetTextureTransform:
    {
        const GfxTextureTransformBlock& b = WorkerIn<GfxTextureTransformBlock>(stream);
        device.SetTextureTransform(b.unit, TextureDimension(b.dimension), b.texGen, b.identity != 0, b.matrix);
        return true;
    }
    case GfxCommand::SetTextureName:
    {
        const int32_t texture = WorkerGet<int32_t>(stream);
        const int32_t length = WorkerGet<int32_t>(stream);
        // The length counts bytes, read without alignment. Only the pointer goes on to the device,
        // so the terminating zero has to be among the bytes sent.
        const char* name = static_cast<const char*>(stream.GetReadDataPointer(uint32_t(std::max(length, 0)), 1));
        device.SetTextureName(TextureID(texture), name);
        return true;
    }
    case GfxCommand::SetMaterialProperties:
    {
        // Values and names follow, then dimensions only when hasDims is set: 3 properties with
        // dimensions take 48 bytes of values, 12 of names and 12 of dimensions. With a count of 0
        // the device is given null pointers instead of the addresses of empty arrays.
        const int32_t count = WorkerGet<int32_t>(stream);
        const int32_t hasDims = WorkerGet<int32_t>(stream);
        const auto* values = static_cast<const Vector4f*>(stream.GetReadDataPointer(16 * uint32_t(count), 4));
        const auto* names = static_cast<const int32_t*>(stream.GetReadDataPointer(4 * uint32_t(count), 4));
        const auto* dims =
            hasDims ? static_cast<const int32_t*>(stream.GetReadDataPointer(4 * uint32_t(count), 4)) : nullptr;
        device.SetMaterialProperties(count ? values : nullptr, count ? names : nullptr, size_t(count),
                                     count ? dims : nullptr);
        return true;
    }
    case GfxCommand::CreateGpuProgram:
    {
        // Result and output lie in the client's memory and are written on this thread. The reply
        // comes after them, so the client has to keep both alive until WaitForReply returns and
        // may read them from then on.
        const GfxCreateProgramBlock& b = WorkerIn<GfxCreateProgramBlock>(stream);
        *b.result = device.CreateGpuProgram(std::string(b.source).c_str(), *b.output);
        SignalReply();
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::SetShadersMainThread:
    {
        const GfxShadersBlock block = WorkerIn<GfxShadersBlock>(stream);
        const uint8_t* buffers[kShaderTypeCount] = {};
        // Parameter buffers follow one another in stage order with no padding, and a stage of size
        // 0 sends none: sizes 64, 0 and 16 in the first three stages put the third buffer 64 bytes
        // after the first and leave the second null.
        for (int stage = 0; stage < kShaderTypeCount; ++stage)
            if (block.sizes[stage] > 0)
                buffers[stage] = static_cast<const uint8_t*>(stream.GetReadDataPointer(uint32_t(block.sizes[stage]), 1));
        device.SetShaders(block.programs, block.params, buffers);
        return true;
    }
    case GfxCommand::PrepareFogVariant:
    {
        const GfxPrepareFogBlock& b = WorkerIn<GfxPrepareFogBlock>(stream);
        *b.result = device.PrepareFogVariant(b.program, b.fogMode, *b.uniforms, *b.channels);
        SignalReply();
        return true;
    }
    case GfxCommand::DestroySubProgram: device.DestroySubProgram(WorkerGet<Tintora::SubProgram*>(stream)); return true;
    case GfxCommand::SetProgramValue:
    {
        const int32_t name = WorkerGet<int32_t>(stream);
        const int32_t size = WorkerGet<int32_t>(stream);
        device.RegisterUniformBuffer(name, size);
        return true;
    }
    case GfxCommand::DisableLights: device.DisableLights(WorkerGet<int32_t>(stream)); return true;
    case GfxCommand::SetLight:
    {
        const int32_t light = WorkerGet<int32_t>(stream);
        device.SetLight(light, WorkerIn<GfxVertexLight>(stream));
        return true;
    }
    case GfxCommand::SetAmbient: device.SetAmbient(WorkerFloats(stream, 4)); return true;
    case GfxCommand::EnableFog: device.EnableFog(WorkerIn<GfxFogParams>(stream)); return true;
    case GfxCommand::DisableFog: device.DisableFog(); return true;
    case GfxCommand::BeginFrame: device.BeginFrame(); return true;
    case GfxCommand::EndFrame: device.EndFrame(); return true;
    case GfxCommand::PresentFrame:
    {
        const GfxPresentBlock block = WorkerIn<GfxPresentBlock>(stream);
        // Bit 0 of record announces 40 more bytes. They are stepped over and not used, but must be
        // taken before the next command is read.
        if (block.record & 1)
            stream.GetReadDataPointer(40, 4);
        device.PresentToScreen();
        // The frame is signalled after the present call has returned, so a thread leaving
        // WaitForFrame knows the call was made. Without bit 0 in signal this command wakes nobody.
        if (block.signal & 1)
            SignalFrame();
        std::atomic_thread_fence(std::memory_order_seq_cst);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::HandleInvalidState:
    {
        auto* result = WorkerGet<uint8_t*>(stream);
        *result = device.HandleInvalidState() ? 1 : 0;
        SignalReply();
        return true;
    }
    // The reply waits for FinishRendering to return, so a waiting client does not resume while the
    // device is still busy with that call.
    case GfxCommand::FinishRendering:
        device.FinishRendering();
        SignalReply();
        return true;
    case GfxCommand::InsertCPUFence:
        // The space is released before the counter moves, so a client that sees the fence passed
        // also finds the stream data up to it given back.
        stream.ReleaseReadData();
        m_PassedFences.fetch_add(1, std::memory_order_acq_rel);
        return true;
    case GfxCommand::ImmediateVertex:
    {
        // v points into the stream itself, so the release has to follow the device call. The other
        // immediate commands that read floats keep to the same order.
        const float* v = WorkerFloats(stream, 3);
        device.ImmediateVertex(v[0], v[1], v[2]);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::ImmediateNormal:
    {
        const float* v = WorkerFloats(stream, 3);
        device.ImmediateNormal(v[0], v[1], v[2]);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::ImmediateColor:
    {
        const float* v = WorkerFloats(stream, 4);
        device.ImmediateColor(v[0], v[1], v[2], v[3]);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::ImmediateTexCoordAll:
    {
        const float* v = WorkerFloats(stream, 3);
        device.ImmediateTexCoordAll(v[0], v[1], v[2]);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::ImmediateTexCoord:
    {
        const int32_t unit = WorkerGet<int32_t>(stream);
        const float* v = WorkerFloats(stream, 3);
        device.ImmediateTexCoord(unit, v[0], v[1], v[2]);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::ImmediateBegin: device.ImmediateBegin(GfxPrimitiveType(WorkerGet<int32_t>(stream))); return true;
    case GfxCommand::ImmediateEnd:
        device.ImmediateEnd();
        stream.ReleaseReadData();
        return true;
    case GfxCommand::CaptureScreenshot:
    {
        // The pixels go into client memory through b.pixels. Since b is a copy, the stream can be
        // released before the reply, but result and pixels must both be written by then.
        const GfxCaptureBlock b = WorkerIn<GfxCaptureBlock>(stream);
        *b.result = device.CaptureScreenshot(b.left, b.bottom, b.width, b.height, b.pixels) ? 1 : 0;
        stream.ReleaseReadData();
        SignalReply();
        return true;
    }
    case GfxCommand::ReadbackImage:
    {
        const GfxReadbackBlock b = WorkerIn<GfxReadbackBlock>(stream);
        *b.result = device.ReadbackImage(*b.image, b.args[0], b.args[1], b.args[2], b.args[3], b.args[4], b.args[5])
                        ? 1
                        : 0;
        SignalReply();
        return true;
    }
    case GfxCommand::SyncHook:
        device.ReservedHookA(WorkerGet<int32_t>(stream));
        SignalReply();
        return true;
    case GfxCommand::ResetFrameStats: device.ResetFrameStats(); return true;
    case GfxCommand::BeginFrameStats: device.BeginFrameStats(); return true;
    case GfxCommand::EndFrameStats: device.EndFrameStats(); return true;
    case GfxCommand::SaveStats: device.SaveStats(); return true;
    case GfxCommand::RestoreStats: device.RestoreStats(); return true;
    case GfxCommand::SynchronizeStats:
    {
        // Guards against GetLastFrameStats, which copies the same figures out under this mutex.
        Mutex::AutoLock lock(*m_StatsMutex);
        m_FrameStats.CopyFrameFigures(device.GetFrameStats());
        return true;
    }
    case GfxCommand::SetWireframe: device.SetWireframe(WorkerGet<int32_t>(stream) != 0); return true;
    case GfxCommand::Quit:
        // The flag is set before the reply, so a client woken by it can go on to join the thread:
        // the worker's loop ends once this command returns.
        m_Quit = true;
        SignalReply();
        return true;
    case GfxCommand::CallDisplayList:
    {
        auto* list = WorkerGet<ThreadedDisplayList*>(stream);
        // The patch values follow the list pointer in the calling stream and go into the list's
        // commands. This has to happen before PushList, as the list must hold its new values when
        // its first command is read.
        list->GetPatches().ReadValues(list->GetCommands(), stream);
        // Taken before PushList raises the depth. PushList adds its own reference, so dropping the
        // client's afterwards leaves the list alive while it plays.
        const bool fromMainStream = m_CallDepth == 0;
        PushList(list);
        // The client took a reference to keep the list alive until this command was read; a call inside a list
        // is kept alive by the list that records it.
        if (fromMainStream)
            list->Release();
        return true;
    }
    case GfxCommand::EndDisplayList: PopList(); return true;
    case GfxCommand::ReleaseThreadOwnership:
        // The command names are from the client's point of view: when the client releases the
        // device the worker acquires it, and the next case does the reverse. The reply follows the
        // change, so a waiting client does not go on while ownership is still moving.
        device.AcquireThreadOwnership();
        SetGfxDeviceOwnerThread();
        SignalReply();
        return true;
    case GfxCommand::AcquireThreadOwnership:
        device.ReleaseThreadOwnership();
        SignalReply();
        return true;
    case GfxCommand::IssuePluginEvent: device.IssuePluginEvent(WorkerGet<int32_t>(stream)); return true;
    case GfxCommand::QueryDeviceInfo: WriteReplyBlock(stream, GetDeviceInfoBlock(), kGfxDeviceInfoSize); return true;
    case GfxCommand::DeleteGPUSkinningInfo:
        device.DeleteGPUSkinningInfo(WorkerGet<GPUSkinningInfo*>(stream));
        return true;
    case GfxCommand::SkinOnGPU:
    {
        auto* info = WorkerGet<GPUSkinningInfo*>(stream);
        auto* cell = WorkerGet<ClientHandleCell*>(stream);
        const uint8_t flag = *static_cast<const uint8_t*>(stream.GetReadDataPointer(1, 1));
        info->SetDestinationVBO(WorkerBuffer(cell));
        device.SkinOnGPU(info, flag != 0);
        return true;
    }
    case GfxCommand::UpdateSkinSourceData:
    {
        auto* info = WorkerGet<GPUSkinningInfo*>(stream);
        // Vertices and skin are addresses in client memory, not stream data, so that memory must
        // stay valid until the device call has returned.
        const void* vertices = WorkerGet<const void*>(stream);
        const void* skin = WorkerGet<const void*>(stream);
        const uint8_t flag = *static_cast<const uint8_t*>(stream.GetReadDataPointer(1, 1));
        device.UpdateSkinSourceData(info, vertices, skin, flag != 0);
        return true;
    }
    case GfxCommand::UpdateSkinBonePoses:
    {
        auto* info = WorkerGet<GPUSkinningInfo*>(stream);
        const int32_t count = WorkerGet<int32_t>(stream);
        // One matrix takes 64 bytes, so 30 bones take 1920. They are read in place and hold good
        // only until the stream's data is released.
        const auto* poses = static_cast<const Matrix4x4f*>(stream.GetReadDataPointer(64 * uint32_t(count), 4));
        device.UpdateSkinBonePoses(info, count, poses);
        return true;
    }
    default: return false;
    }
}

// Handles skinning batches, surfaces, textures and vertex buffers, with the same meaning of the
// result as RunDeviceCommand. Surface and buffer arguments arrive as client records and cells, and
// are turned into real handles by WorkerSurface and WorkerBuffer at the moment of use.
bool GfxDeviceWorker::RunResourceCommand(int32_t id, CommandStreamBuffer& stream)
{
    GfxThreadableDevice& device = *m_Device;
    switch (GfxCommand(id))
    {
    case GfxCommand::BeginSkinning:
    {
        const int32_t count = WorkerGet<int32_t>(stream);
        JobScheduler* scheduler = GetJobScheduler();
        // Without a scheduler, or with nothing to skin, the group is -1, and SkinMesh then runs
        // its jobs directly on this thread.
        m_SkinGroup = scheduler != nullptr && count > 0 ? scheduler->OpenGroup(count) : -1;
        m_SkinJobs.clear();
        // Queued jobs hold pointers into this container, so the room announced by count is
        // reserved at once. Records must not move while jobs run, which holds as long as no more
        // than count meshes follow.
        m_SkinJobs.reserve(size_t(std::max(count, 0)));
        return true;
    }
    case GfxCommand::SkinMesh:
    {
        const SkinMeshInfo& carried = WorkerIn<SkinMeshInfo>(stream);
        auto* cell = WorkerGet<ClientHandleCell*>(stream);
        // The record is stored before the mapping is tried, since the job needs an address that
        // outlives this command and EndSkinning releases the buffer of each stored record.
        m_SkinJobs.push_back(carried);
        stream.ReleaseReadData();
        VBO* vbo = WorkerBuffer(cell);
        VertexStreamData mapped;
        // A buffer that cannot be mapped keeps its record queued without a job; the end still releases it.
        if (vbo == nullptr || !vbo->MapVertexStream(mapped, 0))
            return true;
        SkinMeshInfo& job = m_SkinJobs.back();
        job.outVertices = mapped.buffer;
        m_MappedSkinBuffers.push_back(vbo);
        JobScheduler* scheduler = GetJobScheduler();
        if (scheduler == nullptr || m_SkinGroup < 0 || !scheduler->AddJob(m_SkinGroup, &RunWorkerSkinJob, &job))
            RunWorkerSkinJob(&job);
        return true;
    }
    case GfxCommand::EndSkinning:
    {
        JobScheduler* scheduler = GetJobScheduler();
        // Waiting comes first: the jobs use the records and write into the mapped buffers, so
        // neither may be released, cleared or unmapped while one still runs.
        if (scheduler != nullptr && m_SkinGroup >= 0)
            scheduler->WaitGroup(m_SkinGroup);
        m_SkinGroup = -1;
        for (SkinMeshInfo& job : m_SkinJobs)
            job.ReleaseBuffer();
        m_SkinJobs.clear();
        for (VBO* vbo : m_MappedSkinBuffers)
            vbo->UnmapVertexStream(0);
        m_MappedSkinBuffers.clear();
        return true;
    }
    case GfxCommand::CreateRenderColorSurface:
    {
        // The real handle is stored in the client's record. If creation gives null, WorkerSurface
        // later resolves the record to the back buffer.
        auto* record = WorkerGet<ClientSurfaceRecord*>(stream);
        const GfxColorSurfaceBlock& b = WorkerIn<GfxColorSurfaceBlock>(stream);
        record->real = device.CreateRenderColorSurface(TextureID(b.texture), b.width, b.height, b.samples, b.depth,
                                                       TextureDimension(b.dimension), RenderTextureFormat(b.format),
                                                       b.createFlags);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::CreateRenderDepthSurface:
    {
        auto* record = WorkerGet<ClientSurfaceRecord*>(stream);
        const GfxDepthSurfaceBlock& b = WorkerIn<GfxDepthSurfaceBlock>(stream);
        record->real = device.CreateRenderDepthSurface(TextureID(b.texture), b.width, b.height, b.samples,
                                                       TextureDimension(b.dimension), b.depthFormat, b.createFlags);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::DestroyRenderSurface:
    {
        auto* record = WorkerGet<ClientSurfaceRecord*>(stream);
        // The record is freed here, on the worker, because commands sent earlier may still refer
        // to it; stream order means they have been carried out by now. A record without a real
        // surface is freed as well.
        if (record->real != nullptr)
            device.DestroyRenderSurface(record->real);
        delete record;
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::DiscardContents:
        device.DiscardContents(WorkerSurface(device, WorkerGet<ClientSurfaceRecord*>(stream), true));
        stream.ReleaseReadData();
        return true;
    case GfxCommand::SetRenderTargets:
    {
        const GfxRenderTargetsBlock& b = WorkerIn<GfxRenderTargetsBlock>(stream);
        RenderSurfaceHandle colors[4] = {};
        // At most four colors are taken. A listed slot with a null record means the back buffer
        // color, a count of 0 leaves all four handles null, and a null depth record means the back
        // buffer depth.
        const int count = std::clamp(b.count, 0, 4);
        for (int i = 0; i < count; ++i)
            colors[i] = WorkerSurface(device, static_cast<const ClientSurfaceRecord*>(b.colors[i]), true);
        device.SetRenderTargets(count, colors, WorkerSurface(device, static_cast<const ClientSurfaceRecord*>(b.depth), false),
                                b.mipLevel, b.face);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::ResolveColorSurface:
    {
        auto* source = WorkerGet<ClientSurfaceRecord*>(stream);
        auto* destination = WorkerGet<ClientSurfaceRecord*>(stream);
        device.ResolveColorSurface(WorkerSurface(device, source, true), WorkerSurface(device, destination, true));
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::ResolveDepthIntoTexture:
    {
        auto* color = WorkerGet<ClientSurfaceRecord*>(stream);
        auto* depth = WorkerGet<ClientSurfaceRecord*>(stream);
        device.ResolveDepthIntoTexture(WorkerSurface(device, color, true), WorkerSurface(device, depth, false));
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::SetSurfaceFlags:
    {
        auto* surface = WorkerGet<ClientSurfaceRecord*>(stream);
        const int32_t a = WorkerGet<int32_t>(stream);
        const int32_t b = WorkerGet<int32_t>(stream);
        device.ConfigureRenderSurface(WorkerSurface(device, surface, true), a, b);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::GrabIntoRenderTexture:
    {
        const GfxGrabBlock& b = WorkerIn<GfxGrabBlock>(stream);
        device.GrabIntoRenderTexture(WorkerSurface(device, static_cast<const ClientSurfaceRecord*>(b.color), true),
                                     WorkerSurface(device, static_cast<const ClientSurfaceRecord*>(b.depth), false),
                                     b.args[0], b.args[1], b.args[2], b.args[3]);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::UploadTexture2D:
    {
        // ReadDataBlock may release what was read so far, so the block is copied out before the
        // pixels are fetched. The pixels then stay valid until the release after the device call.
        // The other texture uploads follow the same order.
        const GfxUpload2DBlock b = WorkerIn<GfxUpload2DBlock>(stream);
        const auto* data = static_cast<const uint8_t*>(ReadDataBlock(stream, uint32_t(b.dataSize)));
        device.UploadTexture2D(TextureID(b.texture), TextureDimension(b.dimension), data, b.dataSize, b.width, b.height,
                               TextureFormat(b.format), b.mipCount, b.uploadFlags, b.skipMipLevels, b.usageMode,
                               b.colorSpace);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::UploadTextureSubData2D:
    {
        const GfxUploadSubBlock b = WorkerIn<GfxUploadSubBlock>(stream);
        const auto* data = static_cast<const uint8_t*>(ReadDataBlock(stream, uint32_t(b.dataSize)));
        device.UploadTextureSubData2D(TextureID(b.texture), data, b.dataSize, b.mipLevel, b.x, b.y, b.width, b.height,
                                      TextureFormat(b.format), b.colorSpace);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::UploadTextureCube:
    {
        const GfxUploadCubeBlock b = WorkerIn<GfxUploadCubeBlock>(stream);
        const auto* data = static_cast<const uint8_t*>(ReadDataBlock(stream, uint32_t(b.dataSize)));
        device.UploadTextureCube(TextureID(b.texture), data, b.dataSize, b.faceDataSize, b.size,
                                 TextureFormat(b.format), b.mipCount, b.uploadFlags, b.colorSpace);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::UploadTexture3D:
    {
        const GfxUpload3DBlock b = WorkerIn<GfxUpload3DBlock>(stream);
        const auto* data = static_cast<const uint8_t*>(ReadDataBlock(stream, uint32_t(b.dataSize)));
        device.UploadTexture3D(TextureID(b.texture), data, b.dataSize, b.width, b.height, b.depth,
                               TextureFormat(b.format), b.mipCount, b.uploadFlags);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::DeleteTexture:
        device.DeleteTexture(TextureID(WorkerGet<int32_t>(stream)));
        stream.ReleaseReadData();
        return true;
    case GfxCommand::GetTextureSizeDefaults:
    {
        const GfxSizeDefaultsBlock b = WorkerIn<GfxSizeDefaultsBlock>(stream);
        // The device is given b.result to fill, so the reply comes after the call. b is a copy,
        // hence the earlier release.
        device.GetDefaultPair(b.result, b.args[0], b.args[1], b.args[2], b.args[3], b.args[4], b.args[5]);
        stream.ReleaseReadData();
        SignalReply();
        return true;
    }
    case GfxCommand::UploadTextureData:
    {
        const GfxTextureDataBlock b = WorkerIn<GfxTextureDataBlock>(stream);
        // An empty block has no data behind it. The device is still called, with null, so that it
        // receives the other values, among them last.
        const void* data = b.dataSize != 0 ? ReadDataBlock(stream, uint32_t(b.dataSize)) : nullptr;
        device.SubmitDataBlock(b.args[0], b.args[1], b.args[2], b.args[3], data, b.dataSize, b.last);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::CreateVbo:
    {
        auto* cell = WorkerGet<ClientHandleCell*>(stream);
        cell->real = device.CreateVBO();
        return true;
    }
    case GfxCommand::DeleteVbo:
    {
        auto* cell = WorkerGet<ClientHandleCell*>(stream);
        // The cell is freed with the buffer, also when it holds no buffer. Stream order means that
        // commands sent earlier with this cell are done.
        if (VBO* vbo = WorkerBuffer(cell))
            device.DeleteVBO(vbo);
        delete cell;
        return true;
    }
    case GfxCommand::VboUpdateVertexData:
    {
        auto* cell = WorkerGet<ClientHandleCell*>(stream);
        const GfxVertexDataBlock block = WorkerIn<GfxVertexDataBlock>(stream);
        VertexBufferData data;
        std::memcpy(data.channels, block.channels, sizeof data.channels);
        std::memcpy(data.streams, block.streams, sizeof data.streams);
        data.bufferSize = block.bufferSize;
        data.vertexCount = block.vertexCount;
        // The pointer in the block only tells whether data follows and is not dereferenced here.
        // bufferSize is passed on even without data.
        data.buffer =
            block.buffer != nullptr ? static_cast<const uint8_t*>(ReadDataBlock(stream, block.bufferSize)) : nullptr;
        if (VBO* vbo = WorkerBuffer(cell))
            vbo->UpdateVertexData(data);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::VboUpdateIndexData:
    {
        auto* cell = WorkerGet<ClientHandleCell*>(stream);
        const int32_t count = WorkerGet<int32_t>(stream);
        // The second value is read to keep the stream in step and then dropped.
        WorkerGet<int32_t>(stream);
        // Two bytes per index: 5 indices are 10 bytes, for which ReadDataBlock takes 12 when it
        // reads in place. They are consumed before the handle is tested, so a missing buffer does
        // not upset the commands behind it.
        const auto* indices = static_cast<const uint16_t*>(ReadDataBlock(stream, uint32_t(count) * 2));
        if (VBO* vbo = WorkerBuffer(cell))
            vbo->UpdateIndexData(indices, count);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::VboDraw:
    {
        const GfxVboDrawBlock& b = WorkerIn<GfxVboDrawBlock>(stream);
        if (VBO* vbo = WorkerBuffer(static_cast<const ClientHandleCell*>(b.handle)))
            vbo->DrawVBO(b.channels, b.firstIndexByte, b.indexCount, GfxPrimitiveType(b.topology), b.firstVertex,
                         b.vertexCount);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::VboDrawCustomIndexed:
    {
        const GfxVboCustomIndexedBlock b = WorkerIn<GfxVboCustomIndexedBlock>(stream);
        // The indices go through m_Scratch whatever their size, so nothing of the stream needs to
        // stay in place during the draw. They are taken even when the handle turns out to be null.
        m_Scratch.resize(size_t(b.indexCount) * 2);
        stream.ReadLargeBlock(m_Scratch.data(), b.indexCount * 2, 4, 4096);
        if (VBO* vbo = WorkerBuffer(static_cast<const ClientHandleCell*>(b.handle)))
            vbo->DrawCustomIndexed(b.channels, reinterpret_cast<const uint16_t*>(m_Scratch.data()), b.indexCount,
                                   GfxPrimitiveType(b.topology), b.vertexRangeBegin, b.vertexRangeEnd, b.vertexCount);
        return true;
    }
    case GfxCommand::VboRecreate:
        if (VBO* vbo = WorkerBuffer(WorkerGet<ClientHandleCell*>(stream)))
            vbo->Recreate();
        return true;
    case GfxCommand::VboWriteVertexStream:
    {
        stream.ReleaseReadData();
        const GfxVboStreamBlock b = WorkerIn<GfxVboStreamBlock>(stream);
        VBO* vbo = WorkerBuffer(static_cast<const ClientHandleCell*>(b.handle));
        VertexStreamData mapped;
        void* into = nullptr;
        // A device that is not ready is passed over in silence, while a failed mapping is logged;
        // in both cases into stays null.
        if (vbo != nullptr && device.IsReadyToBeginFrame())
        {
            if (vbo->MapVertexStream(mapped, unsigned(b.stream)))
                into = mapped.buffer;
            else
                ErrorString("Failed to map vertex stream!");
        }
        // The payload is taken with or without a destination, because it follows the block in
        // either case and the next command comes after it. The buffer is unmapped only if it was
        // mapped.
        stream.ReadLargeBlock(into, b.size, 4, 4096);
        if (into != nullptr)
            vbo->UnmapVertexStream(unsigned(b.stream));
        return true;
    }
    case GfxCommand::VboSetVertexStreamMode:
    {
        auto* cell = WorkerGet<ClientHandleCell*>(stream);
        const int32_t index = WorkerGet<int32_t>(stream);
        const int32_t mode = WorkerGet<int32_t>(stream);
        if (VBO* vbo = WorkerBuffer(cell))
            vbo->SetVertexStreamMode(unsigned(index), VBO::StreamMode(mode));
        return true;
    }
    case GfxCommand::VboSetIndicesDynamic:
    {
        auto* cell = WorkerGet<ClientHandleCell*>(stream);
        const int32_t dynamic = WorkerGet<int32_t>(stream);
        if (VBO* vbo = WorkerBuffer(cell))
            vbo->SetIndicesDynamic(dynamic != 0);
        return true;
    }
    case GfxCommand::VboUseAsStreamOutput: WorkerGet<ClientHandleCell*>(stream); return true;
    case GfxCommand::DynamicVboSubmitChunk:
    {
        const GfxDynamicChunkBlock b = WorkerIn<GfxDynamicChunkBlock>(stream);
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        const bool acquired = vbo.AcquireChunk(b.channelMask, b.vertexCount, b.indexCount,
                                               DynamicVBO::RenderMode(b.renderMode), &vertices,
                                               b.indexCount != 0 ? &indices : nullptr);
        // Vertices come first, then two bytes per index: 4 vertices of stride 24 and 6 indices are
        // 96 and 12 bytes. Both are taken even when no chunk was acquired, with a null
        // destination, and then nothing is committed.
        stream.ReadLargeBlock(acquired ? vertices : nullptr, b.vertexCount * b.stride, 4, 4096);
        if (b.indexCount != 0)
            stream.ReadLargeBlock(acquired ? indices : nullptr, b.indexCount * 2, 4, 4096);
        if (acquired)
            vbo.CommitChunk(b.vertexCount, b.indexCount);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::DynamicVboDrawChunk:
        // Draws what an earlier DynamicVboSubmitChunk committed, so the two must come in that
        // order. Only the channel map is in the payload.
        device.GetDynamicVBO().DrawCommittedChunk(WorkerIn<VertexChannelMap>(stream));
        stream.ReleaseReadData();
        return true;
    default: return false;
    }
}

// Keeps the stream in step for commands without an effect on the device. What matters in each case
// is the number of bytes taken: a wrong length would make the following payload be read as a
// command id.
bool GfxDeviceWorker::RunBufferCommand(int32_t id, CommandStreamBuffer& stream)
{
    // No device of this platform does anything with the device buffers: the worker reads what the client sent,
    // frees the client records it is given and answers the synchronous one.
    switch (GfxCommand(id))
    {
    case GfxCommand::BufferOperationA:
    case GfxCommand::BufferOperationG:
    {
        // The two commands differ only in their head: G starts with a cell pointer, A with an int.
        // A size and that many bytes follow, which are read into m_Scratch and go no further; a
        // negative size counts as 0.
        auto* cell = GfxCommand(id) == GfxCommand::BufferOperationG ? WorkerGet<ClientHandleCell*>(stream) : nullptr;
        if (GfxCommand(id) == GfxCommand::BufferOperationA)
            WorkerGet<int32_t>(stream);
        const int32_t size = WorkerGet<int32_t>(stream);
        m_Scratch.resize(size_t(std::max(size, 0)));
        stream.ReadLargeBlock(m_Scratch.data(), uint32_t(std::max(size, 0)), 4, 4096);
        if (cell != nullptr)
            cell->real = nullptr;
        return true;
    }
    case GfxCommand::BufferOperationB:
        // The first, the third and the second value, in that order.
        WorkerGet<int32_t>(stream);
        WorkerGet<int32_t>(stream);
        WorkerGet<int32_t>(stream);
        // There is no result to hand back, but a client waits for this one, so the reply has to be
        // sent.
        stream.ReleaseReadData();
        SignalReply();
        return true;
    case GfxCommand::BufferOperationC:
    case GfxCommand::BufferOperationP:
    case GfxCommand::BufferOperationQ:
        stream.GetReadDataPointer(12, 4);
        return true;
    case GfxCommand::BufferOperationD:
    case GfxCommand::BufferOperationE: stream.GetReadDataPointer(8, 4); return true;
    case GfxCommand::BufferOperationF: return true;
    // The cell is freed here, so the client must not use it after sending the command.
    case GfxCommand::BufferOperationH: delete WorkerGet<ClientHandleCell*>(stream); return true;
    case GfxCommand::BufferOperationI:
    {
        int32_t count = 0;
        if (!WorkerCount(stream, count))
            return true;
        // A null entry still takes up its place in the payload but has no record to reset.
        for (int32_t i = 0; i < count; ++i)
            if (auto* record = WorkerGet<ClientBufferRecord*>(stream))
                record->real = 0;
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::BufferOperationJ:
    {
        int32_t count = 0;
        if (!WorkerCount(stream, count))
            return true;
        // The records themselves are freed. A null entry needs no test, as deleting null does
        // nothing.
        for (int32_t i = 0; i < count; ++i)
            delete WorkerGet<ClientBufferRecord*>(stream);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::BufferOperationK: stream.GetReadDataPointer(16, 4); return true;
    case GfxCommand::BufferOperationL:
    case GfxCommand::BufferOperationR:
    case GfxCommand::BufferOperationS: WorkerGet<int32_t>(stream); return true;
    case GfxCommand::BufferOperationM:
    {
        int32_t count = 0;
        if (!WorkerCount(stream, count))
            return true;
        // The layout is the count, one value, a pointer and 12 bytes for each entry, then a size
        // and its data. With 2 entries the loop takes 2 pointers and 24 bytes before the size is
        // reached.
        WorkerGet<int32_t>(stream);
        for (int32_t i = 0; i < count; ++i)
        {
            WorkerGet<ClientHandleCell*>(stream);
            stream.GetReadDataPointer(12, 4);
        }
        const int32_t size = WorkerGet<int32_t>(stream);
        m_Scratch.resize(size_t(std::max(size, 0)));
        stream.ReadLargeBlock(m_Scratch.data(), uint32_t(std::max(size, 0)), 4, 4096);
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::BufferOperationN:
    {
        // Four lists follow, each with its own count and entry width in bytes. Counts of 2, 0, 1
        // and 3 take 16, 0, 8 and 36 bytes besides the counts themselves; an empty list has
        // nothing after its count.
        const uint32_t widths[4] = {8, 4, 8, 12};
        for (uint32_t width : widths)
        {
            int32_t count = 0;
            if (!WorkerCount(stream, count))
                return true;
            if (count > 0)
                stream.GetReadDataPointer(width * uint32_t(count), 4);
        }
        stream.ReleaseReadData();
        return true;
    }
    case GfxCommand::BufferOperationO:
        WorkerGet<ClientHandleCell*>(stream);
        stream.GetReadDataPointer(12, 4);
        return true;
    default: return false;
    }
}
