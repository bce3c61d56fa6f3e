#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"

class Texture2D;

// The light probe set of a scene; the class itself belongs to the lighting code.
struct LightProbesReferenceClass
{
    static constexpr int kClassID = 197;
    static const char* GetClassStringStatic() { return "LightProbes"; }
};

// One baked lightmap entry: its textures. The third reference is neither serialized nor remapped.
struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    PPtr<Texture2D> m_ThirdLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Lightmap);
        TRANSFER(m_IndirectLightmap);
    }
};

// The scene's baked lightmaps (manager slot 20), with a table of the device texture ids of every entry's three
// textures for binding at render time.
class LightmapSettings : public LevelGameManager
{
    DECLARE_OBJECT_CLASS(LightmapSettings, LevelGameManager, 157)
    DECLARE_TRANSFER_FUNCTIONS()

    static constexpr int kMaxLightmaps = 254;

    LightmapSettings(MemLabelId label, ObjectCreationMode mode);
    ~LightmapSettings() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    Object* GetLightProbes() const;
    bool GetUseDualLightmapsInForward() const { return m_LightmapsMode == 1 && m_UseDualLightmapsInForward; }
    // Appends what fits under the limit (logging what does not) and rebuilds the id table.
    void AppendLightmaps(const std::vector<LightmapData>& entries);
    void RebuildTextureIDTable();

    // Row i (three device texture ids), or null when the index has no lightmap.
    const int32_t* GetTextureIDRow(int index) const;
    uint32_t GetTextureIDRowCount() const { return uint32_t(m_TextureIDs.size() / 3); }
    // Display name of a lightmaps mode; "" outside the table.
    static const char* GetLightmapsModeName(int mode);

    PPtr<LightProbesReferenceClass> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int32_t m_LightmapsMode = 1;
    int32_t m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;

private:
    std::vector<int32_t> m_TextureIDs;
};

LightmapSettings* GetLightmapSettings();
