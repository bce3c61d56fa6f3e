#pragma once

#include <vector>

#include "Runtime/Camera/RenderingReferences.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

namespace Occlusion
{
struct Tome;
}

// The scene's baked occlusion data (the kit's tome) and the lists its objects and gates point into by index:
// the static renderers and the occlusion portals (slot 17). Its class registration owns the renderer scene's
// life.
class SceneSettings : public LevelGameManager
{
    DECLARE_OBJECT_CLASS(SceneSettings, LevelGameManager, 29)
    DECLARE_TRANSFER_FUNCTIONS()

    SceneSettings(MemLabelId label, ObjectCreationMode mode);
    ~SceneSettings() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Null when the scene has no usable occlusion data.
    const Occlusion::Tome* GetOcclusionData() const { return m_OcclusionData; }
    int GetOcclusionDataSize() const { return m_OcclusionDataSize; }
    // Instance ids.
    const std::vector<int>& GetStaticRendererIDs() const { return m_StaticRendererIDs; }
    const std::vector<int>& GetPortalIDs() const { return m_PortalIDs; }
    // The static renderer list as stored (instance ids), before the settings are awake: what the data builder
    // bakes from.
    std::vector<int> GetStoredStaticRendererIDs() const;
    // Takes the tome's bytes (none for no data); bytes the kit refuses leave the scene without data, warned.
    void ReplaceOcclusionData(const std::vector<uint8_t>& bytes);

private:
    template <class TransferFunction>
    void TransferOcclusionData(TransferFunction& transfer);

    Occlusion::Tome* m_OcclusionData = nullptr;
    int m_OcclusionDataSize = 0;
    std::vector<PPtr<RendererReferenceClass>> m_PVSObjectsArray;
    std::vector<PPtr<OcclusionPortalReferenceClass>> m_PVSPortalsArray;
    std::vector<int> m_StaticRendererIDs;
    std::vector<int> m_PortalIDs;
};

// Slot 17; null before a scene has provided one.
SceneSettings* GetSceneSettings();

// The renderer scene's node index of the renderer with that instance id, -1 when it is none or not in the scene.
int ResolveStaticRendererSceneHandle(int rendererInstanceID);
// Binds an occlusion portal to its gate; answers the gate's state (1 open). A missing portal counts as open.
uint8_t BindOcclusionPortal(int portalInstanceID, int gate);
