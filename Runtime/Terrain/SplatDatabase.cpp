/*
 * Bakes a terrain's splat textures, weighted by its alphamaps, into a single base map texture.
 * AwakeFromLoad makes missing alphamaps and marks the base map dirty; RebuildBaseMapIfDirty then
 * runs RebuildBaseMap, which sets up a sampler per splat, gets the weights from
 * ReadAlphamapWeights and blends texel by texel. Pixel work and upload are separate steps, so a
 * caller can rebuild first and call UploadBaseMap later. Each alphamap carries the weights of four
 * consecutive splats in its red, green, blue and alpha channels.
 */
#include "Runtime/Terrain/SplatDatabase.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsGeometry.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// One splat texture read at the mip whose texel density matches the base map's, stepped in 16.16 fixed point.
struct SplatSampler
{
    // The defaults describe a 1 x 1 texture that never steps, so a splat without a texture needs
    // only one pixel here.
    std::vector<ColorRGBA32> pixels;
    int32_t width = 1;
    // Size * 65536 - 1. A position ANDed with it can't exceed it, so its whole part stays a valid
    // column or row: a width of 16 gives 0xFFFFF and columns 0 to 15.
    int32_t xMask = 0, yMask = 0;
    int32_t xStep = 0, yStep = 0;
    int32_t xStart = 0, yStart = 0;
    int32_t positionY = 0;
};

// Repetitions of a splat over the terrain; 0 for a size or tile that gives none (an empty heightmap).
float SplatTiles(float terrainSize, float tileSize)
{
    const float tiles = terrainSize / tileSize;
    // A zero tile size makes the quotient infinite or NaN, and a negative one makes it negative.
    // With 0 tiles the step and start are 0 too, so sampling stays on the first column or row.
    return std::isfinite(tiles) && tiles > 0.0f ? tiles : 0.0f;
}

int SplatPixelsPerTile(int baseMapSize, float tiles)
{
    // How many base map texels one repetition covers: 1024 texels over 64 tiles give 16. The limit
    // is applied before the cast, since a tiny tile count gives a quotient no int holds, and the
    // floor of 1 keeps the mip calculation from dividing by zero.
    return tiles > 0.0f ? std::max(1, int(std::min(float(baseMapSize), float(baseMapSize) / tiles))) : baseMapSize;
}

uint8_t ToSplatByte(float c)
{
    if (!(c > 0.0f)) // NaN too
        return 0;
    // Rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return c > 1.0f ? 255 : uint8_t(unsigned(c * 255.0f + 0.5f));
}

// A sampling position moved on by a step, wrapped to the texture: the sum wraps as the mask does, without
// overflowing for a damaged step.
int32_t SplatWrappedSum(int32_t position, int32_t step, int32_t mask)
{
    // For a texture 4 wide the mask is 0x3FFFF: 0x38000 (3.5) plus 0x10000 (1) is 0x48000, which
    // wraps to 0x8000 (0.5). A negative start wraps in from the far edge the same way.
    return int32_t((uint32_t(position) + uint32_t(step)) & uint32_t(mask));
}

// A 16.16 sampling step or start; a damaged tile size or offset gives values no int holds (NaN as 0).
int32_t SplatFixedPoint(float value)
{
    if (!(value == value))
        return 0;
    // Clamped as double because a float can't hold INT32_MAX: it rounds up to 2^31, which would
    // overflow the cast.
    return int32_t(std::clamp(double(value), double(INT32_MIN), double(INT32_MAX)));
}

void LogSplatError(const std::string& message, int instanceID)
{
    ErrorStringObject(message, instanceID);
}

void LogSplatWarning(const std::string& message, int instanceID)
{
    LogMessage(message, 0, __FILE__, __LINE__, kLogWarning, instanceID);
}

// A base-map texel, each channel the weighted sum of the splats' channels held at 255: weights that add up to
// more than 255 would otherwise carry one channel's overflow into the next.
ColorRGBA32 BlendSplatTexel(const uint32_t sums[3])
{
    return ColorRGBA32(uint8_t(std::min<uint32_t>(sums[0], 255)), uint8_t(std::min<uint32_t>(sums[1], 255)),
                       uint8_t(std::min<uint32_t>(sums[2], 255)), 0);
}
} // namespace

template <class TransferFunction>
void SplatPrototype::Transfer(TransferFunction& transfer)
{
    TRANSFER(texture);
    TRANSFER(normalMap);
    TRANSFER(tileSize);
    TRANSFER(tileOffset);
}
INSTANTIATE_TEMPLATE_TRANSFER(SplatPrototype)

Texture2D* CastToTexture2D(Object* object)
{
    // The class is checked before the cast, so an ID that leads to another kind of object counts
    // as a missing texture.
    return object != nullptr && object->IsDerivedFrom(Texture2D::kClassID) ? static_cast<Texture2D*>(object)
                                                                          : nullptr;
}

void FillTextureWithColor(Texture2D& texture, const ColorRGBAf& color)
{
    ImageReference image;
    if (!texture.ExtractImage(image, 0, 0))
    {
        ErrorString("Unable to retrieve image reference");
        return;
    }
    // Four bytes a pixel in alpha, red, green, blue order, so the texture must be ARGB32, as
    // CreateAlphamapTexture makes it. The colour (1, 0, 0, 0) is written as 0, 255, 0, 0.
    const uint8_t argb[4] = {ToSplatByte(color.a), ToSplatByte(color.r), ToSplatByte(color.g), ToSplatByte(color.b)};
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        for (int x = 0; x < image.GetWidth(); ++x)
            std::copy(argb, argb + 4, row + size_t(x) * 4);
    }
    texture.Apply(true, false);
}

SplatDatabase::SplatDatabase(TerrainData* owner) : m_Owner(owner) {}

SplatDatabase::~SplatDatabase()
{
    // The base map is created by RebuildBaseMap and belongs to this object alone.
    if (m_BaseMap != nullptr)
        DestroyObjectNow(m_BaseMap);
    m_BaseMap = nullptr;
    // Loaded alphamaps are assets of their own; the ones made for missing references belong to nothing else and
    // would outlive every terrain that loaded without them.
    for (int instanceID : m_MadeAlphamaps)
        if (Texture2D* made = CastToTexture2D(FindObjectByIDFromAnyThread(instanceID)))
            DestroyObjectNow(made);
}

template <class TransferFunction>
void SplatDatabase::Transfer(TransferFunction& transfer)
{
    // The base map itself isn't transferred: it derives from these fields, and AwakeFromLoad marks
    // it for a rebuild.
    TRANSFER(m_Splats);
    TRANSFER(m_AlphaTextures);
    TRANSFER(m_AlphamapResolution);
    TRANSFER(m_BaseMapResolution);
    if (transfer.IsReading())
    {
        m_Splats.shrink_to_fit();
        m_AlphaTextures.shrink_to_fit();
    }
}
INSTANTIATE_TEMPLATE_TRANSFER(SplatDatabase)

int SplatDatabase::GetOwnerInstanceID() const
{
    return m_Owner != nullptr ? m_Owner->GetInstanceID() : 0;
}

void SplatDatabase::AwakeFromLoad(int mode)
{
    // With this bit set nothing happens at all: no alphamaps are made and the base map isn't
    // marked dirty.
    if ((mode & 2) != 0)
        return;
    // One alphamap for every four splats, rounded up: 5 splats need 2, and none need 0.
    const size_t needed = (m_Splats.size() + 3) / 4;
    // An asset with fewer alphamaps than its splats need gets the missing ones made like any other gap.
    if (m_AlphaTextures.size() < needed)
        m_AlphaTextures.resize(needed);
    for (size_t t = 0; t < needed; ++t)
    {
        if (GetAlphamapTexture(int(t)) != nullptr)
            continue;
        // Red in the first alphamap is the weight of splat 0, so a gap there shows the first splat
        // everywhere. Later ones start at zero and add nothing to the blend.
        Texture2D* made = CreateAlphamapTexture(t == 0 ? ColorRGBAf(1, 0, 0, 0) : ColorRGBAf(0, 0, 0, 0));
        m_AlphaTextures[t].SetInstanceID(made != nullptr ? made->GetInstanceID() : 0);
        // Remembered by ID for the destructor, which must tell these textures from loaded ones.
        if (made != nullptr)
            m_MadeAlphamaps.push_back(made->GetInstanceID());
    }
    m_BaseMapDirty = true;
}

Texture2D* SplatDatabase::CreateAlphamapTexture(const ColorRGBAf& color)
{
    Texture2D* texture = NewTexture2DObject(kDefaultAwakeFromLoad, kMemTerrain);
    if (texture == nullptr)
        return nullptr;
    // A made alphamap has no bytes of its own in the asset: it is held to the size of the heights the asset
    // does carry, so that a stored resolution alone cannot claim what was never there.
    int resolution = std::clamp(int(m_AlphamapResolution), 1, 4096);
    if (m_Owner != nullptr)
    {
        const Heightmap& heightmap = m_Owner->GetHeightmap();
        resolution = std::min(resolution, std::max({heightmap.GetWidth(), heightmap.GetHeight(), 1}));
    }
    texture->SetIsReadable(true);
    if (!texture->Resize(resolution, resolution, TextureFormat::ARGB32, true))
    {
        // The texture isn't recorded anywhere yet, so it has to be destroyed here or it would
        // leak.
        DestroyObjectNow(texture);
        return nullptr;
    }
    // Clamped so that filtering at the terrain's border doesn't blend in weights from the opposite
    // side.
    texture->SetWrapMode(kTexWrapClamp);
    FillTextureWithColor(*texture, color);
    texture->SetName(FormatToString("SplatAlpha %u", unsigned(m_AlphaTextures.size())).c_str());
    return texture;
}

Texture2D* SplatDatabase::GetAlphamapTexture(int index) const
{
    if (index < 0 || size_t(index) >= m_AlphaTextures.size())
        return nullptr;
    return CastToTexture2D(ResolveTexturePPtr(m_AlphaTextures[size_t(index)].GetInstanceID()));
}

// Returns the weights interleaved by splat: splat s at column x and row y is values[(y *
// resolution + x) * stride + s]. It can also change m_AlphamapResolution, which follows alphamap 0
// when the two disagree.
SplatDatabase::AlphamapWeights SplatDatabase::ReadAlphamapWeights()
{
    const int owner = GetOwnerInstanceID();
    // Alphamap 0 comes first and may correct the resolution, so the later ones are compared with
    // the corrected value. If it is missing, the stored resolution stands.
    for (size_t t = 0; t < m_AlphaTextures.size(); ++t)
    {
        Texture2D* texture = CastToTexture2D(FindObjectByIDFromAnyThread(m_AlphaTextures[t].GetInstanceID()));
        if (texture == nullptr)
            LogSplatError(FormatToString("splatdatabase alphamap %d is null", int(t)), owner);
        else if (texture->GetDataWidth() == m_AlphamapResolution)
            continue;
        else if (t > 0)
            LogSplatError(FormatToString("splatdatabase alphamap %d texture size doesn't match to other alphamap "
                                         "textures.",
                                         int(t)),
                          owner);
        else
        {
            LogSplatWarning(FormatToString("splatdatabase alphamap %d texture size doesn't match alphamap "
                                           "resolution setting: please resave the terrain asset.",
                                           int(t)),
                            owner);
            m_AlphamapResolution = texture->GetDataWidth();
        }
    }
    // The weights take the alphamaps' size: a stored resolution that no texture has reserves nothing, as
    // nothing could be read at it.
    bool anyOfTheSize = false;
    for (const PPtr<Texture2D>& alphamap : m_AlphaTextures)
        if (Texture2D* texture = CastToTexture2D(FindObjectByIDFromAnyThread(alphamap.GetInstanceID())))
            anyOfTheSize = anyOfTheSize || texture->GetDataWidth() == m_AlphamapResolution;
    AlphamapWeights weights;
    weights.resolution = anyOfTheSize ? std::max(1, int(m_AlphamapResolution)) : 1;
    // Splats past the last alphamap have no slot in the array; RebuildBaseMap gives them weight 0.
    weights.stride = std::min(m_Splats.size(), 4 * m_AlphaTextures.size());
    const size_t r = size_t(weights.resolution);
    const size_t n = weights.stride;
    std::vector<uint8_t>& out = weights.values;
    // Weights that no alphamap covers read as 0 rather than as whatever the array held.
    out.assign(n * r * r, 0);
    std::vector<ColorRGBA32> scratch(r * r);
    for (size_t t = 0; t < m_AlphaTextures.size(); ++t)
    {
        Texture2D* texture = CastToTexture2D(FindObjectByIDFromAnyThread(m_AlphaTextures[t].GetInstanceID()));
        // Both dimensions are checked before GetPixels32, because the scratch buffer has room for
        // exactly r x r pixels.
        const bool readable = texture != nullptr && size_t(texture->GetDataWidth()) == r &&
                              size_t(texture->GetDataHeight()) == r && texture->GetPixels32(0, scratch.data());
        if (!readable)
        {
            LogSplatError(FormatToString("splatdatabase alphamap %d is invalid", int(t)), owner);
            // The buffer is shared by all the alphamaps and would otherwise still hold the pixels
            // of the previous one.
            std::fill(scratch.begin(), scratch.end(), ColorRGBA32(0, 0, 0, 0));
        }
        const size_t first = 4 * t;
        // Alphamaps beyond the last splat are skipped; without this the unsigned n - first below
        // would wrap around.
        if (n <= first)
            continue;
        // With 6 splats the second alphamap has first = 4 and k = 2, so its red and green go to
        // splats 4 and 5 and its other channels are ignored.
        const size_t k = std::min<size_t>(4, n - first);
        for (size_t p = 0; p < r * r; ++p)
        {
            const uint8_t bytes[4] = {scratch[p].r, scratch[p].g, scratch[p].b, scratch[p].a};
            for (size_t c = 0; c < k; ++c)
                out[p * n + first + c] = bytes[c];
        }
    }
    return weights;
}

// The early returns leave m_BaseMapDirty as it was, so a base map that couldn't be created or
// resized is tried again by the next RebuildBaseMapIfDirty.
void SplatDatabase::RebuildBaseMap(bool uploadNow)
{
    const int owner = GetOwnerInstanceID();
    // A terrain without heights draws nothing: its stored base map resolution claims memory for no picture.
    const bool noHeights = m_Owner != nullptr && m_Owner->GetHeightmap().IsEmpty();
    const int N = noHeights ? 1 : std::clamp(int(m_BaseMapResolution), 1, 4096);
    if (m_BaseMap != nullptr)
    {
        // The format must be RGBA32 because the blend below writes the raw image data as
        // ColorRGBA32, and the mip chain must exist for RebuildMipMap.
        const bool reusable = m_BaseMap->GetDataWidth() == N && m_BaseMap->GetDataHeight() == N &&
                              m_BaseMap->GetTextureFormat() == TextureFormat::RGBA32 && m_BaseMap->HasMipMap();
        if (!reusable && !m_BaseMap->Resize(N, N, TextureFormat::RGBA32, true))
            return;
    }
    else
    {
        // Made on the loading thread too: the settings go in without touching the device.
        Object* made = Object::CreateByClassID(Texture2D::kClassID, 0, kMemTerrain, kCreateObjectRegistered);
        m_BaseMap = static_cast<Texture2D*>(made);
        if (m_BaseMap == nullptr)
            return;
        m_BaseMap->Reset();
        m_BaseMap->SetHideFlags(kHideAndDontSave);
        m_BaseMap->GetSettings().m_WrapMode = kTexWrapClamp;
        m_BaseMap->SetIsReadable(true);
        if (!m_BaseMap->InitTexture(N, N, TextureFormat::RGBA32,
                                    Texture2D::kMipmapMask | Texture2D::kKeepDeviceTextures, 1))
            return;
    }

    const Vector3f size = m_Owner != nullptr ? m_Owner->GetHeightmap().GetSize() : Vector3f(1, 1, 1);
    const size_t n = m_Splats.size();
    std::vector<SplatSampler> samplers(n);
    bool linear = false;
    for (size_t i = 0; i < n; ++i)
    {
        const SplatPrototype& splat = m_Splats[i];
        SplatSampler& sampler = samplers[i];
        Texture2D* texture = CastToTexture2D(FindObjectByIDFromAnyThread(splat.texture.GetInstanceID()));
        if (texture == nullptr)
        {
            LogSplatError(FormatToString("Terrain splat %d is null.", int(i)), owner);
            sampler.pixels.assign(1, ColorRGBA32(255, 255, 255, 255));
            continue;
        }
        const int w = texture->GetDataWidth();
        const int h = texture->GetDataHeight();
        const float tilesX = SplatTiles(size.x, splat.tileSize.x);
        const float tilesZ = SplatTiles(size.z, splat.tileSize.y);
        const int pixelsPerTileX = SplatPixelsPerTile(N, tilesX);
        const int pixelsPerTileZ = SplatPixelsPerTile(N, tilesZ);
        // The ratio compares areas, and a mip level quarters the area, hence half the logarithm. A
        // 512 x 512 splat over 16 x 16 base map texels gives 262144 / 256 = 1024, so mip 5, which
        // is 16 x 16. The cast rounds down, towards the finer mip.
        int mip = int(0.5f * std::log2(float(std::max(1, (w * h) / (pixelsPerTileX * pixelsPerTileZ)))));
        mip = std::clamp(mip, 0, std::max(0, texture->CountDataMipmaps() - 1));
        const int minimum = GetMinimumMipSizeForFormat(texture->GetTextureFormat());
        // A small mip counts at no less than the format's minimum: with a minimum of 4, a texture
        // 16 wide at mip 3 is taken as 4 wide, not 2. The buffer, row width, masks and steps all
        // use these same sizes.
        const int wm = std::max(w >> mip, minimum);
        const int hm = std::max(h >> mip, minimum);
        sampler.pixels.resize(size_t(wm) * size_t(hm));
        if (!texture->GetPixels32(mip, sampler.pixels.data()))
        {
            std::fill(sampler.pixels.begin(), sampler.pixels.end(), ColorRGBA32(0, 0, 0, 0));
            LogSplatError("Failed to get pixels of splat texture", owner);
        }
        sampler.width = wm;
        sampler.xMask = (wm << 16) - 1;
        sampler.yMask = (hm << 16) - 1;
        // Source texels per base map texel: 64 tiles of a 16-wide mip over 1024 texels give 1.0,
        // or 65536.
        sampler.xStep = SplatFixedPoint(tilesX * float(wm) / float(N) * 65536.0f);
        sampler.yStep = SplatFixedPoint(tilesZ * float(hm) / float(N) * 65536.0f);
        // The offset is in world units: on a terrain 1000 wide with tiles of 10, an offset of 5 is
        // 100 * 0.005 = 0.5 tile, or 8 texels of a 16-wide mip. Without tiles the size may be
        // zero, so the division is skipped.
        sampler.xStart = tilesX > 0.0f ? SplatFixedPoint(tilesX * (splat.tileOffset.x / size.x) * float(wm) * 65536.0f) : 0;
        sampler.yStart = tilesZ > 0.0f ? SplatFixedPoint(tilesZ * (splat.tileOffset.y / size.z) * float(hm) * 65536.0f) : 0;
        // Half a step in, so that the centre of the base map texel is sampled rather than its
        // edge.
        sampler.positionY = SplatWrappedSum(sampler.yStart, sampler.yStep / 2, sampler.yMask);
        // One splat with a nonzero stored colour space is enough to give the base map colour space
        // 1.
        linear = linear || texture->GetStoredColorSpace() != 0;
    }
    m_BaseMap->SetColorSpaceNoApply(linear ? 1 : 0);

    const AlphamapWeights weights = ReadAlphamapWeights();
    const int a = weights.resolution;
    const size_t stride = weights.stride;
    ColorRGBA32* texels = reinterpret_cast<ColorRGBA32*>(m_BaseMap->GetRawImageData(0));
    if (n == 0)
        std::fill(texels, texels + size_t(N) * size_t(N), ColorRGBA32(255, 255, 255, 255));
    else
    {
        // Weight texels per base map texel: 512 over 1024 gives 32768, so two neighbouring texels
        // share one weight. The division rounds down, which keeps the last position below the
        // alphamap's size. The shift is done in 64 bits so that it can't overflow.
        const int32_t alphaStep = int32_t((int64_t(a) << 16) / N);
        std::vector<int32_t> positionX(n);
        int32_t ay = 0;
        for (int y = 0; y < N; ++y)
        {
            // The column positions start over on each row, while positionY carries on from row to
            // row.
            for (size_t s = 0; s < n; ++s)
                positionX[s] = SplatWrappedSum(samplers[s].xStart, samplers[s].xStep / 2, samplers[s].xMask);
            const size_t weightRow = size_t(ay >> 16) * size_t(a);
            int32_t ax = 0;
            for (int x = 0; x < N; ++x)
            {
                uint32_t sums[3] = {0, 0, 0};
                const uint8_t* texelWeights = weights.values.data() + (weightRow + size_t(ax >> 16)) * stride;
                for (size_t s = 0; s < n; ++s)
                {
                    const SplatSampler& sampler = samplers[s];
                    // A splat past the stride has no weight stored, and reading one would take the
                    // next texel's value.
                    const uint32_t weight = s < stride ? texelWeights[s] : 0;
                    const ColorRGBA32& texel =
                        sampler.pixels[size_t(sampler.positionY >> 16) * size_t(sampler.width) +
                                       size_t(positionX[s] >> 16)];
                    // The shift divides by 256, not 255: a weight of 255 on a channel of 255 adds
                    // 65025 >> 8 = 254.
                    sums[0] += (weight * texel.r) >> 8;
                    sums[1] += (weight * texel.g) >> 8;
                    sums[2] += (weight * texel.b) >> 8;
                    positionX[s] = SplatWrappedSum(positionX[s], sampler.xStep, sampler.xMask);
                }
                texels[size_t(y) * size_t(N) + size_t(x)] = BlendSplatTexel(sums);
                ax += alphaStep;
            }
            for (SplatSampler& sampler : samplers)
                sampler.positionY = SplatWrappedSum(sampler.positionY, sampler.yStep, sampler.yMask);
            ay += alphaStep;
        }
    }
    // The blend wrote level 0 only; the smaller levels are made from it before any upload.
    m_BaseMap->RebuildMipMap();
    if (uploadNow)
        UploadBaseMap();
    // Cleared even when nothing was uploaded, so after RebuildBaseMap(false) the caller must call
    // UploadBaseMap itself; RebuildBaseMapIfDirty won't do it.
    m_BaseMapDirty = false;
}

// True means that a rebuild was attempted, false that the base map was already up to date.
bool SplatDatabase::RebuildBaseMapIfDirty()
{
    if (!m_BaseMapDirty)
        return false;
    RebuildBaseMap(true);
    return true;
}

void SplatDatabase::UploadBaseMap()
{
    // Does nothing before the first rebuild, when there is no base map yet.
    if (m_BaseMap != nullptr)
        m_BaseMap->AwakeFromLoad(kDefaultAwakeFromLoad);
}
