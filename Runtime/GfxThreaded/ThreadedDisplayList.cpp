/*
 * Builds a replayable list from a range of recorded bytes and plays it through the current client.
 * Call writes a call command while the client is serialising, or else patches the bytes and has
 * the worker run them at once. Either way the client never sees the single commands, so
 * ApplyClientState then sets its fog, stage flags and texture masks. The fog has its own copy and
 * patches for this, apart from m_Commands.
 */
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"

#include <cstring>

#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"

namespace
{
constexpr uint32_t kDisplayListFogSize = sizeof(GfxFogParams);

// The patches of one kind that fall inside the fog record, moved to the fog block.
void MoveFogPatches(const std::vector<PropertyPatch>& from, std::vector<PropertyPatch>& to, uint32_t fogOffset)
{
    for (const PropertyPatch& patch : from)
        if (patch.offset >= fogOffset && patch.offset < fogOffset + kDisplayListFogSize)
        {
            PropertyPatch moved = patch;
            // With fogOffset 100, a patch at 108 moves to 8, its place within the fog block.
            moved.offset = patch.offset - fogOffset;
            to.push_back(moved);
        }
}
} // namespace

ThreadedDisplayList::ThreadedDisplayList(const void* data, uint32_t size, RecordingContext& context)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_Commands.assign(bytes, bytes + size);
    m_Patches = context.patches;
    m_ShaderStagesValid = context.shadersSet;
    std::memcpy(m_StageFlags, context.stageFlags, sizeof m_StageFlags);
    // The swap moves the references without counting them again; the destructor releases each one.
    m_CalledLists.swap(context.calledLists);
    m_Nesting = context.nesting + 1;
    m_FogState = context.fogState;
    m_TexturesSet = context.texturesSet;
    m_TextureMatrixMask = context.textureMatrixMask;
    m_TexGenMask = context.texGenMask;
    // A negative state skips this and is kept; a record that would run past the end falls to -1
    // below.
    if (m_FogState >= 0 && uint32_t(m_FogState) + kDisplayListFogSize <= size)
    {
        const uint32_t fog = uint32_t(m_FogState);
        m_FogBlock.assign(bytes + fog, bytes + fog + kDisplayListFogSize);
        MoveFogPatches(m_Patches.floats, m_FogPatches.floats, fog);
        MoveFogPatches(m_Patches.vectors, m_FogPatches.vectors, fog);
        MoveFogPatches(m_Patches.matrices, m_FogPatches.matrices, fog);
        MoveFogPatches(m_Patches.buffers, m_FogPatches.buffers, fog);
        // The block holds the fog record alone, so the record now starts at 0.
        m_FogState = 0;
    }
    else if (m_FogState >= 0)
        m_FogState = -1;
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    for (ThreadedDisplayList* list : m_CalledLists)
        list->Release();
}

void ThreadedDisplayList::Call()
{
    auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevicePtr());
    if (client == nullptr)
        return;
    if (client->IsSerializing())
        client->WriteDisplayListCall(*this);
    else if (GfxDeviceWorker* worker = client->GetWorker())
    {
        // Writes current property values into the recorded bytes, so it must come before they are
        // run.
        m_Patches.ApplyValues(m_Commands.data());
        worker->CallImmediate(*this);
    }
    ApplyClientState();
}

void ThreadedDisplayList::ApplyClientState()
{
    auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevicePtr());
    if (client == nullptr)
        return;
    // Patched before the fog is read below, so the client gets this call's values.
    if (!m_FogBlock.empty())
        m_FogPatches.ApplyValues(m_FogBlock.data());
    if (m_FogState == -2)
        client->ApplyFogDisabled();
    else if (m_FogState >= 0)
    {
        GfxFogParams fog;
        std::memcpy(&fog, m_FogBlock.data() + m_FogState, sizeof fog);
        client->ApplyFogParams(fog);
    }
    if (m_ShaderStagesValid)
        client->ApplyStageFlags(m_StageFlags);
    // The texture-coordinate questions of the next draws (batching, vertex inputs) are answered here.
    if (m_TexturesSet)
        client->ApplyTextureMasks(m_TextureMatrixMask, m_TexGenMask);
}
