/*
 * Holds the scene's lightmap entries and flattens their texture references into a table of device
 * ids, so that binding needs no reference lookup. The table is not serialized: AwakeFromLoad
 * builds it after loading and AppendLightmaps after growing the list. Code that changes
 * m_Lightmaps directly has to call RebuildTextureIDTable itself, or the rows keep the old ids.
 */
#include "Runtime/Graphics/LightmapSettings.h"

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(LightmapSettings)

namespace
{
constexpr const char* kModeNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};

// An unresolved reference gives 0, the value GetTextureIDRow takes as no lightmap.
int32_t TextureIDOf(const PPtr<Texture2D>& reference)
{
    Texture* texture = ResolveTextureInstanceID(reference.GetInstanceID());
    return texture != nullptr ? texture->GetTextureID().m_ID : 0;
}
} // namespace

LightmapSettings::LightmapSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

LightmapSettings::~LightmapSettings() = default;

void LightmapSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    RebuildTextureIDTable();
}

Object* LightmapSettings::GetLightProbes() const
{
    return ResolveObjectPPtr(m_LightProbes.GetInstanceID());
}

void LightmapSettings::RebuildTextureIDTable()
{
    // Three ids per entry, so entry 2 fills elements 6 to 8. The finished table is swapped in at
    // the end, which ends the life of row pointers handed out before.
    std::vector<int32_t> table(m_Lightmaps.size() * 3, 0);
    for (size_t i = 0; i < m_Lightmaps.size(); ++i)
    {
        table[i * 3 + 0] = TextureIDOf(m_Lightmaps[i].m_Lightmap);
        table[i * 3 + 1] = TextureIDOf(m_Lightmaps[i].m_IndirectLightmap);
        table[i * 3 + 2] = TextureIDOf(m_Lightmaps[i].m_ThirdLightmap);
    }
    m_TextureIDs.swap(table);
}

const int32_t* LightmapSettings::GetTextureIDRow(int index) const
{
    // The first id decides alone: a row whose main lightmap is 0 counts as absent even if its
    // other two ids are set.
    if (index < 0 || uint32_t(index) >= GetTextureIDRowCount() || m_TextureIDs[size_t(index) * 3] == 0)
        return nullptr;
    return &m_TextureIDs[size_t(index) * 3];
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& entries)
{
    const int current = int(m_Lightmaps.size());
    int added = int(entries.size());
    if (current + added > kMaxLightmaps)
    {
        // With 250 entries present and 10 to add, 4 are allowed. The max keeps the result at zero
        // when the list is already past the limit.
        const int allowed = std::max(0, kMaxLightmaps - current);
        ErrorString(FormatToString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. "
                                   "Appending only %i lightmaps. Objects that use lightmaps past that limit won't "
                                   "get proper lightmaps.",
                                   added, kMaxLightmaps, allowed));
        added = allowed;
    }
    if (added <= 0)
        return;
    // The entries must not be m_Lightmaps itself, as a vector cannot insert a range of its own
    // elements.
    m_Lightmaps.insert(m_Lightmaps.end(), entries.begin(), entries.begin() + added);
    RebuildTextureIDTable();
}

const char* LightmapSettings::GetLightmapsModeName(int mode)
{
    return mode >= 0 && mode < 4 ? kModeNames[mode] : "";
}

template <class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_LightProbes);
    TRANSFER(m_Lightmaps);
    TRANSFER(m_LightmapsMode);
    TRANSFER(m_BakedColorSpace);
    TRANSFER(m_UseDualLightmapsInForward);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(LightmapSettings)

LightmapSettings* GetLightmapSettings()
{
    // The cast is unchecked, so the slot must hold a LightmapSettings or null.
    return static_cast<LightmapSettings*>(GetManagerFromSlot(kLightmapSettingsSlot));
}
