#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

// One light's glow: a camera-facing disc of the halo falloff texture.
struct HaloRecord
{
    Vector3f position = Vector3f(0, 0, 0);
    ColorRGBA32 color = ColorRGBA32(0, 0, 0, 255);
    float size = 1.0f;
    int32_t handle = 0;
    uint32_t layers = 1;
};

// The level's halos (slot 19): lights add, update and delete their records, and the render loops draw them all
// at once at render queue 3000, between the opaque geometry and later transparent objects.
class HaloManager : public LevelGameManager, public RenderQueueCallback
{
    DECLARE_OBJECT_CLASS(HaloManager, LevelGameManager, 127)

    HaloManager(MemLabelId label, ObjectCreationMode mode);
    ~HaloManager() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // 1 for the first record, else the last record's handle + 1.
    int AddHalo();
    // A handle not in the list changes nothing.
    void UpdateHalo(int handle, const Vector3f& position, const ColorRGBA32& color, float size, uint32_t layers);
    void DeleteHalo(int handle);

    // All halos of the current camera in one chunk of the dynamic buffer and one draw.
    void RenderHalos(CullResults& results);
    void RenderAtQueue(CullResults& results) override { RenderHalos(results); }

    const std::vector<HaloRecord>& GetHalos() const { return m_Halos; }

    // The render queue halos draw at, and the most halos one camera draws (21 vertices each within 65520).
    static constexpr int kRenderQueue = 3000;
    static constexpr int kMaxHalos = 3120;
    static constexpr int kVerticesPerHalo = 21;

private:
    std::vector<HaloRecord> m_Halos;
};

// Slot 19; null before a level has provided one.
HaloManager* GetHaloManager();
