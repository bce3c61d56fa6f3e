/*
 * Keeps a level-of-detail group's record in the LOD group manager in step with the group's levels,
 * size and transform. AddToManager stores the record, remembers its owner by index and ties the
 * levels' renderers to the group; RemoveFromManager unties them and gives the record up. A
 * groupIndex of 0 means not registered, and both check it first. The renderers' scene nodes hold
 * copies of the index, so whatever changes it must refresh those nodes, while a move of the object
 * just rewrites the record in place.
 */
#include "Runtime/Renderer/LODGroup.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
// The group that owns each manager record, by record index; a removal moves the last record into the freed slot
// and its owner has to learn its new index.
std::vector<LODGroup*>& RecordOwners()
{
    static std::vector<LODGroup*> owners;
    return owners;
}

// A level that asks for no height at all would never end: it is held to a sliver of the screen.
constexpr float kSmallestScreenHeight = 1e-5f;
} // namespace

template <class TransferFunction>
void LODLevel::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
    transfer.Transfer(renderers, "renderers");
}

IMPLEMENT_OBJECT_CLASS(LODGroup)

LODGroup::LODGroup(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

LODGroup::~LODGroup()
{
    RemoveFromManager();
}

void LODGroup::InitializeClass()
{
    // The data builder registers classes without a message table.
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformChanged, &MessageHandlerNoPayload<LODGroup, &LODGroup::TransformChanged>,
                       kMessageParameterInt);
}

template <class TransferFunction>
void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint");
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_FadeWidth, "m_FadeWidth");
    transfer.Transfer(m_LODs, "m_LODs");
}

IMPLEMENT_TRANSFER_FUNCTIONS(LODGroup)

void LODGroup::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Read before the base call, which may change the registration. A group that registers during
    // that call already has a record made from the loaded values.
    const bool wasRegistered = groupIndex != 0;
    Super::AwakeFromLoad(mode);
    // Levels changed while registered: the record and the renderers' ties are made again from them.
    if (wasRegistered && groupIndex != 0)
    {
        RemoveFromManager();
        AddToManager();
    }
}

LODGroupRecord LODGroup::MakeRecord() const
{
    LODGroupRecord record;
    float size = m_Size;
    record.worldReferencePoint = m_LocalReferencePoint;
    if (Orrin::GameObject* go = GetGameObjectPtr())
        if (Transform* transform = go->QueryComponent<Transform>())
        {
            record.worldReferencePoint = transform->TransformPoint(m_LocalReferencePoint);
            const Vector3f scale = transform->GetWorldScaleLossy();
            // The largest axis counts, by absolute value: a size of 2 under scale (1, -3, 1)
            // becomes 6.
            size *= std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
        }
    record.lodCount = int32_t(std::min(m_LODs.size(), size_t(kMaximumLODLevels)));
    // A level is used while size / relative distance >= its height, so up to the distance size / height.
    for (int i = 0; i < record.lodCount; ++i)
        record.lodDistances[i] = size / std::max(m_LODs[size_t(i)].screenRelativeHeight, kSmallestScreenHeight);
    // With a size of 6, heights 0.5 and 0.1 give distances 12 and 60, and so a squared cull
    // distance of 3600. The last level sets this limit, so heights are expected to fall from level
    // to level; without levels it is 0.
    const float last = record.lodCount > 0 ? record.lodDistances[record.lodCount - 1] : 0.0f;
    record.cullDistanceSqr = last * last;
    record.fadeWidth = std::max(m_FadeWidth, 0.0f);
    return record;
}

void LODGroup::AddToManager()
{
    LODGroupManager* manager = GetLODGroupManager();
    if (manager == nullptr || groupIndex != 0)
        return;
    groupIndex = manager->AddLODGroup(MakeRecord());
    std::vector<LODGroup*>& owners = RecordOwners();
    if (owners.size() <= size_t(groupIndex))
        owners.resize(size_t(groupIndex) + 1, nullptr);
    owners[size_t(groupIndex)] = this;
    AttachRenderers();
}

void LODGroup::RemoveFromManager()
{
    if (groupIndex == 0)
        return;
    // Comes first, so that the renderers' nodes let go of the index before the manager can give it
    // to another record.
    DetachRenderers();
    std::vector<LODGroup*>& owners = RecordOwners();
    const int freed = groupIndex;
    groupIndex = 0;
    LODGroupManager* manager = GetLODGroupManager();
    const int moved = manager != nullptr ? manager->RemoveLODGroup(freed) : 0;
    // The count after the removal is taken as the index the moved record had. If group 1 goes and
    // the manager answers moved = 1 with a count of 3, the owner at 3 is put at 1, told its new
    // index, and the table is cut to 3 entries.
    const size_t last = manager != nullptr ? size_t(manager->GetLODGroupCount()) : owners.size() - 1;
    if (moved != 0 && last < owners.size())
    {
        LODGroup* owner = owners[last];
        owners[size_t(moved)] = owner;
        if (owner != nullptr)
        {
            owner->groupIndex = moved;
            owner->RefreshRendererNodes();
        }
    }
    else if (size_t(freed) < owners.size())
        owners[size_t(freed)] = nullptr;
    if (last < owners.size())
        owners.resize(last);
}

void LODGroup::TransformChanged()
{
    if (groupIndex == 0)
        return;
    if (LODGroupManager* manager = GetLODGroupManager())
        manager->GetLODGroup(groupIndex) = MakeRecord();
}

void LODGroup::AttachRenderers()
{
    // A renderer listed in levels 0 and 1 is tied and added to members at level 0; at level 1 just
    // its instance ID is added, so both levels count in its mask.
    levels.assign(m_LODs.size(), {});
    members.clear();
    for (size_t level = 0; level < m_LODs.size(); ++level)
        for (const PPtr<Renderer>& reference : m_LODs[level].renderers)
        {
            Renderer* renderer = reference.Get();
            if (renderer == nullptr)
                continue;
            levels[level].push_back(renderer->GetInstanceID());
            if (renderer->GetLODGroup() == this)
                continue;
            // A renderer belongs to one group: the last to claim it.
            if (LODGroup* other = renderer->GetLODGroup())
                RemoveRendererFromLODGroup(*other, *renderer);
            renderer->SetLODGroup(this);
            members.push_back(renderer);
        }
    // Waits until the levels are complete, because a node's mask covers all of them.
    RefreshRendererNodes();
}

void LODGroup::DetachRenderers()
{
    std::vector<BaseRenderer*> leaving;
    leaving.swap(members);
    for (BaseRenderer* member : leaving)
    {
        Renderer* renderer = static_cast<Renderer*>(member);
        // Cleared before the node update, which then writes group 0 and mask 0.
        renderer->SetLODGroup(nullptr);
        renderer->UpdateSceneNode();
    }
    levels.clear();
}

void LODGroup::RefreshRendererNodes()
{
    for (BaseRenderer* member : members)
        static_cast<Renderer*>(member)->UpdateSceneNode();
}
