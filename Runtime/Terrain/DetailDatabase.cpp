/*
 * Keeps a terrain's grass and detail records in order and derives from them the geometry and
 * shared texture atlas that patch meshes are built from. Reading fills the stored arrays, and
 * ValidatePatches then drops patch data that cannot be indexed. UpdatePrototypes rebuilds each
 * prototype's vertices with uvs in its own texture, then moves those uvs into the atlas.
 * PackPreloadedAtlas can pack the atlas earlier, from the preload list; it leaves atlas,
 * rectangles and m_AtlasPreloaded behind for the next UpdatePrototypes to adopt. Prototypes,
 * textures and rectangles are matched purely by index, so their order has to agree.
 */
#include "Runtime/Terrain/DetailDatabase.h"

#include <algorithm>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureAtlas.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsGeometry.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Both packings pass this limit, so an atlas packed while loading is bound like one packed by an
// update.
constexpr int kDetailAtlasMaximumSize = 2048;

// The class is checked before the cast because a reference can resolve to another kind of object.
// Null and a wrong class both come back as null, which callers treat as no texture.
Texture2D* DetailTexture(Object* object)
{
    return object != nullptr && object->IsDerivedFrom(Texture2D::kClassID) ? static_cast<Texture2D*>(object) : nullptr;
}

// Empty vertices make the patch walk skip a prototype, so one that can no longer be built draws
// nothing instead of its earlier geometry.
void ClearDetailGeometry(DetailPrototype& prototype)
{
    prototype.vertices.clear();
    prototype.uvs.clear();
    prototype.colors.clear();
    prototype.triangles.clear();
}

// The mesh of a mesh prototype's game object with its one material's main texture; false when it has no usable
// renderer, material, mesh, positions, first uvs or triangles.
bool ReadDetailMeshPrototype(Orrin::GameObject& gameObject, DetailPrototype& prototype, Texture2D*& texture)
{
    // Every failing check comes before the first write to the prototype, so false leaves its old
    // arrays in place and BuildPrototypeGeometry has to clear them. One material is required
    // because a prototype gets one rectangle of the atlas.
    auto* renderer = static_cast<Renderer*>(gameObject.FindComponentDerivedFrom(Renderer::kClassID));
    if (renderer == nullptr || renderer->GetMaterialCount() != 1)
        return false;
    Object* materialObject = ResolveObjectPPtr(renderer->GetMaterialID(0));
    if (materialObject == nullptr || !materialObject->IsDerivedFrom(Orrin::Material::kClassID))
        return false;
    auto* filter = static_cast<MeshFilter*>(gameObject.FindComponentDerivedFrom(MeshFilter::kClassID));
    Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
    if (mesh == nullptr)
        return false;
    const uint32_t count = mesh->GetVertexCount();
    // Indices are kept in 16 bits.
    if (count == 0 || count > 0xFFFFu)
        return false;
    const VertexData& data = mesh->GetVertexData();
    // Colours and normals have defaults below, but uvs have none: without them the mesh could not
    // be placed in the atlas.
    if (!data.HasChannel(kVertexChannelTexCoord0))
        return false;
    // All submeshes go into one list, as the prototype is drawn with a single texture.
    std::vector<int32_t> triangles;
    for (uint32_t s = 0; s < mesh->GetSubMeshCount(); ++s)
        mesh->AppendTriangles(triangles, s);
    if (triangles.empty())
        return false;
    prototype.vertices.resize(count);
    mesh->GetVertices(prototype.vertices.data());
    // White is the neutral default: TintColors turns it into exactly the tint, for example 255 *
    // (100 + 1) >> 8 = 100.
    prototype.colors.assign(count, ColorRGBA32(255, 255, 255, 255));
    if (data.HasChannel(kVertexChannelColor))
        mesh->GetColors32(prototype.colors.data());
    prototype.normals.assign(count, Vector3f(0, 1, 0));
    if (data.HasChannel(kVertexChannelNormal))
        mesh->GetNormals(prototype.normals.data());
    // GetUv fills plain floats, two per vertex: vertex 3 has its pair at 6 and 7.
    std::vector<float> uvs(size_t(count) * 2);
    mesh->GetUv(0, uvs.data());
    prototype.uvs.resize(count);
    for (uint32_t v = 0; v < count; ++v)
        prototype.uvs[v] = Vector2f(uvs[2 * v], uvs[2 * v + 1]);
    prototype.triangles.resize(triangles.size());
    for (size_t t = 0; t < triangles.size(); ++t)
        prototype.triangles[t] = uint16_t(triangles[t]);
    // A missing texture, or one that is not a Texture2D, leaves null here and the result is still
    // true: the mesh is kept, just without a place in the atlas.
    static const FastPropertyName mainTex("_MainTex");
    texture = DetailTexture(static_cast<Orrin::Material*>(materialObject)->GetTexture(mainTex));
    return true;
}

// The quad is one unit wide around x = 0 and one unit high from y = 0, so scaling by width and
// height grows it from its foot. The foot is darker, with alpha 0. The vertex order, bottom left,
// top left, top right, bottom right, must match the corners array in FillPatchMesh, which pairs
// them by index.
void SetDetailGrassQuad(DetailPrototype& prototype)
{
    prototype.vertices = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0), Vector3f(0.5f, 0, 0)};
    prototype.colors = {ColorRGBA32(160, 160, 160, 0), ColorRGBA32(255, 255, 255, 255),
                        ColorRGBA32(255, 255, 255, 255), ColorRGBA32(160, 160, 160, 0)};
    prototype.uvs = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    prototype.triangles = {0, 1, 2, 2, 3, 0};
}

// An atlas has a single setting for all its pictures, so one texture with a non-zero colour space
// decides for the whole atlas. Null entries have no say.
void SetAtlasColorSpace(Texture2D& atlas, const std::vector<Texture2D*>& textures)
{
    bool linear = false;
    for (Texture2D* texture : textures)
        linear = linear || (texture != nullptr && texture->GetStoredColorSpace() != 0);
    atlas.SetColorSpaceNoApply(linear ? 1 : 0);
}

// With a rectangle at (0.5, 0) sized 0.25 x 0.5, uv (1, 1) becomes (0.75, 0.5). The uvs are
// changed in place, so a second call would shrink them again; they have to be rebuilt before each
// remap.
void RemapDetailUvs(DetailPrototype& prototype, const Rectf& rect)
{
    for (Vector2f& uv : prototype.uvs)
        uv = Vector2f(rect.x + rect.width * uv.x, rect.y + rect.height * uv.y);
}
} // namespace

// Only the settings are stored. The vertex, normal, uv, colour and triangle arrays are left out
// because UpdatePrototypes derives them again from the two references.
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
    // A byte array can end at any offset, so the stream is aligned after each of the two. Reading
    // and writing share this function and therefore stay in step.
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

// The atlas is the one object the database owns. Prototype objects and their textures are only
// referenced and stay alive.
DetailDatabase::~DetailDatabase()
{
    if (m_DetailAtlas != nullptr)
        DestroyObjectNow(m_DetailAtlas);
}

// Reading just fills the arrays: it neither checks the patches nor marks the prototypes dirty, so
// the caller has to see to both afterwards.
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
    // The tree arrays live in the tree database but are stored in this node, so m_TreeDatabase
    // must be set before any transfer.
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

// A prototype that cannot be built keeps its slot, with empty geometry and a null texture, because
// patch layers name prototypes by index. The uvs are written afresh here, which undoes any earlier
// atlas remap.
void DetailDatabase::BuildPrototypeGeometry(std::vector<Texture2D*>& textures)
{
    textures.assign(m_DetailPrototypes.size(), nullptr);
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
    {
        DetailPrototype& prototype = m_DetailPrototypes[i];
        Object* object = ResolveObjectPPtr(prototype.prototype.GetInstanceID());
        auto* gameObject = object != nullptr && object->IsDerivedFrom(Orrin::GameObject::kClassID)
                               ? static_cast<Orrin::GameObject*>(object)
                               : nullptr;
        bool built = false;
        // The flag alone picks the source: a mesh prototype that fails does not fall back to its
        // texture. The render mode plays no part, so a grass quad can also be drawn in a mesh
        // mode.
        if (prototype.usePrototypeMesh != 0)
            built = gameObject != nullptr && ReadDetailMeshPrototype(*gameObject, prototype, textures[i]);
        else if (Texture2D* texture = DetailTexture(ResolveObjectPPtr(prototype.prototypeTexture.GetInstanceID())))
        {
            SetDetailGrassQuad(prototype);
            textures[i] = texture;
            built = true;
        }
        if (!built)
        {
            ClearDetailGeometry(prototype);
            textures[i] = nullptr;
        }
    }
}

// The atlas is created on the first call, adopted if it was packed while loading, and otherwise
// packed again into the same object. If it cannot be created, the geometry is still built and
// keeps its own uvs.
void DetailDatabase::UpdatePrototypes()
{
    std::vector<Texture2D*> textures;
    BuildPrototypeGeometry(textures);
    bool pack = true;
    if (m_DetailAtlas == nullptr)
    {
        m_DetailAtlas = NewTexture2DObject(kDefaultAwakeFromLoad, kMemTerrain);
        if (m_DetailAtlas != nullptr)
        {
            m_DetailAtlas->SetHideFlags(kHideAndDontSave);
            m_DetailAtlas->InitTexture(2, 2, TextureFormat::ARGB32, Texture2D::kMipmapMask, 1);
            m_DetailAtlas->SetWrapMode(kTexWrapClamp);
        }
    }
    else if (m_AtlasPreloaded)
    {
        // Packed while loading: adopted as it is, with its rectangles. A prototype past the rectangles that has
        // a texture would have no place in it, so the atlas is packed again here instead; one without a texture
        // keeps its uvs, as the packing here would leave them.
        m_AtlasPreloaded = false;
        // The loading thread made the texture without an instance ID, so it gets one now, even if
        // it is packed again below. The flag is cleared first, so adoption happens once per
        // preloaded atlas.
        m_DetailAtlas->AssignNewInstanceID();
        m_DetailAtlas->SetHideFlags(kHideAndDontSave);
        m_DetailAtlas->SetWrapMode(kTexWrapClamp);
        // With 3 rectangles and 5 prototypes, textures 3 and 4 must be null. With 3 rectangles and
        // 2 prototypes the minimum keeps the start inside the array, and the empty range counts as
        // covered.
        const bool covered = std::all_of(textures.begin() + std::min(m_AtlasRects.size(), textures.size()),
                                         textures.end(), [](const Texture2D* texture) { return texture == nullptr; });
        if (covered)
        {
            // Rectangle i is applied to prototype i without comparing textures, so the preload
            // list has to follow the order of the prototypes.
            for (size_t i = 0; i < std::min(m_DetailPrototypes.size(), m_AtlasRects.size()); ++i)
                RemapDetailUvs(m_DetailPrototypes[i], m_AtlasRects[i]);
            m_DetailAtlas->AwakeFromLoad(kDefaultAwakeFromLoad);
            pack = false;
        }
    }
    if (pack && m_DetailAtlas != nullptr)
    {
        // Each prototype has a slot in rects, null textures included, so one index serves all
        // arrays. The slot of a null texture must not be applied: a zero rectangle would move
        // every uv to (0, 0).
        SetAtlasColorSpace(*m_DetailAtlas, textures);
        std::vector<Rectf> rects(textures.size(), Rectf(0, 0, 0, 0));
        BuildTextureAtlas(*m_DetailAtlas, kDetailAtlasMaximumSize, int(textures.size()), textures.data(),
                          rects.data(), 0, 1, 0);
        // A mesh prototype without a main texture has no rectangle: its uvs stay as they are.
        for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
            if (textures[i] != nullptr)
                RemapDetailUvs(m_DetailPrototypes[i], rects[i]);
    }
    // Cleared even when some prototypes failed, so they are not tried again on each call;
    // MarkPrototypesDirty asks for another attempt.
    m_PrototypesDirty = false;
}

// Looks textures up by a call that works from any thread, since this runs while loading. It is all
// or nothing: one texture not found returns before any member changes, and UpdatePrototypes then
// packs an atlas itself.
void DetailDatabase::PackPreloadedAtlas()
{
    // An atlas made earlier is packed again by the next update.
    if (m_PreloadTextureAtlasData.empty() || m_DetailAtlas != nullptr)
        return;
    std::vector<Texture2D*> textures(m_PreloadTextureAtlasData.size(), nullptr);
    for (size_t i = 0; i < textures.size(); ++i)
    {
        textures[i] = DetailTexture(FindObjectByIDFromAnyThread(m_PreloadTextureAtlasData[i].GetInstanceID()));
        if (textures[i] == nullptr)
            return;
    }
    // Made without an instance ID: nothing finds it, and the device sees it, until an update on the main thread
    // adopts it.
    Object* made = Texture2D::Produce(kMemTerrain, kCreateObjectUnregistered);
    if (made == nullptr)
        return;
    m_DetailAtlas = static_cast<Texture2D*>(made);
    m_DetailAtlas->Reset();
    m_DetailAtlas->ThreadAwake();
    // UpdatePrototypes reads m_AtlasRects only while this flag is set, so the flag, the atlas and
    // the rectangles have to be set together.
    m_AtlasPreloaded = true;
    m_AtlasRects.assign(textures.size(), Rectf(0, 0, 0, 0));
    SetAtlasColorSpace(*m_DetailAtlas, textures);
    BuildTextureAtlas(*m_DetailAtlas, kDetailAtlasMaximumSize, int(textures.size()), textures.data(),
                      m_AtlasRects.data(), 0, 0, 0);
    // The packing here leaves the mip levels to the upload; the pixels are made on this thread, so they are too.
    if (!IsCompressedTextureFormat(m_DetailAtlas->GetTextureFormat()))
        m_DetailAtlas->RebuildMipMap();
}

// Patches are stored row by row: in a grid of 4, patch (2, 1) is entry 6. The size check also
// covers a patch count changed by SetPatchCount without a matching array.
bool DetailDatabase::IsPatchEmpty(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_PatchCount || y >= m_PatchCount || !ArePatchesUsable())
        return true;
    return m_Patches[size_t(y) * size_t(m_PatchCount) + size_t(x)].layerIndices.empty();
}

bool DetailDatabase::IsPatchDirty(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_PatchCount || y >= m_PatchCount || !ArePatchesUsable())
        return false;
    return m_Patches[size_t(y) * size_t(m_PatchCount) + size_t(x)].dirty != 0;
}

// The sign is tested first because a count of -1 converted to size_t and squared wraps to 1, which
// would match an array of one patch.
bool DetailDatabase::ArePatchesUsable() const
{
    return m_PatchCount >= 0 && m_Patches.size() == size_t(m_PatchCount) * size_t(m_PatchCount);
}

// Needs the prototypes to be read already, as layers are checked against their number. A bad grid
// loses all its patches, while a bad patch loses only its own layers.
void DetailDatabase::ValidatePatches()
{
    const int ownerID = m_Owner != nullptr ? m_Owner->GetInstanceID() : 0;
    if (m_PatchCount < 0 || m_PatchSamples < 1 || !ArePatchesUsable())
    {
        // A database with no patches and a count of 0 is merely given a valid sample count,
        // without a message.
        if (m_PatchCount != 0 || !m_Patches.empty())
            ErrorStringObject(FormatToString("Terrain details dropped: %d x %d patches of %d cells a side need as "
                                             "many patches (%zu given)",
                                             m_PatchCount, m_PatchCount, m_PatchSamples, m_Patches.size()),
                              ownerID);
        m_Patches.clear();
        m_PatchCount = 0;
        m_PatchSamples = std::max(m_PatchSamples, 1);
        return;
    }
    // Eight samples a side make 64 cells, so a patch of 3 layers needs at least 192 counts; extra
    // counts are accepted. A patch without layers passes.
    const size_t cells = size_t(m_PatchSamples) * size_t(m_PatchSamples);
    for (size_t p = 0; p < m_Patches.size(); ++p)
    {
        DetailPatch& patch = m_Patches[p];
        const bool known = std::all_of(patch.layerIndices.begin(), patch.layerIndices.end(),
                                       [&](uint8_t layer) { return layer < m_DetailPrototypes.size(); });
        if (known && patch.numberOfObjects.size() >= patch.layerIndices.size() * cells)
            continue;
        // Remainder and quotient turn the entry back into its position: entry 6 in a grid of 4 is
        // (2, 1). The count cannot be 0 here, as the loop then has no patches.
        ErrorStringObject(FormatToString("Terrain detail patch (%d, %d) skipped: its %zu layers need prototypes of "
                                         "%zu and %zu counts (%zu given)",
                                         int(p % size_t(m_PatchCount)), int(p / size_t(m_PatchCount)),
                                         patch.layerIndices.size(), m_DetailPrototypes.size(),
                                         patch.layerIndices.size() * cells, patch.numberOfObjects.size()),
                          ownerID);
        // The patch is emptied, not erased: the grid must keep its full number of entries for the
        // index to hold.
        patch.layerIndices.clear();
        patch.numberOfObjects.clear();
    }
}
