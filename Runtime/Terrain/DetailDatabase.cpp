#include "Runtime/Terrain/DetailDatabase.h"

#include "Runtime/Core/GameObject.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsGeometry.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Terrain/TreeDatabase.h"

template <class TransferFunction>
void DetailPrototype::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(prototype);
    TRANSFER(prototypeTexture);
    TRANSFER(minWidth);
    TRANSFER(maxWidth);
    TRANSFER(minHeight);
    TRANSFER(maxHeight);
    TRANSFER(noiseSpread);
    TRANSFER(bendFactor);
    TRANSFER(healthyColor);
    TRANSFER(dryColor);
    TRANSFER(lightmapFactor);
    TRANSFER(renderMode);
    TRANSFER(usePrototypeMesh);
}
INSTANTIATE_TEMPLATE_TRANSFER(DetailPrototype)

template <class TransferFunction>
void DetailPatch::Transfer(TransferFunction& transfer)
{
    TRANSFER(bounds);
    TRANSFER(layerIndices);
    transfer.Align();
    TRANSFER(numberOfObjects);
    transfer.Align();
    if (transfer.IsReading())
    {
        layerIndices.shrink_to_fit();
        numberOfObjects.shrink_to_fit();
    }
}
INSTANTIATE_TEMPLATE_TRANSFER(DetailPatch)

DetailDatabase::DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_TreeDatabase(trees) {}

DetailDatabase::~DetailDatabase()
{
    if (m_DetailAtlas != nullptr)
        DestroyObjectNow(m_DetailAtlas);
}

template <class TransferFunction>
void DetailDatabase::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Patches);
    TRANSFER(m_DetailPrototypes);
    TRANSFER(m_PatchCount);
    TRANSFER(m_PatchSamples);
    TRANSFER(m_RandomRotations);
    transfer.Transfer(m_WavingGrassTint, "WavingGrassTint");
    TRANSFER(m_WavingGrassStrength);
    TRANSFER(m_WavingGrassAmount);
    TRANSFER(m_WavingGrassSpeed);
    transfer.Transfer(m_TreeDatabase->GetInstances(), "m_TreeInstances");
    transfer.Transfer(m_TreeDatabase->GetTreePrototypes(), "m_TreePrototypes");
    TRANSFER(m_PreloadTextureAtlasData);
    if (transfer.IsReading())
    {
        m_Patches.shrink_to_fit();
        m_DetailPrototypes.shrink_to_fit();
        m_RandomRotations.shrink_to_fit();
        m_TreeDatabase->GetInstances().shrink_to_fit();
        m_TreeDatabase->GetTreePrototypes().shrink_to_fit();
        m_PreloadTextureAtlasData.shrink_to_fit();
    }
}
INSTANTIATE_TEMPLATE_TRANSFER(DetailDatabase)

void DetailDatabase::UpdatePrototypesIfDirty()
{
    if (m_PrototypesDirty)
        UpdatePrototypes();
}

void DetailDatabase::UpdatePrototypes()
{
    m_PrototypesDirty = false;
}

void DetailDatabase::PackPreloadedAtlas() {}

bool DetailDatabase::IsPatchEmpty(int x, int y) const
{
    return m_Patches[size_t(y) * size_t(m_PatchCount) + size_t(x)].layerIndices.empty();
}

bool DetailDatabase::IsPatchDirty(int x, int y) const
{
    return m_Patches[size_t(y) * size_t(m_PatchCount) + size_t(x)].dirty != 0;
}
