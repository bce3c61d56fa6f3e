/*
 * Holds what renderers have in common: materials, subset indices, sorting and their place in the
 * renderer scene. Loading or becoming renderable queues a renderer in one global list;
 * FlushRendererUpdates then has each queued one enter or leave the scene and copy its bounds,
 * layer and LOD data into its scene node. Leaving through SetRenderable or Deactivate does not
 * wait for a flush. A scene handle of -1 means outside the scene. Non-empty subset indices mean
 * static batching, which replaces the object's own transform with the batch root's or an identity
 * one.
 */
#include "Runtime/Renderer/Renderer.h"

#include "Runtime/Renderer/LODGroup.h"
#include "Runtime/Renderer/RendererAnimationBindings.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"

namespace
{
// The renderers waiting for a scene update, in the order they were queued.
struct UpdateListHead
{
    Renderer* first = nullptr;
    Renderer* last = nullptr;
    size_t count = 0;
};
UpdateListHead s_UpdateList;
RendererFlushHook s_FlushHook = nullptr;

// The transform of statically batched renderers without a root: made on first need, hidden.
PPtr<Transform> s_IdentityTransform;

constexpr uint32_t kLightmapMetaFlags = 0x800001;
} // namespace

IMPLEMENT_ABSTRACT_OBJECT_CLASS(Renderer)

Renderer::Renderer(MemLabelId label, ObjectCreationMode mode, RendererType type)
    : Orrin::Component(label, mode), BaseRenderer(type)
{
}

Renderer::~Renderer()
{
    // The update list holds plain pointers, so the renderer has to unlink itself before it goes.
    SetInUpdateList(false);
    if (LODGroup* group = GetLODGroup())
        RemoveRendererFromLODGroup(*group, *this);
    delete m_OwnedProperties;
}

void Renderer::InitializeClass()
{
    // With the class, so the data builder's clips find them when their curves are bound.
    CreateRendererAnimationBindings();
    // The data builder registers classes without a message table.
    if (kOnTransformChanged.index < 0)
        return;
    AddMessageCallback(kClassID, kOnTransformChanged, &MessageHandlerNoPayload<Renderer, &Renderer::TransformChanged>,
                       kMessageParameterInt);
    AddMessageCallback(kClassID, kOnLayersChanged, &MessageHandlerNoPayload<Renderer, &Renderer::UpdateSceneLayer>, 0);
}

void Renderer::CleanupClass()
{
    s_IdentityTransform = nullptr;
    // Each call unlinks the head and moves first on, so the loop ends with an empty list.
    while (s_UpdateList.first != nullptr)
        s_UpdateList.first->SetInUpdateList(false);
}

template <class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kLightmapMetaFlags);
    transfer.Transfer(m_LightmapTilingOffset, "m_LightmapTilingOffset", kLightmapMetaFlags);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", 1);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", 1);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", 1);
    transfer.Align();
    if (transfer.IsReading())
    {
        // The layer's ID is what gets stored; its index depends on the current tag manager and is
        // looked up after reading, or 0 without one.
        const TagManager* tags = GetTagManagerPtr();
        m_SortingLayerIndex = int16_t(tags != nullptr ? tags->SortingLayerIndexForID(m_SortingLayerID) : 0);
    }
}

IMPLEMENT_TRANSFER_FUNCTIONS(Renderer)

void Renderer::Reset()
{
    Super::Reset();
    SetMaterialCount(1);
}

void Renderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((int(mode) & 1) == 0)
        SetRenderable(m_Renderable);
    // Queues an active renderer even if it is disabled; UpdateRenderer checks the rest at the
    // flush.
    SetInUpdateList(IsActiveInHierarchy());
    UpdateSortingKey();
}

void Renderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    RemoveFromScene();
    SetInUpdateList(false);
}

void Renderer::BecameVisible()
{
    m_IsVisible = true;
    NotifyEventListeners(0);
    if (Orrin::GameObject* go = GetGameObjectPtr())
    {
        MessagePayload none;
        go->SendEngineMessage(kOnBecameVisible, none);
    }
}

void Renderer::SendWillRenderObject()
{
    if (Orrin::GameObject* go = GetGameObjectPtr())
    {
        MessagePayload none;
        go->SendEngineMessage(kOnWillRenderObject, none);
    }
}

void Renderer::BecameInvisible()
{
    m_IsVisible = false;
    if (Orrin::GameObject* go = GetGameObjectPtr())
    {
        MessagePayload none;
        go->SendEngineMessage(kOnBecameInvisible, none);
    }
    NotifyEventListeners(1);
}

int Renderer::GetLayer() const
{
    const Orrin::GameObject* go = GetGameObjectPtr();
    return go != nullptr ? int(go->GetLayer()) : 0;
}

int Renderer::GetMaterialID(int index) const
{
    // A negative index becomes a large number through the cast and gives 0 like one past the end.
    return uint32_t(index) < m_Materials.size() ? m_Materials[index].GetInstanceID() : 0;
}

Orrin::Material* Renderer::GetMaterial(int index) const
{
    return uint32_t(index) < m_Materials.size() ? m_Materials[index].Get() : nullptr;
}

int Renderer::GetSubsetIndex(int materialIndex) const
{
    if (m_SubsetIndices.empty())
        return materialIndex;
    return uint32_t(materialIndex) < m_SubsetIndices.size() ? int(m_SubsetIndices[materialIndex]) : materialIndex;
}

void Renderer::SetMaterialCount(int count)
{
    if (count < 0 || size_t(count) == m_Materials.size())
        return;
    m_Materials.resize(size_t(count));
    // Follows the resize, because it matches the subset list to the new material count.
    SyncSubsetIndices();
    SetBoundsDirty();
}

void Renderer::SetMaterialAtIndex(int index, int materialInstanceID)
{
    if (uint32_t(index) < m_Materials.size())
        m_Materials[index].SetInstanceID(materialInstanceID);
}

Orrin::Material* Renderer::GetInstantiatedMaterial(int index, bool allowOutsidePlay)
{
    Orrin::Material* shared = GetMaterial(index);
    Orrin::Material* copy = Orrin::Material::GetInstantiatedMaterial(shared, *this, allowOutsidePlay);
    if (copy != shared && index >= 0)
    {
        // A copy for a slot past the end grows the list first: index 3 with 2 materials makes 4
        // slots.
        if (m_Materials.size() <= size_t(index))
            SetMaterialCount(index + 1);
        m_Materials[index] = copy;
    }
    return copy;
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    SetRenderable(m_Renderable);
}

// Also serves to evaluate the state again after another condition changed, as SetEnabled does.
// Entering the scene is put off to the next flush, leaving happens at once. A renderer that is
// queued but not yet in the scene and is then disabled returns early here and stays queued;
// UpdateRenderer then finds that it should not be added.
void Renderer::SetRenderable(bool renderable)
{
    m_Renderable = renderable;
    const bool should = ShouldBeInScene();
    if (should == IsInScene())
        return;
    if (should)
    {
        SetInUpdateList(true);
        return;
    }
    RemoveFromScene();
    SetInUpdateList(false);
    NotifyEventListeners(1);
}

bool Renderer::ShouldBeInScene() const
{
    return m_Enabled && m_Renderable && IsActiveInHierarchy();
}

// The links live in the renderers themselves, so joining at the tail and leaving from any place
// take the same few steps. The flag makes a repeated call harmless.
void Renderer::SetInUpdateList(bool linked)
{
    if (linked == m_InUpdateList)
        return;
    m_InUpdateList = linked;
    // Adding size_t(-1) wraps around and takes one off: 5 becomes 4.
    s_UpdateList.count += linked ? 1 : size_t(-1);
    if (linked)
    {
        m_UpdatePrev = s_UpdateList.last;
        m_UpdateNext = nullptr;
        (s_UpdateList.last != nullptr ? s_UpdateList.last->m_UpdateNext : s_UpdateList.first) = this;
        s_UpdateList.last = this;
        return;
    }
    (m_UpdatePrev != nullptr ? m_UpdatePrev->m_UpdateNext : s_UpdateList.first) = m_UpdateNext;
    (m_UpdateNext != nullptr ? m_UpdateNext->m_UpdatePrev : s_UpdateList.last) = m_UpdatePrev;
    m_UpdatePrev = m_UpdateNext = nullptr;
}

bool Renderer::IsUpdateListEmpty()
{
    return s_UpdateList.first == nullptr;
}

void Renderer::FlushUpdateList()
{
    // Only what was queued when the flush began: a renderer that queues itself again from its update (the
    // skinned ones that follow their bones) waits for the next flush instead of looping here.
    for (size_t pending = s_UpdateList.count; pending > 0 && s_UpdateList.first != nullptr; --pending)
    {
        Renderer* renderer = s_UpdateList.first;
        // Unlinked before its update, so that the update can queue it again at the tail.
        renderer->SetInUpdateList(false);
        renderer->UpdateRenderer();
    }
}

void SetRendererFlushHook(RendererFlushHook hook)
{
    s_FlushHook = hook;
}

void FlushRendererUpdates()
{
    // Runs before the list is flushed, so renderers it queues are updated in the same call.
    if (s_FlushHook != nullptr)
        s_FlushHook();
    Renderer::FlushUpdateList();
}

void Renderer::UpdateRenderer()
{
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    if (m_SceneHandle == -1)
        m_SceneHandle = GetRendererScene().AddRenderer(this);
    UpdateSceneNode();
}

void Renderer::SetBoundsDirty()
{
    m_BoundsDirty = true;
    if (IsInScene())
        GetRendererScene().MarkBoundsDirty(m_SceneHandle);
}

void Renderer::TransformChanged()
{
    m_TransformDirty = true;
    // The local box may still contain the scale of the last update, so it has to be rebuilt with
    // the new transform.
    SetBoundsDirty();
}

void Renderer::RemoveFromScene()
{
    if (!IsInScene())
        return;
    GetRendererScene().RemoveRenderer(m_SceneHandle);
    // Cleared before BecameInvisible, so handlers of its message find the renderer outside the
    // scene and a nested call returns early.
    m_SceneHandle = -1;
    if (m_IsVisible)
        BecameInvisible();
}

void Renderer::UpdateSceneNode()
{
    if (!IsInScene())
        return;
    RendererScene& scene = GetRendererScene();
    scene.GetBoundsForWrite(m_SceneHandle) = GetWorldAABB();
    SceneNode& node = scene.GetNode(m_SceneHandle);
    node.boundsDirty = false;
    node.layer = GetLayer();
    Orrin::GameObject* go = GetGameObjectPtr();
    node.wantsWillRender = go != nullptr && go->WillHandleMessage(kOnWillRenderObject);
    UpdateSceneGroupInfo();
}

// The level mask has bit i set when level i of the group lists this renderer; 0 and 0 without a group.
void Renderer::UpdateSceneGroupInfo()
{
    if (!IsInScene())
        return;
    // A renderer listed in levels 0 and 2 gets mask 5.
    int groupIndex = 0;
    uint32_t lodMask = 0;
    if (const LODGroup* group = GetLODGroup())
        GetRendererLODMembership(*group, GetInstanceID(), groupIndex, lodMask);
    SceneNode& node = GetRendererScene().GetNode(m_SceneHandle);
    node.lodGroupIndex = groupIndex;
    node.lodMask = lodMask;
}

void Renderer::UpdateSceneLayer()
{
    if (IsInScene())
        GetRendererScene().GetNode(m_SceneHandle).layer = GetLayer();
}

// With subset indices the vertices are placed relative to the batch root, so its transform is
// used, or the shared identity one if there is no root. Otherwise the game object's own transform
// applies.
Transform& Renderer::GetTransform()
{
    if (!m_SubsetIndices.empty())
    {
        if (Transform* root = m_StaticBatchRoot.Get())
            return *root;
        if (s_IdentityTransform.IsNull())
        {
            Orrin::GameObject* hidden = CreateGameObjectWithTransform("Static Batch Identity");
            hidden->SetHideFlags(kHideAndDontSave);
            s_IdentityTransform = hidden->GetTransformComponent();
        }
        return *s_IdentityTransform;
    }
    return *GetGameObject().GetTransformComponent();
}

void Renderer::UpdateTransformInfo()
{
    Transform& transform = GetTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        info.transformType = transform.CalculateLocalToWorldMatrix(info.worldMatrix);
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    // The world box needs the matrix with its full scale, so it is made before the block below
    // overwrites worldMatrix with one whose scale delta is split off.
    TransformBox(info.localAABB, info.worldMatrix, info.worldAABB);
    if (info.transformType != 0)
    {
        Matrix4x4f scaleDelta;
        float uniformScale = 1.0f;
        const int type = transform.CalculateMatrixWithScaleDelta(info.worldMatrix, scaleDelta, uniformScale);
        info.invScale = 1.0f / uniformScale;
        if (type & kNonUniformScaleTransform)
        {
            // Starts again from the plain box, because localAABB may already be scaled from an
            // earlier update. A width of 2 under scale 3 gives 6; scaling that result again would
            // give 18.
            UpdateLocalAABB();
            AABB scaled;
            TransformBox(info.localAABB, scaleDelta, scaled);
            info.localAABB = scaled;
        }
    }
}

// The set is created on first use and belongs to the renderer. Changing its values does not touch
// the hash, which CustomPropertiesChanged computes.
PropertyValueList& Renderer::GetOrCreateCustomProperties()
{
    if (m_OwnedProperties == nullptr)
    {
        m_OwnedProperties = new PropertyValueList();
        m_CustomProperties = m_OwnedProperties;
    }
    return *m_OwnedProperties;
}

void Renderer::CustomPropertiesChanged()
{
    if (m_CustomProperties == nullptr)
        ComputeCustomPropertiesHash(nullptr, 0);
    else
        ComputeCustomPropertiesHash(m_CustomProperties->GetWords(), m_CustomProperties->GetWordCount());
}

void Renderer::SyncSubsetIndices()
{
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t old = m_SubsetIndices.size();
    // New slots map to themselves: {4, 5} grown to four materials becomes {4, 5, 2, 3}. An empty
    // list stays empty, so a renderer outside a static batch does not enter one here.
    m_SubsetIndices.resize(m_Materials.size());
    for (size_t i = old; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = uint32_t(i);
    SetBoundsDirty();
}

void Renderer::ClearSubsetIndices()
{
    // The swap also frees the memory. From here on GetTransform gives the object's own transform
    // again.
    std::vector<uint32_t>().swap(m_SubsetIndices);
    SetBoundsDirty();
}

void Renderer::SetSubsetIndex(int index, int value)
{
    // The first call fills the list with the identity mapping, so the other materials keep their
    // sub-meshes: with 3 materials, setting index 1 to 7 gives {0, 7, 2}. An index out of range
    // still fills the list but changes no entry.
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = uint32_t(i);
    }
    if (index >= 0 && size_t(index) < m_SubsetIndices.size())
        m_SubsetIndices[index] = uint32_t(value);
    SetBoundsDirty();
}

Vector3f Renderer::GetLightProbePosition(const Vector3f& fallback) const
{
    if (Transform* anchor = m_LightProbeAnchor.Get())
        return anchor->GetPosition();
    return fallback;
}

uint32_t Renderer::GetSortingLayerID() const
{
    // Layer index 0 has ID 0 and needs no tag manager.
    if (m_SortingLayerIndex == 0)
        return 0;
    const TagManager* tags = GetTagManagerPtr();
    return tags != nullptr ? tags->SortingLayerUserIDForIndex(m_SortingLayerIndex) : 0;
}

void Renderer::SetSortingOrder(int16_t order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    UpdateSortingKey();
}

void Renderer::UpdateSortingKey()
{
    // Packs the order into the upper 16 bits and the layer index into the lower. Order 2 with
    // layer 3 gives 131075, order -1 with layer 3 gives -65533. The casts to uint16_t keep a
    // negative layer index from spilling its sign into the order's bits.
    m_SortingData = int32_t((uint32_t(uint16_t(m_SortingOrder)) << 16) | uint16_t(m_SortingLayerIndex));
}
