/*
 * Turns a terrain asset into physics shapes: one height-field shape held by the Collider base, and
 * separate actors for the trees, remembered through m_TreeShapes. Create is the only builder and
 * starts with Cleanup, so a rebuild never stacks on old shapes. The asset is kept as a reference
 * and resolved again on each use, so a missing asset just leaves the collider without shapes.
 * While a shape exists, m_HeightmapLink ties this collider to the heightmap it was built from, and
 * Cleanup and the destructor both undo that tie.
 */
#include "Runtime/Terrain/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Physics/PhysicsKit.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/Core/TerrainManagerInterface.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(TerrainCollider)

namespace
{
// The kit keeps capsules and cylinders above this size.
constexpr float kTerrainColliderMinimumSize = 0.00001f;

// Only the position is filled in; the rest of the pose keeps its defaults.
PhysicsPose TerrainColliderPoseAt(const Vector3f& position)
{
    PhysicsPose pose;
    pose.position = {position.x, position.y, position.z};
    return pose;
}
} // namespace

TerrainCollider::TerrainCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode)
{
    // The link must name its owner before Create can hand it to a heightmap.
    m_HeightmapLink.collider = this;
}

TerrainCollider::~TerrainCollider()
{
    // The tree actors and the link belong to this class, not to Collider, so they are let go here.
    // The link has to leave the heightmap before this object's memory goes, since it points back
    // at it.
    ReleaseTreeActors();
    Heightmap::UnlinkCollider(m_HeightmapLink);
}

void TerrainCollider::InitializeClass()
{
    // The data builder registers classes without a message table.
    if (kOnTerrainChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTerrainChanged,
                       &MessageHandlerWithPayload<TerrainCollider, &TerrainCollider::OnTerrainChanged>,
                       kMessageParameterInt);
}

template <class TransferFunction>
void TerrainCollider::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the serialized data, so moving one changes the
    // layout.
    Super::Transfer(transfer);
    transfer.Align();
    TRANSFER(m_TerrainData);
    TRANSFER(m_CreateTreeColliders);
}

IMPLEMENT_TRANSFER_FUNCTIONS(TerrainCollider)

TerrainData* TerrainCollider::GetTerrainData() const
{
    return ResolveTerrainData(m_TerrainData.GetInstanceID());
}

void TerrainCollider::OnTerrainChanged(MessagePayload& payload)
{
    // Height edits reach the collider through its heightmap; only the asset's end drops the shapes.
    if (payload.intValue == kTerrainWillBeDestroyed)
        Cleanup();
}

void TerrainCollider::SetTerrainData(int terrainDataID)
{
    // The comparison is by instance ID, so setting the same reference again keeps the current
    // shapes.
    if (terrainDataID == m_TerrainData.GetInstanceID())
        return;
    m_TerrainData.SetInstanceID(terrainDataID);
    Create(nullptr);
}

void TerrainCollider::Create(Rigidbody* ignoreRigidbody)
{
    // Runs before any early return: when the asset, the manager or the height field is missing,
    // the collider ends up empty rather than with shapes of the former asset.
    Cleanup();
    TerrainData* data = GetTerrainData();
    ITerrainManager* manager = GetTerrainManagerInterface();
    if (data == nullptr || manager == nullptr)
        return;
    Heightmap& heightmap = data->GetHeightmap();
    PhysicsHeightField* field = manager->GetNxHeightField(heightmap);
    if (field == nullptr)
        return;
    PhysicsShapeDesc desc;
    desc.type = kPhysicsHeightFieldShape;
    desc.heightField = field;
    // Turns stored samples into world heights: with a y scale of 600, a sample of 16383 stands at
    // 300.
    desc.heightScale = heightmap.GetScale().y / 32766.0f;
    desc.rowScale = heightmap.GetScale().x;
    desc.columnScale = heightmap.GetScale().z;
    // Clears the low seven bits and keeps those above: an index of 300 becomes 256, and one below
    // 128 becomes 0.
    desc.materialIndexHighBits = manager->GetMaterialIndex(heightmap) & ~0x7F;
    desc.holeMaterial = 1;
    desc.meshFlags = 1;
    const Vector3f size = manager->GetTerrainSize(heightmap);
    // Per-axis reciprocals: a size of 500 gives 0.002, so an offset of 250 becomes the fraction
    // 0.5.
    m_InverseSize = Vector3f(1.0f / size.x, 1.0f / size.y, 1.0f / size.z);
    FinalizeCreate(desc, true, ignoreRigidbody);
    // Linked only if FinalizeCreate left a shape.
    if (m_Shape != nullptr)
        heightmap.LinkCollider(m_HeightmapLink);
    // Trees get their capsules in play mode only. The flag is read here, so changing it takes
    // effect at the next Create.
    if (m_CreateTreeColliders && IsPlaying())
        CreateTreeColliders();
}

// Makes one actor for each usable tree, reusing the same two descriptors and overwriting the parts
// that differ per tree. Relies on Create having emptied m_TreeShapes through Cleanup.
void TerrainCollider::CreateTreeColliders()
{
    TerrainData* data = GetTerrainData();
    PhysicsScene* scene = GetMainScene();
    ITerrainManager* manager = GetTerrainManagerInterface();
    if (data == nullptr || scene == nullptr || manager == nullptr)
        return;
    const TreeDatabase& trees = data->GetTreeDatabase();
    const Vector3f terrainPosition = GetGameObject().GetTransformComponent()->GetPosition();
    const Vector3f size = manager->GetTerrainSize(data->GetHeightmap());

    PhysicsShapeDesc capsule;
    capsule.type = kPhysicsCapsuleShape;
    capsule.userData = this;
    capsule.materialIndex = GetMaterialIndex();
    PhysicsActorDesc actor;
    const uint32_t messages = GetGameObject().GetMessageMask();
    // Bit 0 of the message mask wins over bit 1: masks 1 and 3 give group 2, mask 2 gives 1, mask
    // 4 gives 0.
    const int actorGroup = (messages & 1) != 0 ? 2 : (messages & 2) != 0 ? 1 : 0;

    const std::vector<TreePrototype>& prototypes = trees.GetTreePrototypes();
    for (const TreeInstance& tree : trees.GetInstances())
    {
        // Tree positions are fractions of the terrain's size: 0.5 on a terrain 500 wide placed at
        // x 100 gives 350.
        const Vector3f world(size.x * tree.m_Position.x + terrainPosition.x,
                             size.y * tree.m_Position.y + terrainPosition.y,
                             size.z * tree.m_Position.z + terrainPosition.z);
        // A bad prototype index, an unresolved prefab or a prefab without a capsule collider skips
        // this tree only; the others still get theirs.
        if (tree.m_Index < 0 || size_t(tree.m_Index) >= prototypes.size())
            continue;
        Object* resolved = ResolveObjectPPtr(prototypes[size_t(tree.m_Index)].prefab.GetInstanceID());
        if (resolved == nullptr || !resolved->IsDerivedFrom(Orrin::GameObject::kClassID))
            continue;
        auto* prefab = static_cast<Orrin::GameObject*>(resolved);
        auto* source = static_cast<CapsuleCollider*>(prefab->FindComponentDerivedFrom(CapsuleCollider::kClassID));
        if (source == nullptr)
            continue;
        const float w = tree.m_WidthScale;
        const float h = tree.m_HeightScale;
        const float r = source->GetRadius();
        // The absolute value keeps a mirrored tree, with a negative scale, from giving a negative
        // radius.
        const float radius = std::max(kTerrainColliderMinimumSize, std::fabs(w) * r);
        // The height is the straight part between the two caps. A collider 3 high with radius 0.5,
        // scaled by 2 both ways, is 6 high less two caps of 1, so 4. When the caps use up the
        // whole height, the minimum is taken instead of a negative value.
        const float height =
            std::max(kTerrainColliderMinimumSize, std::max(kTerrainColliderMinimumSize, std::fabs(h * source->GetHeight())) -
                                                      2.0f * std::fabs(w) * r);
        capsule.dimensions = {radius, height, 0.0f};
        capsule.group = int(prefab->GetLayer());
        const Vector3f& c = source->GetCenter();
        actor.shapes.assign(1, capsule);
        // The capsule's centre scales like the tree, x and z by width and y by height: a centre 2
        // up with a height scale of 1.5 lies 3 above the tree's position.
        actor.globalPose = TerrainColliderPoseAt(world + Vector3f(c.x * w, c.y * h, c.z * w));
        PhysicsActor* made = scene->CreateActor(actor);
        if (made == nullptr || made->GetShapeCount() == 0)
        {
            // One failure gives up the whole set: the actors recorded so far are released and the
            // loop ends, while the height-field shape stays.
            ErrorStringObject("Could not create tree colliders. Maybe there are more Trees then physics kit can handle?",
                              GetInstanceID());
            ReleaseTreeActors();
            return;
        }
        made->SetGroup(actorGroup);
        m_TreeShapes.push_back(made->GetShape(0));
    }
}

void TerrainCollider::ReleaseTreeActors()
{
    // Only shapes are stored, so each actor is reached through its shape. Clearing the list
    // afterwards drops pointers that are now dead and makes a second call harmless.
    for (PhysicsShape* shape : m_TreeShapes)
    {
        PhysicsActor& actor = shape->GetActor();
        actor.GetScene().ReleaseActor(actor);
    }
    m_TreeShapes.clear();
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    ReleaseTreeActors();
    Heightmap::UnlinkCollider(m_HeightmapLink);
}

void TerrainCollider::TransformChanged(uint32_t mask)
{
    // The mask is passed on but not examined here: whatever changed, the position is read again.
    Collider::TransformChanged(mask);
    if (m_Shape != nullptr)
        FetchPoseFromTransform();
}

void TerrainCollider::FetchPoseFromTransform()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->SetGlobalPose(TerrainColliderPoseAt(GetGameObject().GetTransformComponent()->GetPosition()));
}
