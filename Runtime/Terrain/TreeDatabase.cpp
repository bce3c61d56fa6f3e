/*
 * Turns the stored tree prototypes into runtime ones with their own material copies, and edits the
 * list of placed trees. RefreshPrototypes rebuilds the runtime list from m_TreePrototypes, so it
 * has to run after that list changes. The methods that add, remove or re-height trees change
 * m_TreeInstances, pass it through ValidateTrees and only then notify the owner's users. Positions
 * are fractions of the terrain size, with y taken from the heightmap.
 */
#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsGeometry.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
void WarnTree(const std::string& message, int instanceID)
{
    LogMessage(message, 0, __FILE__, __LINE__, kLogWarning, instanceID);
}

float TreeClampUnit(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

Orrin::Material* ResolveTreeMaterial(int instanceID)
{
    Object* object = ResolveObjectPPtr(instanceID);
    return object != nullptr && object->IsDerivedFrom(Orrin::Material::kClassID) ? static_cast<Orrin::Material*>(object)
                                                                                 : nullptr;
}

const FastPropertyName& TreeColorProperty()
{
    static const FastPropertyName name("_Color");
    return name;
}

const FastPropertyName& TreeCutoffProperty()
{
    static const FastPropertyName name("_Cutoff");
    return name;
}
} // namespace

template <class TransferFunction>
void TreePrototype::Transfer(TransferFunction& transfer)
{
    TRANSFER(prefab);
    TRANSFER(bendFactor);
}
INSTANTIATE_TEMPLATE_TRANSFER(TreePrototype)

template <class TransferFunction>
void TreeInstance::Transfer(TransferFunction& transfer)
{
    // The quoted names are the keys in the stored data and differ from the members; changing one
    // cuts existing data off from its field.
    transfer.Transfer(m_Position, "position");
    transfer.Transfer(m_WidthScale, "widthScale");
    transfer.Transfer(m_HeightScale, "heightScale");
    transfer.Transfer(m_Color, "color");
    transfer.Transfer(m_LightmapColor, "lightmapColor");
    transfer.Transfer(m_Index, "index");
}
INSTANTIATE_TEMPLATE_TRANSFER(TreeInstance)

TreeDatabase::Prototype::~Prototype()
{
    DestroyMaterials();
}

// Both lists own their copies. Clearing each slot lets Set and later the destructor call this
// without destroying a material twice.
void TreeDatabase::Prototype::DestroyMaterials()
{
    for (Orrin::Material*& material : imposterMaterials)
        if (material != nullptr)
        {
            DestroyObjectNow(material);
            material = nullptr;
        }
    for (Orrin::Material*& material : materials)
        if (material != nullptr)
        {
            DestroyObjectNow(material);
            material = nullptr;
        }
}

// Stops at the first missing piece: prefab, mesh and renderer, then any material. The materials
// are all looked up before the first is copied, so a missing one never leaves the lists half
// filled.
void TreeDatabase::Prototype::Set(int prefabInstanceID, float bend, const TerrainData& owner)
{
    DestroyMaterials();
    prefab = prefabInstanceID;
    Object* resolved = ResolveObjectPPtr(prefabInstanceID);
    auto* gameObject = resolved != nullptr && resolved->IsDerivedFrom(Orrin::GameObject::kClassID)
                           ? static_cast<Orrin::GameObject*>(resolved)
                           : nullptr;
    if (gameObject == nullptr)
    {
        ErrorStringObject(FormatToString("A tree couldn't be loaded because the prefab is missing.\nPlease select any "
                                         "instance of the %s asset in a scene and make it reference only tree "
                                         "prefabs that exist.",
                                         owner.GetName()),
                          owner.GetInstanceID());
        return;
    }
    auto* filter = static_cast<MeshFilter*>(gameObject->FindComponentDerivedFrom(MeshFilter::kClassID));
    auto* renderer = static_cast<Renderer*>(gameObject->FindComponentDerivedFrom(Renderer::kClassID));
    Mesh* sharedMesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
    const std::string name = gameObject->GetName();
    if (sharedMesh == nullptr || renderer == nullptr)
    {
        WarnTree("The tree " + name + " couldn't be instanced because the prefab contains no valid mesh renderer",
                 prefabInstanceID);
        return;
    }
    mesh.SetInstanceID(filter->GetSharedMeshID());
    const int count = renderer->GetMaterialCount();
    for (int i = 0; i < count; ++i)
        if (ResolveTreeMaterial(renderer->GetMaterialID(i)) == nullptr)
        {
            WarnTree("The tree " + name + " couldn't be instanced because one of the materials is missing",
                     prefabInstanceID);
            return;
        }
    // SetupMaterial ignores an index outside these lists, so they take their full size first; the
    // null slots tell it that there is no older copy to destroy.
    imposterMaterials.assign(size_t(count), nullptr);
    materials.assign(size_t(count), nullptr);
    colors.assign(size_t(count), ColorRGBAf(1, 1, 1, 1));
    inverseAlphaCutoff.assign(size_t(count), 1.0f);
    for (int i = 0; i < count; ++i)
        if (!SetupMaterial(i, ResolveTreeMaterial(renderer->GetMaterialID(i))))
            WarnTree("The tree " + name + " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting "
                     "will not work correctly.",
                     prefabInstanceID);
    const AABB& local = sharedMesh->GetBounds();
    const Vector3f& c = local.GetCenter();
    const Vector3f& e = local.GetExtent();
    bounds = local;
    billboardHeight = 2.0f * e.y;
    billboardTop = c.y + e.y;
    // Widths are measured from the mesh's origin, since the billboard is centred on the base
    // point. With centre (1, 4, 0) and extent (2, 5, 1) the farthest side lies at 3, giving a
    // width of 1.9 * 3 = 5.7, a height of 10, a top of 9 and an aspect of 0.57.
    billboardWidth = 1.9f * std::max({std::fabs(c.x - e.x), std::fabs(c.x + e.x), std::fabs(c.z - e.z),
                                      std::fabs(c.z + e.z)});
    billboardAspect = billboardWidth / (2.0f * e.y);
    bendFactor = bend;
}

// Returns false only when no billboard shader is found; both copies exist even then, the imposter
// one with its old shader. An index out of range or a null material changes nothing and returns
// true.
bool TreeDatabase::Prototype::SetupMaterial(int index, Orrin::Material* material)
{
    if (index < 0 || size_t(index) >= materials.size() || material == nullptr)
        return true;
    colors[size_t(index)] =
        material->HasProperty(TreeColorProperty()) ? material->GetColor(TreeColorProperty()) : ColorRGBAf(1, 1, 1, 1);
    inverseAlphaCutoff[size_t(index)] = 1.0f;
    // Moves the cutoff to a fixed threshold of 0.5: a cutoff of 0.25 gives 2, and an alpha of 0.25
    // times 2 is 0.5.
    if (material->HasProperty(TreeCutoffProperty()))
        inverseAlphaCutoff[size_t(index)] = 0.5f / material->GetFloat(TreeCutoffProperty());
    if (materials[size_t(index)] != nullptr)
        DestroyObjectNow(materials[size_t(index)]);
    materials[size_t(index)] = Orrin::Material::CreateMaterialCopy(*material, kHideAndDontSave);
    if (imposterMaterials[size_t(index)] != nullptr)
        DestroyObjectNow(imposterMaterials[size_t(index)]);
    // A second copy is needed because its shader is replaced below, while the first keeps the
    // shader of the source.
    Orrin::Material* imposter = Orrin::Material::CreateMaterialCopy(*material, kHideAndDontSave);
    imposterMaterials[size_t(index)] = imposter;
    Shader* shader = imposter->GetShader();
    Shader* billboard = shader != nullptr ? shader->GetDependency("BillboardShader") : nullptr;
    if (billboard == nullptr)
        return false;
    imposter->SetShader(billboard);
    return true;
}

TreeDatabase::TreeDatabase(TerrainData* owner) : m_Owner(owner) {}

TreeDatabase::~TreeDatabase()
{
    DestroyPrototypes();
}

void TreeDatabase::DestroyPrototypes()
{
    for (Prototype* prototype : m_Prototypes)
        delete prototype;
    m_Prototypes.clear();
}

// Each stored prototype gets a runtime one at the same position, even when its prefab fails to
// load, since the instances' m_Index is used for both lists.
void TreeDatabase::RefreshPrototypes()
{
    DestroyPrototypes();
    m_Prototypes.resize(m_TreePrototypes.size());
    for (size_t i = 0; i < m_TreePrototypes.size(); ++i)
    {
        m_Prototypes[i] = new Prototype();
        m_Prototypes[i]->Set(m_TreePrototypes[i].prefab.GetInstanceID(), m_TreePrototypes[i].bendFactor, *m_Owner);
    }
    // Users are told last, when the new list is complete.
    m_Owner->NotifyUsers(kTerrainFlushEverythingImmediately);
}

// Clamps positions to 0..1 and drops trees without a prototype, closing the gaps in place. With
// two prototypes and indices 0, 7, 1 the second tree is skipped, the third moves to slot 1 and the
// size becomes 2. The order of the rest is kept.
void TreeDatabase::ValidateTrees()
{
    // A set, so each bad index is reported once however many trees used it.
    std::set<int> removed;
    const int count = int(m_TreePrototypes.size());
    size_t kept = 0;
    for (size_t i = 0; i < m_TreeInstances.size(); ++i)
    {
        TreeInstance& tree = m_TreeInstances[i];
        tree.m_Position = Vector3f(TreeClampUnit(tree.m_Position.x), TreeClampUnit(tree.m_Position.y),
                                   TreeClampUnit(tree.m_Position.z));
        if (tree.m_Index < 0 || tree.m_Index >= count)
        {
            removed.insert(tree.m_Index);
            continue;
        }
        if (kept != i)
            m_TreeInstances[kept] = tree;
        ++kept;
    }
    m_TreeInstances.resize(kept);
    for (int index : removed)
        ErrorStringObject(FormatToString("Tree removed: invalid prototype index %d", index),
                          m_Owner != nullptr ? m_Owner->GetInstanceID() : 0);
}

void TreeDatabase::RecalculateTreePositions()
{
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const float scaleY = heightmap.GetScale().y;
    // Heights are stored as a fraction of the y scale: 150 with a scale of 600 becomes 0.25.
    for (TreeInstance& tree : m_TreeInstances)
        tree.m_Position.y = heightmap.GetInterpolatedHeight(tree.m_Position.x, tree.m_Position.z) / scaleY;
    ValidateTrees();
    m_Owner->NotifyUsers(kTerrainTreeInstances);
}

bool TreeDatabase::AddTree(const TreeInstance& instance)
{
    // Checked before the append, because ValidateTrees would otherwise remove the tree again. The
    // new tree stays last in the list, which is where InsertTreeIntoCullingTree looks for it.
    if (instance.m_Index < 0 || instance.m_Index >= int(m_TreePrototypes.size()))
    {
        ErrorStringObject(FormatToString("Cannot add tree instance: invalid prototype index %d", instance.m_Index),
                          m_Owner->GetInstanceID());
        return false;
    }
    m_TreeInstances.push_back(instance);
    TreeInstance& added = m_TreeInstances.back();
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    added.m_Position.y =
        heightmap.GetInterpolatedHeight(added.m_Position.x, added.m_Position.z) / heightmap.GetScale().y;
    ValidateTrees();
    m_Owner->NotifyUsers(kTerrainTreeInstances);
    return true;
}

// position and radius are in the terrain's 0..1 units, position.y stands for z, and a
// prototypeIndex of -1 matches every prototype.
int TreeDatabase::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    std::vector<TreeInstance> kept;
    kept.reserve(m_TreeInstances.size());
    const float radiusSquared = radius * radius;
    for (const TreeInstance& tree : m_TreeInstances)
    {
        const float dx = tree.m_Position.x - position.x;
        const float dz = tree.m_Position.z - position.y;
        // A tree exactly on the circle is removed. With radius 0.1, offsets of 0.06 and 0.09 give
        // 0.0117 against 0.01 and the tree stays; 0.06 and 0.06 give 0.0072 and it goes.
        const bool stays = prototypeIndex != -1 && prototypeIndex != tree.m_Index ? true
                                                                                 : radiusSquared < dx * dx + dz * dz;
        if (stays)
            kept.push_back(tree);
    }
    // Counted before ValidateTrees runs, so trees dropped there are not included.
    const int removed = int(m_TreeInstances.size() - kept.size());
    if (removed == 0)
        return 0;
    m_TreeInstances.swap(kept);
    ValidateTrees();
    m_Owner->NotifyUsers(kTerrainTreeInstances);
    return removed;
}
