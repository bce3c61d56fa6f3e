/*
 * Gives command readers access to the worker's own state: replies and frame signals, the fence
 * count, the quit flag, the statistics, the display list stack and the skinning jobs. Most calls
 * simply forward to the worker.
 */
#include "Runtime/GfxThreaded/GfxCommandReader.h"

#include <atomic>

#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/Logging.h"

const void* GfxCommandReader::DataBlock(uint32_t size)
{
    return m_Worker.ReadDataBlock(stream, size);
}

const uint8_t* GfxCommandReader::LargeBlock(uint32_t size)
{
    // One buffer serves every large block, so the returned pointer holds only until the next
    // LargeBlock call, which may reallocate or overwrite it.
    std::vector<uint8_t>& scratch = m_Worker.m_Scratch;
    scratch.resize(size);
    stream.ReadLargeBlock(scratch.data(), size, 4, 4096);
    return scratch.data();
}

bool GfxCommandReader::Count(int32_t& count)
{
    count = Value<int32_t>();
    if (count >= 0 && count <= kMaxClientBufferEntries)
        return true;
    ErrorString("GfxDevice: a buffer command carries more than 16 entries");
    // Refused counts such as -1 or 17 become 0, so a loop over the count makes no passes.
    count = 0;
    return false;
}

void GfxCommandReader::Reply()
{
    m_Worker.SignalReply();
}

void GfxCommandReader::SignalFrame()
{
    m_Worker.SignalFrame();
}

void GfxCommandReader::WriteReply(const void* source, uint32_t sourceSize)
{
    m_Worker.WriteReplyBlock(stream, source, sourceSize);
}

void GfxCommandReader::PassFence()
{
    m_Worker.m_PassedFences.fetch_add(1, std::memory_order_acq_rel);
}

void GfxCommandReader::Quit()
{
    m_Worker.m_Quit = true;
}

void GfxCommandReader::CopyFrameStats()
{
    // The lock is held for the whole copy, so another holder of this mutex can't see half-updated
    // figures.
    Mutex::AutoLock lock(*m_Worker.m_StatsMutex);
    m_Worker.m_FrameStats.CopyFrameFigures(device.GetFrameStats());
}

int GfxCommandReader::CallDepth() const
{
    return m_Worker.GetCallDepth();
}

void GfxCommandReader::PushList(ThreadedDisplayList& list)
{
    m_Worker.PushList(&list);
}

void GfxCommandReader::PopList()
{
    m_Worker.PopList();
}

GfxWorkerSkinJobs& GfxCommandReader::SkinJobs()
{
    return m_Worker.m_SkinJobs;
}
