#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"

class Object;
class TerrainData;
class Texture2D;

// One ground texture of a terrain: its texture and normal map, and the world size and offset of one repetition.
struct SplatPrototype
{
    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;
    Vector2f tileSize{15.0f, 15.0f};
    Vector2f tileOffset{0.0f, 0.0f};

    static const char* GetTypeString() { return "SplatPrototype"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Which splats cover a terrain and how strongly: the prototypes, the alphamaps (four splats' weights per
// texture, splat 4t + c in channel c of alphamap t) and, at run time, the base map in which every splat is
// already blended by its weights, for drawing the distant terrain in one fetch.
class SplatDatabase
{
public:
    explicit SplatDatabase(TerrainData* owner);
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    static const char* GetTypeString() { return "SplatDatabase"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The load hook: missing alphamaps are made, the base map marked for rebuilding. Nothing after a read on
    // the loading thread (mode bit 2), which built the base map there.
    void AwakeFromLoad(int mode);
    // Blends the base map from the splats and alphamaps; with uploadNow it goes to the device too.
    void RebuildBaseMap(bool uploadNow);
    bool RebuildBaseMapIfDirty();
    void UploadBaseMap();
    // The weights of every alphamap texel, texel-major (texel p, splat s at p * stride + s), the alphamaps
    // checked. Splats past the alphamaps have no weight and no place.
    struct AlphamapWeights
    {
        std::vector<uint8_t> values;
        int resolution = 1;
        size_t stride = 0;
    };
    AlphamapWeights ReadAlphamapWeights();
    Texture2D* CreateAlphamapTexture(const ColorRGBAf& color);
    Texture2D* GetAlphamapTexture(int index) const;
    Texture2D* GetBaseMap() const { return m_BaseMap; }
    bool IsBaseMapDirty() const { return m_BaseMapDirty; }
    void SetBaseMapDirty() { m_BaseMapDirty = true; }

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    const std::vector<SplatPrototype>& GetSplatPrototypes() const { return m_Splats; }
    std::vector<PPtr<Texture2D>>& GetAlphaTextures() { return m_AlphaTextures; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    void SetAlphamapResolution(int resolution) { m_AlphamapResolution = resolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }
    void SetBaseMapResolution(int resolution) { m_BaseMapResolution = resolution; }
    int GetOwnerInstanceID() const;

private:
    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    // The alphamaps the load hook made, destroyed with the database.
    std::vector<int> m_MadeAlphamaps;
    Texture2D* m_BaseMap = nullptr;
    TerrainData* m_Owner;
    int32_t m_AlphamapResolution = 512;
    int32_t m_BaseMapResolution = 512;
    bool m_BaseMapDirty = true;
};

// The object when it is a 2D texture (or derives from one), else null.
Texture2D* CastToTexture2D(Object* object);
// Every texel of mip 0 set to the colour (in ARGB32 byte order), then applied.
void FillTextureWithColor(Texture2D& texture, const ColorRGBAf& color);
