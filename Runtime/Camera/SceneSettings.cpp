/*
 * Holds a scene's occlusion tome and turns the serialized references beside it into plain instance
 * ids. Reading hands the stored bytes to ReplaceOcclusionData, which loads and checks them;
 * AwakeFromLoad then rebuilds both id lists and notifies the renderer scene. Because the renderer
 * scene can hold the same tome pointer, it is notified before that tome is freed.
 */
#include "Runtime/Camera/SceneSettings.h"

#include <string>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(SceneSettings)

SceneSettings::SceneSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

SceneSettings::~SceneSettings()
{
    RendererScene& scene = GetRendererScene();
    // Only a renderer scene using this very tome is notified, and before the free, while the
    // pointer it holds is still valid.
    if (m_OcclusionData != nullptr && scene.GetOcclusionData() == m_OcclusionData)
        scene.OcclusionDataChanged();
    Occlusion::FreeTome(m_OcclusionData);
}

void SceneSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Cleared first, so waking again does not append duplicates. Each stored reference yields one
    // id, even if it resolves to nothing, because skipping one would shift the indices the tome
    // uses.
    m_StaticRendererIDs.clear();
    for (const auto& reference : m_PVSObjectsArray)
        m_StaticRendererIDs.push_back(reference.GetInstanceID());
    m_PortalIDs.clear();
    for (const auto& reference : m_PVSPortalsArray)
        m_PortalIDs.push_back(reference.GetInstanceID());
    GetRendererScene().OcclusionDataChanged();
}

std::vector<int> SceneSettings::GetStoredStaticRendererIDs() const
{
    std::vector<int> ids;
    for (const auto& reference : m_PVSObjectsArray)
        ids.push_back(reference.GetInstanceID());
    return ids;
}

void SceneSettings::ReplaceOcclusionData(const std::vector<uint8_t>& bytes)
{
    // The renderer scene may still point at the old tome.
    if (m_OcclusionData != nullptr && GetRendererScene().GetOcclusionData() == m_OcclusionData)
        GetRendererScene().OcclusionDataChanged();
    Occlusion::FreeTome(m_OcclusionData);
    // Reset before the early return, so empty bytes do not leave a pointer to the freed tome.
    m_OcclusionData = nullptr;
    if (bytes.empty())
        return;
    Occlusion::Tome* tome = Occlusion::LoadTome(bytes.data(), bytes.size());
    if (Occlusion::GetTomeStatus(tome) != 0)
    {
        WarningString("Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling "
                      "data.");
        // Reads the status text from the refused tome, so it has to run before the free below.
        WarningString(std::string("The scene's occlusion data was refused: ") + Occlusion::GetTomeStatusText(tome) +
                      ".");
        Occlusion::FreeTome(tome);
        tome = nullptr;
    }
    m_OcclusionData = tome;
    m_OcclusionDataSize = 0;
}

template <class TransferFunction>
void SceneSettings::TransferOcclusionData(TransferFunction& transfer)
{
    std::vector<uint8_t> bytes;
    // Without a tome the array is written empty rather than left out, which keeps the field
    // present for reading.
    if (transfer.IsWriting() && m_OcclusionData != nullptr)
    {
        bytes.resize(Occlusion::GetTomeSize(m_OcclusionData));
        Occlusion::CopyTomeBytes(m_OcclusionData, bytes.data());
    }
    transfer.Transfer(bytes, "m_PVSData");
    transfer.Align();
    if (transfer.IsReading())
        ReplaceOcclusionData(bytes);
}

template <class TransferFunction>
void SceneSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferOcclusionData(transfer);
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}

IMPLEMENT_TRANSFER_FUNCTIONS(SceneSettings)

SceneSettings* GetSceneSettings()
{
    return static_cast<SceneSettings*>(GetManagerPointerFromSlot(kSceneSettingsSlot));
}

int ResolveStaticRendererSceneHandle(int rendererInstanceID)
{
    Object* object = Object::IDToPointer(rendererInstanceID);
    if (object == nullptr || !object->IsDerivedFrom(RendererReferenceClass::kClassID))
        return -1;
    // The reference class supplies only a class ID, so the usable type has to come from this cast.
    const BaseRenderer* renderer = dynamic_cast<const BaseRenderer*>(object);
    return renderer != nullptr ? renderer->GetSceneHandle() : -1;
}

uint8_t BindOcclusionPortal(int /*portalInstanceID*/, int /*gate*/)
{
    // No occlusion portal class exists in this build; every gate stays open.
    return 1;
}
