/*
 * Runs mesh skinning as jobs between BeginSkinning and EndSkinning. SkinMesh maps the target
 * buffer, stores a copy of the record and queues it or runs it on the spot; EndSkinning waits for
 * the group, then unmaps and releases everything.
 */
#include "Runtime/GfxDevice/GfxDevicePrivate.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
int32_t RunSkinMeshJob(void* userData)
{
    if (SkinMeshJobFunction job = GetSkinMeshJobFunction())
        job(*static_cast<SkinMeshInfo*>(userData));
    return 0;
}
} // namespace

void GfxDevice::BeginSkinning(int maxSkinCount)
{
    if (!m_Skinning)
        m_Skinning.reset(new SkinningState);
    JobScheduler* scheduler = GetJobScheduler();
    m_Skinning->group = scheduler != nullptr && maxSkinCount > 0 ? scheduler->OpenGroup(maxSkinCount) : -1;
}

bool GfxDevice::SkinMesh(SkinMeshInfo& skin, VBO* vbo)
{
    if (!m_Skinning)
        m_Skinning.reset(new SkinningState);
    VertexStreamData mapped;
    // Mapped before an entry exists, so a failure leaves EndSkinning nothing to unmap; the
    // record's buffer is released here because no entry will own it.
    if (vbo != nullptr && !vbo->MapVertexStream(mapped, 0))
    {
        skin.ReleaseBuffer();
        return false;
    }
    SkinningState::Entry& entry = m_Skinning->entries.emplace_back(SkinningState::Entry{skin, vbo});
    if (vbo != nullptr)
        entry.info.outVertices = mapped.buffer;
    // The entry owns the record's buffer from here on.
    skin.allocatedBuffer = nullptr;
    JobScheduler* scheduler = GetJobScheduler();
    // Past the group's size, or without a scheduler, the job runs at once.
    if (scheduler == nullptr || m_Skinning->group < 0 ||
        !scheduler->AddJob(m_Skinning->group, &RunSkinMeshJob, &entry.info))
        RunSkinMeshJob(&entry.info);
    return true;
}

void GfxDevice::EndSkinning()
{
    if (!m_Skinning)
        return;
    // The wait has to come before the loop: workers may still be writing to the mapped vertices
    // and reading the entries that are unmapped, released and cleared there.
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler != nullptr && m_Skinning->group >= 0)
        scheduler->WaitGroup(m_Skinning->group);
    m_Skinning->group = -1;
    for (SkinningState::Entry& entry : m_Skinning->entries)
    {
        if (entry.vbo != nullptr)
            entry.vbo->UnmapVertexStream(0);
        entry.info.ReleaseBuffer();
    }
    m_Skinning->entries.clear();
}
